#include "editor/TableCommands.h"
#include "editor/ProjectCommands.h"
#include "editor/UnreadValues.h"

#include "core/Journal.h"
#include "core/Modal.h"
#include "core/NumberText.h"
#include "io/ProjectFile.h"
#include "widgets/Controls.h"
#include "widgets/ResultViews.h"

#include <QLineEdit>
#include <algorithm>
#include <numeric>

const QStringList GridHeaderTexts = {QStringLiteral("№ Точки"), QStringLiteral(" X "), QStringLiteral(" Y ")};

namespace {
// The window's document and controls, handed over once by InitGridEditor.
Document* g_document = nullptr;
QPointer<QWidget> g_mainWindow;
QPointer<QLineEdit> g_projectDesc;
QPointer<TTableGrid> g_grid;
QPointer<TStaticText> g_sortLamp;
QMetaObject::Connection g_editConnection;

const QString kCrLf = QStringLiteral("\r\n");
constexpr TColor kLampYellow = MakeColor(255, 255, 0);
} // namespace

TTableGrid* EditorGrid() { return g_grid; }
Document* EditorDocument() { return g_document; }
QLineEdit* ProjectDescEdit() { return g_projectDesc; }

void SetGridHeader(TTableGrid* grid, const QStringList& texts)
{
    if (!grid) return;
    for (int c = 0; c < texts.size() && c < grid->ColCount(); ++c) grid->SetCell(c, 0, texts[c]);
}

void InitGridEditor(Document* document, QWidget* mainWindow, QLineEdit* projectDesc, TTableGrid* grid,
                    TStaticText* sortLamp)
{
    g_document = document;
    g_mainWindow = mainWindow;
    g_projectDesc = projectDesc;
    g_grid = grid;
    g_sortLamp = sortLamp;
    if (g_sortLamp) g_sortLamp->SetColor(g_document->NeedsSort ? kLampYellow : ClBtnFace);
    if (grid) {
        grid->SetDefaultRowHeight(16);
        grid->setShowGrid(true);
        grid->setTabKeyNavigation(true);
        SetGridHeader(grid, GridHeaderTexts);
        QObject::disconnect(g_editConnection);
        g_editConnection = QObject::connect(grid, &TTableGrid::EditTextChanged, grid,
                                            [grid](int col, int row, const QString& text) {
                                                GridSetEditText(grid, col, row, text);
                                            });
    }
    NewTable(QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ"));
}

void TableToGrid()
{
    if (!g_grid) return;
    // Any commit was made before the table changed; now the editor's cell may be another point.
    g_grid->CloseEditor(false);
    g_grid->SetRowCount(int(g_document->Table.size()) + 1);
}

void GridSetEditText(TTableGrid* grid, int col, int row, const QString& text)
{
    if (!grid || (col != 1 && col != 2)) return;
    const int k = row - 1;
    if (k < 0 || k >= g_document->Table.size()) return;
    // The warning box runs an event loop; nothing it lets through may come back in here.
    static bool busy = false;
    if (busy) return;
    busy = true;

    // While typing, a text that is not a number yet ("+", ".", "1e", "1,5E-") may still become
    // one and is let through with the point unchanged; once the edit ends, nothing can finish
    // it any more.
    const bool ending = grid->EditEnding();
    Extended& coord = col == 1 ? g_document->Table[k].X : g_document->Table[k].Y;
    const uint8_t axis = col == 1 ? UnreadX : UnreadY;
    Extended value = 0;
    bool typed = false;
    if (text.isEmpty() || (!ending && text == QLatin1String("-"))) {
        // A sign typed first, or a cleared cell: 0 for now, no complaint.
        coord = 0;
        typed = true;
    } else if (TextToFloat(text, value)) {
        coord = value;
        typed = true;
    } else if (ending || !CanBecomeFloatText(text)) {
        Modal().Message(TMsgKind::Warning,
                        QStringLiteral(" СОБЫТИЕ: Текст: ") + text + kCrLf + QStringLiteral(" Невозможно преобразовать в цифру.")
                            + kCrLf + QStringLiteral(" ДЕЙСТВИЕ: Вернем старое значение."),
                        TMsgButtons::Ok);
        if (k < g_document->Table.size()) {
            // A refused edit leaves the cell as it was before it; a bad key in the middle of
            // one takes back only that key's text.
            Extended& c = col == 1 ? g_document->Table[k].X : g_document->Table[k].Y;
            if (ending) c = grid->EditStartValue();
            const QString old = ending ? grid->EditStartText() : FloatToText(c);
            grid->SetCell(col, row, old);
            grid->SetEditText(col, row, old);
        }
    }
    if (typed) {
        // The user's own value replaces one the file could not give.
        UnreadTypedOver(*g_document, k, axis);
        TableChanged();
    }
    CheckSortOrder();
    busy = false;
}

void EditTable(TTableEdit edit, int index)
{
    // The open edit belongs to the table as it is now: finish it before points move.
    if (g_grid) g_grid->CloseEditor(true);
    const qsizetype before = g_document->Table.size();
    if (edit == TTableEdit::Delete) {
        DeletePoint(index);
    } else {
        const bool full = g_document->Table.size() >= MaxTablePoints;
        InsertPoint(edit, index);
        // A refused insert changes nothing, so it must not ask for a sort either.
        if (!full) SetSortIndicator(TSortState::Unsorted);
    }
    TableToGrid();
    if (g_document->Table.size() != before) TableChanged();
}

void InsertPoint(TTableEdit edit, int index)
{
    const int n = int(g_document->Table.size());
    if (index < 0 || index >= n) return;
    if (edit == TTableEdit::Delete) return;
    // Point numbers are 16-bit: a full table takes no more points.
    if (n >= MaxTablePoints) {
        ReportStatusLine(QStringLiteral("ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (") + IntToText(MaxTablePoints)
                         + QStringLiteral(" точек)"));
        return;
    }
    if (edit == TTableEdit::AddFirst) {
        g_document->Table.insert(0, TGraphPoint{});
        UnreadInserted(*g_document, 0, 0);
        ReportStatusLine(QStringLiteral("Добавлена точка в НАЧАЛО таблицы"));
    } else if (edit == TTableEdit::AddLast) {
        g_document->Table.append(TGraphPoint{});
        UnreadInserted(*g_document, n, 0);
        ReportStatusLine(QStringLiteral("Добавлена точка в КОНЕЦ таблицы"));
    } else {
        const TGraphPoint p = g_document->Table[index];
        g_document->Table.insert(index + 1, p);
        // A copy of a value the file could not give is a second zero that stands for nothing.
        UnreadInserted(*g_document, index + 1, UnreadAt(*g_document, index));
        ReportStatusLine(QStringLiteral("Добавлена копия точки с аргументом X = ") + FloatToText(p.X));
    }
}

void DeletePoint(int index)
{
    if (index < 0 || index >= g_document->Table.size()) return;
    if (g_document->Table.size() <= 3) {
        ReportStatusLine(QStringLiteral("ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный"));
        return;
    }
    const Extended x = g_document->Table[index].X;
    g_document->Table.remove(index);
    UnreadRemoved(*g_document, index);
    ReportStatusLine(QStringLiteral("Удалена точка с аргументом X = ") + FloatToText(x));
}

void SortTable()
{
    if (g_grid) g_grid->CloseEditor(true);
    const bool moves = !PointsSortedByX(g_document->Table);
    if (g_document->Table.size() > 1) {
        // The grid takes the focus only where it can: from another page the sort still runs.
        if (g_grid && g_grid->isVisible() && g_grid->isEnabled()) g_grid->setFocus();
        if (moves && !g_document->Unread.isEmpty()) {
            // The marks of unread values travel with their points.
            TGraphArr& t = g_document->Table;
            QList<qsizetype> order(t.size());
            std::iota(order.begin(), order.end(), qsizetype(0));
            std::stable_sort(order.begin(), order.end(), [&t](qsizetype a, qsizetype b) { return t[a].X < t[b].X; });
            TGraphArr sorted(t.size());
            for (qsizetype i = 0; i < order.size(); ++i) sorted[i] = t[order[i]];
            t = std::move(sorted);
            UnreadReordered(*g_document, order);
        } else {
            SortPointsByX(g_document->Table);
        }
    }
    TableToGrid();
    SetSortIndicator(TSortState::Sorted);
    ReportStatusLine(QStringLiteral("ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА"));
    if (moves) TableChanged();
}

void CheckSortOrder() { SetSortIndicator(PointsSortedByX(g_document->Table) ? TSortState::Sorted : TSortState::Unsorted); }

void SetSortIndicator(TSortState state)
{
    if (state == TSortState::Sorted) {
        g_document->NeedsSort = false;
        if (g_sortLamp) g_sortLamp->SetColor(ClBtnFace);
    } else {
        g_document->NeedsSort = true;
        if (g_sortLamp) g_sortLamp->SetColor(kLampYellow);
    }
}

void ShowProjectTitle()
{
    if (!g_mainWindow) return;
    // Qt puts its asterisk at "[*]" while the window is marked modified and drops it otherwise;
    // a "[*]" in the file name itself is doubled so that it shows as written.
    QString caption = ProjectCaption(g_document->FileName);
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    g_mainWindow->setWindowTitle(caption + QStringLiteral("[*]"));
    g_mainWindow->setWindowModified(g_document->Modified);
}

void SetModified(bool on)
{
    if (!g_document) return;
    g_document->Modified = on;
    if (g_mainWindow) g_mainWindow->setWindowModified(on);
}

void TableChanged()
{
    SetModified(true);
    if (!g_document->Result.IsFitted()) return;
    // The result stays on screen for comparison, but never passes for the table's own; the first
    // edit says so in the journal, every later one puts it back into the status.
    if (!g_document->ResultStale) {
        g_document->ResultStale = true;
        ReportStatusLine(StaleResultText);
    } else {
        ReportStatus(StaleResultText);
    }
}

