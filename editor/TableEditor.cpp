#include "editor/TableEditor.h"
#include "widgets/StringGrid.h"

#include "core/AppLocale.h"
#include "widgets/Controls.h"
#include "widgets/ResultViews.h"
#include "core/NumberText.h"
#include "core/Journal.h"
#include "io/TextFile.h"
#include "plot/PlotViews.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const QStringList GridHeaderTexts = {QStringLiteral("№ Точки"), QStringLiteral(" X "), QStringLiteral(" Y ")};
QString ChosenProjectPath;

namespace {
// The window's document and controls, handed over once by InitGridEditor.
Document* g_document = nullptr;
QPointer<QWidget> g_mainWindow;
QPointer<QLineEdit> g_projectDesc;
QPointer<TTableGrid> g_grid;
QPointer<TStaticText> g_sortLamp;
QMetaObject::Connection g_editConnection;

Document& Doc() { return *g_document; }

const QString kCrLf = QStringLiteral("\r\n");
constexpr TColor kLampYellow = MakeColor(255, 255, 0);

bool IsLetter(const QString& s, const char* letter)
{
    return s.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// TPointTableModel

TPointTableModel::TPointTableModel(const TGraphArr* points, QObject* parent)
    : QAbstractTableModel(parent), m_points(points)
{
}

int TPointTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows - 1; }
int TPointTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TPointTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_rows || index.column() > 1) return {};
    if (role == Qt::EditRole) return Cell(index.column() + 1, index.row() + 1);
    if (role == Qt::DisplayRole) {
        // A cell is a hundred pixels wide, but a malformed file can put a megabyte into it:
        // laying such a text out takes seconds at every repaint. Show its start only.
        QString text = Cell(index.column() + 1, index.row() + 1);
        if (text.size() > MaxShownCellText) {
            text.truncate(MaxShownCellText);
            text += QChar(0x2026);
        }
        return text;
    }
    return {};
}

QVariant TPointTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    return o == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags TPointTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TPointTableModel::SetRowCount(int rows)
{
    beginResetModel();
    m_rows = qMax(1, rows);
    m_text.clear();      // allocated again only when a cell gets a text of its own
    m_own.clear();
    endResetModel();
}

void TPointTableModel::SetCellTexts(int rows, QVector<QString> xTexts, QVector<QString> yTexts)
{
    beginResetModel();
    m_rows = qMax(1, rows);
    const int n = m_rows - 1;
    xTexts.resize(n);
    yTexts.resize(n);
    m_text.resize(2 * qsizetype(n));
    for (int k = 0; k < n; ++k) {
        m_text[2 * k] = std::move(xTexts[k]);
        m_text[2 * k + 1] = std::move(yTexts[k]);
    }
    m_own = QBitArray(2 * qsizetype(n), true);
    endResetModel();
}

bool TPointTableModel::HasOwnText(int col, int row) const
{
    if (col < 1 || col > 2 || row < 1 || row >= m_rows || m_own.isEmpty()) return false;
    return m_own.testBit(Slot(col, row));
}

QString TPointTableModel::Cell(int col, int row) const
{
    if (col < 0 || col > 2 || row < 0 || row >= m_rows) return {};
    if (row == 0) return m_header[col];
    if (col == 0) return IntToText(row - 1);
    if (HasOwnText(col, row)) return m_text[Slot(col, row)];
    const int k = row - 1;
    if (!m_points || k >= m_points->size()) return {};
    const TGraphPoint& p = (*m_points)[k];
    return FloatToText(col == 1 ? p.X : p.Y);
}

void TPointTableModel::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col > 2 || row < 0 || row >= m_rows) return;
    if (row == 0) {
        m_header[col] = text;
        if (col == 0)
            Q_EMIT CornerChanged(text);
        else
            Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    if (col == 0) return;   // the number column always shows the point's number
    if (m_own.isEmpty()) {
        m_text.resize(2 * qsizetype(m_rows - 1));
        m_own = QBitArray(2 * qsizetype(m_rows - 1));
    }
    m_text[Slot(col, row)] = text;
    m_own.setBit(Slot(col, row));
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

// ---------------------------------------------------------------------------------------------
// TTableGridDelegate

TTableGridDelegate::TTableGridDelegate(TTableGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* TTableGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    auto* le = new QLineEdit(parent);
    le->setFrame(false);
    le->setObjectName(QStringLiteral("SGEditor1InplaceEdit"));
    le->setAccessibleName(QStringLiteral("Ячейка таблицы"));
    Q_UNUSED(option);
    const QPersistentModelIndex at(index);
    // textEdited, not textChanged: only the user's own changes (keys, deletion, paste, undo)
    // are edits; a text put back by the program must not run the handler a second time.
    connect(le, &QLineEdit::textEdited, m_grid, [grid = m_grid, at](const QString& text) {
        if (at.isValid()) grid->EditorTextEdited(at, text);
    });
    m_editor = le;
    m_editorIndex = at;
    return le;
}

void TTableGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le) return;
    const QString text = index.data(Qt::EditRole).toString();
    // The cell is updated after every keystroke; writing the same text back would move the
    // cursor to the end and clear the undo history.
    if (le->text() != text) le->setText(text);
}

void TTableGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le) return;
    // Only an edit that changed something is handed over once more; opening a cell and
    // leaving it must not re-read a text such as "ERR[...]".
    if (le->isModified()) m_grid->EditorFinished(index, le->text());
}

void TTableGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_editor.data()) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TTableGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_editor.data() && Editor()) {
        // A message box of the handler takes the focus for a moment: the default delegate
        // would then commit the bad text and close the editor, running the handler again.
        if (event->type() == QEvent::FocusOut && m_grid->InEditHandler()) return true;
        if (event->type() == QEvent::ShortcutOverride) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const QKeySequence seq(ke->keyCombination());
            for (const QKeySequence& k : m_grid->CommandKeys()) {
                if (k == seq) {
                    // Leave the event unaccepted so the window's shortcut fires.
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------------------------
// TTableGrid

TTableGrid::TTableGrid(QWidget* parent, const TGraphArr* points)
    : QTableView(parent), m_model(new TPointTableModel(points, this)), m_delegate(new TTableGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetDefaultRowHeight(16);
    SetColWidths({50, 99, 111});
    m_commandKeys = {QKeySequence(Qt::CTRL | Qt::Key_B), QKeySequence(Qt::CTRL | Qt::Key_E),
                     QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_D)};

    // The corner cell has a text of its own ("№ Точки").
    m_corner = AddCornerLabel(this);
    connect(m_model, &TPointTableModel::CornerChanged, this, [this](const QString& t) {
        if (m_corner) m_corner->setText(t);
    });

    // A refresh resets the model, which clears Qt's current index; the commands that act on
    // the current row need one at all times, so the cell is put back (within the new size).
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keepRow = Row();
        m_keepCol = Col();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (RowCount() < 2) return;
        const int row = m_keepRow < 1 ? 1 : qMin(m_keepRow, RowCount() - 1);
        const int col = m_keepCol < 1 ? 1 : qMin(m_keepCol, 2);
        SetCurrentCell(col, row);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (!cur.isValid()) return;
        const int row = cur.row() + 1, col = cur.column() + 1;
        if (row == m_lastRow && col == m_lastCol) return;
        m_lastRow = row;
        m_lastCol = col;
        Q_EMIT CurrentCellChanged(col, row);
    });
}

int TTableGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int TTableGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void TTableGrid::SetCurrentCell(int col, int row)
{
    if (row < 1 || row >= RowCount()) return;
    col = qBound(1, col, 2);
    setCurrentIndex(m_model->index(row - 1, col - 1));
}

QLineEdit* TTableGrid::Editor() const { return m_delegate->Editor(); }

bool TTableGrid::IsEditing(int col, int row) const
{
    const QModelIndex i = m_delegate->EditorIndex();
    return Editor() && i.isValid() && i.row() + 1 == row && i.column() + 1 == col;
}

void TTableGrid::SetEditText(int col, int row, const QString& text)
{
    if (!IsEditing(col, row)) return;
    QLineEdit* le = Editor();
    if (le->text() != text) le->setText(text);
}

void TTableGrid::CloseEditor(bool commit)
{
    QLineEdit* le = Editor();
    if (!le) return;
    const QModelIndex at = m_delegate->EditorIndex();
    if (commit && at.isValid() && le->isModified()) EditorFinished(at, le->text());
    // The handler may have shown a box; the editor can be gone by now.
    if (QLineEdit* still = Editor()) closeEditor(still, QAbstractItemDelegate::NoHint);
}

void TTableGrid::SetColWidths(const QList<int>& widths)
{
    if (widths.isEmpty()) return;
    verticalHeader()->setFixedWidth(widths[0]);
    for (int c = 1; c < widths.size() && c < 3; ++c) setColumnWidth(c - 1, widths[c]);
}

void TTableGrid::SetDefaultRowHeight(int h)
{
    verticalHeader()->setMinimumSectionSize(h);
    verticalHeader()->setDefaultSectionSize(h);
}

void TTableGrid::EditorTextEdited(const QModelIndex& index, const QString& text)
{
    if (m_inHandler) return;
    const int col = index.column() + 1, row = index.row() + 1;
    // The cell holds what is being typed, as the user sees it in the editor.
    m_model->SetCell(col, row, text);
    RunHandler(col, row, text);
}

void TTableGrid::EditorFinished(const QModelIndex& index, const QString& text)
{
    // A commit while the handler runs comes from its message box taking the focus: block it.
    if (m_inHandler || !index.isValid()) return;
    const int col = index.column() + 1, row = index.row() + 1;
    m_model->SetCell(col, row, text);
    RunHandler(col, row, text);
}

void TTableGrid::RunHandler(int col, int row, const QString& text)
{
    if (m_inHandler) return;
    m_inHandler = true;
    Q_EMIT EditTextChanged(col, row, text);
    m_inHandler = false;
}

// ---------------------------------------------------------------------------------------------
// Editor routines

TTableGrid* EditorGrid() { return g_grid; }
Document* EditorDocument() { return g_document; }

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
    if (g_sortLamp) g_sortLamp->SetColor(Doc().NeedsSort ? kLampYellow : ClBtnFace);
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

void NewTable(const QString& description)
{
    if (g_grid) g_grid->CloseEditor(true);
    Doc().FileName.clear();
    ShowProjectTitle();
    Doc().Description = description;
    if (g_projectDesc) g_projectDesc->setText(description);
    Doc().Table = TGraphArr{{1, 0}, {2, 0}, {3, 0}};
    if (g_grid) g_grid->SetRowCount(4);
    TableToGrid();
}

void TableToGrid()
{
    if (!g_grid) return;
    // Any commit was made before the table changed; now the editor's cell may be another point.
    g_grid->CloseEditor(false);
    g_grid->SetRowCount(int(Doc().Table.size()) + 1);
}

void GridSetEditText(TTableGrid* grid, int col, int row, const QString& text)
{
    if (!grid || (col != 1 && col != 2)) return;
    const int k = row - 1;
    if (k < 0 || k >= Doc().Table.size()) return;
    // The warning box runs an event loop; nothing it lets through may come back in here.
    static bool busy = false;
    if (busy) return;
    busy = true;

    Extended value = 0;
    if (text == QLatin1String("-") || text.isEmpty()) {
        // A sign typed first, or a cleared cell: 0 for now, no complaint.
        (col == 1 ? Doc().Table[k].X : Doc().Table[k].Y) = 0;
    } else if (TextToFloat(text, value)) {
        (col == 1 ? Doc().Table[k].X : Doc().Table[k].Y) = value;
    } else {
        Modal().Message(TMsgKind::Warning,
                        QStringLiteral(" СОБЫТИЕ: Текст: ") + text + kCrLf + QStringLiteral(" Невозможно преобразовать в цифру.")
                            + kCrLf + QStringLiteral(" ДЕЙСТВИЕ: Вернем старое значение."),
                        TMsgButtons::Ok);
        if (k < Doc().Table.size()) {
            const QString old = FloatToText(col == 1 ? Doc().Table[k].X : Doc().Table[k].Y);
            grid->SetCell(col, row, old);
            grid->SetEditText(col, row, old);
        }
    }
    CheckSortOrder();
    busy = false;
}

void EditTable(const QString& action, const QString& mode, int index)
{
    // The open edit belongs to the table as it is now: finish it before points move.
    if (g_grid) g_grid->CloseEditor(true);
    if (IsLetter(action, "D")) {
        DeletePoint(index);
    } else if (IsLetter(action, "I")) {
        const bool full = Doc().Table.size() >= MaxTablePoints;
        InsertPoint(mode, index);
        // A refused insert changes nothing, so it must not ask for a sort either.
        if (!full) SetSortIndicator(QStringLiteral("U"));
    }
    TableToGrid();
}

void InsertPoint(const QString& mode, int index)
{
    const int n = int(Doc().Table.size());
    if (index < 0 || index >= n) return;
    const bool up = IsLetter(mode, "U"), down = IsLetter(mode, "D"), copy = IsLetter(mode, "C");
    if (!up && !down && !copy) return;
    // Point numbers are 16-bit: a full table takes no more points.
    if (n >= MaxTablePoints) {
        ReportStatusLine(QStringLiteral("ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (") + IntToText(MaxTablePoints)
                         + QStringLiteral(" точек)"));
        return;
    }
    if (up) {
        Doc().Table.insert(0, TGraphPoint{});
        ReportStatusLine(QStringLiteral("Добавлена точка в НАЧАЛО таблицы"));
    } else if (down) {
        Doc().Table.append(TGraphPoint{});
        ReportStatusLine(QStringLiteral("Добавлена точка в КОНЕЦ таблицы"));
    } else {
        const TGraphPoint p = Doc().Table[index];
        Doc().Table.insert(index + 1, p);
        ReportStatusLine(QStringLiteral("Добавлена копия точки с аргументом X = ") + FloatToText(p.X));
    }
}

void DeletePoint(int index)
{
    if (index < 0 || index >= Doc().Table.size()) return;
    if (Doc().Table.size() <= 3) {
        ReportStatusLine(QStringLiteral("ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный"));
        return;
    }
    const Extended x = Doc().Table[index].X;
    Doc().Table.remove(index);
    ReportStatusLine(QStringLiteral("Удалена точка с аргументом X = ") + FloatToText(x));
}

void SortTable()
{
    if (g_grid) g_grid->CloseEditor(true);
    if (Doc().Table.size() > 1) {
        // The grid takes the focus only where it can: from another page the sort still runs.
        if (g_grid && g_grid->isVisible() && g_grid->isEnabled()) g_grid->setFocus();
        SortPointsByX(Doc().Table);
    }
    TableToGrid();
    SetSortIndicator(QStringLiteral("D"));
    ReportStatusLine(QStringLiteral("ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА"));
}

void CheckSortOrder() { SetSortIndicator(PointsSortedByX(Doc().Table) ? QStringLiteral("D") : QStringLiteral("U")); }

void SetSortIndicator(const QString& letter)
{
    if (IsLetter(letter, "D")) {
        Doc().NeedsSort = false;
        if (g_sortLamp) g_sortLamp->SetColor(ClBtnFace);
    } else if (IsLetter(letter, "U")) {
        Doc().NeedsSort = true;
        if (g_sortLamp) g_sortLamp->SetColor(kLampYellow);
    }
}

void ShowProjectTitle()
{
    if (g_mainWindow) g_mainWindow->setWindowTitle(ProjectCaption(Doc().FileName));
}

void ZeroTable()
{
    for (TGraphPoint& p : Doc().Table) p = TGraphPoint{};
}

void ClearGridValues(TTableGrid* grid)
{
    if (!grid) return;
    const int n = grid->RowCount() - 1;
    grid->Model()->SetCellTexts(grid->RowCount(), QVector<QString>(n), QVector<QString>(n));
}

namespace {
bool ReadPoint(int n, const QString& text, bool x)
{
    if (n < 0 || n >= Doc().Table.size()) return false;
    QString msg;
    TGraphPoint& p = Doc().Table[n];
    if (ReadPointValue(n, text, x ? QLatin1Char('X') : QLatin1Char('Y'), x ? p.X : p.Y, &msg)) return true;
    ReportStatusLine(msg);
    return false;
}
} // namespace

bool ReadPointX(int n, const QString& text) { return ReadPoint(n, text, true); }
bool ReadPointY(int n, const QString& text) { return ReadPoint(n, text, false); }

// ---------------------------------------------------------------------------------------------
// Project file commands

void ChooseProjectFile(TFileDialog& openDialog)
{
    ChosenProjectPath.clear();
    openDialog.Filter = QStringLiteral("Table Definition Function files (*.tf1)|*.tf1");
    QString path;
    if (Modal().OpenFile(openDialog, path)) ChosenProjectPath = path;
}

void OpenProject(TFileDialog& openDialog, TTableGrid* grid)
{
    ChooseProjectFile(openDialog);
    if (ChosenProjectPath.isEmpty()) return;
    // A file that could not be read changed nothing, the graphs included.
    if (LoadProject(grid)) ClearAllGraphs();
}

bool LoadProject(TTableGrid* grid)
{
    if (!grid) grid = g_grid;
    if (grid) grid->CloseEditor(true);
    const QString path = ChosenProjectPath;
    ReportTitle(QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path);
    TProjectRead r;
    {
        QStringList projectLines;
        QString error;
        if (!ReadTextFileLines(path, projectLines, error)) {
            Modal().Message(TMsgKind::Error, FileErrorText(path, error, false), TMsgButtons::Ok);
            return false;
        }
        // The whole file is worked out before anything on screen or in the table changes.
        r = ReadProjectLines(projectLines);
    }
    ReplayJournal(r.Journal);
    if (!r.IsAccepted()) {
        ReportFinish(QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЙ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        return true;
    }
    const int n = int(r.Points.size());
    Doc().Table = std::move(r.Points);
    if (grid) grid->Model()->SetCellTexts(n + 1, std::move(r.XTexts), std::move(r.YTexts));
    Doc().Description = r.Description;
    if (g_projectDesc) g_projectDesc->setText(r.Description);
    if (r.BadLines > 0)
        ReportLine(QStringLiteral("ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = ")
                   + IntToText(r.BadLines));
    if (r.BadValues > 0)
        ReportLine(QStringLiteral("ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = ")
                   + IntToText(r.BadValues));
    CheckSortOrder();
    Doc().FileName = path;
    ShowProjectTitle();
    ResetResults();
    ReportFinish(r.BadLines == 0 && r.BadValues == 0 ? QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")
                                                      : QStringLiteral("ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ"));
    return true;
}

void SaveProject()
{
    if (!Doc().FileName.isEmpty() && QFileInfo::exists(Doc().FileName)) {
        WriteProject(Doc().FileName);
        return;
    }
    // Save never invents a name: a table without an existing file is left to Save As.
    ReportTitle(QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + Doc().FileName);
    ReportFinish(QStringLiteral("ФАЙЛ С УКАЗАННЫМ ИМЕНЕМ НЕ НАЙДЕН! СОХРАНЕНИЕ ФАЙЛА НЕ ВЫПОЛНЕНО."));
}

QString ProjectSaveName(const QString& chosen)
{
    return NameWithExtension(chosen, QStringLiteral(".tf1"));
}

void SaveProjectAs(TFileDialog& saveDialog)
{
    saveDialog.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
    saveDialog.Filter = QStringLiteral("Table-Definition Function files (*.tf1)|*.tf1");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) return;
    const QString name = ProjectSaveName(chosen);
    if (!ConfirmOverwrite(name)) return;
    WriteProject(name);
}

void WriteProject(const QString& path)
{
    ReportTitle(QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + path);
    if (Doc().Table.size() < 3) {
        ReportLine(QStringLiteral("СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена операции сохранения."));
        ReportFinish(QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ"));
        return;
    }
    if (g_projectDesc) Doc().Description = g_projectDesc->text();
    const QString desc = Doc().Description;
    // Written beside the target and renamed over it: a failed write leaves the old file whole.
    if (!SaveTextFileLinesReported(path, ProjectFileLines(desc, Doc().Table, DecimalSeparator()))) return;
    Doc().FileName = path;
    ShowProjectTitle();
    ReportFinish(QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА"));
}
