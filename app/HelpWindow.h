#pragma once
// The help page: the methods, the keys and the file formats, in a window of its own beside the
// main window (F1 or "Помощь" -> "Справка"). Not modal: the student reads it while working.
#include <QDialog>

class QTextBrowser;
enum class InterfaceLanguage;

// The help page written in that language, in the resources.
QString HelpPageFile(InterfaceLanguage language);

class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // The page as shown: for the tests.
    QTextBrowser* Page() const { return m_page; }

private:
    QTextBrowser* m_page;
};
