#pragma once
// The main window's busy state during long work: the status text, the busy cursor, a progress
// bar (with a Cancel button for a run) in the status bar, and the controls of every command that
// would change the document disabled until the work ends.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class MainWindow;
class QAction;
class QLineEdit;
class TableGrid;
class QWidget;
class QProgressBar;
class QPushButton;

class WindowBusy final : public QObject {
    Q_OBJECT
public:
    explicit WindowBusy(MainWindow* form);
    // cancellable: the work can stop half way (a run), and the Cancel button asks it to.
    void ShowBusy(const QString& status, bool cancellable);
    void HideBusy();
    // Work that counts its steps: the bar shows how many of how many are done. It may come
    // before the busy state shows, and lasts until it is hidden.
    void ShowProgress(int done, int total);
    bool Shown() const { return m_shown; }

Q_SIGNALS:
    void CancelRequested();

private:
    void Indeterminate();

    MainWindow* m_form;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    bool m_shown = false;
    QString m_status;                          // the status line before the busy text
    QList<QPointer<QAction>> m_actions;        // disabled here, enabled again at the end
    QList<QPointer<QWidget>> m_widgets;        // likewise
    QPointer<QLineEdit> m_readOnlyDescription; // the project description, made read-only
    QPointer<TableGrid> m_readOnlyGrid;        // the point table, its editing switched off
    int m_gridTriggers = 0;                    // the grid's edit triggers before
    QPointer<QWidget> m_focus;                 // where the keyboard was, to go back there
    bool m_focusLost = false;                  // whether disabling took the keyboard from it
};
