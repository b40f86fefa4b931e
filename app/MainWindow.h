#pragma once
// The main window: five pages, the menus, the status bar, the shared dialogs, and the
// bindings of every command to its menu item, button and lamp.
#include "app/Page.h"
#include "model/Command.h"
#include "model/Document.h"
#include "model/KeptFits.h"
#include "model/Modal.h"

#include <QMainWindow>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class AboutDialog;
class HelpWindow;
class WindowRunView;
class JournalViewSink;
class TablePage;
class SeriesPage;
class IndexChoicePage;
class SpectrumPage;
class HarmonicsPage;
class ComparisonPage;
class JournalPage;
class ResultViews;
class ImportDialog;
class TableEditor;
class GraphViews;
class WindowBusy;
class BackgroundWork;
struct ReportContent;
struct PlotExportExtras;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    void SetAboutBox(AboutDialog* box) { AboutBox = box; }
    // What the user works on.
    Document& Doc() { return m_document; }
    // The fits kept for comparison.
    KeptFits& Kept() { return m_kept; }
    // The views of the current result; null until the window is first shown.
    ResultViews* Results() const { return m_results.get(); }
    // The worker of long work (runs, loads, saves) and whether it is busy.
    BackgroundWork* Work() const { return m_work.get(); }
    bool Busy() const;
    // The point table's editor; null until the window is first shown.
    TableEditor* Editor() const { return m_editor.get(); }
    // The three graph views; null until the window is first shown.
    GraphViews* Graphs() const { return m_graphs.get(); }
    // The import's separator dialog; null until the window is first shown.
    ImportDialog* ImportWindow() const { return m_importDialog; }
    // F1: the help page beside the window.
    void ShowHelp();
    // Opens a file from outside the menus (the command line, a drop, the recent list) as Open or
    // Import would: a project (.tf1) is loaded, any other file goes to the import dialog. Unsaved
    // changes are offered for saving first. True when the file became the table.
    Command<bool> OpenGivenFile(QString path);
    // The same, started from a drop, the recent list or the command line: it goes on by itself.
    void OpenFromOutside(const QString& path);
    // At exit: the folders of the last file chosen in the open and the save dialogs, for the next start.
    void RememberFolders() const;
    // The submenu of the projects opened or saved last.
    QMenu* RecentMenu() const { return m_recentMenu; }

    // Pages
    QTabWidget* Pages;
    TablePage* tablePage;
    SeriesPage* seriesPage;
    SpectrumPage* spectrumPage;
    HarmonicsPage* harmonicsPage;
    ComparisonPage* comparisonPage;
    IndexChoicePage* indexChoicePage;
    JournalPage* journalPage;

    // Status bar panels
    QLabel* RowPanel;
    QLabel* MessagesCaption;
    QLabel* MessagesPanel;

    // Menus
    QMenu* PointGridMenu;
    // Files
    QAction *actionNew, *actionOpen, *actionImport, *actionSave, *actionSaveAs, *actionExit;
    QAction *actionReportPdf, *actionPrint; // the report of the fit as a PDF file, on a printer
    // Table editing (also the grid's context menu)
    QAction *actionAddFirst, *actionAddLast, *actionDuplicate, *actionDelete, *actionSort;
    QAction *actionUndo, *actionRedo;  // the table's history, also in the grid's context menu
    QAction *actionCopy, *actionPaste; // the grid's cells and the clipboard (its keys work in the grid only)
    // Operations
    QAction* actionRun;
    QAction* actionScanIndex;                              // "Подобрать индекс ряда"
    QAction* actionKeepFit;                                // keeps the current result for comparison
    QAction *actionClassicArithmetic, *actionEqualWeights; // checkable, remembered in the settings
    QAction *actionClearGraphs, *actionPlotTable, *actionPlotSeries, *actionSaveGraphs;
    QAction *actionClearSpectrum, *actionPlotSpectrum, *actionSaveSpectrum;
    QAction *actionClearJournal, *actionSaveJournal;
    // Help
    QAction* actionHelp;
    QAction* actionAbout;

    // Shared dialogs
    FileDialogState OpenFileDialog;
    FileDialogState SaveFileDialog;
    ColorDialogState ColourDialog;

    AboutDialog* AboutBox = nullptr;
    HelpWindow* m_help = nullptr; // made when first asked for
    JournalViewSink* ReportViewOfMemo() const { return m_journalSink; }

    // Handlers that decide something themselves.
    void CBoxAproxSelectChange();
    void PointGridCellChosen();
    void FormDestroy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Unsaved changes are offered for saving first; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // A file dragged from a file manager opens as if chosen in Open or Import.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void FormCreate();
    void WireCommands();
    void BuildEditActions(QMenu* edit);
    void WireEditCommands();
    // Takes the undo keys from the window's shortcuts for the text field that has them.
    bool KeepsUndoKey(QObject* watched, QEvent* event) const;

    // The hidden pages get the size of the shown one, so that graphs are made at their real size.
    void LayOutHiddenPages();
    void WidenForTheCoefficients();
    // Fills the recent-files submenu from the settings.
    void FillRecentMenu();
    // After a command that may have loaded or saved the project: its file joins the recent list.
    void NoteRecentFile();
    // A close asked for during long work, tried again once the work and its boxes are over.
    void CloseWhenIdle();
    // The views of the document's outcome: its numbers, texts and graphs, or all blank.
    void ShowOutcome();
    // Whether the current result can be kept for comparison: a result of the table as it is.
    void UpdateKeepFit();
    // The commands of the menu "Файлы" that may wait for a load or a save.
    Command<> NewCommand();
    Command<> ScanIndexCommand();
    void RunIndex(int n);
    Command<> OpenCommand();
    Command<> ImportCommand();
    Command<> SaveCommand(bool askName);
    // What an exported picture may add: the axes' titles, and the legend of the kept fits.
    static PlotExportExtras AxesXY();
    PlotExportExtras WithKeptLegend() const;
    // The report: its content and the conclusions as the student finished them in its dialog;
    // false when the dialog was cancelled.
    bool PrepareReport(const QString& action, ReportContent& content);
    void SaveReportPdf();
    void PrintReport();
    // Closes the window once the question before it (and the save it started) says so.
    Command<> CloseAfter(Command<bool> ask);

    Document m_document;
    KeptFits m_kept{m_document};
    std::unique_ptr<ResultViews> m_results;
    std::unique_ptr<GraphViews> m_graphs;
    std::unique_ptr<TableEditor> m_editor;
    JournalViewSink* m_journalSink = nullptr;
    WindowRunView* m_aproxView = nullptr;
    ImportDialog* m_importDialog = nullptr; // a child of the window
    bool m_created = false;
    QMenu* m_recentMenu = nullptr;
    std::unique_ptr<BackgroundWork> m_work; // long work off the window's thread
    std::unique_ptr<WindowBusy> m_busy;     // the busy state of long work
    bool m_closePending = false;            // a close waits for the end of long work
    bool m_closeAllowed = false;            // the questions before a close have been answered
    std::map<PageRequest, std::function<void()>> m_pageCommands; // what each page request runs
    bool m_comparisonPending = false;       // the comparison page waits to be drawn again
};
