// The coefficient grid's and the harmonics list's texts, made one cell at a time when shown, are
// the texts both views held when every row was formatted at once; the clipboard's text gives
// every 80-bit value back exactly.
#include "model/CoefficientTexts.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QVector>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

struct LocaleGuard {
    explicit LocaleGuard(const char* name) { SetUserLocale(QLocale(QLatin1String(name))); }
    ~LocaleGuard() { SetUserLocale(QLocale::c()); }
};

const Extended kInf = std::numeric_limits<Extended>::infinity();
const Extended kNan = std::numeric_limits<Extended>::quiet_NaN();
const Extended kMax = std::numeric_limits<Extended>::max();
const Extended kTiny = std::numeric_limits<Extended>::denorm_min();

// Values whose texts take every branch of the formats: zero and minus zero, fixed and
// scientific, four-digit exponents at both ends, a subnormal, INF and NAN.
const Extended kValues[] = {0.0L,  -0.0L,  1.0L,      -2.0L / 3.0L,       6.94053893357291e-10L, -4.41902658355147e-11L,
                            1e15L, 1e16L,  kMax,      -kMax,              1e-4000L,              kTiny,
                            kInf,  -kInf,  kNan,      123456.789012345L,  9.9999999999999995e15L, -1.18307e-12L};
constexpr int kCount = int(sizeof(kValues) / sizeof(kValues[0]));

FittedSeries LeastSquaresFit()
{
    FittedSeries s;
    s.Family = SeriesFamily::LeastSquares;
    for (Extended v : kValues) s.Coeffs.append(v);
    return s;
}

FittedSeries FourierFit()
{
    FittedSeries s;
    s.Family = SeriesFamily::Fourier;
    s.Period = 1;
    for (int k = 0; k < kCount; ++k)
        s.Harmonics.append({kValues[k], kValues[(k + 3) % kCount], kValues[(k + 7) % kCount], kValues[(k + 11) % kCount]});
    return s;
}

// The grid's cells as they were formatted for the whole result at once: header row included,
// row by row, five texts a row.
QVector<QString> EagerGrid(const FittedSeries& r)
{
    const bool ls = r.Family == SeriesFamily::LeastSquares;
    const qsizetype count = ls ? r.Coeffs.size() : r.Harmonics.size();
    QVector<QString> cells;
    cells << QStringLiteral(" n") << QStringLiteral(" An") << QStringLiteral(" Bn") << QStringLiteral(" Cn")
          << QStringLiteral(" Pn");
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < count; ++i) {
        cells << IntToText(i);
        if (ls) {
            cells << FloatToText(r.Coeffs[i]) << blank << blank << blank;
        } else {
            const Harmonic& c = r.Harmonics[i];
            cells << FloatToText(c.A) << FloatToText(c.B) << FloatToText(c.C) << FloatToText(c.P);
        }
    }
    return cells;
}

// The list's items as they were made for the whole result at once.
QList<QStringList> EagerList(const FittedSeries& r)
{
    QList<QStringList> items;
    if (r.Family == SeriesFamily::LeastSquares) {
        for (qsizetype i = 0; i < r.Coeffs.size(); ++i) items.append({IntToText(i), FloatToExp6(r.Coeffs[i])});
    } else {
        for (qsizetype k = 0; k < r.Harmonics.size(); ++k)
            items.append({IntToText(k), FloatToExp6(r.Harmonics[k].A), FloatToExp6(r.Harmonics[k].B)});
    }
    return items;
}

bool SameValue(Extended a, Extended b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

} // namespace

class CoefficientTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(CoefficientTexts, EqualTheTextsOfTheWholeResultFormattedAtOnce)
{
    LocaleGuard locale(GetParam());
    for (const FittedSeries& r : {LeastSquaresFit(), FourierFit()}) {
        const CoefficientTable t = CoefficientTable::Of(r);
        ASSERT_EQ(t.Rows(), kCount);

        const QVector<QString> grid = EagerGrid(r);
        for (int col = 0; col < kCoeffGridColumns; ++col) EXPECT_EQ(CoeffGridHeader(col), grid[col]);
        for (qsizetype row = 0; row < t.Rows(); ++row)
            for (int col = 0; col < kCoeffGridColumns; ++col)
                EXPECT_EQ(CoeffGridText(t, row, col).toStdString(),
                          grid[(row + 1) * kCoeffGridColumns + col].toStdString())
                    << "grid row " << row << " column " << col;

        const QList<QStringList> list = EagerList(r);
        EXPECT_EQ(BasisListHeader(0), QStringLiteral(" n"));
        EXPECT_EQ(BasisListHeader(1), QStringLiteral("An"));
        EXPECT_EQ(BasisListHeader(2), QStringLiteral("Bn"));
        for (qsizetype row = 0; row < t.Rows(); ++row)
            for (int col = 0; col < kBasisListColumns; ++col)
                EXPECT_EQ(BasisListText(t, row, col).toStdString(), list[row].value(col).toStdString())
                    << "list row " << row << " column " << col;
    }
}

// The copied text starts with the column titles, has a line per row, and each value, read back
// by the C library, is the 80-bit value itself.
TEST_P(CoefficientTexts, CopyReadsBackToTheExactValues)
{
    LocaleGuard locale(GetParam());
    const QChar sep = DecimalSeparator();
    struct Case {
        FittedSeries Result;
        QList<int> Cols;
        const char* Header;
    };
    const Case cases[] = {
        {LeastSquaresFit(), {0, 1}, "n\tAn"},
        {FourierFit(), {0, 1, 2, 3, 4}, "n\tAn\tBn\tCn\tPn"},
        {FourierFit(), {0, 1, 2}, "n\tAn\tBn"},
    };
    for (const Case& c : cases) {
        const CoefficientTable t = CoefficientTable::Of(c.Result);
        QList<qsizetype> all;
        for (qsizetype row = 0; row < t.Rows(); ++row) all << row;
        for (const QList<qsizetype>& rows : {QList<qsizetype>{2, 5, 16}, all}) {
            const QString text = CoefficientsCopyText(t, rows, c.Cols, sep);
            ASSERT_TRUE(text.endsWith(u'\n'));
            const QStringList lines = text.chopped(1).split(u'\n');
            ASSERT_EQ(lines.size(), rows.size() + 1);
            EXPECT_EQ(lines[0].toStdString(), c.Header);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QStringList cells = lines[i + 1].split(u'\t');
                ASSERT_EQ(cells.size(), c.Cols.size()) << lines[i + 1].toStdString();
                EXPECT_EQ(cells[0], IntToText(rows[i]));
                for (qsizetype k = 1; k < c.Cols.size(); ++k) {
                    const Extended want = t.Value(rows[i], c.Cols[k]);
                    QString cell = cells[k];
                    if (std::isfinite(want) && want != 0) {
                        // 21 significant digits, whatever the value.
                        QString digits;
                        for (qsizetype j = 0; j < cell.size() && cell[j] != u'E'; ++j)
                            if (cell[j].isDigit() && (cell[j] != u'0' || !digits.isEmpty())) digits += cell[j];
                        const qsizetype significant = digits.size();
                        EXPECT_GE(significant, 1);
                        EXPECT_LE(significant, 21) << cell.toStdString();
                    }
                    if (sep != u'.') {
                        EXPECT_FALSE(cell.contains(u'.')) << cell.toStdString();
                    }
                    const std::string s = cell.replace(sep, u'.').toStdString();
                    char* end = nullptr;
                    const Extended got = strtold(s.c_str(), &end);
                    EXPECT_EQ(*end, '\0') << s;
                    EXPECT_TRUE(SameValue(got, want)) << s << " row " << rows[i] << " column " << c.Cols[k];
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CoefficientTexts, ::testing::Values("C", "ru_RU"));

// The rows named are copied in the order given; an empty list copies the header alone.
TEST(CoefficientCopy, RowsAsGiven)
{
    const CoefficientTable t = CoefficientTable::Of(LeastSquaresFit());
    EXPECT_EQ(CoefficientsCopyText(t, {}, {0, 1}, u'.'), QStringLiteral("n\tAn\n"));
    EXPECT_EQ(CoefficientsCopyText(t, {3, 2}, {0, 1}, u'.'),
              QStringLiteral("n\tAn\n3\t-0.666666666666666666685\n2\t1\n"));
}
