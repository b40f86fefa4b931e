/*
 * Shows the proposed conclusions as editable text, one per line, above an accepting button and a
 * cancelling one. The caller runs the dialog and reads Conclusions() after acceptance; the strings
 * passed in are not changed.
 */
#include "app/ReportDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const QStringList& conclusions, const QString& action, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(tr("ОТЧЁТ"));
    setModal(true);

    auto* label = new QLabel(tr("&Выводы (войдут в отчёт):"), this);
    EdConclusions = new QPlainTextEdit(this);
    EdConclusions->setObjectName(QStringLiteral("EdConclusions"));
    EdConclusions->setAccessibleName(tr("Выводы"));
    EdConclusions->setPlainText(conclusions.join(QLatin1Char('\n')));
    // Tab leaves the field for the buttons, as in every other form of the program.
    EdConclusions->setTabChangesFocus(true);
    // The buddy makes Alt with the label's underlined letter move the focus to the field.
    label->setBuddy(EdConclusions);

    BtnMake = new QPushButton(action, this);
    BtnMake->setObjectName(QStringLiteral("BtnMakeReport"));
    BtnMake->setAccessibleName(action);
    BtnMake->setDefault(true);
    BtnCancel = new QPushButton(tr("Отмена"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancelReport"));
    BtnCancel->setAccessibleName(tr("Отмена"));
    connect(BtnMake, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnMake);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // The field alone has a stretch factor, so it takes the extra height when the dialog grows.
    layout->addWidget(EdConclusions, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

QStringList ReportDialog::Conclusions() const
{
    // Blank lines at the end are dropped and those between conclusions stay. An emptied field
    // splits into one empty string, which is dropped too, so the result is an empty list and the
    // report prints a dash.
    QStringList lines = EdConclusions->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}
