/*
 * Joins Qt's stock widget interface with its text interface: what is not overridden here comes
 * from the base class, while reading, selecting and hit testing are answered from the journal's
 * view.
 */
#pragma once
// Screen readers read and navigate the journal as one multi-line editable text.
#include <QAccessibleWidget>

class JournalText;

class JournalTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit JournalTextAccessible(JournalText* view);
    // Makes the accessibility layer use this interface for every journal view.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    // The start becomes the anchor and the end the caret; an index other than 0 is ignored.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QRect characterRect(int offset) const override;
    // Gives -1 for a point outside the text.
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int characterCount() const override;

private:
    // The base class's widget in its real type, which the constructor's parameter guarantees.
    JournalText* View() const;
};
