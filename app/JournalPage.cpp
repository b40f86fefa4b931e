#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/PageWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

JournalPage::JournalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalPage"));
    ClearJournalButton = MakeButton(this, "ClearJournalButton", QStringLiteral("Очистить журнал"));
    SaveJournalButton = MakeButton(this, "SaveJournalButton", QStringLiteral("Сохранить журнал как Txt"));
    JournalTextView = Named(new JournalText(this), "JournalTextView");
    JournalTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    JournalTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    JournalTextView->setAccessibleName(QStringLiteral("Журнал"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    JournalTextView->setFont(mono);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ClearJournalButton);
    bar->addWidget(SaveJournalButton);
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(JournalTextView, 1);
}
