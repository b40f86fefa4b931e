#include "app/WindowBusy.h"
#include "app/HarmonicsPage.h"
#include "app/JournalPage.h"
#include "app/MainWindow.h"
#include "app/SeriesPage.h"
#include "app/SpectrumPage.h"
#include "app/TablePage.h"
#include "editor/TableGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include <algorithm>

WindowBusy::WindowBusy(MainWindow* form)
    : QObject(form), m_form(form), m_progress(new QProgressBar), m_cancel(new QPushButton(tr("Отмена")))
{
    m_progress->setMaximumWidth(160);
    //: The busy bar's count: %v steps done of %m (Qt's progress bar fills them in).
    m_progress->setFormat(tr("%v из %m"));
    Indeterminate();
    m_progress->setObjectName(QStringLiteral("BusyProgress"));
    m_progress->setAccessibleName(tr("Ход работы"));
    m_cancel->setObjectName(QStringLiteral("BusyCancel"));
    m_cancel->setAccessibleName(tr("Отмена"));
    m_cancel->setToolTip(tr("Прервать расчёт"));
    for (QWidget* w : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_cancel)}) {
        w->hide();
        form->statusBar()->addPermanentWidget(w);
    }
    connect(m_cancel, &QPushButton::clicked, this, &WindowBusy::CancelRequested);
}

// Until the work tells how far it is, if it ever does, the bar runs to and fro while it lasts.
void WindowBusy::Indeterminate()
{
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
}

void WindowBusy::ShowProgress(int done, int total)
{
    if (total <= 0) return;
    m_progress->setTextVisible(true);
    m_progress->setRange(0, total);
    m_progress->setValue(std::clamp(done, 0, total));
}

void WindowBusy::ShowBusy(const QString& status, bool cancellable)
{
    if (m_shown) return;
    m_shown = true;
    m_focus = QApplication::focusWidget();
    m_status = m_form->MessagesPanel->text();
    m_form->MessagesPanel->setText(QStringLiteral(" ") + status);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_progress->show();
    m_cancel->setVisible(cancellable);

    // Every command of the menus and the grid's pop-up menu, help and exit excepted: the others
    // change the table, the result or the graphs drawn from them, or open a dialog. Exit asks
    // whether to stop the run, or waits for a load or a save to end.
    QList<QAction*> actions = m_form->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    actions.removeAll(m_form->actionHelp);
    actions.removeAll(m_form->actionExit);
    actions.append(m_form->RecentMenu()->menuAction());
    for (QAction* a : std::as_const(actions))
        if (a->isEnabled()) {
            a->setEnabled(false);
            m_actions.append(a);
        }
    // The pages' buttons and choices, the method box among them, and the harmonics' check boxes.
    QList<QWidget*> widgets;
    for (QWidget* page : {static_cast<QWidget*>(m_form->tablePage), static_cast<QWidget*>(m_form->seriesPage),
                          static_cast<QWidget*>(m_form->spectrumPage), static_cast<QWidget*>(m_form->harmonicsPage),
                          static_cast<QWidget*>(m_form->journalPage)}) {
        // A table's corner button only selects, and greyed it would look like a fault.
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            if (!qobject_cast<QAbstractItemView*>(b->parentWidget())) widgets.append(b);
        for (QComboBox* c : page->findChildren<QComboBox*>()) widgets.append(c);
    }
    widgets.append(m_form->harmonicsPage->List());
    // A dialog whose button started the work (the import's OK) must not start it again or close
    // under it.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != m_form) widgets.append(dialog);
    for (QWidget* w : std::as_const(widgets))
        if (w->isEnabled()) {
            w->setEnabled(false);
            m_widgets.append(w);
        }
    m_focusLost = m_focus && !m_focus->isEnabled();
    // The description and the grid stay readable and scrollable, but take no typing.
    if (QLineEdit* desc = m_form->tablePage->DescriptionField(); !desc->isReadOnly()) {
        desc->setReadOnly(true);
        m_readOnlyDescription = desc;
    }
    TableGrid* grid = m_form->tablePage->Grid();
    // What an open editor holds has reached the table keystroke by keystroke already.
    grid->CloseEditor(true);
    m_gridTriggers = int(grid->editTriggers());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_readOnlyGrid = grid;
}

void WindowBusy::HideBusy()
{
    if (!m_shown) return;
    m_shown = false;
    m_progress->hide();
    Indeterminate();
    m_cancel->hide();
    if (m_readOnlyGrid) m_readOnlyGrid->setEditTriggers(QAbstractItemView::EditTriggers(m_gridTriggers));
    if (m_readOnlyDescription) m_readOnlyDescription->setReadOnly(false);
    for (const QPointer<QWidget>& w : std::as_const(m_widgets))
        if (w) w->setEnabled(true);
    for (const QPointer<QAction>& a : std::as_const(m_actions))
        if (a) a->setEnabled(true);
    m_widgets.clear();
    m_actions.clear();
    m_readOnlyGrid.clear();
    m_readOnlyDescription.clear();
    QApplication::restoreOverrideCursor();
    m_form->MessagesPanel->setText(m_status);
    // A control that lost the keyboard only because it was disabled gets it back.
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible() && m_focusLost) m_focus->setFocus();
    m_focus.clear();
}
