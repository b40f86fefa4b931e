#pragma once
// The main window: five pages, the menus, the status bar and the shared dialogs.
#include "core/Document.h"
#include "core/Modal.h"
#include "core/Journal.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include "core/ExtendedReal.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class TAboutBox;
class TStaticText;
class TStringGrid;
class TTableGrid;
class TMainAproxView;

// The journal's view on the page "Журнал ": lines are collected and handed to the text
// view in one go when the event loop next runs (or when the text is read), so a long
// report costs one layout pass instead of one per line.
class TMemoReportView final : public TReportView {
public:
    TMemoReportView(QPlainTextEdit* memo, QLabel* status) : m_memo(memo), m_status(status) {}
    void Clear() override;
    void AppendLine(const QString& line) override;
    QString Text() const override;
    void SetStatus(const QString& text) override;
    void Flush() const;

private:
    QPlainTextEdit* m_memo;
    QLabel* m_status;
    mutable QStringList m_pending;
    mutable bool m_scheduled = false;
};

// Runs one command; an error escaping from it is shown in an error box and the program goes on.
void RunGuarded(const std::function<void()>& command);

// Index i of the table interval X(i) <= v < X(i + 1); -1 when none or when no run has been made.
int32_t FindTableInterval(const Document& doc, Extended v);

// The spectrum export file: header and one "  Cn<TAB>  Pn" line per harmonic.
QStringList SpectrumFileLines(const Document& doc);
// The name rule of the export: ".txt" appended unless the extension is ".TXT" in any case.
QString SpectrumFileName(const QString& chosen);

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;
    void SetAboutBox(TAboutBox* box) { AboutBox = box; }
    // What the user works on.
    Document& Doc() { return m_document; }

    // Pages
    QTabWidget* PageControl1;
    QWidget* TabSheetEdit;
    QWidget* TabSheetSeries;
    QWidget* TabSheetSpectr;
    QWidget* TabSheetBasis;
    QWidget* TabSheetReport;

    // Page "Редактор "
    QLineEdit* EdProjectDesc;
    TStaticText* STextNeedSort;
    QLabel* LabelNeedSortFlag;
    TTableGrid* SGEditor1;
    QLabel* Label1;
    QComboBox* CBoxAproxSelect;
    QLabel* Label6;
    QLineEdit* EdAproxMaxInd;
    QLabel* Label7;
    TStaticText* STxtCLamp1Aprox;
    QPushButton* BtnRunAprox;
    QWidget* Panel1;
    QLabel* Label4;
    TStaticText* STxtTermSeries;
    QLabel* Label2;
    TStaticText* STxtRelativError;
    QLabel* Label3;
    TStringGrid* SG01AproxKoeff;

    // Page "График ряда  "
    QLabel* Label11;
    TStaticText* STxtCLampTFunc;
    QPushButton* BtnShowTFunc;
    QLabel* Label12;
    QComboBox* CBoxFuncSScript;
    QLabel* Label13;
    TStaticText* STxtCLamp2Aprox;
    QPushButton* BtnShowAprox;
    QLabel* Label10;
    QPushButton* BtnGraphClean;
    QLabel* Label8;
    QLineEdit* EdIndSrcPoint;
    QLabel* Label9;
    QLineEdit* EdAbsError;
    QLabel* Label14;
    QPushButton* BtnSaveFuncAsJPEG;
    QWidget* PanelFunction;

    // Page "Спектр ряда "
    QLabel* Label15;
    QComboBox* CBoxSpectrSScript;
    QLabel* Label16;
    QPushButton* BtnSpecrtRefresh;
    QLabel* Label17;
    QPushButton* BtnSpectrClean;
    QLabel* Label18;
    QPushButton* BtnSaveSpectrAsJPEG;
    QToolButton* BitBtnExportSpectr;
    QLabel* Label19;
    QWidget* PanelSpectr;

    // Page "Анализ гармоник"
    QLabel* Label5;
    QTreeWidget* LViewBasis;
    QLabel* Label20;
    QPushButton* BtnShowAllPoint;
    QLabel* Label21;
    TStaticText* STxtLampBasis;
    QPushButton* BtnShowAllBasis;
    QLabel* Label22;
    QPushButton* BtnShowBasis;
    QLabel* Label23;
    QPushButton* BtnBasisClean;
    QLabel* Label24;
    QPushButton* BtnSaveBasisAsJPEG;
    QWidget* PanelBasis;

    // Page "Журнал "
    QPushButton* BtnReportClean;
    QPushButton* BtnSaveReportAsTxt;
    QPlainTextEdit* Memo1;

    // Status bar panels
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;

    // Menus
    QMenu* PopupMenuSGEditor;
    QAction *N2, *N3, *N35, *N4, *N5, *N6;
    QAction *N9, *N10, *N14, *N17, *N15;
    QAction *N31, *N21, *N22, *N25, *N32, *N23, *N24, *N33, *N27, *N34, *N30;

    // Shared dialogs
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    TColorDialog ColorDialog1;

    TAboutBox* AboutBox = nullptr;
    TMemoReportView* ReportViewOfMemo() const { return m_reportView; }

    // Spectrum export
    void BitBtnExportSpectrClick();
    void ExportSpectrum();
    void WriteSpectrumFile(const QString& path);
    // The folder the export dialog starts in: the program's own, or the home folder when
    // the program's folder cannot be written (an installed program).
    static QString ExportStartFolder();

    // Item index of the method combo box as the user left it: -1 once text is typed into it.
    int MethodItemIndex() const { return m_methodItemIndex; }

    // Handlers that decide something themselves.
    void CBoxAproxSelectChange();
    void SGEditor1Click();
    void FunctionGraphClick(int x);
    void FormDestroy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildEditPage();
    void BuildSeriesPage();
    void BuildSpectrPage();
    void BuildBasisPage();
    void BuildReportPage();
    void BuildMenus();
    void BuildStatusBar();
    void FormCreate();
    void WireCommands();

    // The hidden pages get the size of the shown one, so that graphs are made at their real size.
    void LayOutHiddenPages();

    Document m_document;
    TMemoReportView* m_reportView = nullptr;
    TMainAproxView* m_aproxView = nullptr;
    int m_methodItemIndex = 0;
    bool m_created = false;
};
