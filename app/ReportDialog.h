#pragma once
// The report's own dialog: the conclusions the journal holds, for the student to finish before
// the report is made or printed.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class ReportDialog final : public QDialog {
    Q_OBJECT
public:
    // `action` names what the accepting button does: "Сохранить PDF" or "Печать".
    ReportDialog(const QStringList& conclusions, const QString& action, QWidget* parent = nullptr);
    QStringList Conclusions() const;

    QPlainTextEdit* EdConclusions;
    QPushButton* BtnMake;
    QPushButton* BtnCancel;
};
