#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/PageWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

JournalPage::JournalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetReport"));
    BtnReportClean = MakeButton(this, "BtnReportClean", QStringLiteral("Очистить журнал"));
    BtnSaveReportAsTxt = MakeButton(this, "BtnSaveReportAsTxt", QStringLiteral("Сохранить журнал как Txt"));
    Memo1 = Named(new JournalText(this), "Memo1");
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(QStringLiteral("Журнал"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    auto* bar = new QHBoxLayout;
    bar->addWidget(BtnReportClean);
    bar->addWidget(BtnSaveReportAsTxt);
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(Memo1, 1);
}
