// The report's content: the conclusions taken from the journal as the student left them, the
// trimming of long tables, and what stands in place of a result that is missing, old or refused.
#include "model/ReportContent.h"
#include "model/Approximation.h"
#include "model/Document.h"
#include "model/Journal.h"
#include "model/KeptFits.h"
#include "core/NumberText.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>
#include <functional>

namespace report_content_test {

// Checks, on small generated fits, which journal lines become the report's conclusions and what
// the composed report shows. Ramp supplies the points and FitOf turns them into an outcome. One
// path then replays outcomes through JournalOf, edits the lines as a student would and hands them
// to JournalConclusions. The other wraps table and outcome in Sources and passes them to
// ComposeReport, so trimming, notes and the comparison table are read from the finished content.
// The last test uses Document alone, for how long a refusal lasts.
PointTable Ramp(int count)
{
    PointTable t;
    for (int i = 0; i < count; ++i) t.append({Extended(i) / 8 + 1, 2 + Extended(i % 7) / 3 + Extended(i) / 40});
    return t;
}

// Runs a real approximation with the row and index given as a user would enter them, the index as
// text. It does not check success, so tests that need a fit assert IsFitted() on the result first.
ApproximationOutcome FitOf(const PointTable& table, int method, int index)
{
    ApproximationRequest r;
    r.Table = table;
    r.MethodRow = method;
    r.IndexText = QString::number(index);
    NumericsWorkspace ws;
    return Approximate(r, ws);
}

// The journal lines a run writes, through the journal's own stamped rules.
QStringList JournalOf(const QList<ApproximationOutcome>& runs)
{
    // This local list is the sink while the entries are replayed. The previous sink has to be put
    // back before returning, or the journal would go on writing to a destroyed object.
    JournalLines lines;
    JournalSink* previous = JournalSinkInUse();
    SetJournalSink(&lines);
    for (const ApproximationOutcome& o : runs)
        for (const JournalEntry& e : o.Journal) switch (e.Step) {
            case JournalStep::Title: JournalTitle(e.Text); break;
            case JournalStep::Finish: JournalFinish(e.Text); break;
            // Status entries are left out of the journal, so no conclusions test sees them among
            // the lines.
            case JournalStep::Status: break;
            default: JournalLine(e.Text); break;
            }
    SetJournalSink(previous);
    return lines.Lines;
}

// Must match the journal's own placeholder line character for character, leading space included,
// because LastIndexOf compares whole lines.
const QString kPlaceholder = QStringLiteral(" [ Текст, вводимый Вами с клавиатуры ... ]");

// One scenario: Runs copies of the same fit are written to a journal, Edit changes its lines in
// place, and Expected is what must be extracted. An empty Expected means that the student wrote
// nothing.
struct ConclusionsRow {
    const char* Name;
    int Runs;
    std::function<void(QStringList&)> Edit;
    QStringList Expected;
};

class Conclusions : public ::testing::TestWithParam<ConclusionsRow> {};

TEST_P(Conclusions, AreTheStudentsLinesOfTheLastRun)
{
    const ConclusionsRow& row = GetParam();
    const ApproximationOutcome fit = FitOf(Ramp(12), 0, 2);
    ASSERT_TRUE(fit.IsFitted());
    QList<ApproximationOutcome> runs;
    // Zero runs give an empty journal, which is how the case without a conclusions heading is
    // built.
    for (int i = 0; i < row.Runs; ++i) runs.append(fit);
    QStringList journal = JournalOf(runs);
    row.Edit(journal);
    EXPECT_EQ(JournalConclusions(journal), row.Expected);
}

// The n-th line equal to text, counted from the end (1 the last).
qsizetype LastIndexOf(const QStringList& lines, const QString& text, int nth = 1)
{
    // The counter drops only on a match, because && skips --nth for other lines. With two runs,
    // nth = 2 passes the second run's placeholder and returns the first's. The result is -1 when
    // there are too few matches, and the edits below index with it directly, so the text they look
    // for must be present.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i] == text && --nth == 0) return i;
    return -1;
}

INSTANTIATE_TEST_SUITE_P(
    Journal, Conclusions,
    ::testing::Values(
        ConclusionsRow{"PlaceholderUntouched", 1, [](QStringList&) {}, {}},
        ConclusionsRow{"PlaceholderReplaced",
                       1,
                       [](QStringList& j) {
                           const qsizetype i = LastIndexOf(j, kPlaceholder);
                           j[i] = QStringLiteral("Ряд степени 2 описывает данные.");
                           // Inserted directly below the replaced placeholder, so this line still
                           // lies ahead of the block's closing lines. Both lines must come back,
                           // in order.
                           j.insert(i + 1, QStringLiteral("Ошибка мала."));
                       },
                       {QStringLiteral("Ряд степени 2 описывает данные."), QStringLiteral("Ошибка мала.")}},
        ConclusionsRow{"TypedAfterTheClosingRule",
                       1,
                       [](QStringList& j) { j.append(QStringLiteral("Дописано после блока.")); },
                       {QStringLiteral("Дописано после блока.")}},
        ConclusionsRow{"OnlyTheLastRunCounts",
                       2,
                       [](QStringList& j) {
                           // The first run has to be edited first. Once the last placeholder is
                           // overwritten only one remains, and asking for the second from the end
                           // would return -1.
                           j[LastIndexOf(j, kPlaceholder, 2)] = QStringLiteral("Первый прогон.");
                           j[LastIndexOf(j, kPlaceholder)] = QStringLiteral("Второй прогон.");
                       },
                       {QStringLiteral("Второй прогон.")}},
        ConclusionsRow{"EndsAtTheNextBlock",
                       2,
                       [](QStringList& j) {
                           // The last "ВЫВОДЫ:" is the first run's once the second one's is gone.
                           const qsizetype second = LastIndexOf(j, QStringLiteral("ВЫВОДЫ:"));
                           // Only the heading is overwritten, so the second run's title and
                           // placeholder remain. The expected single line shows that extraction
                           // stops where that run begins and does not read on to the end of the
                           // journal.
                           j[second] = QStringLiteral("выводы стёрты");
                           j[LastIndexOf(j, kPlaceholder, 2)] = QStringLiteral("Первый прогон.");
                       },
                       {QStringLiteral("Первый прогон.")}},
        ConclusionsRow{"ClosingWordsTypedByTheStudentStay",
                       1,
                       [](QStringList& j) { j.append(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")); },
                       {QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")}},
        ConclusionsRow{"NoConclusionsHeading", 0, [](QStringList& j) { j.append(QStringLiteral("текст")); }, {}},
        ConclusionsRow{"BlankLinesAroundDropped",
                       1,
                       [](QStringList& j) {
                           const qsizetype i = LastIndexOf(j, kPlaceholder);
                           // The three lines become an empty one, the text and a single space.
                           // Both blank kinds are dropped at the edges, while the spaces around
                           // the text itself are kept.
                           j[i] = QString();
                           j.insert(i + 1, QStringLiteral("  вывод  "));
                           j.insert(i + 2, QStringLiteral(" "));
                       },
                       {QStringLiteral("  вывод  ")}}),
    [](const ::testing::TestParamInfo<ConclusionsRow>& p) { return std::string(p.param.Name); });

// Count is the table's length, and Omitted plus Shown must add up to it: 201 rows give 101 omitted
// and 100 shown, while 200 are still shown whole.
struct RowsCase {
    qsizetype Count, Omitted, Shown;
};

TEST(ReportRows, AllUpTo200ElseFiftyAtEachEnd)
{
    for (const RowsCase c :
         {RowsCase{3, 0, 3}, RowsCase{200, 0, 200}, RowsCase{201, 101, 100}, RowsCase{65535, 65435, 100}}) {
        // Starts at a value no count can have, so a short table passes only if the function really
        // writes 0.
        qsizetype omitted = -1;
        const QList<qsizetype> rows = ReportRowsShown(c.Count, omitted);
        EXPECT_EQ(omitted, c.Omitted) << c.Count;
        ASSERT_EQ(rows.size(), c.Shown) << c.Count;
        EXPECT_EQ(rows.first(), 0);
        EXPECT_EQ(rows.last(), c.Count - 1);
        if (c.Omitted) {
            EXPECT_EQ(rows[49], 49);
            // The jump lies between positions 49 and 50: for 201 rows, index 49 is followed by
            // 151, and 200 comes last.
            EXPECT_EQ(rows[50], c.Count - 50);
        }
    }
}

// Fills the fields common to the tests, with a fixed time so that the content does not depend on
// the clock. Stale, Refusal and Kept are set by the tests that need them.
ReportSources Sources(const PointTable& table, const ApproximationOutcome& o)
{
    ReportSources s;
    s.Table = table;
    s.Description = QStringLiteral("Опыт 3");
    s.Outcome = o;
    s.Made = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    s.Separator = QLatin1Char('.');
    return s;
}

TEST(Report, LeastSquaresFiguresWith21Digits)
{
    const PointTable table = Ramp(30);
    const ApproximationOutcome o = FitOf(table, 0, 3);
    ASSERT_TRUE(o.IsFitted());
    const ReportContent r = ComposeReport(Sources(table, o));
    EXPECT_TRUE(r.ResultNote.isEmpty());
    EXPECT_TRUE(r.Method.contains(WeightsText(false)));
    // Index 3 gives coefficients 0 to 3, hence four rows. The size is asserted first because the
    // loop below indexes them.
    ASSERT_EQ(r.Coefficients.Rows.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.Coefficients.Rows[i],
                  QStringList({QString::number(i), FloatToText(o.Series.Coeffs[i], QLatin1Char('.'), 21)}));
    EXPECT_EQ(r.DigitsLine, DigitsText(o.Digits));
    EXPECT_TRUE(r.Statistics.contains(QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: ")
                                      + FloatToText(o.Statistics.RelativeError)));
    // The statistics must end before the conclusions heading, which belongs to the journal's text.
    EXPECT_FALSE(r.Statistics.contains(QStringLiteral("ВЫВОДЫ:")));
    EXPECT_FALSE(r.Fourier);
    EXPECT_EQ(r.Points.Rows.size(), 30);
    EXPECT_TRUE(r.Comparison.Rows.isEmpty());
}

TEST(Report, LongTablesAreTrimmedWithACount)
{
    const PointTable table = Ramp(600);
    const ApproximationOutcome o = FitOf(table, 4, 260);
    ASSERT_TRUE(o.IsFitted());
    const ReportContent r = ComposeReport(Sources(table, o));
    // 50 rows, one marker row and 50 more make 101. The marker is a single cell at position 50 and
    // counts 600 - 100 = 500 points, so the next row carries index 550.
    ASSERT_EQ(r.Points.Rows.size(), 101);
    EXPECT_EQ(r.Points.Rows[50], QStringList{OmittedRowsText(500)});
    EXPECT_EQ(r.Points.Rows[51].first(), QStringLiteral("550"));
    EXPECT_TRUE(r.Fourier);
    // 261 harmonics: the first and last fifty.
    ASSERT_EQ(r.Coefficients.Rows.size(), 101);
    // Harmonics run from 0 to 260, so 261 - 100 = 161 are left out.
    EXPECT_EQ(r.Coefficients.Rows[50], QStringList{OmittedRowsText(161)});
    EXPECT_EQ(r.Coefficients.Rows.last().first(), QStringLiteral("260"));
    EXPECT_EQ(r.Coefficients.Header.size(), 5);
    EXPECT_TRUE(r.DigitsLine.isEmpty());
}

struct NoteCase {
    const char* Name;
    bool Fitted, Stale;
    QString Refusal, Note;
};

TEST(Report, SaysWhyThereIsNoResult)
{
    const PointTable table = Ramp(20);
    const ApproximationOutcome fitted = FitOf(table, 0, 2);
    const QString refusal = RefusalStatusText(QStringLiteral("индекс велик"));
    for (const NoteCase& c : {NoteCase{"none", false, false, {}, QStringLiteral("нет результата")},
                              NoteCase{"stale", true, true, {}, StaleResultText()},
                              NoteCase{"refused after a result", true, false, refusal, refusal},
                              NoteCase{"refused", false, false, refusal, refusal}}) {
        ReportSources s = Sources(table, c.Fitted ? fitted : ApproximationOutcome{});
        s.Stale = c.Stale;
        s.Refusal = c.Refusal;
        const ReportContent r = ComposeReport(s);
        EXPECT_EQ(r.ResultNote, c.Note) << c.Name;
        EXPECT_TRUE(r.Method.isEmpty() && r.Coefficients.Rows.isEmpty() && r.Statistics.isEmpty()) << c.Name;
    }
}

TEST(Report, KeptFitsGiveTheComparisonTable)
{
    // No answer is queued, and Done() at the end checks that keeping the fits left nothing
    // unexpected with the boxes.
    ScriptedModal boxes;
    Document doc;
    const PointTable table = Ramp(20);
    // The document gets the same table the fits are made from before either of them is offered to
    // Keep.
    doc.ReplaceTable(table, {}, {}, false, false);
    KeptFits kept(doc);
    ASSERT_TRUE(kept.Keep(FitOf(table, 0, 2)));
    ASSERT_TRUE(kept.Keep(FitOf(table, 4, 5)));
    ReportSources s = Sources(table, FitOf(table, 0, 2));
    s.Kept = kept.Fits();
    const ReportContent r = ComposeReport(s);
    // One column per kept fit, in the order of keeping, after the column of row names.
    EXPECT_EQ(r.Comparison.Header,
              QStringList({QStringLiteral("Ряд"), kept.Fits()[0].Label(), kept.Fits()[1].Label()}));
    // B0 … of the Fourier series follow the A rows.
    EXPECT_EQ(r.Comparison.Rows.last().first(), QStringLiteral("B5"));
    EXPECT_TRUE(boxes.Done());
}

// A refusal stands in the report until a result or a new table replaces it.
TEST(Report, RefusalLastsUntilAResultOrANewTable)
{
    Document doc;
    const PointTable table = Ramp(20);
    doc.ReplaceTable(table, {}, {}, false, false);
    doc.SetRefusal(QStringLiteral("АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: индекс"));
    EXPECT_FALSE(doc.Refusal.isEmpty());
    doc.SetOutcome(FitOf(table, 0, 2));
    EXPECT_TRUE(doc.Refusal.isEmpty());
    // Set again because the outcome has just cleared it; otherwise the check after ReplaceTable
    // would pass without testing anything.
    doc.SetRefusal(QStringLiteral("АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: индекс"));
    doc.ReplaceTable(table, {}, {}, false, false);
    EXPECT_TRUE(doc.Refusal.isEmpty());
}

} // namespace report_content_test
