/*
 * Lays out the journal's text view under a row of two buttons, whose clicks are tied to page
 * requests instead of being handled here.
 */
#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/PageWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

JournalPage::JournalPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("JournalPage"));
    m_clearJournalButton = MakeButton(this, "ClearJournalButton", tr("Очистить журнал"));
    m_saveJournalButton = MakeButton(this, "SaveJournalButton", tr("Сохранить журнал как Txt"));
    m_journalTextView = Named(new JournalText(this), "JournalTextView");
    m_journalTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_journalTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_journalTextView->setAccessibleName(tr("Журнал"));
    // The view places its caret and selection by the width of one digit, so it needs a fixed-pitch
    // font; the style hint steers Qt to one if this family is absent.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    m_journalTextView->setFont(mono);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_clearJournalButton);
    bar->addWidget(m_saveJournalButton);
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_journalTextView, 1);
    Ask(m_clearJournalButton, PageRequest::ClearJournal);
    Ask(m_saveJournalButton, PageRequest::SaveJournal);
}
