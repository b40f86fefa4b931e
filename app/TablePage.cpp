#include "app/TablePage.h"
#include <algorithm>
#include "core/NumberText.h"
#include "core/AppLocale.h"
#include "app/PageWidgets.h"
#include "editor/TableGrid.h"
#include "widgets/StaticText.h"
#include "widgets/CopyCommand.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TablePage::TablePage(const PointTable* points, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TablePage"));
    DescriptionEdit = Named(new QLineEdit(this), "DescriptionEdit");
    DescriptionEdit->setAccessibleName(QStringLiteral("Описание проекта"));
    NeedsSortMark = Named(new StaticText(this), "NeedsSortMark");
    NeedsSortMark->setFixedSize(16, 16);
    QLabel* needSortLabel = MakeLabel(this, "LabelNeedSortFlag", QStringLiteral("Возможно необходима сортировка по Х"));
    NeedsSortMark->setAccessibleName(needSortLabel->text());

    PointGrid = Named(new TableGrid(this, points), "PointGrid");
    // The number column is as wide as its corner text "№ Точки" needs in the grid's font.
    const int numberWidth = std::max(50, PointGrid->fontMetrics().horizontalAdvance(QStringLiteral("№ Точки")) + 10);
    PointGrid->SetColWidths({numberWidth, 99, 111});
    PointGrid->setAccessibleName(QStringLiteral("Таблица точек"));
    PointGrid->setMinimumWidth(numberWidth + 99 + 111 + 24);

    QLabel* methodLabel =
        MakeLabel(this, "DescriptionLabel",
                  QStringLiteral(
                      "Выбор метода аппроксимации и функций Un ряда: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )"));
    methodLabel->setWordWrap(true);
    MethodChoice = Named(new QComboBox(this), "MethodChoice");
    // A list, not a field: typed text would become part of the method's title in the journal.
    MethodChoice->setEditable(false);
    MethodChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    MethodChoice->setMinimumContentsLength(40);
    Describe(methodLabel, MethodChoice);
    MethodChoice->setAccessibleName(QStringLiteral("Выбор метода аппроксимации"));
    QLabel* indexLabel = MakeLabel(this, "IndexLabel", QStringLiteral("Выбор количества гармоник ( степени ряда ): "));
    IndexEdit = Named(new QLineEdit(QStringLiteral("5"), this), "IndexEdit");
    IndexEdit->setMaximumWidth(80);
    Describe(indexLabel, IndexEdit);
    QLabel* colourLabel = MakeLabel(this, "ColourLabel", QStringLiteral("Цвет графика: "));
    SeriesColourLamp = MakeLamp(this, "SeriesColourLamp", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    RunButton = MakeButton(this, "RunButton", QStringLiteral("Аппроксимировать"));
    ScanButton = MakeButton(this, "ScanButton", QStringLiteral("Подобрать индекс ряда"));
    KeepFitButton = MakeButton(this, "KeepFitButton", QStringLiteral("Добавить к сравнению"));
    KeepFitButton->setEnabled(false);

    auto* results = Named(new QWidget(this), "ResultsPanel");
    QLabel* termLabel = MakeLabel(
        results, "FormulaLabel", QStringLiteral("Выполнено определение коэффициентов при функциях ряда, имеющих вид:"));
    SeriesFormula = Named(new StaticText(results), "SeriesFormula");
    SeriesFormula->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Describe(termLabel, SeriesFormula);
    QLabel* errorLabel =
        MakeLabel(results, "RelativeErrorLabel", QStringLiteral("Интегральная относительная ошибка аппроксимации в (%)"));
    RelativeErrorField = Named(new StaticText(results), "RelativeErrorField");
    RelativeErrorField->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The field takes the width of the panel whatever its text: a text wider than that is cut at
    // its end, so the value's sign and leading digits stay in sight, and never widens the window.
    RelativeErrorField->setSizePolicy(QSizePolicy::Ignored, RelativeErrorField->sizePolicy().verticalPolicy());
    Describe(errorLabel, RelativeErrorField);
    QLabel* coeffLabel = MakeLabel(results, "CoefficientsLabel", QStringLiteral("Коэффициенты для функций ряда:"));
    CoefficientGrid = Named(new StringGrid(results), "CoefficientGrid");
    CoefficientGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CoefficientGrid->SetColCount(5);
    // Every column as wide as the widest number its format can write, so no exponent is cut.
    const int number = CoefficientGrid->ColumnWidthFor(WidestGeneralText(DecimalSeparator()));
    CoefficientGrid->SetColWidths({std::max(46, CoefficientGrid->ColumnWidthFor(QStringLiteral("88888"))),
                                  std::max(152, number), std::max(152, number), std::max(155, number),
                                  std::max(145, number)});
    Describe(coeffLabel, CoefficientGrid);
    CoefficientGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddCopyCommand(CoefficientGrid, [this] { return CoeffCopyText(); });
    // Cells set as texts (the blank row of no result) are no result's numbers any more.
    connect(CoefficientGrid->Model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!CoefficientGrid->Model()->IsLazy()) m_coeffs = CoefficientTable{};
    });

    auto* pl = new QVBoxLayout(results);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(termLabel);
    pl->addWidget(SeriesFormula);
    pl->addWidget(errorLabel);
    pl->addWidget(RelativeErrorField);
    pl->addWidget(coeffLabel);
    pl->addWidget(CoefficientGrid, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(methodLabel);
    right->addWidget(MethodChoice);
    auto* row = new QHBoxLayout;
    row->addWidget(indexLabel);
    row->addWidget(IndexEdit);
    row->addSpacing(16);
    row->addWidget(colourLabel);
    row->addWidget(SeriesColourLamp);
    row->addStretch(1);
    row->addWidget(RunButton);
    right->addLayout(row);
    // The keeping of the result under the run: side by side they would widen the window's
    // least width.
    auto* keepRow = new QHBoxLayout;
    keepRow->addStretch(1);
    keepRow->addWidget(ScanButton);
    keepRow->addWidget(KeepFitButton);
    right->addLayout(keepRow);
    right->addWidget(results, 1);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(NeedsSortMark);
    sortRow->addWidget(needSortLabel);
    sortRow->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(sortRow);
    left->addWidget(PointGrid, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DescriptionEdit);
    lay->addLayout(body, 1);

    connect(MethodChoice, &QComboBox::activated, this, [this](int index) {
        m_methodItemIndex = index;
        Q_EMIT MethodEdited();
    });
}

void TablePage::SetCoeffGrid(const CoefficientTable& coeffs)
{
    StringGridModel* grid = CoefficientGrid->Model();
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
        if (!CoefficientGrid->isColumnHidden(c - 1)) cols << c;
    const QList<qsizetype> rows = m_coeffs.Rows() > 0 ? SelectedRowsOrAll(CoefficientGrid) : QList<qsizetype>();
    return CoefficientsCopyText(m_coeffs, rows, cols, DecimalSeparator());
}

void TablePage::TakeMethodItemIndex() { m_methodItemIndex = MethodChoice->currentIndex(); }
