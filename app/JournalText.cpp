/*
 * A plain text editor that paints itself from a list of lines and places columns by the width of
 * one digit. The caret and the anchor are line and column pairs, and the text between them is the
 * selection. Keys, mouse, menu and input method all end in moving that pair or in InsertText and
 * RemoveSelection, after which Changed brings scroll bars, view and accessibility up to date.
 * Appending takes a cheaper path that puts the scroll bar work off to the event loop, so code that
 * relies on the bars first checks m_barsPending.
 */
#include "app/JournalText.h"
#include "app/JournalTextAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = JournalText::Margin;

// Accepts all three line endings. CR LF has to be replaced before a lone CR, or each such pair
// would give two breaks. Text without a break comes back as a single part, so the result is never
// empty and first() can be used on it.
QStringList SplitLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Shared by the Ctrl+arrow jumps and the double click, so both agree on what a word is: row_2
// counts as one.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

JournalText::JournalText(QWidget* parent) : QAbstractScrollArea(parent), m_lines{QString()}
{
    JournalTextAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
}

// Kept at 1 or more because clicks, painting and VisibleRows divide by it.
int JournalText::RowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }
qreal JournalText::ColumnWidth() const
{
    return std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')));
}
// Counts whole rows: room for 10.6 rows gives 10, so a cut-off row at the bottom is not taken as
// visible.
int JournalText::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / RowHeight()); }

// Text with line breaks is split and each part passed back in; a part has no break left, so the
// recursion goes one level deep. The first call of a batch records whether to follow the end,
// before any line is added.
void JournalText::appendPlainText(const QString& text)
{
    // Taken before the text changes, to tell below whether the caret or the anchor stood at the
    // very end.
    const TextPos end{LineCount() - 1, int(m_lines.last().size())};
    if (!m_barsPending) {
        // Once per turn of the event loop: the newest line stays in sight only while the last
        // line is in sight; a hidden view shows its caret when it is next shown.
        m_followEnd = isVisible() && LineCount() - verticalScrollBar()->value() <= VisibleRows();
        // Stays set across several batches added while hidden, until the view is shown.
        m_caretOnShow = m_caretOnShow || !isVisible();
        ScheduleScrollBars();
        viewport()->update();
    }
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        // An empty view has one empty line, which the first line replaces.
        if (LineCount() == 1 && m_lines.first().isEmpty())
            m_lines.first() = text;
        else
            m_lines.append(text);
        m_widestLine = std::max(m_widestLine, int(text.size()));
    } else {
        for (const QString& part : SplitLines(text)) appendPlainText(part);
    }
    const TextPos newEnd{LineCount() - 1, int(m_lines.last().size())};
    // A caret at the end moves along with the new text; one placed elsewhere stays where the user
    // put it. The anchor is tested separately, so a selection keeps its other end.
    if (m_caret == end) m_caret = newEnd;
    if (m_anchor == end) m_anchor = newEnd;
}

void JournalText::clear()
{
    // One empty line remains, since the caret's line and last() are read without a check for an
    // empty list.
    m_lines = QStringList{QString()};
    m_caret = m_anchor = {};
    m_widestLine = 0;
    m_followEnd = false;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Changed();
}

QString JournalText::toPlainText() const
{
    QString text = m_lines.join(QLatin1Char('\n'));
    // A rich text view reads non-breaking spaces back as plain blanks; the journal's saved text
    // has always had them so.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

// The line is limited first because the column's range depends on that line's length. A column
// equal to the length is valid and stands after the last character.
JournalText::TextPos JournalText::Clamp(TextPos p) const
{
    p.Line = std::clamp(p.Line, 0, LineCount() - 1);
    p.Col = std::clamp(p.Col, 0, int(m_lines[p.Line].size()));
    return p;
}

// The caret may lie before the anchor, so the two are put in order first. A selection within one
// line is cut straight from it; otherwise the tail of the first line, the whole lines between and
// the head of the last are joined.
QString JournalText::SelectedText() const
{
    const TextPos a = std::min(m_anchor, m_caret), b = std::max(m_anchor, m_caret);
    if (a.Line == b.Line) return m_lines[a.Line].mid(a.Col, b.Col - a.Col);
    QStringList parts;
    parts.reserve(b.Line - a.Line + 1);
    parts.append(m_lines[a.Line].mid(a.Col));
    for (int i = a.Line + 1; i < b.Line; ++i) parts.append(m_lines[i]);
    parts.append(m_lines[b.Line].left(b.Col));
    return parts.join(QLatin1Char('\n'));
}

void JournalText::SetSelection(TextPos anchor, TextPos caret)
{
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
    EnsureCaretVisible();
    viewport()->update();
    NotifyCaret();
}

void JournalText::selectAll() { SetSelection({}, {LineCount() - 1, int(m_lines.last().size())}); }

void JournalText::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

void JournalText::cut()
{
    if (!HasSelection()) return;
    copy();
    RemoveSelection();
    Changed();
}

void JournalText::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) InsertText(text);
}

void JournalText::RemoveSelection()
{
    const TextPos a = std::min(m_anchor, m_caret), b = std::max(m_anchor, m_caret);
    if (a == b) return;
    m_lines[a.Line] = m_lines[a.Line].left(a.Col) + m_lines[b.Line].mid(b.Col);
    m_lines.remove(a.Line + 1, b.Line - a.Line);
    m_caret = m_anchor = a;
}

// Replaces the selection, if there is one. Inserting x, a break and y at column 2 of abcd gives
// the lines abx and ycd, with the caret after y.
void JournalText::InsertText(const QString& text)
{
    RemoveSelection();
    const QStringList parts = SplitLines(text);
    QString& line = m_lines[m_caret.Line];
    const QString tail = line.mid(m_caret.Col);
    line = line.left(m_caret.Col) + parts.first();
    m_widestLine = std::max(m_widestLine, int(line.size() + tail.size()));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Inserting can move the list's storage, so the reference line must not be used from here
        // on.
        m_lines.insert(m_caret.Line + i, parts[i]);
        m_widestLine = std::max(m_widestLine, int(parts[i].size() + tail.size()));
    }
    m_caret.Line += int(parts.size()) - 1;
    // Read before the tail is put back, so the caret lands after the inserted text and not at the
    // line's end.
    m_caret.Col = int(m_lines[m_caret.Line].size());
    m_lines[m_caret.Line] += tail;
    m_anchor = m_caret;
    Changed();
}

// The order matters: the bars need their new ranges before the caret is scrolled into view,
// because a scroll bar cuts a value to its range.
void JournalText::Changed()
{
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
    NotifyCaret();
}

void JournalText::NotifyCaret()
{
    // OffsetOf walks all lines above the caret, a cost worth paying just when an assistive tool is
    // listening.
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent ev(this, OffsetOf(m_caret));
    QAccessible::updateAccessibility(&ev);
}

int JournalText::OffsetOf(TextPos p) const
{
    p = Clamp(p);
    int offset = 0;
    for (int i = 0; i < p.Line; ++i) offset += int(m_lines[i].size()) + 1;
    return offset + p.Col;
}

JournalText::TextPos JournalText::PosOf(int offset) const
{
    // Offsets outside the text are brought to its nearest end. An offset equal to a line's length
    // is the place before its break, hence the test with <=.
    offset = std::max(offset, 0);
    for (int i = 0; i < LineCount(); ++i) {
        const int len = int(m_lines[i].size());
        if (offset <= len) return {i, offset};
        offset -= len + 1;
    }
    return {LineCount() - 1, int(m_lines.last().size())};
}

int JournalText::CharacterCount() const
{
    int count = LineCount() - 1;
    for (const QString& line : m_lines) count += int(line.size());
    return count;
}

// Many lines appended in one turn of the event loop share a single update.
void JournalText::ScheduleScrollBars()
{
    if (m_barsPending) return;
    m_barsPending = true;
    QMetaObject::invokeMethod(
        this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

// Runs from the queue or earlier, when something needs the bars at once. A queued call that comes
// after such an early one merely repeats the work.
void JournalText::UpdateScrollBars()
{
    m_barsPending = false;
    const int rows = VisibleRows();
    QScrollBar* v = verticalScrollBar();
    // The value is the top line, so 100 lines with 20 visible give a maximum of 80.
    v->setRange(0, std::max(0, LineCount() - rows));
    v->setPageStep(rows);
    QScrollBar* h = horizontalScrollBar();
    const int width = int(std::ceil(m_widestLine * ColumnWidth())) + 2 * kMargin;
    h->setRange(0, std::max(0, width - viewport()->width()));
    h->setPageStep(viewport()->width());
    // Comes after setRange, since the new maximum is needed, and is cleared so that a later resize
    // does not jump to the end.
    if (m_followEnd) {
        m_followEnd = false;
        v->setValue(v->maximum());
    }
}

void JournalText::EnsureCaretVisible()
{
    // Lines may have been added since the ranges were last set, and the caret's line could lie
    // beyond the old maximum.
    if (m_barsPending) UpdateScrollBars();
    QScrollBar* v = verticalScrollBar();
    const int rows = VisibleRows();
    if (m_caret.Line < v->value())
        v->setValue(m_caret.Line);
    else if (m_caret.Line >= v->value() + rows)
        v->setValue(m_caret.Line - rows + 1);
    QScrollBar* h = horizontalScrollBar();
    const int x = kMargin + int(std::lround(m_caret.Col * ColumnWidth()));
    const int room = viewport()->width();
    if (x - kMargin < h->value())
        h->setValue(x - kMargin);
    else if (x + kMargin > h->value() + room)
        h->setValue(x + kMargin - room);
}

// Takes a position outside the text and clamps it, so callers need no bounds checks. With extend
// the anchor stays and the selection grows; without it the selection collapses.
void JournalText::MoveCaret(TextPos to, bool extend)
{
    m_caret = Clamp(to);
    if (!extend) m_anchor = m_caret;
    EnsureCaretVisible();
    viewport()->update();
    NotifyCaret();
}

JournalText::TextPos JournalText::PosAt(const QPoint& p) const
{
    const int line = verticalScrollBar()->value() + (p.y() - kMargin) / RowHeight();
    const int x = p.x() + horizontalScrollBar()->value() - kMargin;
    // Rounds to the nearest gap between characters: at 10 pixels a column, x = 24 gives column 2
    // and x = 27 column 3.
    const int col = int(std::lround(x / ColumnWidth()));
    return Clamp({p.y() < kMargin ? verticalScrollBar()->value() : line, std::max(0, col)});
}

bool JournalText::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Take the editing keys before the window's shortcuts; leave every other Ctrl chord to them.
        auto* k = static_cast<QKeyEvent*>(e);
        const bool typing = !k->text().isEmpty() && k->text().at(0).isPrint()
                            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typing || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste)
            || k->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt send the key here as an ordinary key press instead
            // of firing a shortcut.
            e->accept();
            return true;
        }
    }
    // Lines added while hidden did not scroll the view, so the caret is brought into sight now.
    if (e->type() == QEvent::Show && m_caretOnShow) {
        m_caretOnShow = false;
        UpdateScrollBars();
        EnsureCaretVisible();
    }
    return QAbstractScrollArea::event(e);
}

void JournalText::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) return copy();
    if (e->matches(QKeySequence::Cut)) return cut();
    if (e->matches(QKeySequence::Paste)) return paste();
    if (e->matches(QKeySequence::SelectAll)) return selectAll();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const QString& line = m_lines[m_caret.Line];
    TextPos to = m_caret;
    switch (e->key()) {
    case Qt::Key_Left:
        // With a selection, a plain arrow goes to the selection's near edge instead of moving by
        // one character.
        if (!shift && HasSelection())
            to = std::min(m_caret, m_anchor);
        else if (to.Col > 0) {
            // With Ctrl the caret goes on to a word's start: from the end of "ab cd" it stops at
            // column 3, then at 0.
            --to.Col;
            while (ctrl && to.Col > 0 && !(IsWordChar(line[to.Col]) && !IsWordChar(line[to.Col - 1]))) --to.Col;
        } else if (to.Line > 0)
            to = {to.Line - 1, int(m_lines[to.Line - 1].size())};
        return MoveCaret(to, shift);
    case Qt::Key_Right:
        if (!shift && HasSelection())
            to = std::max(m_caret, m_anchor);
        else if (to.Col < line.size()) {
            ++to.Col;
            while (ctrl && to.Col < line.size() && !(IsWordChar(line[to.Col]) && !IsWordChar(line[to.Col - 1])))
                ++to.Col;
        } else if (to.Line + 1 < LineCount())
            to = {to.Line + 1, 0};
        return MoveCaret(to, shift);
    // May ask for line -1 or a column beyond a shorter line; MoveCaret clamps both.
    case Qt::Key_Up: return MoveCaret({to.Line - 1, to.Col}, shift);
    case Qt::Key_Down: return MoveCaret({to.Line + 1, to.Col}, shift);
    case Qt::Key_PageUp: return MoveCaret({to.Line - VisibleRows(), to.Col}, shift);
    case Qt::Key_PageDown: return MoveCaret({to.Line + VisibleRows(), to.Col}, shift);
    case Qt::Key_Home: return MoveCaret(ctrl ? TextPos{} : TextPos{to.Line, 0}, shift);
    case Qt::Key_End:
        return MoveCaret(
            ctrl ? TextPos{LineCount() - 1, int(m_lines.last().size())} : TextPos{to.Line, int(line.size())}, shift);
    case Qt::Key_Backspace:
        // Without a selection, the anchor is set one character back, or at the end of the line
        // above, and the common removal does the rest. At the start of the text both ends coincide
        // and nothing is removed.
        if (!HasSelection())
            m_anchor = (to.Col > 0)  ? TextPos{to.Line, to.Col - 1}
                       : to.Line > 0 ? TextPos{to.Line - 1, int(m_lines[to.Line - 1].size())}
                                     : to;
        RemoveSelection();
        return Changed();
    case Qt::Key_Delete:
        if (!HasSelection())
            m_anchor = (to.Col < line.size())      ? TextPos{to.Line, to.Col + 1}
                       : to.Line + 1 < LineCount() ? TextPos{to.Line + 1, 0}
                                                   : to;
        RemoveSelection();
        return Changed();
    case Qt::Key_Return:
    case Qt::Key_Enter: return InsertText(QStringLiteral("\n"));
    default: break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return InsertText(text);
    // An unused key is left to the parent widget.
    e->ignore();
}

void JournalText::inputMethodEvent(QInputMethodEvent* e)
{
    // Just committed text enters the journal; text still being composed is not inserted.
    if (!e->commitString().isEmpty()) InsertText(e->commitString());
    e->accept();
}

void JournalText::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    MoveCaret(PosAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void JournalText::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton) MoveCaret(PosAt(e->position().toPoint()), true);
}

void JournalText::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const TextPos at = PosAt(e->position().toPoint());
    const QString& line = m_lines[at.Line];
    // Grows both ways from the click: in "foo_1 = 2" a click at column 2 selects columns 0 to 5.
    // With no word character on either side the selection is empty.
    int from = at.Col, to = at.Col;
    while (from > 0 && IsWordChar(line[from - 1])) --from;
    while (to < line.size() && IsWordChar(line[to])) ++to;
    SetSelection({at.Line, from}, {at.Line, to});
}

void JournalText::contextMenuEvent(QContextMenuEvent* e)
{
    // The usual editing menu of a plain text field, under the same (translatable) texts.
    auto item = [](const char* text, QKeySequence::StandardKey key) {
        // The key name after a tab goes into the menu's shortcut column as text and registers no
        // second shortcut; the keys themselves are handled in keyPressEvent.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        return QCoreApplication::translate("QWidgetTextControl", text)
               + (shortcut.isEmpty() ? QString() : QLatin1Char('\t') + shortcut);
    };
    QMenu menu(this);
    menu.addAction(item("Cu&t", QKeySequence::Cut), this, &JournalText::cut)->setEnabled(HasSelection());
    menu.addAction(item("&Copy", QKeySequence::Copy), this, &JournalText::copy)->setEnabled(HasSelection());
    menu.addAction(item("&Paste", QKeySequence::Paste), this, &JournalText::paste)
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Delete"), this,
                   [this] {
                       // Like cut, but the clipboard keeps its contents.
                       RemoveSelection();
                       Changed();
                   })
        ->setEnabled(HasSelection());
    menu.addSeparator();
    menu.addAction(item("Select All", QKeySequence::SelectAll), this, &JournalText::selectAll);
    menu.exec(e->globalPos());
}

void JournalText::focusInEvent(QFocusEvent* e)
{
    // The caret is painted just while the view has focus, so gaining or losing it needs a repaint.
    viewport()->update();
    QAbstractScrollArea::focusInEvent(e);
}

void JournalText::focusOutEvent(QFocusEvent* e)
{
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(e);
}

void JournalText::changeEvent(QEvent* e)
{
    // Both the row height and the column width come from the font, and the scroll ranges depend on
    // them.
    if (e->type() == QEvent::FontChange) UpdateScrollBars();
    QAbstractScrollArea::changeEvent(e);
}

void JournalText::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
}

// Painting works out positions from the bars' values, so scrolling needs no more than a repaint.
void JournalText::scrollContentsBy(int, int) { viewport()->update(); }

void JournalText::paintEvent(QPaintEvent* e)
{
    // A paint event can come before the queued update; the top line must be right before it is
    // read below.
    if (m_barsPending) UpdateScrollBars();
    QPainter p(viewport());
    p.setFont(font());
    const int rh = RowHeight(), ascent = fontMetrics().ascent();
    const int first = verticalScrollBar()->value();
    const qreal cw = ColumnWidth();
    const qreal x0 = kMargin - horizontalScrollBar()->value();
    // Only rows touching the area to repaint are drawn, so the cost depends on the view and not on
    // the journal's length.
    const int firstRow = std::max(0, (e->rect().top() - kMargin) / rh);
    const int lastRow = std::min(LineCount() - 1 - first, (e->rect().bottom() - kMargin) / rh);
    const TextPos a = std::min(m_anchor, m_caret), b = std::max(m_anchor, m_caret);
    const QPalette& pal = palette();
    for (int row = firstRow; row <= lastRow; ++row) {
        const int i = first + row;
        const int y = kMargin + row * rh;
        const QString& line = m_lines[i];
        if (a != b && i >= a.Line && i <= b.Line) {
            const int from = i == a.Line ? a.Col : 0;
            // A selected line break shows as a little more highlight after the line's end.
            const int to = i == b.Line ? b.Col : int(line.size()) + 1;
            p.fillRect(QRectF(x0 + from * cw, y, (to - from) * cw, rh), pal.brush(QPalette::Highlight));
            p.setPen(pal.color(QPalette::Text));
            // A line with selection is drawn in three pieces, before, inside and after it, as the
            // text colour differs. When the line break is selected, to lies one past the end; mid
            // cuts it off and the last piece is skipped.
            p.drawText(QPointF(x0, y + ascent), line.left(from));
            p.setPen(pal.color(QPalette::HighlightedText));
            p.drawText(QPointF(x0 + from * cw, y + ascent), line.mid(from, to - from));
            p.setPen(pal.color(QPalette::Text));
            if (to < line.size()) p.drawText(QPointF(x0 + to * cw, y + ascent), line.mid(to));
        } else {
            p.setPen(pal.color(QPalette::Text));
            p.drawText(QPointF(x0, y + ascent), line);
        }
    }
    if (hasFocus() && m_caret.Line >= first && m_caret.Line - first <= lastRow)
        p.fillRect(QRectF(std::round(x0 + m_caret.Col * cw), kMargin + (m_caret.Line - first) * rh, 1, rh),
                   pal.color(QPalette::Text));
}
