#pragma once
// The journal's text view: an editable list of lines that paints only the rows in sight, so a
// report of tens of thousands of lines costs no layout at all. All rows share one height (the
// font's line spacing) and the font is expected to be monospaced: a column is a fixed width.
#include <QAbstractScrollArea>
#include <QStringList>

class JournalText final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A place in the text: line and column (0 ≤ Col ≤ the line's length).
    struct TextPos {
        int Line = 0;
        int Col = 0;
        friend bool operator==(const TextPos&, const TextPos&) = default;
        friend auto operator<=>(const TextPos&, const TextPos&) = default;
    };

    static constexpr int Margin = 4; // pixels between the frame and the text

    explicit JournalText(QWidget* parent = nullptr);

    // Appends the text as one line (a line break inside it starts further lines). While the
    // caret stands at the end, it stays there and the newest line is kept in sight.
    void appendPlainText(const QString& text);
    void clear();
    QString toPlainText() const; // lines joined by '\n'
    int LineCount() const { return int(m_lines.size()); }
    const QString& Line(int i) const { return m_lines[i]; }

    TextPos Caret() const { return m_caret; }
    TextPos Anchor() const { return m_anchor; }
    bool HasSelection() const { return m_caret != m_anchor; }
    QString SelectedText() const;
    void SetSelection(TextPos anchor, TextPos caret);
    void selectAll();
    void copy() const;
    void cut();
    void paste();
    void InsertText(const QString& text); // replaces the selection, as typing does

    // Offsets over the whole text (a line break counts one), for assistive technology.
    int OffsetOf(TextPos p) const;
    TextPos PosOf(int offset) const;
    int CharacterCount() const;
    qreal ColumnWidth() const; // pixels a character takes

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int RowHeight() const;
    int VisibleRows() const;
    TextPos PosAt(const QPoint& viewportPoint) const;
    void MoveCaret(TextPos to, bool extend);
    void EnsureCaretVisible();
    void RemoveSelection();
    void UpdateScrollBars();
    void ScheduleScrollBars();
    void Changed();
    void NotifyCaret();
    TextPos Clamp(TextPos p) const;

    QStringList m_lines;
    TextPos m_caret, m_anchor;
    int m_widestLine = 0;       // characters; a column is ColumnWidth() pixels wide
    bool m_barsPending = false; // scroll ranges are brought up to date once per turn of the loop
    bool m_followEnd = false;   // the pending update also scrolls to the newest line
    bool m_caretOnShow = false; // lines came while hidden: the caret is brought into sight on show
};
