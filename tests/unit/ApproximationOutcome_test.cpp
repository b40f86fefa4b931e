// The run as a function: a request in, an outcome out, with nothing shown and no document.
#include "model/Approximation.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "model/Journal.h"
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Points on the exact line Y = 2 + 3X with X in steps of 1 from x0, so a fit of index 1 has known
// coefficients. Line(5, -2) runs through X = -2, -1, 0, 1, 2 and so includes zero.
PointTable Line(int points, Extended x0 = 1)
{
    PointTable t;
    for (int i = 0; i < points; ++i) t.append({x0 + i, 2 + 3 * (x0 + i)});
    return t;
}

// The index stays text, as the run itself has to parse it; this lets a test pass "x". The method
// is a row number, with -1 for none chosen.
ApproximationRequest Request(PointTable table, int method, const char* index)
{
    ApproximationRequest r;
    r.Table = std::move(table);
    r.MethodRow = method;
    r.IndexText = QString::fromLatin1(index);
    return r;
}

// Catches whatever reaches the journal sink, so a test can show that a run only returns its
// journal block and writes none of it. The sink points at a member of the fixture, so TearDown
// must detach it before the fixture is destroyed.
class Outcome : public ::testing::Test {
protected:
    JournalLines Journal;
    NumericsWorkspace Ws;
    void SetUp() override
    {
        SetUserLocale(QLocale::c());
        SetJournalSink(&Journal);
        // Cleared after the sink is attached, so the emptiness checks count only what the test
        // itself causes.
        Journal.Lines.clear();
    }
    void TearDown() override { SetJournalSink(nullptr); }
};

TEST_F(Outcome, FittedRunCarriesEverythingItShows)
{
    const ApproximationOutcome o = Approximate(Request(Line(11), 0, "1"), Ws);
    ASSERT_EQ(o.Verdict, RunVerdict::Fitted);
    EXPECT_EQ(o.Family, SeriesFamily::LeastSquares);
    EXPECT_EQ(o.Index, 1);
    EXPECT_EQ(o.Formula, QStringLiteral(" Un = An * ( X ^ n )"));
    ASSERT_EQ(o.Series.Coeffs.size(), 2);
    EXPECT_NEAR(double(o.Series.Coeffs[0]), 2, 1e-15);
    EXPECT_NEAR(double(o.Series.Coeffs[1]), 3, 1e-15);
    // For least squares the spectrum is the coefficients themselves.
    EXPECT_EQ(o.Spectrum, o.Series.Coeffs);
    EXPECT_GE(o.Digits, 15);
    EXPECT_TRUE(o.HasDigits());
    // The series and error curves have one point for each of the 11 table rows, while the graph is
    // sampled separately at 300.
    EXPECT_EQ(o.SeriesCurve.size(), 11);
    EXPECT_EQ(o.ErrorCurve.size(), 11);
    EXPECT_EQ(o.Graph.size(), 300);
    EXPECT_LT(std::fabs(o.Statistics.MaxAbsError), 1e-15L);
    // The journal block as data, from the title to the closing line; nothing written anywhere.
    ASSERT_FALSE(o.Journal.isEmpty());
    EXPECT_EQ(o.Journal.first().Step, JournalStep::Title);
    EXPECT_EQ(o.Journal.last().Step, JournalStep::Finish);
    EXPECT_EQ(o.Journal.last().Text, QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
    // The digits line may stand anywhere in the block, so every entry is compared and one match is
    // enough.
    bool digitsLine = false;
    for (const JournalEntry& e : o.Journal) digitsLine |= e.Text == DigitsText(o.Digits);
    EXPECT_TRUE(digitsLine);
    EXPECT_TRUE(o.Status.isEmpty());
    // This is the fixture's captured list, not o.Journal, which was just shown to be filled.
    EXPECT_TRUE(Journal.Lines.isEmpty());
}

// Every way a run ends short of a result, with what the window needs to say so.
TEST_F(Outcome, VerdictsShortOfAResult)
{
    // Six rows with the same X span no interval, which leaves the Fourier series without a period.
    PointTable equalX(6, TablePoint{2, 1});
    const struct Row {
        const char* Name;
        ApproximationRequest Request;
        RunVerdict Verdict;
        MessageKind Box;
        // The index offered instead, or -1 when there is none. Five points determine at most five
        // coefficients, so index 7 is lowered to 4; nine points also give 4 for Fourier, where a
        // constant and four harmonic pairs make nine unknowns.
        int64_t Highest;
        // Whether the run also discards the result already on show; of these rows only the failed
        // Fourier run does.
        bool Forgets;
    } rows[] = {
        {"unsorted",
         [] {
             auto r = Request(Line(5), 0, "2");
             // The rows of Line are already in order, so the flag alone causes the refusal, not a
             // look at the data.
             r.NeedsSort = true;
             return r;
         }(),
         RunVerdict::Refused, MessageKind::Warning, -1, false},
        {"no method", Request(Line(5), -1, "2"), RunVerdict::Refused, MessageKind::Warning, -1, false},
        {"bad index", Request(Line(5), 0, "x"), RunVerdict::Refused, MessageKind::Warning, -1, false},
        {"index above the points", Request(Line(5), 0, "7"), RunVerdict::Lowered, MessageKind::Warning, 4, false},
        {"Fourier above the limit", Request(Line(9), 4, "6"), RunVerdict::Lowered, MessageKind::Warning, 4, false},
        {"Ln through zero", Request(Line(5, -2), 3, "2"), RunVerdict::Refused, MessageKind::Error, -1, false},
        {"Fourier without a period", Request(equalX, 4, "2"), RunVerdict::Failed, MessageKind::Warning, -1, true},
        {"two points", Request(Line(2), 0, "1"), RunVerdict::Nothing, MessageKind::Warning, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const ApproximationOutcome o = Approximate(row.Request, Ws);
        EXPECT_EQ(o.Verdict, row.Verdict);
        EXPECT_FALSE(o.IsFitted());
        EXPECT_FALSE(o.Series.IsFitted());
        EXPECT_EQ(o.ForgetsShownResult, row.Forgets);
        // Box is compared only for these two verdicts; in the Failed and Nothing rows its value
        // merely fills the column.
        if (row.Verdict == RunVerdict::Refused || row.Verdict == RunVerdict::Lowered) {
            EXPECT_EQ(o.BoxKind, row.Box);
            EXPECT_FALSE(o.BoxText.isEmpty());
            EXPECT_EQ(o.Status, RefusalStatusText(o.BoxText));
            EXPECT_TRUE(o.Journal.isEmpty());
        }
        EXPECT_EQ(o.HighestIndex, row.Highest);
        if (row.Verdict == RunVerdict::Failed) {
            EXPECT_FALSE(o.Reason.isEmpty());
            EXPECT_TRUE(o.Status.endsWith(o.Reason));
            EXPECT_EQ(o.Journal.last().Text, QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
        }
    }
    EXPECT_TRUE(Journal.Lines.isEmpty());
}

// A run asked to stop says so and carries nothing else: no journal block, no result.
TEST_F(Outcome, CancelledRunCarriesNothing)
{
    // Set before the run starts, so this covers a stop seen at the outset, not one arriving
    // midway. The request holds only a pointer, so the flag must outlive the call.
    const std::atomic<bool> stop{true};
    // One least squares run and one Fourier run, as both have to honour the flag.
    for (const int method : {0, 4}) {
        ApproximationRequest r = Request(Line(40), method, "5");
        r.Cancel = &stop;
        const ApproximationOutcome o = Approximate(r, Ws);
        EXPECT_EQ(o.Verdict, RunVerdict::Cancelled);
        EXPECT_TRUE(o.Journal.isEmpty());
        EXPECT_TRUE(o.Status.isEmpty());
        EXPECT_FALSE(o.IsFitted());
    }
}

// Outcomes are values: two runs kept side by side stay as they were, whatever the document does.
TEST_F(Outcome, OutcomesAreKeptAsValues)
{
    // Both runs share one workspace, so the second would spoil the first if an outcome still
    // referred to the workspace's buffers.
    const ApproximationOutcome low = Approximate(Request(Line(20), 0, "1"), Ws);
    const ApproximationOutcome fourier = Approximate(Request(Line(20), 4, "3"), Ws);
    Document doc;
    doc.SetOutcome(low);
    doc.SetOutcome(fourier);
    doc.ForgetOutcome();
    EXPECT_EQ(low.Series.Coeffs.size(), 2);
    // Index 3 gives harmonics 0 to 3, hence four.
    EXPECT_EQ(fourier.Series.Harmonics.size(), 4);
    EXPECT_FALSE(low.Journal.isEmpty());
    EXPECT_FALSE(doc.Result.IsFitted());
}

// The document changes only through its operations, and each announces what changed.
TEST(DocumentOperations, AnnounceTheirChanges)
{
    Document doc;
    // Done before the signals are connected, so this first fill isn't counted.
    doc.SetPoints(Line(6));
    int replaced = 0, edited = 0, outcome = 0;
    QObject::connect(&doc, &Document::TableReplaced, [&] { ++replaced; });
    QObject::connect(&doc, &Document::TableEdited, [&] { ++edited; });
    QObject::connect(&doc, &Document::OutcomeChanged, [&] { ++outcome; });
    NumericsWorkspace ws;
    ApproximationOutcome fitted = Approximate(Request(Line(6), 0, "2"), ws);
    doc.SetOutcome(fitted);
    EXPECT_EQ(outcome, 1);
    // Index 2 gives three coefficients, and each gets its own tick, cleared at first.
    EXPECT_EQ(doc.Ticked, QList<bool>(3, false));
    EXPECT_TRUE(doc.Outcome().Journal.isEmpty()); // written once, not kept
    doc.SetTicked(1, true);
    EXPECT_EQ(doc.Ticked, (QList<bool>{false, true, false}));

    // Three operations, one TableEdited each. The inserted row is removed again, so the table
    // keeps its six rows and only the first Y differs.
    doc.SetCoordinate(0, Axis::Y, 7);
    doc.InsertPoint(1, {1.5L, 0});
    doc.RemovePoint(1);
    EXPECT_EQ(edited, 3);
    EXPECT_EQ(doc.Table[0].Y, 7);
    // Marking the result stale keeps it available; only the flag changes.
    doc.MarkResultStale();
    EXPECT_TRUE(doc.ResultStale);
    EXPECT_TRUE(doc.Result.IsFitted());

    // A new table takes the old table's outcome with it, and says so once for each.
    doc.ReplaceTable(Line(4), QStringLiteral("новая"), QStringLiteral("/tmp/a.tf1"), false, false);
    EXPECT_EQ(replaced, 1);
    // One for SetOutcome and one for the replaced table, so the ticks, edits and stale mark in
    // between raised no OutcomeChanged.
    EXPECT_EQ(outcome, 2);
    EXPECT_FALSE(doc.Result.IsFitted());
    EXPECT_FALSE(doc.ResultStale);
    EXPECT_TRUE(doc.Ticked.isEmpty());
    EXPECT_EQ(doc.Description, QStringLiteral("новая"));
    EXPECT_EQ(doc.FileName, QStringLiteral("/tmp/a.tf1"));
    EXPECT_TRUE(doc.Unread.isEmpty());
}

} // namespace
