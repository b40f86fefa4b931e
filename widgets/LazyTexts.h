#pragma once
// Texts of a large table made when first asked for and kept: a view asks for the rows it paints,
// so a table of 32,768 rows formats one screenful instead of every cell. The cache is allocated
// in blocks of rows as they are first asked for.
#include <QString>
#include <memory>
#include <vector>

class LazyTexts {
public:
    // Forgets every text; the table now has rows x cols cells.
    void Reset(qsizetype rows, int cols)
    {
        m_rows = rows;
        m_cols = cols;
        m_blocks.clear();
        m_blocks.resize(size_t((rows + kBlockRows - 1) / kBlockRows));
    }
    qsizetype Rows() const { return m_rows; }
    int Cols() const { return m_cols; }

    // The text of a cell, made by make() the first time it is asked for. The cell must exist.
    template <class Make>
    const QString& Get(qsizetype row, int col, Make&& make)
    {
        std::unique_ptr<Entry[]>& block = m_blocks[size_t(row / kBlockRows)];
        if (!block) block = std::make_unique<Entry[]>(size_t(kBlockRows) * size_t(m_cols));
        Entry& e = block[size_t(row % kBlockRows) * size_t(m_cols) + size_t(col)];
        if (!e.Made) {
            e.Text = make();
            e.Made = true;
        }
        return e.Text;
    }

private:
    static constexpr qsizetype kBlockRows = 256;
    struct Entry {
        QString Text;
        bool Made = false;
    };
    qsizetype m_rows = 0;
    int m_cols = 0;
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
};
