/*
 * Places items from left to right and wraps to a new line when the next one does not fit. Arrange
 * holds the single walk for both uses: heightForWidth runs it to measure and setGeometry to place,
 * so the two agree on the height. The layout owns its items until takeAt hands one out, and the
 * destructor deletes those left.
 */
#include "widgets/FlowRow.h"

#include <QWidget>
#include <algorithm>

FlowRow::FlowRow(int spacing, QWidget* parent) : QLayout(parent), m_gap(spacing) { setContentsMargins(0, 0, 0, 0); }

FlowRow::~FlowRow()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRow::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowRow::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FlowRow::minimumSize() const
{
    // Narrow enough for the widest group alone; the height follows from the width.
    QSize s;
    for (const QLayoutItem* item : m_items) s = s.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowRow::sizeHint() const
{
    // One line: every group side by side.
    int width = 0, height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowRow::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // The first item of a line stays however wide it is, so no line is left empty. QRect's
        // right() is x + width - 1, hence the 1: in an area from 0 with width 100, a 40-wide item
        // at 60 ends at 100 and still fits.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_gap / 2;
            lineHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_gap;
        lineHeight = std::max(lineHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    return y + lineHeight - rect.y() + m.bottom();
}
