#pragma once
// The main window's busy state during long work: the status text, the busy cursor, and the
// controls of every command that would change the document disabled until the work ends.
#include "core/BusyWork.h"

#include <QList>
#include <QPointer>
#include <QString>

class MainWindow;
class QAction;
class QLineEdit;
class TableGrid;
class QWidget;

class WindowBusy final : public BusyDisplay {
public:
    explicit WindowBusy(MainWindow* form) : m_form(form) {}
    void ShowBusy(const QString& status) override;
    void HideBusy() override;
    bool Shown() const { return m_shown; }

private:
    MainWindow* m_form;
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
