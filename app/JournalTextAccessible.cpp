/*
 * Shows the journal's text view to assistive technology as one flat text in which a line break
 * counts as one character. Requests come with offsets, which PosOf turns into line and column, and
 * OffsetOf turns the view's caret and anchor back. No text or selection is kept here: the answers
 * are worked out from the view at the moment of asking.
 */
#include "app/JournalTextAccessible.h"
#include "app/JournalText.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The name test is what makes the cast below valid; a null return leaves the object to the
    // other factories.
    if (className == QLatin1String("JournalText") && object && object->isWidgetType())
        return new JournalTextAccessible(static_cast<JournalText*>(object));
    return nullptr;
}
} // namespace

JournalTextAccessible::JournalTextAccessible(JournalText* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void JournalTextAccessible::Install()
{
    // Installed once per process: the accessibility layer keeps its factories for the process's life.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

JournalText* JournalTextAccessible::View() const { return static_cast<JournalText*>(widget()); }

void* JournalTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast to the second base must come before the pointer becomes void*, or the caller would
    // read the wrong base's table.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State JournalTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.editable = true;
    s.selectableText = true;
    return s;
}

QString JournalTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return View()->toPlainText();
    return QAccessibleWidget::text(t);
}

// One selection at most, index 0. The caret may stand before the anchor, so the ends are sorted:
// with lines "abcd" and "xyz", anchor {1,2} and caret {0,3} give 7 and 3, reported as 3 to 7.
void JournalTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !View()->HasSelection()) return;
    const int a = View()->OffsetOf(View()->Anchor()), c = View()->OffsetOf(View()->Caret());
    *startOffset = std::min(a, c);
    *endOffset = std::max(a, c);
}

int JournalTextAccessible::selectionCount() const { return View()->HasSelection() ? 1 : 0; }

void JournalTextAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void JournalTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) View()->SetSelection(View()->Caret(), View()->Caret());
}

void JournalTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) View()->SetSelection(View()->PosOf(startOffset), View()->PosOf(endOffset));
}

int JournalTextAccessible::cursorPosition() const { return View()->OffsetOf(View()->Caret()); }

void JournalTextAccessible::setCursorPosition(int position)
{
    const JournalText::TextPos p = View()->PosOf(position);
    View()->SetSelection(p, p);
}

QString JournalTextAccessible::text(int startOffset, int endOffset) const
{
    return View()->toPlainText().mid(startOffset, endOffset - startOffset);
}

QRect JournalTextAccessible::characterRect(int offset) const
{
    const JournalText::TextPos p = View()->PosOf(offset);
    const QFontMetrics fm(View()->font());
    const qreal cw = View()->ColumnWidth();
    QWidget* vp = View()->viewport();
    // The horizontal bar counts pixels and the vertical one rows: column 10 at 7.2 pixels,
    // scrolled by 20, lies at 4 + 72 - 20 = 56.
    const QPoint local(JournalText::Margin + int(p.Col * cw) - View()->horizontalScrollBar()->value(),
                       JournalText::Margin + (p.Line - View()->verticalScrollBar()->value()) * fm.lineSpacing());
    return QRect(vp->mapToGlobal(local), QSize(int(std::ceil(cw)), fm.lineSpacing()));
}

int JournalTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    const QFontMetrics fm(View()->font());
    const int line =
        View()->verticalScrollBar()->value() + (local.y() - JournalText::Margin) / std::max(1, fm.lineSpacing());
    // Rounding down makes a point left of the first column -1, which is refused below; plain
    // truncation would give column 0. A column equal to the line's length is accepted as the place
    // after its last character.
    const int col = int(
        std::floor((local.x() - JournalText::Margin + View()->horizontalScrollBar()->value()) / View()->ColumnWidth()));
    if (line < 0 || line >= View()->LineCount() || col < 0 || col > View()->Line(line).size()) return -1;
    return View()->OffsetOf({line, col});
}

void JournalTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Works by selecting the range, so the earlier selection and caret place are given up.
    View()->SetSelection(View()->PosOf(startIndex), View()->PosOf(endIndex));
}

QString JournalTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

int JournalTextAccessible::characterCount() const { return View()->CharacterCount(); }
