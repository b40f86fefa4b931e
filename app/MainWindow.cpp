/*
 * Builds the main window, a set of tabbed pages over one document, and ties pages, menus and
 * status bar to the commands that work on it. The constructor makes widgets and connections; the
 * editor, graphs and result views wait for FormCreate at the first show, which is why handlers
 * test for them. Commands given through onAction and onRequest run guarded, and are dropped while
 * background work is busy. Results go into the document, whose OutcomeChanged signal leads to
 * ShowOutcome and so to the views. On destruction the work ends first, then the editor and graphs
 * go, and the journal sink last.
 */
#include "app/MainWindow.h"
#include "app/LanguageMenu.h"
#include "app/MenuLetters.h"
#include "app/AboutDialog.h"
#include "model/BackgroundWork.h"
#include "app/WindowBusy.h"
#include "app/HelpWindow.h"
#include "app/HarmonicsPage.h"
#include "app/ComparisonPage.h"
#include "app/IndexChoicePage.h"
#include <QTableWidget>
#include "app/JournalPage.h"
#include "app/JournalViewSink.h"
#include "model/RunGuarded.h"
#include "app/SeriesPage.h"
#include "app/Settings.h"
#include "model/SpectrumExport.h"
#include "app/SpectrumPage.h"
#include "app/TablePage.h"
#include "app/PageWidgets.h"
#include "widgets/StaticText.h"
#include "model/Document.h"
#include "widgets/ResultViews.h"
#include "core/NumberText.h"
#include "widgets/CheckListModel.h"
#include "widgets/StringGrid.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"
#include "model/ApproximationRun.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

// The approximation run's view of the window.
class WindowRunView final : public RunView {
public:
    // Lets the run read and write the table page's fields without knowing the window. The pointer
    // is not owned: FormCreate makes this object and FormDestroy deletes it, while the pages still
    // exist.
    explicit WindowRunView(MainWindow* f) : m_form(f) {}
    void SetRelativeErrorText(const QString& text) override { m_form->tablePage->SetRelativeError(text); }
    QString IndexText() const override { return m_form->tablePage->IndexText(); }
    void SetIndexText(const QString& text) override { m_form->tablePage->SetIndexText(text); }
    int MethodIndex() const override { return m_form->tablePage->MethodItemIndex(); }

private:
    MainWindow* m_form;
};

// ---------------------------------------------------------------------------------------------
// Main window

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    resize(1024, 768);
    setAcceptDrops(true);
    // The file dialogs start in the folders where they were last used.
    OpenFileDialog.InitialDir = Settings::OpenFolder();
    SaveFileDialog.InitialDir = Settings::SaveFolder();

    Pages = Named(new QTabWidget(this), "Pages");
    setCentralWidget(Pages);
    Pages->setAccessibleName(tr("Страницы"));
    QStyle* st = style();
    tablePage = new TablePage(&m_document.Table);
    seriesPage = new SeriesPage;
    spectrumPage = new SpectrumPage;
    harmonicsPage = new HarmonicsPage;
    comparisonPage = new ComparisonPage;
    indexChoicePage = new IndexChoicePage;
    journalPage = new JournalPage;
    // The pages were made without a parent; adding them makes the tab widget responsible for
    // deleting them. The order of these calls is also the order in which Ctrl+Tab walks through
    // the pages.
    Pages->addTab(tablePage, st->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Редактор "));
    Pages->addTab(seriesPage, st->standardIcon(QStyle::SP_FileDialogContentsView),
                         tr("График ряда  "));
    Pages->addTab(spectrumPage, st->standardIcon(QStyle::SP_FileDialogListView), tr("Спектр ряда "));
    Pages->addTab(harmonicsPage, st->standardIcon(QStyle::SP_FileDialogInfoView),
                         tr("Анализ гармоник"));
    Pages->addTab(comparisonPage, st->standardIcon(QStyle::SP_FileDialogContentsView),
                         tr("Сравнение"));
    Pages->addTab(indexChoicePage, st->standardIcon(QStyle::SP_FileDialogListView),
                         tr("Выбор индекса"));
    Pages->addTab(journalPage, st->standardIcon(QStyle::SP_FileIcon), tr("Журнал "));

    // The order matters from here on: BuildMenus attaches a context menu to the table page's grid,
    // so the pages must exist, and WireCommands connects the actions and reads their shortcuts, so
    // the menus must exist. The messages label made here is later handed to the journal sink.
    BuildStatusBar();
    BuildMenus();

    // Line edits and text views bind Ctrl+D and Ctrl+E themselves; the table commands must win.
    qApp->installEventFilter(this);

    m_work = std::make_unique<BackgroundWork>();
    // Every view of the result follows the document's outcome.
    connect(&m_document, &Document::OutcomeChanged, this, [this] { ShowOutcome(); });
    WireCommands();
}

MainWindow::~MainWindow()
{
    // Work still running ends first, and its command with it, while everything it shows exists.
    m_work->Finish();
    FormDestroy();
    // The filter reads the menu bar and the pages. Taken out here, it gets no more events while
    // the child widgets are being destroyed.
    qApp->removeEventFilter(this);
    // The journal lets go of the sink before it is deleted, so a line written later cannot reach a
    // dead object.
    SetJournalSink(nullptr);
    delete m_journalSink;
}

void MainWindow::BuildStatusBar()
{
    // Permanent labels: a temporary status message (menu hints) would wipe them otherwise.
    RowPanel = Named(new QLabel, "RowPanel");
    RowPanel->setFixedWidth(60);
    RowPanel->setAccessibleName(tr("Текущая строка"));
    MessagesCaption = Named(new QLabel(tr(" Сообщения:")), "MessagesCaption");
    // At least 75 pixels, more if the translated caption needs it: a hint of 60 gives 75, a hint
    // of 92 gives 92.
    MessagesCaption->setFixedWidth(qMax(75, MessagesCaption->sizeHint().width()));
    MessagesPanel = Named(new QLabel, "MessagesPanel");
    MessagesPanel->setMinimumWidth(50);
    MessagesPanel->setAccessibleName(tr("Сообщения"));
    for (QLabel* l : {RowPanel, MessagesCaption, MessagesPanel}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addPermanentWidget(RowPanel);
    statusBar()->addPermanentWidget(MessagesCaption);
    // The stretch of 1 gives the messages the width that the two fixed labels leave over.
    statusBar()->addPermanentWidget(MessagesPanel, 1);
}

void MainWindow::BuildMenus()
{
    // Makes an action owned by the window and puts it into the given menu. The object name stays
    // the same in all languages, while the title is translated. With no key given, the action is
    // left without a shortcut.
    auto act = [this](QMenu* m, const char* name, const QString& text, const QKeySequence& key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        m->addAction(a);
        return a;
    };
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu"));
    QMenu* files = mb->addMenu(tr("&Файлы"));
    actionNew = act(files, "actionNew", tr("&Создать (New)"), QKeySequence::New);
    actionOpen = act(files, "actionOpen", tr("&Загрузить (Open)"), QKeySequence::Open);
    actionImport = act(files, "actionImport", tr("&Импортировать"));
    actionSave = act(files, "actionSave", tr("Сох&ранить (Save)"), QKeySequence::Save);
    actionSaveAs =
        act(files, "actionSaveAs", tr("Сохранить &как ..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actionReportPdf = act(files, "ReportPdf", tr("&Отчёт (PDF)…"));
    actionPrint = act(files, "Print", tr("Пе&чать…"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_recentMenu = files->addMenu(tr("&Последние файлы"));
    m_recentMenu->setObjectName(QStringLiteral("RecentFiles"));
    // Filled at each opening, so the list is current without anyone having to refresh it when a
    // file is opened or saved.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    actionExit = act(files, "actionExit", tr("&Выход (Exit)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* edit = mb->addMenu(tr("&Редактирование"));
    actionAddFirst = act(edit, "actionAddFirst", tr("Добавить точку в &начало"), QKeySequence(Qt::CTRL | Qt::Key_B));
    actionAddLast = act(edit, "actionAddLast", tr("Добавить точку в кон&ец"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actionDuplicate =
        act(edit, "actionDuplicate", tr("&Дублировать текущую точку"), QKeySequence(Qt::CTRL | Qt::Key_M));
    actionDelete = act(edit, "actionDelete", tr("&Удалить точку"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actionSort = act(edit, "actionSort", tr("&Сортировать точки по Х"));
    BuildEditActions(edit);
    QMenu* ops = mb->addMenu(tr("&Операции"));
    actionRun = act(ops, "actionRun", tr("&Аппроксимировать"));
    actionScanIndex = act(ops, "ScanIndex", tr("&Подобрать индекс ряда"));
    actionKeepFit = act(ops, "KeepFit", tr("&Добавить к сравнению"), QKeySequence(Qt::CTRL | Qt::Key_K));
    // There is no result yet to keep; UpdateKeepFit enables the action once a fitted one arrives.
    actionKeepFit->setEnabled(false);
    // How the least-squares run fits; the document follows the ticks.
    ops->addSeparator();
    actionClassicArithmetic =
        act(ops, "ClassicArithmetic", tr("&Классическая арифметика (нормальные уравнения в степенях X)"));
    actionEqualWeights = act(ops, "EqualWeights", tr("&Равные веса точек"));
    for (QAction* a : {actionClassicArithmetic, actionEqualWeights}) a->setCheckable(true);
    actionClassicArithmetic->setChecked(Settings::ClassicArithmetic());
    actionEqualWeights->setChecked(Settings::EqualWeights());
    // Copied by hand because the toggled signals are connected later, in WireCommands. Setting the
    // ticks above therefore neither reaches the document nor writes the settings back.
    m_document.ClassicArithmetic = actionClassicArithmetic->isChecked();
    m_document.EqualWeights = actionEqualWeights->isChecked();
    ops->addSeparator();
    QMenu* graphs = ops->addMenu(tr("&Графики"));
    graphs->setObjectName(QStringLiteral("menuGraphs"));
    actionClearGraphs = act(graphs, "actionClearGraphs", tr("&Очистить графики"));
    actionPlotTable = act(graphs, "actionPlotTable", tr("Обновить график &табличной функции"));
    actionPlotSeries = act(graphs, "actionPlotSeries", tr("Обновить график &аппроксимации"));
    actionSaveGraphs = act(graphs, "actionSaveGraphs", tr("&Сохранить графики в jpeg - файл"));
    QMenu* spectra = ops->addMenu(tr("&Спектры"));
    spectra->setObjectName(QStringLiteral("menuSpectra"));
    actionClearSpectrum = act(spectra, "actionClearSpectrum", tr("&Очистить спектры"));
    actionPlotSpectrum = act(spectra, "actionPlotSpectrum", tr("Об&новить спектр"));
    actionSaveSpectrum = act(spectra, "actionSaveSpectrum", tr("&Сохранить спектры в jpeg - файл"));
    QMenu* journal = ops->addMenu(tr("&Журнал"));
    journal->setObjectName(QStringLiteral("menuJournal"));
    actionClearJournal = act(journal, "actionClearJournal", tr("&Очистить журнал"));
    actionSaveJournal = act(journal, "actionSaveJournal", tr("&Сохранить журнал в txt - файл"));
    AddLanguageMenu(mb);
    QMenu* help = mb->addMenu(tr("&Помощь"));
    actionHelp = act(help, "HelpContents", tr("&Справка"), QKeySequence(Qt::Key_F1));
    actionAbout = act(help, "actionAbout", tr("&О программе"));

    // The grid's context menu carries the very same actions: a second action with the same
    // shortcut would make both silent.
    PointGridMenu = new QMenu(this);
    PointGridMenu->setObjectName(QStringLiteral("PointGridMenu"));
    for (QAction* a : {actionAddFirst, actionAddLast, actionDuplicate, actionDelete, actionSort})
        PointGridMenu->addAction(a);
    PointGridMenu->addSeparator();
    PointGridMenu->addActions({actionUndo, actionRedo});
    PointGridMenu->addSeparator();
    PointGridMenu->addActions({actionCopy, actionPaste});
    tablePage->Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tablePage->Grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PointGridMenu->popup(tablePage->Grid()->mapToGlobal(p)); });
}

// Sits on the application, so it sees events for objects in other windows too, before they do.
// Returning true ends the event there. The undo keys and the menu letters of another keyboard
// layout are tried first; then come the table shortcuts, and last the keys that change pages. What
// none of them wants goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (KeepsUndoKey(watched, event)) return true;
    if (event->type() == QEvent::KeyPress && HandleOtherLayoutMenuKey(menuBar(), watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl: Ctrl+Shift+D, for instance, goes on to the control
        // as usual.
        if (k->modifiers() == Qt::ControlModifier
            && (k->key() == Qt::Key_B || k->key() == Qt::Key_E || k->key() == Qt::Key_M || k->key() == Qt::Key_D
                || k->key() == Qt::Key_K)) {
            auto* w = qobject_cast<QWidget*>(watched);
            // Limited to widgets of this window, so a text field in a dialog keeps its own meaning
            // for these keys.
            if (w && w->window() == this) {
                // Leave the key to the window's shortcut instead of the focused text control.
                event->ignore();
                // Stopping the event is as necessary as ignoring it: passed on, it would let the
                // text control accept the key for itself, and the shortcut would not fire.
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Tab / Ctrl+PgDn and back change pages from any control, also the grid, which
        // would take Ctrl+Tab as its own move to the next cell.
        auto* k = static_cast<QKeyEvent*>(event);
        // Keys on the numeric pad carry an extra modifier; without removing it, Ctrl+PgUp and
        // Ctrl+PgDn from there would not match below.
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        int step = 0;
        if (mods == Qt::ControlModifier && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_PageDown)) step = 1;
        // Qt reports Tab with Shift as Key_Backtab, so the way back has to be tested under that
        // key.
        if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Backtab)
            || (mods == Qt::ControlModifier && k->key() == Qt::Key_PageUp))
            step = -1;
        auto* w = qobject_cast<QWidget*>(watched);
        if (step != 0 && w && w->window() == this) {
            const int n = Pages->count();
            // Adding n keeps the sum from going negative, since % would keep the minus sign. With
            // 7 pages, back from page 0 is (0 - 1 + 7) % 7 = 6, and forward from page 6 is (6 + 1
            // + 7) % 7 = 0.
            Pages->setCurrentIndex((Pages->currentIndex() + step + n) % n);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_created) {
        // Set before the work starts, so a second show event arriving meanwhile cannot build
        // everything twice. From here ShowOutcome no longer returns early, although the graphs and
        // result views do not exist yet; it tests for those itself.
        m_created = true;
        // Comes before FormCreate, so that the plots built there find panels already laid out,
        // even on pages that have not been shown.
        LayOutHiddenPages();
        FormCreate();
        // After the coefficient grid has its columns.
        WidenForTheCoefficients();
    }
}

void MainWindow::WidenForTheCoefficients()
{
    // The first start opens wide enough for the five columns of a Fourier result (Pn last), as
    // far as the screen allows; a size the user left is kept.
    if (!Settings::WindowGeometry().isEmpty() || isMaximized() || isFullScreen()) return;
    StringGrid* grid = tablePage->Coefficients();
    // The width the grid needs to show all its columns: row header, both frame edges, room for a
    // vertical scroll bar, 2 spare pixels and the columns themselves. The window is widened by
    // what the grid lacks.
    int need = grid->verticalHeader()->width() + 2 * grid->frameWidth()
               + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2;
    for (int c = 0; c < grid->model()->columnCount(); ++c) need += grid->columnWidth(c);
    const int more = need - grid->width();
    if (more <= 0) return;
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    // Example: the grid lacks 140 pixels in a window 1024 wide, so 1164 is wanted. On a screen
    // with 1100 available, starting at 0, the limit is 1092. A window at x = 100 would then end
    // past the edge, and the move below puts it at 1100 - 1092 - 4 = 4. With no screen known,
    // neither the limit nor the move applies.
    const int wanted = area.isEmpty() ? width() + more : qMin(width() + more, area.width() - 8);
    if (wanted <= width()) return;
    resize(wanted, height());
    // The wider window stays on the screen (4 pixels allowed for the frame).
    if (!area.isEmpty() && x() + wanted + 4 > area.right() + 1)
        move(qMax(area.left(), area.right() + 1 - wanted - 4), y());
}

void MainWindow::LayOutHiddenPages()
{
    // The window's own layout is settled first, because the shown page's geometry is the one
    // copied to the hidden pages below.
    if (layout()) layout()->activate();
    QWidget* shown = Pages->currentWidget();
    for (int i = 0; i < Pages->count(); ++i) {
        QWidget* page = Pages->widget(i);
        // A tab page that has not been shown yet has not been given its place. It gets the shown
        // page's rectangle, and activating its layout then passes real sizes down to its children.
        if (page != shown) page->setGeometry(shown->geometry());
        if (page->layout()) page->layout()->activate();
    }
}

// Makes what depends on pages that are laid out, once, from the first show event. The order
// follows the needs: the journal sink goes in early so that later steps can write to it, the
// import dialog is built on the editor, and the busy display is connected to work that already
// exists.
void MainWindow::FormCreate()
{
    m_results = std::make_unique<ResultViews>(m_document, tablePage->MethodBox(), tablePage->Grid(),
                                              tablePage->Coefficients(), tablePage->Formula(),
                                              harmonicsPage->BasisItems());
    tablePage->TakeMethodItemIndex();
    // Owned through a plain pointer and deleted in the destructor, after the journal has been
    // given a null sink.
    m_journalSink = new JournalViewSink(journalPage->TextView(), MessagesPanel);
    SetJournalSink(m_journalSink);
    GraphControls controls;
    controls.SeriesLamp = tablePage->SeriesLamp();
    controls.SeriesPlotLamp = seriesPage->SeriesLamp();
    controls.TableLamp = seriesPage->TableLamp();
    controls.HarmonicsLamp = harmonicsPage->ColourLamp();
    controls.PointLabelsBox = seriesPage->PointLabelsBox();
    controls.StemLabelsBox = spectrumPage->StemLabelsBox();
    m_graphs = std::make_unique<GraphViews>(m_document, ColourDialog, seriesPage->PlotPanel(), spectrumPage->PlotPanel(),
                                            harmonicsPage->PlotPanel(), controls);
    // The graph may be missing, so its handler is set only when there is one. The handler tests
    // Busy when the mouse is released, not now, and errors from the probe are caught by
    // RunGuarded.
    if (PlotCanvas* function = m_graphs->FunctionGraph()) {
        function->OnMouseUp = [this, function](QObject*, Qt::MouseButton, KeysAndButtons, int x, int) {
            if (!Busy()) RunGuarded([this, function, x] { seriesPage->FunctionGraphClick(m_document, *function, x); });
        };
        function->EventsEnabled = true;
    }
    comparisonPage->CreatePlots();
    // The page starts with the fits kept so far. Changes of m_kept before the first show were
    // skipped by the handler in WireCommands, as there were no plots to draw on.
    comparisonPage->Show(m_kept, m_document.Table);
    indexChoicePage->CreatePlots();
    if (PlotCanvas* scan = indexChoicePage->ScanGraph()) {
        scan->OnMouseUp = [this](QObject*, Qt::MouseButton button, KeysAndButtons, int x, int) {
            if (button != Qt::LeftButton || Busy()) return;
            // A result of 0 or less is taken as no index under the mouse, and the click does
            // nothing.
            if (const int n = indexChoicePage->IndexAtPixel(x); n > 0) RunGuarded([this, n] { RunIndex(n); });
        };
        scan->EventsEnabled = true;
    }
    // From this point the file and table commands work: until now the null editor made them do
    // nothing.
    m_editor = std::make_unique<TableEditor>(m_document, this, tablePage->DescriptionField(), tablePage->Grid(),
                                             tablePage->NeedsSortLamp(), m_work.get());
    m_aproxView = new WindowRunView(this);
    tablePage->SetCoeffGrid(CoefficientTable{});
    // Brings the document in line with the box. CBoxAproxSelectChange compares the two, and a
    // difference left here would make it drop a result without a real change of method.
    m_document.SelectedMethod = tablePage->MethodBox()->currentIndex();
    // The dialog keeps to this very editor, which is why FormDestroy deletes the dialog before it
    // resets the editor.
    m_importDialog = new ImportDialog(*m_editor, OpenFileDialog, this);
    // Long runs, loads and saves show their busy state here from now on.
    m_busy = std::make_unique<WindowBusy>(this);
    // The work and its display do not know each other: these connections carry the start, end and
    // progress one way and the request to cancel the other way. The second argument tells the
    // display whether the work is a run, the one kind that closeEvent also interrupts.
    connect(m_work.get(), &BackgroundWork::BusyShown, this,
            [this](WorkKind kind, const QString& status) { m_busy->ShowBusy(status, kind == WorkKind::Run); });
    connect(m_work.get(), &BackgroundWork::BusyHidden, this, [this] {
        m_busy->HideBusy();
        // The busy state gives back what it took; a run that failed left nothing to keep.
        UpdateKeepFit();
    });
    connect(m_busy.get(), &WindowBusy::CancelRequested, m_work.get(), &BackgroundWork::Cancel);
    connect(m_work.get(), &BackgroundWork::Progress, m_busy.get(), &WindowBusy::ShowProgress);
    // The row indicator follows the user from here on; it stays empty at start.
    connect(tablePage->Grid(), &TableGrid::CurrentCellMoved, this,
            [this](int, int) { RunGuarded([this] { PointGridCellChosen(); }); });
    WireEditCommands();
}

// False as well when the work object does not exist yet.
bool MainWindow::Busy() const { return m_work && m_work->Busy(); }

// Closing may take several passes. With work busy, the event is refused and CloseWhenIdle tries
// again later. Otherwise the question about unsaved changes is asked; if it is answered at once,
// this event decides, and if a save goes on in the background, the event is refused and CloseAfter
// closes the window when the save ends. That last close arrives with m_closeAllowed set and is
// accepted without asking again.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed) {
        event->accept();
        return;
    }
    event->ignore();
    if (Busy()) {
        // A run can stop half way; the table may be half way to its file, so a load or a save ends
        // first. The close, and its question about unsaved changes, come once the work has ended.
        if (m_work->Kind() == WorkKind::Run) {
            if (Modal().Message(MessageKind::Warning, tr("Идёт расчёт. Прервать его и выйти?"),
                                MessageButtons::YesNo)
                != MessageAnswer::Yes)
                return;
            // Cancelling is a request, so the run may still be going on after this call; the close
            // waits for its end below.
            m_work->Cancel();
        }
        // One waiting timer is enough. Pressing the close button several times during the same
        // work would otherwise start several chains of timers, each ending in its own close and
        // question.
        if (!m_closePending) {
            m_closePending = true;
            QTimer::singleShot(50, this, &MainWindow::CloseWhenIdle);
        }
        return;
    }
    // Without an editor there was no table to change, so there is nothing to ask about.
    if (!m_editor) {
        event->accept();
        return;
    }
    // The question about unsaved changes; a save it starts may take long, and the window then
    // closes once it has been written.
    Command<bool> ask = AskSaveChanges(*m_editor, SaveFileDialog);
    if (ask.Done()) {
        // Stays false if Get throws: RunGuarded deals with the error, and the window remains open
        // with its data.
        bool close = false;
        RunGuarded([&ask, &close] { close = ask.Get(); });
        event->setAccepted(close);
        return;
    }
    // The event was already refused above, so the window stays open until the coroutine calls
    // close itself.
    LetRun(CloseAfter(std::move(ask)));
}

Command<> MainWindow::CloseAfter(Command<bool> ask)
{
    // A refused question or a save that did not succeed ends here, and the window stays.
    if (!co_await ask) co_return;
    // The flag covers just this one call. close() delivers its event before returning, so
    // closeEvent sees the flag; clearing it afterwards makes a later close ask again.
    m_closeAllowed = true;
    close();
    m_closeAllowed = false;
}

// Looks every 50 ms whether the work and any modal box are gone, then closes in the normal way,
// with the question about unsaved changes.
void MainWindow::CloseWhenIdle()
{
    // A box that the ended work still shows goes first.
    if (Busy() || QApplication::activeModalWidget()) {
        QTimer::singleShot(50, this, &MainWindow::CloseWhenIdle);
        return;
    }
    // Cleared before close(), so that if the new close event finds work busy again, it can start a
    // fresh wait.
    m_closePending = false;
    close();
}

void MainWindow::FormDestroy()
{
    // The import dialog works through the editor: it goes first.
    delete m_importDialog;
    m_importDialog = nullptr;
    m_editor.reset();
    m_graphs.reset();
    // The null pointer left behind is what ScanIndexCommand and RunIndex test before they start
    // anything.
    delete m_aproxView;
    m_aproxView = nullptr;
}

void MainWindow::CBoxAproxSelectChange()
{
    const int method = tablePage->MethodItemIndex();
    // Choosing the method already in use keeps the result and its drawings.
    if (method == m_document.SelectedMethod) return;
    m_document.SelectedMethod = method;
    // Everything drawn from the old method's result goes, the series curve on the function graph
    // included: the probe would read it against the new method otherwise.
    m_document.ForgetOutcome();
}

// A fit can be kept when it exists and its points have not changed since. The menu action and the
// page's control are set together so that they do not disagree.
void MainWindow::UpdateKeepFit()
{
    const bool can = m_document.Outcome().IsFitted() && !m_document.ResultStale;
    actionKeepFit->setEnabled(can);
    tablePage->SetKeepFitEnabled(can);
}

void MainWindow::ShowOutcome()
{
    UpdateKeepFit();
    // Before the first show there are no views to fill; the state of the keep command is still
    // brought up to date above.
    if (!m_created) return;
    const ApproximationOutcome& outcome = m_document.Outcome();
    // A missing or failed fit clears the texts, the probe and the graphs together, so no number or
    // curve of the old result stays beside an empty one.
    if (!outcome.IsFitted()) {
        // The views of the old result go blank, and every graph drawn from it.
        if (m_results) m_results->Reset();
        tablePage->SetRelativeError({});
        seriesPage->ClearProbe();
        if (m_graphs) m_graphs->ClearAllGraphs();
        return;
    }
    // The grid and the list keep the result's numbers and make their texts when shown.
    const CoefficientTable coeffs = CoefficientTable::Of(m_document.Result);
    tablePage->SetFormula(outcome.Formula);
    tablePage->SetCoeffGrid(coeffs);
    harmonicsPage->SetBasisList(coeffs);
    if (m_graphs) {
        m_graphs->PlotAproxCurve(outcome.Graph);
        // The second argument is the last index, not the count: nine entries give 8, and an empty
        // spectrum gives -1.
        m_graphs->PlotSpectrum(m_document.Spectrum, m_document.Spectrum.size() - 1, m_document.SeriesColor);
    }
}

Command<> MainWindow::ScanIndexCommand()
{
    if (!m_aproxView) co_return;
    // The leading :: reaches the free function; inside the class the plain name would find this
    // member instead.
    Command<IndexScanResult> scan = ::ScanIndexCommand(m_document, *m_aproxView, m_work.get());
    const IndexScanResult result = co_await scan;
    // A scan that was cancelled or failed leaves the index page and the current tab as they were.
    if (result.Status != IndexScanStatus::Ok) co_return;
    indexChoicePage->Show(result);
    Pages->setCurrentWidget(indexChoicePage);
    indexChoicePage->FocusTable();
}

// The index chosen on the page "Выбор индекса" goes into the index field and is run as if typed.
void MainWindow::RunIndex(int n)
{
    if (!m_aproxView) return;
    // Filled before the run starts, because the run is given m_aproxView, whose IndexText reads
    // this field.
    tablePage->SetIndexText(IntToText(n));
    LetRun(RunApproximation(m_document, m_aproxView, m_work.get()));
}

Command<> MainWindow::NewCommand()
{
    Command<bool> ask = AskSaveChanges(*m_editor, SaveFileDialog);
    // A false answer, such as a cancelled question, leaves the present table alone.
    if (co_await ask) NewTable(*m_editor, QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ"));
}

Command<> MainWindow::OpenCommand()
{
    Command<bool> ask = AskSaveChanges(*m_editor, SaveFileDialog);
    if (co_await ask) {
        Command<> open = OpenProject(*m_editor, OpenFileDialog);
        // Waits for the load to end, which may happen in the background, so the recent files are
        // dealt with afterwards and not while the file is still being read.
        co_await open;
    }
    NoteRecentFile();
}

Command<> MainWindow::ImportCommand()
{
    if (!m_importDialog) co_return;
    Command<bool> ask = AskSaveChanges(*m_editor, SaveFileDialog);
    if (co_await ask) Modal().ExecWindow(m_importDialog);
}

Command<> MainWindow::SaveCommand(bool askName)
{
    Command<bool> save = askName ? SaveProjectAs(*m_editor, SaveFileDialog) : SaveProject(*m_editor, SaveFileDialog);
    // The name goes to the recent files after the save has reported success, not when it is
    // started.
    if (co_await save) NoteRecentFile();
}

void MainWindow::PointGridCellChosen()
{
    //: %1 is the number of the point table's current row.
    RowPanel->setText(tr(" Ind = %1").arg(IntToText(tablePage->Grid()->CurrentPoint())));
}

void MainWindow::WireCommands()
{
    // Every command runs guarded: an error escaping from it is shown and the program goes on.
    // While long work runs, a command that slips past its disabled control does nothing.
    auto onAction = [this](QAction* a, std::function<void()> command) {
        // The command is copied into the connection, and Busy is asked at each trigger, so one
        // wiring serves for the window's whole life.
        connect(a, &QAction::triggered, this, [this, command] {
            if (!Busy()) RunGuarded(command);
        });
    };
    // What the pages ask for: one command each, whichever page's button or lamp asks.
    auto onRequest = [this](PageRequest request, std::function<void()> command) { m_pageCommands[request] = command; };
    // One handler per page looks the request up when it arrives, so entries added further down in
    // this method count too. A request with no entry is dropped. Registering the same request
    // twice would replace the first command.
    for (Page* page : std::initializer_list<Page*>{tablePage, seriesPage, spectrumPage, harmonicsPage, journalPage,
                                                   comparisonPage, indexChoicePage})
        connect(page, &Page::Requested, this, [this](PageRequest request) {
            const auto command = m_pageCommands.find(request);
            if (command != m_pageCommands.end() && !Busy()) RunGuarded(command->second);
        });

    // Files and table
    // Each command that drops the table first offers to save its unsaved changes.
    // The editor exists once the window has been shown; before that no command has anything to work on.
    const auto onEditor = [&](QAction* a, std::function<void(TableEditor&)> command) {
        // The editor is tested at the moment of the trigger, not while wiring, when it does not
        // exist yet. The inner handler holds copies, so nothing refers to this method's locals
        // after it returns.
        onAction(a, [this, command] {
            if (m_editor) command(*m_editor);
        });
    };
    onEditor(actionNew, [this](TableEditor&) { LetRun(NewCommand()); });
    onEditor(actionOpen, [this](TableEditor&) { LetRun(OpenCommand()); });
    onEditor(actionImport, [this](TableEditor&) { LetRun(ImportCommand()); });
    onEditor(actionSave, [this](TableEditor&) { LetRun(SaveCommand(false)); });
    onEditor(actionSaveAs, [this](TableEditor&) { LetRun(SaveCommand(true)); });
    connect(tablePage, &TablePage::DescriptionEdited, this, [this] {
        if (m_editor) m_editor->SetModified(true);
    });
    // Exit goes around the Busy test on purpose of the flow: closeEvent itself asks about running
    // work and unsaved changes.
    connect(actionExit, &QAction::triggered, this, &QWidget::close);
    onEditor(actionReportPdf, [this](TableEditor&) { SaveReportPdf(); });
    onEditor(actionPrint, [this](TableEditor&) { PrintReport(); });
    onEditor(actionAddFirst, [](TableEditor& e) { e.EditTable(TableEdit::AddFirst, 0); });
    onEditor(actionAddLast, [](TableEditor& e) { e.EditTable(TableEdit::AddLast, 0); });
    onEditor(actionDuplicate,
             [this](TableEditor& e) { e.EditTable(TableEdit::Duplicate, tablePage->Grid()->CurrentPoint()); });
    onEditor(actionDelete,
             [this](TableEditor& e) { e.EditTable(TableEdit::Delete, tablePage->Grid()->CurrentPoint()); });
    onEditor(actionSort, [](TableEditor& e) { e.SortTable(); });
    // The keys are taken from the actions themselves, so a shortcut changed in BuildMenus reaches
    // the grid without a second edit here.
    tablePage->Grid()->SetCommandKeys({actionAddFirst->shortcut(), actionAddLast->shortcut(),
                                          actionDuplicate->shortcut(), actionDelete->shortcut(),
                                          actionKeepFit->shortcut()});

    // Method and run
    connect(tablePage, &TablePage::MethodEdited, this, [this] {
        if (!Busy()) RunGuarded([this] { CBoxAproxSelectChange(); });
    });
    // One command for the page's button and the menu item, so both start the run in the same way.
    const auto run = [this] { LetRun(RunApproximation(m_document, m_aproxView, m_work.get())); };
    onRequest(PageRequest::Run, run);
    onAction(actionRun, run);
    const auto scan = [this] { LetRun(ScanIndexCommand()); };
    onRequest(PageRequest::ScanIndices, scan);
    onAction(actionScanIndex, scan);
    connect(indexChoicePage, &IndexChoicePage::IndexChosen, this, [this](int n) {
        if (!Busy()) RunGuarded([this, n] { RunIndex(n); });
    });
    onRequest(PageRequest::ShowWholeScanPlot, [this] {
        if (PlotCanvas* g = indexChoicePage->ScanGraph()) g->ShowAll();
    });
    onRequest(PageRequest::SaveScanPlot, [this] {
        SavePlotAs(indexChoicePage->ScanGraph(), SaveFileDialog, {QStringLiteral("n"), {}, {}});
    });

    // Comparison: a copy of the current result is kept; the page follows the kept fits.
    const auto keep = [this] {
        // The same condition as in UpdateKeepFit, tested again at the moment of keeping, so a
        // request that comes while the control is out of date keeps nothing.
        if (m_document.Outcome().IsFitted() && !m_document.ResultStale) m_kept.Keep(m_document.Outcome());
    };
    onRequest(PageRequest::KeepFit, keep);
    onAction(actionKeepFit, keep);
    // An edit of the points makes the shown result old before the editor marks it so.
    connect(&m_document, &Document::PointsEdited, this, [this] {
        // Set directly and not through UpdateKeepFit: ResultStale may still be false at this
        // moment, and that method would enable the command again.
        actionKeepFit->setEnabled(false);
        tablePage->SetKeepFitEnabled(false);
        // The kept fits stand over the table's points as they are now: redrawn once the edits
        // of this turn of the event loop are over (a paste or an undo makes many at once).
        if (m_kept.IsEmpty() || m_comparisonPending) return;
        // A paste that changes 200 points raises this signal 200 times; the first sets the flag
        // and starts the timer, the other 199 return above, and the page is drawn once.
        m_comparisonPending = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before drawing, so an edit made during or after it can ask for another
            // redraw.
            m_comparisonPending = false;
            if (m_created) comparisonPage->Show(m_kept, m_document.Table);
        });
    });
    connect(&m_kept, &KeptFits::Changed, this, [this] {
        if (m_created) comparisonPage->Show(m_kept, m_document.Table);
    });
    onRequest(PageRequest::RemoveFit, [this] { m_kept.Remove(comparisonPage->SelectedFit()); });
    onRequest(PageRequest::ClearFits, [this] { m_kept.Clear(); });
    onRequest(PageRequest::ShowWholeComparison, [this] {
        for (PlotCanvas* g : {comparisonPage->FitsGraph(), comparisonPage->ErrorsGraph()})
            if (g) g->ShowAll();
    });
    // The comparison's plots carry their legend already.
    onRequest(PageRequest::SaveFitsPlot, [this] { SavePlotAs(comparisonPage->FitsGraph(), SaveFileDialog, AxesXY()); });
    onRequest(PageRequest::SaveErrorsPlot, [this] {
        SavePlotAs(comparisonPage->ErrorsGraph(), SaveFileDialog, {QStringLiteral("X"), QStringLiteral("Y − F(X)"), {}});
    });
    connect(actionClassicArithmetic, &QAction::toggled, this, [this](bool on) {
        // The document and the stored setting change together. The result now shown is left alone;
        // the new choice matters to the next run.
        m_document.ClassicArithmetic = on;
        Settings::SetClassicArithmetic(on);
    });
    connect(actionEqualWeights, &QAction::toggled, this, [this](bool on) {
        m_document.EqualWeights = on;
        Settings::SetEqualWeights(on);
    });
    // The graphs exist once the window has been shown; before that there is nothing to draw on.
    const auto withGraphs = [this](std::function<void(GraphViews&)> command) -> std::function<void()> {
        // The returned command tests for the graphs each time it runs, so it can be registered
        // now, long before FormCreate makes them.
        return [this, command] {
            if (m_graphs) command(*m_graphs);
        };
    };
    onRequest(PageRequest::ChooseSeriesColour, withGraphs([](GraphViews& g) { g.ChooseGraphColor(GraphColour::Series); }));

    // Table and series plot
    onRequest(PageRequest::ChooseTableColour, withGraphs([](GraphViews& g) { g.ChooseGraphColor(GraphColour::Table); }));
    onRequest(PageRequest::PlotTable, withGraphs([this](GraphViews& g) { g.PlotTable(m_document.Table); }));
    onAction(actionPlotTable, withGraphs([this](GraphViews& g) { g.PlotTable(m_document.Table); }));
    const auto showSeries = withGraphs([this](GraphViews& g) {
        // Needs both a fitted result and points in the table; with either missing, the graph is
        // left as it is.
        if (m_document.Result.IsFitted() && !m_document.Table.isEmpty()) g.PlotAproxCurve(SeriesGraph(m_document, 300));
    });
    onRequest(PageRequest::PlotSeries, showSeries);
    onAction(actionPlotSeries, showSeries);
    onRequest(PageRequest::ClearSeriesPlot, withGraphs([](GraphViews& g) { g.ClearFunctionGraph(); }));
    onAction(actionClearGraphs, withGraphs([](GraphViews& g) { g.ClearFunctionGraph(); }));
    onRequest(PageRequest::ShowWholeSeriesPlot, withGraphs([](GraphViews& g) { g.ShowAllOfGraph(GraphView::Function); }));
    onRequest(PageRequest::SaveSeriesPlot, withGraphs([this](GraphViews& g) {
                 // The legend is asked for at the moment of saving, so it matches what has been
                 // kept by then.
                 g.SaveGraphAsJpeg(GraphView::Function, SaveFileDialog, WithKeptLegend());
             }));
    onAction(actionSaveGraphs, withGraphs([this](GraphViews& g) {
                 g.SaveGraphAsJpeg(GraphView::Function, SaveFileDialog, WithKeptLegend());
             }));

    // Spectrum
    const auto plotSpectrum = withGraphs([this](GraphViews& g) {
        // As in ShowOutcome, the last index is passed and not the count. The spectrum is read when
        // the command runs, so it is that of the current result.
        g.PlotSpectrum(m_document.Spectrum, m_document.Spectrum.size() - 1, m_document.SeriesColor);
    });
    onRequest(PageRequest::PlotSpectrum, plotSpectrum);
    onAction(actionPlotSpectrum, plotSpectrum);
    onRequest(PageRequest::ClearSpectrum, withGraphs([](GraphViews& g) { g.ClearSpectrumGraph(); }));
    onAction(actionClearSpectrum, withGraphs([](GraphViews& g) { g.ClearSpectrumGraph(); }));
    onRequest(PageRequest::ShowWholeSpectrum, withGraphs([](GraphViews& g) { g.ShowAllOfGraph(GraphView::Spectrum); }));
    onRequest(PageRequest::SaveSpectrumPlot, withGraphs([this](GraphViews& g) {
                 g.SaveGraphAsJpeg(GraphView::Spectrum, SaveFileDialog, {QStringLiteral("n"), {}, {}});
             }));
    onAction(actionSaveSpectrum, withGraphs([this](GraphViews& g) {
                 g.SaveGraphAsJpeg(GraphView::Spectrum, SaveFileDialog, {QStringLiteral("n"), {}, {}});
             }));
    onRequest(PageRequest::ExportSpectrum, [this] { ExportSpectrumCommand(m_document, SaveFileDialog); });

    // Harmonics
    CheckListModel* basisItems = harmonicsPage->BasisItems();
    connect(basisItems, &QAbstractItemModel::dataChanged, this,
            [this, basisItems](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                // Ticks live in column 0. An empty list of roles means that anything may have
                // changed, so it has to be let through; a list without the check state is a change
                // of text or colour that the graph need not follow.
                if (first.column() != 0 || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))) return;
                // Holding first and last by reference is right here, because RunGuarded runs the
                // command before it returns.
                RunGuarded([this, basisItems, &first, &last] {
                    // One signal can cover several rows: rows 2 to 4 lead to three calls.
                    for (int row = first.row(); row <= last.row(); ++row)
                        if (m_graphs && !Busy()) m_graphs->BasisItemChanged(basisItems, row);
                });
            });
    onRequest(PageRequest::ChooseHarmonicsColour, withGraphs([](GraphViews& g) { g.ChooseBasisColor(); }));
    onRequest(PageRequest::PlotTablePoints, withGraphs([this](GraphViews& g) { g.PlotAllPoints(m_document.Table); }));
    onRequest(PageRequest::PlotAllHarmonics, withGraphs([this](GraphViews& g) {
                 // False draws all harmonics and true, in the command below, the ticked ones.
                 // Family and code are read from the result at the time of the request.
                 g.PlotBasis(false, 300, m_document.Result.Family, m_document.Result.Code);
             }));
    onRequest(PageRequest::PlotTickedHarmonics, withGraphs([this](GraphViews& g) {
                 g.PlotBasis(true, 300, m_document.Result.Family, m_document.Result.Code);
             }));
    onRequest(PageRequest::ClearHarmonicsPlot, withGraphs([](GraphViews& g) { g.ClearBasisGraph(); }));
    onRequest(PageRequest::ShowWholeHarmonicsPlot, withGraphs([](GraphViews& g) { g.ShowAllOfGraph(GraphView::Basis); }));
    onRequest(PageRequest::SaveHarmonicsPlot,
             withGraphs([this](GraphViews& g) { g.SaveGraphAsJpeg(GraphView::Basis, SaveFileDialog, AxesXY()); }));

    // Journal and help
    onRequest(PageRequest::ClearJournal, [] { JournalOpen(); });
    onAction(actionClearJournal, [] { JournalOpen(); });
    onRequest(PageRequest::SaveJournal, [this] { SaveJournalAs(SaveFileDialog, m_document.FileName); });
    onAction(actionSaveJournal, [this] { SaveJournalAs(SaveFileDialog, m_document.FileName); });
    // The help page changes nothing: it opens while long work runs too.
    connect(actionHelp, &QAction::triggered, this, [this] { RunGuarded([this] { ShowHelp(); }); });
    // Goes through onAction, so unlike the help window, this modal box does not open while work is
    // busy.
    onAction(actionAbout, [this] {
        if (AboutBox) Modal().ExecWindow(AboutBox);
    });
}

// One help window is made at the first request and used again afterwards. It is not modal, so work
// in the main window can go on beside it.
void MainWindow::ShowHelp()
{
    if (!m_help) m_help = new HelpWindow(this);
    m_help->show();
    // show() does nothing for a window already open behind others, so it is also raised and given
    // the focus.
    m_help->raise();
    m_help->activateWindow();
}
