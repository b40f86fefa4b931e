// The block of cells a spreadsheet puts on the clipboard, split into rows and cells.
#include "io/ClipboardBlock.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const char16_t* text;
    qsizetype maxRows;
    QList<QStringList> rows;
};

class ClipboardSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ClipboardSplit, RowsAndCells)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitClipboardBlock(QString::fromUtf16(c.text), c.maxRows), c.rows);
}

using L = QStringList;
INSTANTIATE_TEST_SUITE_P(
    Blocks, ClipboardSplit,
    testing::Values(
        SplitCase{"Empty", u"", -1, {}},
        // A spreadsheet ends its block with a line end: it adds no row.
        SplitCase{"TabWithFinalLineEnd", u"1,5\t10\n2,5\t20\n", -1, {L{"1,5", "10"}, L{"2,5", "20"}}},
        SplitCase{"CrLfAndCr", u"1\t2\r\n3\t4\r5\t6", -1, {L{"1", "2"}, L{"3", "4"}, L{"5", "6"}}},
        SplitCase{"SemicolonKeepsDecimalComma", u"1,5;10\r\n2,5;20\r\n", -1, {L{"1,5", "10"}, L{"2,5", "20"}}},
        // With TABs in the block a ';' is part of a cell, not a separator.
        SplitCase{"TabWinsOverSemicolon", u"a;b\t1\n2\t3", -1, {L{"a;b", "1"}, L{"2", "3"}}},
        SplitCase{"OneColumn", u"7\n8", -1, {L{"7"}, L{"8"}}},
        SplitCase{"CellsTrimmedEmptyKept", u" 1 \t\t3 \n", -1, {L{"1", "", "3"}}},
        SplitCase{"BlankLineInside", u"1\t2\n\n3\t4", -1, {L{"1", "2"}, L{""}, L{"3", "4"}}},
        SplitCase{"CutAtMaxRows", u"1\n2\n3\n4", 2, {L{"1"}, L{"2"}}}),
    [](const testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(ClipboardJoin, ReadsBackAsWritten)
{
    const QList<QStringList> rows = {L{"1,5", "10"}, L{"ERR[abc]", "-2,5E-12"}};
    const QString text = JoinClipboardBlock(rows);
    EXPECT_EQ(text, QStringLiteral("1,5\t10\nERR[abc]\t-2,5E-12"));
    EXPECT_EQ(SplitClipboardBlock(text), rows);
}

} // namespace
