#include "app/TablePage.h"
#include <algorithm>
#include "core/NumberText.h"
#include "core/AppLocale.h"
#include "app/PageWidgets.h"
#include "editor/TableGrid.h"
#include "widgets/Controls.h"
#include "widgets/CopyCommand.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TablePage::TablePage(const PointTable* points, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetEdit"));
    EdProjectDesc = Named(new QLineEdit(this), "EdProjectDesc");
    EdProjectDesc->setAccessibleName(QStringLiteral("Описание проекта"));
    STextNeedSort = Named(new StaticText(this), "STextNeedSort");
    STextNeedSort->setFixedSize(16, 16);
    QLabel* needSortLabel = MakeLabel(this, "LabelNeedSortFlag", QStringLiteral("Возможно необходима сортировка по Х"));
    STextNeedSort->setAccessibleName(needSortLabel->text());

    SGEditor1 = Named(new TableGrid(this, points), "SGEditor1");
    // The number column is as wide as its corner text "№ Точки" needs in the grid's font.
    const int numberWidth = std::max(50, SGEditor1->fontMetrics().horizontalAdvance(QStringLiteral("№ Точки")) + 10);
    SGEditor1->SetColWidths({numberWidth, 99, 111});
    SGEditor1->setAccessibleName(QStringLiteral("Таблица точек"));
    SGEditor1->setMinimumWidth(numberWidth + 99 + 111 + 24);

    QLabel* methodLabel =
        MakeLabel(this, "Label1",
                  QStringLiteral(
                      "Выбор метода аппроксимации и функций Un ряда: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )"));
    methodLabel->setWordWrap(true);
    CBoxAproxSelect = Named(new QComboBox(this), "CBoxAproxSelect");
    // A list, not a field: typed text would become part of the method's title in the journal.
    CBoxAproxSelect->setEditable(false);
    CBoxAproxSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBoxAproxSelect->setMinimumContentsLength(40);
    Describe(methodLabel, CBoxAproxSelect);
    CBoxAproxSelect->setAccessibleName(QStringLiteral("Выбор метода аппроксимации"));
    QLabel* indexLabel = MakeLabel(this, "Label6", QStringLiteral("Выбор количества гармоник ( степени ряда ): "));
    EdAproxMaxInd = Named(new QLineEdit(QStringLiteral("5"), this), "EdAproxMaxInd");
    EdAproxMaxInd->setMaximumWidth(80);
    Describe(indexLabel, EdAproxMaxInd);
    QLabel* colourLabel = MakeLabel(this, "Label7", QStringLiteral("Цвет графика: "));
    STxtCLamp1Aprox = MakeLamp(this, "STxtCLamp1Aprox", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnRunAprox = MakeButton(this, "BtnRunAprox", QStringLiteral("Аппроксимировать"));
    BtnScanIndex = MakeButton(this, "BtnScanIndex", QStringLiteral("Подобрать индекс ряда"));
    BtnKeepFit = MakeButton(this, "BtnKeepFit", QStringLiteral("Добавить к сравнению"));
    BtnKeepFit->setEnabled(false);

    auto* results = Named(new QWidget(this), "Panel1");
    QLabel* termLabel = MakeLabel(
        results, "Label4", QStringLiteral("Выполнено определение коэффициентов при функциях ряда, имеющих вид:"));
    STxtTermSeries = Named(new StaticText(results), "STxtTermSeries");
    STxtTermSeries->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Describe(termLabel, STxtTermSeries);
    QLabel* errorLabel =
        MakeLabel(results, "Label2", QStringLiteral("Интегральная относительная ошибка аппроксимации в (%)"));
    STxtRelativError = Named(new StaticText(results), "STxtRelativError");
    STxtRelativError->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The field takes the width of the panel whatever its text: a text wider than that is cut at
    // its end, so the value's sign and leading digits stay in sight, and never widens the window.
    STxtRelativError->setSizePolicy(QSizePolicy::Ignored, STxtRelativError->sizePolicy().verticalPolicy());
    Describe(errorLabel, STxtRelativError);
    QLabel* coeffLabel = MakeLabel(results, "Label3", QStringLiteral("Коэффициенты для функций ряда:"));
    SG01AproxKoeff = Named(new StringGrid(results), "SG01AproxKoeff");
    SG01AproxKoeff->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG01AproxKoeff->SetColCount(5);
    // Every column as wide as the widest number its format can write, so no exponent is cut.
    const int number = SG01AproxKoeff->ColumnWidthFor(WidestGeneralText(DecimalSeparator()));
    SG01AproxKoeff->SetColWidths({std::max(46, SG01AproxKoeff->ColumnWidthFor(QStringLiteral("88888"))),
                                  std::max(152, number), std::max(152, number), std::max(155, number),
                                  std::max(145, number)});
    Describe(coeffLabel, SG01AproxKoeff);
    SG01AproxKoeff->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddCopyCommand(SG01AproxKoeff, [this] { return CoeffCopyText(); });
    // Cells set as texts (the blank row of no result) are no result's numbers any more.
    connect(SG01AproxKoeff->Model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!SG01AproxKoeff->Model()->IsLazy()) m_coeffs = CoefficientTable{};
    });

    auto* pl = new QVBoxLayout(results);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(termLabel);
    pl->addWidget(STxtTermSeries);
    pl->addWidget(errorLabel);
    pl->addWidget(STxtRelativError);
    pl->addWidget(coeffLabel);
    pl->addWidget(SG01AproxKoeff, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(methodLabel);
    right->addWidget(CBoxAproxSelect);
    auto* row = new QHBoxLayout;
    row->addWidget(indexLabel);
    row->addWidget(EdAproxMaxInd);
    row->addSpacing(16);
    row->addWidget(colourLabel);
    row->addWidget(STxtCLamp1Aprox);
    row->addStretch(1);
    row->addWidget(BtnRunAprox);
    right->addLayout(row);
    // The keeping of the result under the run: side by side they would widen the window's
    // least width.
    auto* keepRow = new QHBoxLayout;
    keepRow->addStretch(1);
    keepRow->addWidget(BtnScanIndex);
    keepRow->addWidget(BtnKeepFit);
    right->addLayout(keepRow);
    right->addWidget(results, 1);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(STextNeedSort);
    sortRow->addWidget(needSortLabel);
    sortRow->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(sortRow);
    left->addWidget(SGEditor1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(EdProjectDesc);
    lay->addLayout(body, 1);

    connect(CBoxAproxSelect, &QComboBox::activated, this, [this](int index) {
        m_methodItemIndex = index;
        Q_EMIT MethodEdited();
    });
}

void TablePage::SetCoeffGrid(const CoefficientTable& coeffs)
{
    StringGridModel* grid = SG01AproxKoeff->Model();
    QVector<QString> header;
    for (int c = 0; c < kCoeffGridColumns; ++c) header << CoeffGridHeader(c);
    const qsizetype rows = coeffs.Rows();
    if (rows == 0) {
        header.resize(2 * kCoeffGridColumns);
        grid->SetAll(kCoeffGridColumns, 2, std::move(header));
        return;
    }
    QList<bool> blank(kCoeffGridColumns);
    for (int c = 1; c < kCoeffGridColumns; ++c) blank[c] = !coeffs.HasValue(c);
    grid->SetLazy(
        std::move(header), int(rows + 1), [coeffs](int col, int row) { return CoeffGridText(coeffs, row - 1, col); },
        std::move(blank));
    m_coeffs = coeffs;
}

QString TablePage::CoeffCopyText() const
{
    QList<int> cols{0};
    for (int c = 1; c < kCoeffGridColumns; ++c)
        if (!SG01AproxKoeff->isColumnHidden(c - 1)) cols << c;
    const QList<qsizetype> rows = m_coeffs.Rows() > 0 ? SelectedRowsOrAll(SG01AproxKoeff) : QList<qsizetype>();
    return CoefficientsCopyText(m_coeffs, rows, cols, DecimalSeparator());
}

void TablePage::TakeMethodItemIndex() { m_methodItemIndex = CBoxAproxSelect->currentIndex(); }
