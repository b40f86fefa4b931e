/*
 * Builds the page where the table is edited, the method and index are chosen and the fitted
 * coefficients are shown. A run, an index scan and the keeping of a fit leave as page requests,
 * and results come back through the setters. SetCoeffGrid lets the grid take its texts on demand
 * from a coefficient table and keeps a copy in m_coeffs, which CoeffCopyText reads for the copy
 * command. The model's reset signal empties m_coeffs when the grid goes back to plain texts, so
 * the copy follows what is displayed.
 */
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

TablePage::TablePage(const PointTable* points, QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("TablePage"));
    m_descriptionEdit = Named(new QLineEdit(this), "DescriptionEdit");
    m_descriptionEdit->setAccessibleName(tr("Описание проекта"));
    m_needsSortMark = Named(new StaticText(this), "NeedsSortMark");
    m_needsSortMark->setFixedSize(16, 16);
    QLabel* needSortLabel = MakeLabel(this, "LabelNeedSortFlag", tr("Возможно необходима сортировка по Х"));
    // The mark is a small field without a text of its own, so it borrows the label's wording for
    // screen readers.
    m_needsSortMark->setAccessibleName(needSortLabel->text());

    m_pointGrid = Named(new TableGrid(this, points), "PointGrid");
    // The number column is as wide as its corner text "№ Точки" needs in the grid's font.
    const int numberWidth = std::max(50, m_pointGrid->fontMetrics().horizontalAdvance(tr("№ Точки")) + 10);
    m_pointGrid->SetColWidths({numberWidth, 99, 111});
    m_pointGrid->setAccessibleName(tr("Таблица точек"));
    // The least width covers the three columns set above and 24 pixels more: with a number column
    // of 50 it is 50 + 99 + 111 + 24 = 284.
    m_pointGrid->setMinimumWidth(numberWidth + 99 + 111 + 24);

    QLabel* methodLabel =
        MakeLabel(this, "DescriptionLabel",
                  tr("Выбор метода аппроксимации и функций Un ряда: F ( X ) = U0 ( X ) + U1 ( X ) + .... + Un ( X )"));
    methodLabel->setWordWrap(true);
    m_methodChoice = Named(new QComboBox(this), "MethodChoice");
    // A list, not a field: typed text would become part of the method's title in the journal.
    m_methodChoice->setEditable(false);
    // The width comes from the minimum length of 40 characters set next, not from the longest
    // title, so a long method name does not widen the window.
    m_methodChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_methodChoice->setMinimumContentsLength(40);
    Describe(methodLabel, m_methodChoice);
    m_methodChoice->setAccessibleName(tr("Выбор метода аппроксимации"));
    QLabel* indexLabel = MakeLabel(this, "IndexLabel", tr("Выбор количества гармоник ( степени ряда ): "));
    // The field starts at 5 and has no validator; IndexText returns the text just as typed, so the
    // caller has to check that it is a number in range.
    m_indexEdit = Named(new QLineEdit(QStringLiteral("5"), this), "IndexEdit");
    m_indexEdit->setMaximumWidth(80);
    Describe(indexLabel, m_indexEdit);
    QLabel* colourLabel = MakeLabel(this, "ColourLabel", tr("Цвет графика: "));
    m_seriesColourLamp = MakeLamp(this, "SeriesColourLamp", tr("Выбор цвета аппроксимирующего ряда "));
    m_runButton = MakeButton(this, "RunButton", tr("Аппроксимировать"));
    m_scanButton = MakeButton(this, "ScanButton", tr("Подобрать индекс ряда"));
    m_keepFitButton = MakeButton(this, "KeepFitButton", tr("Добавить к сравнению"));
    // There is no fit to keep yet; SetKeepFitEnabled turns the button on later.
    m_keepFitButton->setEnabled(false);

    auto* results = Named(new QWidget(this), "ResultsPanel");
    QLabel* termLabel = MakeLabel(
        results, "FormulaLabel", tr("Выполнено определение коэффициентов при функциях ряда, имеющих вид:"));
    m_seriesFormula = Named(new StaticText(results), "SeriesFormula");
    m_seriesFormula->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Describe(termLabel, m_seriesFormula);
    QLabel* errorLabel =
        MakeLabel(results, "RelativeErrorLabel", tr("Интегральная относительная ошибка аппроксимации в (%)"));
    m_relativeErrorField = Named(new StaticText(results), "RelativeErrorField");
    m_relativeErrorField->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The field takes the width of the panel whatever its text: a text wider than that is cut at
    // its end, so the value's sign and leading digits stay in sight, and never widens the window.
    m_relativeErrorField->setSizePolicy(QSizePolicy::Ignored, m_relativeErrorField->sizePolicy().verticalPolicy());
    Describe(errorLabel, m_relativeErrorField);
    QLabel* coeffLabel = MakeLabel(results, "CoefficientsLabel", tr("Коэффициенты для функций ряда:"));
    m_coefficientGrid = Named(new StringGrid(results), "CoefficientGrid");
    m_coefficientGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_coefficientGrid->SetColCount(5);
    // Every column as wide as the widest number its format can write, so no exponent is cut.
    const int number = m_coefficientGrid->ColumnWidthFor(WidestGeneralText(DecimalSeparator()));
    // The fixed numbers are least widths, and a wider number format overrides them. If the widest
    // number needs 150 pixels, the last four columns get 152, 152, 155 and 150; if it needs 160,
    // all four get 160. The first column has room for at least five digits.
    m_coefficientGrid->SetColWidths({std::max(46, m_coefficientGrid->ColumnWidthFor(QStringLiteral("88888"))),
                                  std::max(152, number), std::max(152, number), std::max(155, number),
                                  std::max(145, number)});
    Describe(coeffLabel, m_coefficientGrid);
    m_coefficientGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The text is built when the copy is asked for, so it reflects the coefficients, the selection
    // and the hidden columns of that moment.
    AddCopyCommand(m_coefficientGrid, [this] { return CoeffCopyText(); });
    // Cells set as texts (the blank row of no result) are no result's numbers any more.
    connect(m_coefficientGrid->Model(), &QAbstractItemModel::modelReset, this, [this] {
        // A lazy grid is showing a coefficient table, so its reset must leave m_coeffs alone;
        // clearing there would be wrong for a grid that still has a result.
        if (!m_coefficientGrid->Model()->IsLazy()) m_coeffs = CoefficientTable{};
    });

    auto* pl = new QVBoxLayout(results);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(termLabel);
    pl->addWidget(m_seriesFormula);
    pl->addWidget(errorLabel);
    pl->addWidget(m_relativeErrorField);
    pl->addWidget(coeffLabel);
    pl->addWidget(m_coefficientGrid, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(methodLabel);
    right->addWidget(m_methodChoice);
    auto* row = new QHBoxLayout;
    row->addWidget(indexLabel);
    row->addWidget(m_indexEdit);
    row->addSpacing(16);
    row->addWidget(colourLabel);
    row->addWidget(m_seriesColourLamp);
    row->addStretch(1);
    row->addWidget(m_runButton);
    right->addLayout(row);
    // The keeping of the result under the run: side by side they would widen the window's
    // least width.
    auto* keepRow = new QHBoxLayout;
    keepRow->addStretch(1);
    keepRow->addWidget(m_scanButton);
    keepRow->addWidget(m_keepFitButton);
    right->addLayout(keepRow);
    right->addWidget(results, 1);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(m_needsSortMark);
    sortRow->addWidget(needSortLabel);
    sortRow->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(sortRow);
    left->addWidget(m_pointGrid, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    // Only the right side stretches: extra window width goes to the method and the results, while
    // the point table stays near its own width.
    body->addLayout(right, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_descriptionEdit);
    lay->addLayout(body, 1);

    // activated comes only from a choice by the user, so setting the list from code does not raise
    // MethodEdited. The index is stored before the signal, so that a slot connected to it already
    // finds the new one.
    connect(m_methodChoice, &QComboBox::activated, this, [this](int index) {
        m_methodItemIndex = index;
        Q_EMIT MethodEdited();
    });
    // textEdited stays silent on setText, so loading a description from code does not count as an
    // edit.
    connect(m_descriptionEdit, &QLineEdit::textEdited, this, &TablePage::DescriptionEdited);
    Ask(m_runButton, PageRequest::Run);
    Ask(m_scanButton, PageRequest::ScanIndices);
    Ask(m_keepFitButton, PageRequest::KeepFit);
    Ask(m_seriesColourLamp, PageRequest::ChooseSeriesColour);
}

QString TablePage::IndexText() const { return m_indexEdit->text(); }

void TablePage::SetIndexText(const QString& text) { m_indexEdit->setText(text); }

void TablePage::SetRelativeError(const QString& text) { m_relativeErrorField->setText(text); }

void TablePage::SetFormula(const QString& text) { m_seriesFormula->setText(text); }

void TablePage::SetKeepFitEnabled(bool on) { m_keepFitButton->setEnabled(on); }

// Shows the coefficients, or one blank row under the header when there are none. The two branches
// fill the model differently, and the reset handler in the constructor relies on that difference.
void TablePage::SetCoeffGrid(const CoefficientTable& coeffs)
{
    StringGridModel* grid = m_coefficientGrid->Model();
    QVector<QString> header;
    for (int c = 0; c < kCoeffGridColumns; ++c) header << CoeffGridHeader(c);
    const qsizetype rows = coeffs.Rows();
    if (rows == 0) {
        // The cells are one flat list, row by row; doubling its length appends a second row of
        // empty texts after the header.
        header.resize(2 * kCoeffGridColumns);
        // m_coeffs is not assigned on this path: the reset handler empties it, because the grid
        // now holds plain texts.
        grid->SetAll(kCoeffGridColumns, 2, std::move(header));
        return;
    }
    QList<bool> blank(kCoeffGridColumns);
    // Marks the columns for which the table has no values. The loop starts at 1, so column 0 stays
    // false and is never marked blank.
    for (int c = 1; c < kCoeffGridColumns; ++c) blank[c] = !coeffs.HasValue(c);
    // The row count includes the header, hence rows + 1 here and row - 1 in the callback: three
    // coefficients make four grid rows, and grid row 3 shows coefficient row 2. The callback
    // captures its own copy of coeffs, since it is called after this method has returned and the
    // caller's object may be gone.
    grid->SetLazy(
        std::move(header), int(rows + 1), [coeffs](int col, int row) { return CoeffGridText(coeffs, row - 1, col); },
        std::move(blank));
    // Kept for CoeffCopyText, which works from the numbers and not from the texts in the cells.
    m_coeffs = coeffs;
}

QString TablePage::CoeffCopyText() const
{
    // Column 0 goes into the copy in any case; a further column goes only while the view is not
    // hiding it.
    QList<int> cols{0};
    for (int c = 1; c < kCoeffGridColumns; ++c)
        if (!m_coefficientGrid->isColumnHidden(c - 1)) cols << c;
    // Without coefficients the grid still has its blank row, so the selection is not consulted and
    // the list of rows stays empty.
    const QList<qsizetype> rows = m_coeffs.Rows() > 0 ? SelectedRowsOrAll(m_coefficientGrid) : QList<qsizetype>();
    return CoefficientsCopyText(m_coeffs, rows, cols, DecimalSeparator());
}

// Brings the stored index in line with the list after a change made from code, which the activated
// handler does not see.
void TablePage::TakeMethodItemIndex() { m_methodItemIndex = m_methodChoice->currentIndex(); }
