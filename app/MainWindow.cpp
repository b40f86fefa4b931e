#include "app/MainWindow.h"
#include "app/About.h"
#include "widgets/Controls.h"
#include "core/Document.h"
#include "widgets/ResultViews.h"
#include "core/NumberText.h"
#include "widgets/StringGrid.h"
#include "io/TextFile.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"
#include "app/ApproximationRun.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotViews.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QShowEvent>
#include <QStackedWidget>

namespace {

template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = Named(new QLabel(text, parent), name);
    return l;
}

// A label names the control beside it for screen readers and gives it a keyboard buddy.
void Describe(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    control->setAccessibleName(label->text().trimmed());
}

TStaticText* MakeLamp(QWidget* parent, const char* name, const QString& hint)
{
    auto* l = Named(new TStaticText(parent), name);
    l->setFixedSize(16, 16);
    if (!hint.isEmpty()) {
        l->setToolTip(hint);
        l->setAccessibleName(hint.trimmed());
    }
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    return Named(new QPushButton(text, parent), name);
}

QWidget* MakeGraphPanel(QWidget* parent, const char* name)
{
    auto* p = Named(new QWidget(parent), name);
    p->setMinimumSize(63, 67);
    p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Commands shared by the window

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        Modal().Message(TMsgKind::Error, QString::fromLocal8Bit(e.what()), TMsgButtons::Ok);
    } catch (...) {
        Modal().Message(TMsgKind::Error, QStringLiteral("Непредвиденная ошибка"), TMsgButtons::Ok);
    }
}

int32_t FindTableInterval(const Document& doc, Extended v)
{
    if (doc.ErrorCurve.size() < 2) return -1;
    const TGraphArr& t = doc.Table;
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i].X <= v && v < t[i + 1].X) return int32_t(i);
    return -1;
}

QStringList SpectrumFileLines(const Document& doc)
{
    QStringList lines;
    lines.reserve(doc.Result.Harmonics.size() + 1);
    const QString source = doc.FileName.isEmpty() ? QStringLiteral("NoName") : QFileInfo(doc.FileName).fileName();
    lines.append(QStringLiteral("// Спектр (Cn, Pn) по данным файла : ") + source);
    for (const TFourierCoeff& c : doc.Result.Harmonics)
        lines.append(QStringLiteral("  ") + FloatToText(c.C) + QLatin1Char('\t') + QStringLiteral("  ") + FloatToText(c.P));
    return lines;
}

QString SpectrumFileName(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    return ext.toUpper() == QLatin1String(".TXT") ? chosen : chosen + QStringLiteral(".txt");
}

// ---------------------------------------------------------------------------------------------
// Journal view

void TMemoReportView::Flush() const
{
    if (m_pending.isEmpty()) return;
    const QString block = m_pending.join(QLatin1Char('\n'));
    m_pending.clear();
    m_memo->appendPlainText(block);
}

void TMemoReportView::Clear()
{
    m_pending.clear();
    m_memo->clear();
}

void TMemoReportView::AppendLine(const QString& line)
{
    m_pending.append(line);
    if (!m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, m_memo, [this] {
            m_scheduled = false;
            Flush();
        });
    }
}

QString TMemoReportView::Text() const
{
    Flush();
    return m_memo->toPlainText();
}

void TMemoReportView::SetStatus(const QString& text)
{
    if (m_status) m_status->setText(text);
}

// The approximation run's view of the window.
class TMainAproxView final : public TAproxView {
public:
    explicit TMainAproxView(TFormMain* f) : m_form(f) {}
    void SetRelativeErrorText(const QString& text) override { m_form->STxtRelativError->setText(text); }
    QString IndexText() const override { return m_form->EdAproxMaxInd->text(); }
    void SetIndexText(const QString& text) override { m_form->EdAproxMaxInd->setText(text); }
    int MethodIndex() const override { return m_form->MethodItemIndex(); }
    void SetTermSeriesText(const QString& text) override { m_form->STxtTermSeries->setText(text); }
    void SetCoeffGrid(int rows, const QVector<QString>& cells) override
    {
        m_form->SG01AproxKoeff->Model()->SetAll(5, rows, cells);
    }
    void SetBasisList(const QList<QStringList>& items) override
    {
        QTreeWidget* list = m_form->LViewBasis;
        const QSignalBlocker block(list);
        list->clear();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(items.size());
        for (const QStringList& texts : items) {
            auto* it = new QTreeWidgetItem(texts);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
            rows.append(it);
        }
        list->addTopLevelItems(rows);
    }
    void SetBusy(bool on) override
    {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void PlotAproxCurve(const TGraphArr& pts) override { ::PlotAproxCurve(pts); }
    void PlotSpectrum(const QList<Extended>& values, qsizetype high, TColor color) override
    {
        ::PlotSpectrum(values, high, color);
    }

private:
    TFormMain* m_form;
};

// ---------------------------------------------------------------------------------------------
// Main window

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    resize(1024, 768);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    setCentralWidget(PageControl1);
    PageControl1->setAccessibleName(QStringLiteral("Страницы"));
    QStyle* st = style();
    TabSheetEdit = Named(new QWidget, "TabSheetEdit");
    TabSheetSeries = Named(new QWidget, "TabSheetSeries");
    TabSheetSpectr = Named(new QWidget, "TabSheetSpectr");
    TabSheetBasis = Named(new QWidget, "TabSheetBasis");
    TabSheetReport = Named(new QWidget, "TabSheetReport");
    PageControl1->addTab(TabSheetEdit, st->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Редактор "));
    PageControl1->addTab(TabSheetSeries, st->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("График ряда  "));
    PageControl1->addTab(TabSheetSpectr, st->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Спектр ряда "));
    PageControl1->addTab(TabSheetBasis, st->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Анализ гармоник"));
    PageControl1->addTab(TabSheetReport, st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Журнал "));

    BuildEditPage();
    BuildSeriesPage();
    BuildSpectrPage();
    BuildBasisPage();
    BuildReportPage();
    BuildStatusBar();
    BuildMenus();

    // Line edits and text views bind Ctrl+D and Ctrl+E themselves; the table commands must win.
    qApp->installEventFilter(this);

    WireCommands();
}

TFormMain::~TFormMain()
{
    FormDestroy();
    qApp->removeEventFilter(this);
    ReportInit(nullptr);
    delete m_reportView;
}

void TFormMain::BuildEditPage()
{
    QWidget* page = TabSheetEdit;
    EdProjectDesc = Named(new QLineEdit(page), "EdProjectDesc");
    EdProjectDesc->setAccessibleName(QStringLiteral("Описание проекта"));
    STextNeedSort = Named(new TStaticText(page), "STextNeedSort");
    STextNeedSort->setFixedSize(16, 16);
    LabelNeedSortFlag = MakeLabel(page, "LabelNeedSortFlag", QStringLiteral("Возможно необходима сортировка по Х"));
    STextNeedSort->setAccessibleName(LabelNeedSortFlag->text());

    SGEditor1 = Named(new TTableGrid(page, &m_document.Table), "SGEditor1");
    SGEditor1->SetColWidths({50, 99, 111});
    SGEditor1->setAccessibleName(QStringLiteral("Таблица точек"));
    SGEditor1->setMinimumWidth(50 + 99 + 111 + 24);

    Label1 = MakeLabel(page, "Label1",
                       QStringLiteral("Выбор метода аппроксимации и функций Un ряда: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )"));
    Label1->setWordWrap(true);
    CBoxAproxSelect = Named(new QComboBox(page), "CBoxAproxSelect");
    CBoxAproxSelect->setEditable(true);
    CBoxAproxSelect->setInsertPolicy(QComboBox::NoInsert);
    CBoxAproxSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBoxAproxSelect->setMinimumContentsLength(40);
    Describe(Label1, CBoxAproxSelect);
    CBoxAproxSelect->setAccessibleName(QStringLiteral("Выбор метода аппроксимации"));
    Label6 = MakeLabel(page, "Label6", QStringLiteral("Выбор количества гармоник ( степени ряда ): "));
    EdAproxMaxInd = Named(new QLineEdit(QStringLiteral("5"), page), "EdAproxMaxInd");
    EdAproxMaxInd->setMaximumWidth(80);
    Describe(Label6, EdAproxMaxInd);
    Label7 = MakeLabel(page, "Label7", QStringLiteral("Цвет графика: "));
    STxtCLamp1Aprox = MakeLamp(page, "STxtCLamp1Aprox", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnRunAprox = MakeButton(page, "BtnRunAprox", QStringLiteral("Аппроксимировать"));

    Panel1 = Named(new QWidget(page), "Panel1");
    Label4 = MakeLabel(Panel1, "Label4", QStringLiteral("Выполнено определение коэффициентов при функциях ряда, имеющих вид:"));
    STxtTermSeries = Named(new TStaticText(Panel1), "STxtTermSeries");
    STxtTermSeries->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Describe(Label4, STxtTermSeries);
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Интегральная относительная ошибка аппроксимации в (%)"));
    STxtRelativError = Named(new TStaticText(Panel1), "STxtRelativError");
    STxtRelativError->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Describe(Label2, STxtRelativError);
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Коэффициенты для функций ряда:"));
    SG01AproxKoeff = Named(new TStringGrid(Panel1), "SG01AproxKoeff");
    SG01AproxKoeff->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG01AproxKoeff->SetColCount(5);
    SG01AproxKoeff->SetColWidths({46, 152, 152, 155, 145});
    Describe(Label3, SG01AproxKoeff);

    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(Label4);
    pl->addWidget(STxtTermSeries);
    pl->addWidget(Label2);
    pl->addWidget(STxtRelativError);
    pl->addWidget(Label3);
    pl->addWidget(SG01AproxKoeff, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(CBoxAproxSelect);
    auto* row = new QHBoxLayout;
    row->addWidget(Label6);
    row->addWidget(EdAproxMaxInd);
    row->addSpacing(16);
    row->addWidget(Label7);
    row->addWidget(STxtCLamp1Aprox);
    row->addStretch(1);
    row->addWidget(BtnRunAprox);
    right->addLayout(row);
    right->addWidget(Panel1, 1);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(STextNeedSort);
    sortRow->addWidget(LabelNeedSortFlag);
    sortRow->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(sortRow);
    left->addWidget(SGEditor1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* lay = new QVBoxLayout(page);
    lay->addWidget(EdProjectDesc);
    lay->addLayout(body, 1);
}

void TFormMain::BuildSeriesPage()
{
    QWidget* page = TabSheetSeries;
    Label11 = MakeLabel(page, "Label11", QStringLiteral("Прорисовать"));
    STxtCLampTFunc = MakeLamp(page, "STxtCLampTFunc", QStringLiteral("Выбор цвета табличной функции"));
    BtnShowTFunc = MakeButton(page, "BtnShowTFunc", QStringLiteral("Исходные точки"));
    Label12 = MakeLabel(page, "Label12", QStringLiteral("Подписи исходных точек"));
    CBoxFuncSScript = Named(new QComboBox(page), "CBoxFuncSScript");
    CBoxFuncSScript->setInsertPolicy(QComboBox::NoInsert);
    CBoxFuncSScript->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Describe(Label12, CBoxFuncSScript);
    Label13 = MakeLabel(page, "Label13", QStringLiteral("Прорисовать"));
    STxtCLamp2Aprox = MakeLamp(page, "STxtCLamp2Aprox", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnShowAprox = MakeButton(page, "BtnShowAprox", QStringLiteral("Аппроксимацию"));
    Label10 = MakeLabel(page, "Label10", QStringLiteral("Прорисовки"));
    BtnGraphClean = MakeButton(page, "BtnGraphClean", QStringLiteral("Очистить"));
    Label8 = MakeLabel(page, "Label8", QStringLiteral("№ точки"));
    EdIndSrcPoint = Named(new QLineEdit(page), "EdIndSrcPoint");
    EdIndSrcPoint->setMaximumWidth(70);
    Describe(Label8, EdIndSrcPoint);
    Label9 = MakeLabel(page, "Label9", QStringLiteral("Абс. ошибка в точке"));
    EdAbsError = Named(new QLineEdit(page), "EdAbsError");
    EdAbsError->setMaximumWidth(170);
    Describe(Label9, EdAbsError);
    Label14 = MakeLabel(page, "Label14", QStringLiteral("Сохранить на диск"));
    BtnSaveFuncAsJPEG = MakeButton(page, "BtnSaveFuncAsJPEG", QStringLiteral("Формат *. jpeg"));
    PanelFunction = MakeGraphPanel(page, "PanelFunction");

    // Two rows of tools: drawing commands above, the probe read-out and saving below.
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    group(top, {Label11, STxtCLampTFunc, BtnShowTFunc});
    group(top, {Label12, CBoxFuncSScript});
    group(top, {Label13, STxtCLamp2Aprox, BtnShowAprox});
    group(top, {Label10, BtnGraphClean});
    top->addStretch(1);
    group(bottom, {Label8, EdIndSrcPoint, Label9, EdAbsError});
    group(bottom, {Label14, BtnSaveFuncAsJPEG});
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(PanelFunction, 1);
}

void TFormMain::BuildSpectrPage()
{
    QWidget* page = TabSheetSpectr;
    Label15 = MakeLabel(page, "Label15", QStringLiteral("Подписи для линий спектра"));
    CBoxSpectrSScript = Named(new QComboBox(page), "CBoxSpectrSScript");
    CBoxSpectrSScript->setInsertPolicy(QComboBox::NoInsert);
    CBoxSpectrSScript->addItems({QStringLiteral("Не подписывать амплитуды спектра"), QStringLiteral("Подписать значения амплитуд")});
    CBoxSpectrSScript->setCurrentIndex(0);
    Describe(Label15, CBoxSpectrSScript);
    Label16 = MakeLabel(page, "Label16", QStringLiteral("Прорисовать"));
    BtnSpecrtRefresh = MakeButton(page, "BtnSpecrtRefresh", QStringLiteral("Спектр"));
    BtnSpecrtRefresh->setAccessibleName(QStringLiteral("Прорисовать спектр"));
    Label17 = MakeLabel(page, "Label17", QStringLiteral("Очистить"));
    BtnSpectrClean = MakeButton(page, "BtnSpectrClean", QStringLiteral("Спектр"));
    BtnSpectrClean->setAccessibleName(QStringLiteral("Очистить спектр"));
    Label18 = MakeLabel(page, "Label18", QStringLiteral("Сохранить на диск"));
    BtnSaveSpectrAsJPEG = MakeButton(page, "BtnSaveSpectrAsJPEG", QStringLiteral("Формат  *. jpeg"));
    BitBtnExportSpectr = Named(new QToolButton(page), "BitBtnExportSpectr");
    BitBtnExportSpectr->setFixedSize(25, 25);
    BitBtnExportSpectr->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtnExportSpectr->setToolTip(QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    BitBtnExportSpectr->setAccessibleName(QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    BitBtnExportSpectr->setFocusPolicy(Qt::StrongFocus);
    Label19 = MakeLabel(page, "Label19", QStringLiteral("Экспорт спектра Фурье в текстовый файл"));
    Label19->setBuddy(BitBtnExportSpectr);
    PanelSpectr = MakeGraphPanel(page, "PanelSpectr");

    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label15), static_cast<QWidget*>(CBoxSpectrSScript)}) top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(Label16);
    top->addWidget(BtnSpecrtRefresh);
    top->addSpacing(12);
    top->addWidget(Label17);
    top->addWidget(BtnSpectrClean);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label18);
    bottom->addWidget(BtnSaveSpectrAsJPEG);
    bottom->addSpacing(12);
    bottom->addWidget(BitBtnExportSpectr);
    bottom->addWidget(Label19);
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(PanelSpectr, 1);
}

void TFormMain::BuildBasisPage()
{
    QWidget* page = TabSheetBasis;
    Label5 = MakeLabel(page, "Label5", QStringLiteral("Выбор коэффициентов аппроксимации (спектра) для прорисовки"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    LViewBasis = Named(new QTreeWidget(page), "LViewBasis");
    LViewBasis->setRootIsDecorated(false);
    LViewBasis->setUniformRowHeights(true);
    LViewBasis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LViewBasis->setColumnCount(3);
    LViewBasis->setHeaderLabels({QStringLiteral(" n"), QStringLiteral("An"), QStringLiteral("Bn")});
    LViewBasis->header()->setSectionsClickable(false);
    LViewBasis->header()->setSectionsMovable(false);
    LViewBasis->header()->setStretchLastSection(false);
    LViewBasis->header()->setSectionResizeMode(QHeaderView::Fixed);
    LViewBasis->setColumnWidth(0, 50);
    LViewBasis->setColumnWidth(1, 80);
    LViewBasis->setColumnWidth(2, 80);
    LViewBasis->setFixedWidth(50 + 80 + 80 + 24);
    Describe(Label5, LViewBasis);

    Label20 = MakeLabel(page, "Label20", QStringLiteral("Прорисовать"));
    BtnShowAllPoint = MakeButton(page, "BtnShowAllPoint", QStringLiteral("Все точки"));
    Label21 = MakeLabel(page, "Label21", QStringLiteral("Прорисовать"));
    STxtLampBasis = MakeLamp(page, "STxtLampBasis", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnShowAllBasis = MakeButton(page, "BtnShowAllBasis", QStringLiteral("Все коэфф."));
    Label22 = MakeLabel(page, "Label22", QStringLiteral("Прорисовать"));
    BtnShowBasis = MakeButton(page, "BtnShowBasis", QStringLiteral("Выбр. коэфф."));
    Label23 = MakeLabel(page, "Label23", QStringLiteral("Графики"));
    BtnBasisClean = MakeButton(page, "BtnBasisClean", QStringLiteral("Очистить"));
    Label24 = MakeLabel(page, "Label24", QStringLiteral("Сохранить на диск"));
    BtnSaveBasisAsJPEG = MakeButton(page, "BtnSaveBasisAsJPEG", QStringLiteral("Формат *. jpeg"));
    PanelBasis = MakeGraphPanel(page, "PanelBasis");

    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    group(top, {Label20, BtnShowAllPoint});
    group(top, {Label21, STxtLampBasis, BtnShowAllBasis});
    group(top, {Label22, BtnShowBasis});
    top->addStretch(1);
    group(bottom, {Label23, BtnBasisClean});
    group(bottom, {Label24, BtnSaveBasisAsJPEG});
    bottom->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(Label5);
    left->addWidget(LViewBasis, 1);
    auto* rightSide = new QVBoxLayout;
    rightSide->addLayout(top);
    rightSide->addLayout(bottom);
    rightSide->addWidget(PanelBasis, 1);
    auto* lay = new QHBoxLayout(page);
    lay->addLayout(left);
    lay->addLayout(rightSide, 1);
}

void TFormMain::BuildReportPage()
{
    QWidget* page = TabSheetReport;
    BtnReportClean = MakeButton(page, "BtnReportClean", QStringLiteral("Очистить журнал"));
    BtnSaveReportAsTxt = MakeButton(page, "BtnSaveReportAsTxt", QStringLiteral("Сохранить журнал как Txt"));
    Memo1 = Named(new QPlainTextEdit(page), "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(QStringLiteral("Журнал"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    auto* bar = new QHBoxLayout;
    bar->addWidget(BtnReportClean);
    bar->addWidget(BtnSaveReportAsTxt);
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(bar);
    lay->addWidget(Memo1, 1);
}

void TFormMain::BuildStatusBar()
{
    // Permanent labels: a temporary status message (menu hints) would wipe them otherwise.
    StatusPanel0 = Named(new QLabel, "StatusPanel0");
    StatusPanel0->setFixedWidth(60);
    StatusPanel0->setAccessibleName(QStringLiteral("Текущая строка"));
    StatusPanel1 = Named(new QLabel(QStringLiteral(" Сообщения:")), "StatusPanel1");
    StatusPanel1->setFixedWidth(qMax(75, StatusPanel1->sizeHint().width()));
    StatusPanel2 = Named(new QLabel, "StatusPanel2");
    StatusPanel2->setMinimumWidth(50);
    StatusPanel2->setAccessibleName(QStringLiteral("Сообщения"));
    for (QLabel* l : {StatusPanel0, StatusPanel1, StatusPanel2}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addPermanentWidget(StatusPanel0);
    statusBar()->addPermanentWidget(StatusPanel1);
    statusBar()->addPermanentWidget(StatusPanel2, 1);
}

void TFormMain::BuildMenus()
{
    auto act = [this](QMenu* m, const char* name, const QString& text, const QKeySequence& key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        m->addAction(a);
        return a;
    };
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* files = mb->addMenu(QStringLiteral("&Файлы"));
    N2 = act(files, "N2", QStringLiteral("Создать (New)"));
    N3 = act(files, "N3", QStringLiteral("Загрузить (Open)"));
    N35 = act(files, "N35", QStringLiteral("Импортировать"));
    N4 = act(files, "N4", QStringLiteral("Сохранить (Save)"));
    N5 = act(files, "N5", QStringLiteral("Сохранить как ..."));
    N6 = act(files, "N6", QStringLiteral("Выход (Exit)"));
    QMenu* edit = mb->addMenu(QStringLiteral("&Редактирование"));
    N9 = act(edit, "N9", QStringLiteral("Добавить точку в начало"), QKeySequence(Qt::CTRL | Qt::Key_B));
    N10 = act(edit, "N10", QStringLiteral("Добавить точку в конец"), QKeySequence(Qt::CTRL | Qt::Key_E));
    N14 = act(edit, "N14", QStringLiteral("Дублировать текущую точку"), QKeySequence(Qt::CTRL | Qt::Key_M));
    N17 = act(edit, "N17", QStringLiteral("Удалить точку"), QKeySequence(Qt::CTRL | Qt::Key_D));
    N15 = act(edit, "N15", QStringLiteral("Сортировать точки по Х"));
    QMenu* ops = mb->addMenu(QStringLiteral("&Операции"));
    N31 = act(ops, "N31", QStringLiteral("Аппроксимировать"));
    QMenu* graphs = ops->addMenu(QStringLiteral("Графики"));
    graphs->setObjectName(QStringLiteral("N19"));
    N21 = act(graphs, "N21", QStringLiteral("Очистить графики"));
    N22 = act(graphs, "N22", QStringLiteral("Обновить график табличной функции"));
    N25 = act(graphs, "N25", QStringLiteral("Обновить график аппроксимации"));
    N32 = act(graphs, "N32", QStringLiteral("Сохранить графики в jpeg - файл"));
    QMenu* spectra = ops->addMenu(QStringLiteral("Спектры"));
    spectra->setObjectName(QStringLiteral("N20"));
    N23 = act(spectra, "N23", QStringLiteral("Очистить спектры"));
    N24 = act(spectra, "N24", QStringLiteral("Обновить спектр"));
    N33 = act(spectra, "N33", QStringLiteral("Сохранить спектры в jpeg - файл"));
    QMenu* journal = ops->addMenu(QStringLiteral("Журнал"));
    journal->setObjectName(QStringLiteral("N26"));
    N27 = act(journal, "N27", QStringLiteral("Очистить журнал"));
    N34 = act(journal, "N34", QStringLiteral("Сохранить журнал в txt - файл"));
    QMenu* help = mb->addMenu(QStringLiteral("&Помощь"));
    N30 = act(help, "N30", QStringLiteral("О программе"));

    // The grid's context menu carries the very same actions: a second action with the same
    // shortcut would make both silent.
    PopupMenuSGEditor = new QMenu(this);
    PopupMenuSGEditor->setObjectName(QStringLiteral("PopupMenuSGEditor"));
    for (QAction* a : {N9, N10, N14, N17, N15}) PopupMenuSGEditor->addAction(a);
    SGEditor1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGEditor1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuSGEditor->popup(SGEditor1->mapToGlobal(p)); });
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::ControlModifier
            && (k->key() == Qt::Key_B || k->key() == Qt::Key_E || k->key() == Qt::Key_M || k->key() == Qt::Key_D)) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->window() == this) {
                // Leave the key to the window's shortcut instead of the focused text control.
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_created) {
        m_created = true;
        LayOutHiddenPages();
        FormCreate();
    }
}

void TFormMain::LayOutHiddenPages()
{
    if (layout()) layout()->activate();
    QWidget* shown = PageControl1->currentWidget();
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* page = PageControl1->widget(i);
        if (page != shown) page->setGeometry(shown->geometry());
        if (page->layout()) page->layout()->activate();
    }
}

void TFormMain::FormCreate()
{
    InitMainData(&m_document, CBoxAproxSelect, SGEditor1, SG01AproxKoeff, STxtTermSeries, LViewBasis);
    m_methodItemIndex = CBoxAproxSelect->currentIndex();
    m_reportView = new TMemoReportView(Memo1, StatusPanel2);
    ReportInit(m_reportView);
    InitGridEditor(&m_document, this, EdProjectDesc, SGEditor1, STextNeedSort);
    InitGraphs(PanelFunction, PanelSpectr, PanelBasis);
    if (FunctionGraph) {
        FunctionGraph->OnMouseUp = [this](QObject*, Qt::MouseButton, TShiftState, int x, int) {
            RunGuarded([this, x] { FunctionGraphClick(x); });
        };
        FunctionGraph->EventsEnabled = true;
    }
    InitGraphControls(&m_document, &ColorDialog1, STxtCLamp1Aprox, STxtCLamp2Aprox, STxtCLampTFunc, STxtLampBasis, CBoxFuncSScript,
                      CBoxSpectrSScript, LViewBasis);
    m_aproxView = new TMainAproxView(this);
    InitCoeffGrid(m_aproxView);
    m_document.SelectedMethod = CBoxAproxSelect->currentIndex();
    InitImportDialog(&m_document, &OpenDialog1);
    // The row indicator follows the user from here on; it stays empty at start.
    connect(SGEditor1, &TTableGrid::CurrentCellChanged, this, [this](int, int) { RunGuarded([this] { SGEditor1Click(); }); });
}

void TFormMain::FormDestroy()
{
    DoneGraphs();
    delete m_aproxView;
    m_aproxView = nullptr;
}

void TFormMain::CBoxAproxSelectChange()
{
    if (m_methodItemIndex == m_document.SelectedMethod) return;
    m_document.SelectedMethod = m_methodItemIndex;
    ResetResults();
    ClearSpectrumGraph();
    ClearBasisGraph();
}

void TFormMain::SGEditor1Click()
{
    StatusPanel0->setText(QStringLiteral(" Ind = ") + IntToText(SGEditor1->Row() - 1));
}

void TFormMain::FunctionGraphClick(int x)
{
    const qsizetype k = FunctionGraph ? FunctionGraph->PointIndexAtPixel(x, FunctionGraph->LastFunction) : -1;
    int32_t i = -1;
    if (k >= 0 && k < FunctionGraph->LastFunction.size()) i = FindTableInterval(m_document, FunctionGraph->LastFunction[k].X);
    EdIndSrcPoint->setText(IntToText(i));
    if (i >= 0 && i < m_document.ErrorCurve.size())
        EdAbsError->setText(FloatToText(m_document.ErrorCurve[i].Y));
    else
        EdAbsError->clear();
}

void TFormMain::WireCommands()
{
    // Every command runs guarded: an error escaping from it is shown and the program goes on.
    auto bind = [this](QObject* sender, auto signal, std::function<void()> command) {
        connect(static_cast<typename QtPrivate::FunctionPointer<decltype(signal)>::Object*>(sender), signal, this,
                [command] { RunGuarded(command); });
    };
    auto onAction = [&](QAction* a, std::function<void()> command) { bind(a, &QAction::triggered, command); };
    auto onButton = [&](QAbstractButton* b, std::function<void()> command) { bind(b, &QAbstractButton::clicked, command); };
    auto onLamp = [&](TStaticText* l, std::function<void()> command) {
        l->SetClickable(true);
        bind(l, &TStaticText::clicked, command);
    };

    // Files and table
    onAction(N2, [] { NewTable(QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ")); });
    onAction(N3, [this] { OpenProject(OpenDialog1, SGEditor1); });
    onAction(N35, [] {
        if (OKBottomDlg) Modal().ExecWindow(OKBottomDlg);
    });
    onAction(N4, [] { SaveProject(); });
    onAction(N5, [this] { SaveProjectAs(SaveDialog1); });
    connect(N6, &QAction::triggered, this, &QWidget::close);
    onAction(N9, [] { EditTable(QStringLiteral("I"), QStringLiteral("U"), 0); });
    onAction(N10, [] { EditTable(QStringLiteral("I"), QStringLiteral("D"), 0); });
    onAction(N14, [this] { EditTable(QStringLiteral("I"), QStringLiteral("C"), SGEditor1->Row() - 1); });
    onAction(N17, [this] { EditTable(QStringLiteral("D"), QStringLiteral("C"), SGEditor1->Row() - 1); });
    onAction(N15, [] { SortTable(); });
    SGEditor1->SetCommandKeys({N9->shortcut(), N10->shortcut(), N14->shortcut(), N17->shortcut()});

    // Method and run
    connect(CBoxAproxSelect, &QComboBox::activated, this, [this](int index) {
        m_methodItemIndex = index;
        RunGuarded([this] { CBoxAproxSelectChange(); });
    });
    connect(CBoxAproxSelect->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        // Typed text is not an item: the item index becomes -1.
        m_methodItemIndex = -1;
        RunGuarded([this] { CBoxAproxSelectChange(); });
    });
    onButton(BtnRunAprox, [this] { RunApproximation(m_document, m_aproxView); });
    onAction(N31, [this] { RunApproximation(m_document, m_aproxView); });
    onLamp(STxtCLamp1Aprox, [] { ChooseGraphColor(1); });

    // Table and series plot
    onLamp(STxtCLampTFunc, [] { ChooseGraphColor(0); });
    onLamp(STxtCLamp2Aprox, [] { ChooseGraphColor(1); });
    onButton(BtnShowTFunc, [this] { PlotTable(m_document.Table); });
    onAction(N22, [this] { PlotTable(m_document.Table); });
    const auto showSeries = [this] { ShowAproxSeries(m_document, m_aproxView, 300); };
    onButton(BtnShowAprox, showSeries);
    onAction(N25, showSeries);
    onButton(BtnGraphClean, [] { ClearFunctionGraph(); });
    onAction(N21, [] { ClearFunctionGraph(); });
    onButton(BtnSaveFuncAsJPEG, [this] { SaveGraphAsJpeg(QLatin1Char('F'), &SaveDialog1); });
    onAction(N32, [this] { SaveGraphAsJpeg(QLatin1Char('F'), &SaveDialog1); });

    // Spectrum
    const auto plotSpectrum = [this] {
        PlotSpectrum(m_document.Spectrum, m_document.Spectrum.size() - 1, m_document.SeriesColor);
    };
    onButton(BtnSpecrtRefresh, plotSpectrum);
    onAction(N24, plotSpectrum);
    onButton(BtnSpectrClean, [] { ClearSpectrumGraph(); });
    onAction(N23, [] { ClearSpectrumGraph(); });
    onButton(BtnSaveSpectrAsJPEG, [this] { SaveGraphAsJpeg(QLatin1Char('S'), &SaveDialog1); });
    onAction(N33, [this] { SaveGraphAsJpeg(QLatin1Char('S'), &SaveDialog1); });
    onButton(BitBtnExportSpectr, [this] { BitBtnExportSpectrClick(); });

    // Harmonics
    connect(LViewBasis, &QTreeWidget::itemChanged, this,
            [](QTreeWidgetItem* item, int) { RunGuarded([item] { BasisItemChanged(item); }); });
    onLamp(STxtLampBasis, [] { ChooseBasisColor(); });
    onButton(BtnShowAllPoint, [this] { PlotAllPoints(m_document.Table); });
    onButton(BtnShowAllBasis, [this] {
        PlotBasis(false, 300, int32_t(m_document.Result.Family), int32_t(m_document.Result.Code));
    });
    onButton(BtnShowBasis, [this] {
        PlotBasis(true, 300, int32_t(m_document.Result.Family), int32_t(m_document.Result.Code));
    });
    onButton(BtnBasisClean, [] { ClearBasisGraph(); });
    onButton(BtnSaveBasisAsJPEG, [this] { SaveGraphAsJpeg(QLatin1Char('V'), &SaveDialog1); });

    // Journal and help
    onButton(BtnReportClean, [] { ReportOpen(); });
    onAction(N27, [] { ReportOpen(); });
    onButton(BtnSaveReportAsTxt, [this] { SaveReportAs(SaveDialog1); });
    onAction(N34, [this] { SaveReportAs(SaveDialog1); });
    onAction(N30, [this] {
        if (AboutBox) Modal().ExecWindow(AboutBox);
    });
}

// ---------------------------------------------------------------------------------------------
// Spectrum export

void TFormMain::BitBtnExportSpectrClick()
{
    if (m_document.Result.Family == SeriesFamily::Fourier) {
        ExportSpectrum();
        return;
    }
    Modal().Message(TMsgKind::Warning,
                    QStringLiteral("ВНАЧАЛЕ ВЫПОЛНИТЕ АППРОКСИМАЦИЮ") + QStringLiteral("\r\n") + QStringLiteral("ПО МЕТОДУ ФУРЬЕ ..."),
                    TMsgButtons::Ok);
}

QString TFormMain::ExportStartFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    return QFileInfo(own).isWritable() ? own : QDir::homePath();
}

void TFormMain::ExportSpectrum()
{
    SaveDialog1.InitialDir = ExportStartFolder();
    SaveDialog1.Filter = QStringLiteral("Text spectr files (*.txt)|*.TXT");
    QString chosen;
    if (!Modal().SaveFile(SaveDialog1, chosen)) return;
    const QString path = SpectrumFileName(chosen);
    if (QFileInfo::exists(path)) {
        const QString q = QStringLiteral("ТАКОЙ ФАЙЛ УЖЕ СУЩЕСТВУЕТ! ") + QStringLiteral("\r\n") + QStringLiteral("ПЕРЕЗАПИСАТЬ ФАЙЛ : ")
                          + QFileInfo(path).fileName();
        if (Modal().Message(TMsgKind::Warning, q, TMsgButtons::YesNo) != TMsgResult::Yes) return;
    }
    WriteSpectrumFile(path);
}

void TFormMain::WriteSpectrumFile(const QString& path) { SaveTextFileLinesReported(path, SpectrumFileLines(m_document)); }
