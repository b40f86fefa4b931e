#pragma once
// The page "Журнал ": the journal's text with its clear and save buttons.
#include <QWidget>

class JournalText;
class QPushButton;

class JournalPage : public QWidget {
    Q_OBJECT
public:
    explicit JournalPage(QWidget* parent = nullptr);

    QPushButton* ClearJournalButton;
    QPushButton* SaveJournalButton;
    JournalText* JournalTextView;
};
