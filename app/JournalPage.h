#pragma once
// The page "Журнал ": the journal's text with its clear and save buttons.
#include "app/Page.h"

class JournalText;
class QPushButton;

class JournalPage : public Page {
    Q_OBJECT
public:
    explicit JournalPage(QWidget* parent = nullptr);


    // The journal's view, handed on to the journal's sink.
    JournalText* TextView() const { return m_journalTextView; }

private:
    QPushButton* m_clearJournalButton;
    QPushButton* m_saveJournalButton;
    JournalText* m_journalTextView;
};
