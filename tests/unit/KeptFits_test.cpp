// The fits kept for comparison: their names, colours, the limit and its question, and how they
// follow the table they were fitted to.
#include "model/KeptFits.h"
#include "model/Approximation.h"
#include "model/Document.h"
#include "support/ScriptedModal.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

PointTable Points()
{
    PointTable t;
    for (int i = 1; i <= 24; ++i) t.append({Extended(i), 1 + Extended(i) * i / 7});
    return t;
}

ApproximationOutcome Fit(int method, int index, bool equal = false, bool classic = false)
{
    ApproximationRequest r;
    r.Table = Points();
    r.MethodRow = method;
    r.IndexText = QString::number(index);
    r.EqualWeights = equal;
    r.ClassicArithmetic = classic;
    NumericsWorkspace ws;
    return Approximate(r, ws);
}

class Kept : public ::testing::Test {
protected:
    ScriptedModal Boxes;
    Document Doc;
    KeptFits Fits{Doc};
    int Changes = 0;
    void SetUp() override
    {
        Doc.ReplaceTable(Points(), {}, {}, false, false);
        QObject::connect(&Fits, &KeptFits::Changed, [this] { ++Changes; });
    }
    void TearDown() override { EXPECT_TRUE(Boxes.Done()) << Boxes.Failures.join(u'\n').toStdString(); }
};

TEST(KeptFitNames, MethodIndexAndChoices)
{
    struct Row {
        int Method, Index;
        bool Equal, Classic;
        const char16_t* Name;
    };
    const Row rows[] = {
        {0, 5, false, false, u"Х, n = 5"},
        {1, 3, false, false, u"1 / Х, n = 3"},
        {2, 2, false, false, u"Exp ( Х ), n = 2"},
        {3, 4, false, false, u"Ln ( Х ), n = 4"},
        {4, 10, false, false, u"Фурье, n = 10"},
        {0, 3, true, false, u"Х, n = 3, равные веса"},
        {0, 3, false, true, u"Х, n = 3, классическая"},
        {3, 2, true, true, u"Ln ( Х ), n = 2, равные веса, классическая"},
        // The choices do not touch a Fourier series, so its name leaves them out.
        {4, 3, true, true, u"Фурье, n = 3"},
    };
    for (const Row& r : rows) {
        const ApproximationOutcome o = Fit(r.Method, r.Index, r.Equal, r.Classic);
        ASSERT_TRUE(o.IsFitted()) << r.Method << ' ' << r.Index;
        EXPECT_EQ(KeptFitName(o), QString::fromUtf16(r.Name));
    }
}

TEST(KeptFitLooks, EightColoursAndDashPatternsAllApart)
{
    QSet<uint32_t> colours;
    QSet<QList<double>> dashes;
    for (int slot = 0; slot < KeptFits::Limit; ++slot) {
        colours.insert(KeptFitColor(slot));
        dashes.insert(KeptFitDashes(slot));
        // A pattern is dash and gap in turn: an odd count would swap them every other period.
        EXPECT_EQ(KeptFitDashes(slot).size() % 2, 0);
    }
    EXPECT_EQ(colours.size(), KeptFits::Limit);
    EXPECT_EQ(dashes.size(), KeptFits::Limit);
    // Okabe–Ito: the palette itself, whatever the order.
    EXPECT_EQ(colours,
              (QSet<uint32_t>{0x000000, 0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7}));
}

TEST_F(Kept, KeepsACopyOfTheOutcomeOnly)
{
    const ApproximationOutcome o = Fit(0, 3);
    ASSERT_TRUE(Fits.Keep(o));
    ASSERT_EQ(Fits.Size(), 1);
    const KeptFit& f = Fits.Fits().first();
    EXPECT_EQ(f.Outcome.Series.Coeffs, o.Series.Coeffs);
    // Keeping computes nothing: the curves are the outcome's own arrays, shared.
    EXPECT_EQ(f.Outcome.ErrorCurve.constData(), o.ErrorCurve.constData());
    EXPECT_EQ(f.Outcome.Graph.constData(), o.Graph.constData());
    EXPECT_EQ(f.Outcome.Statistics.RelativeError, o.Statistics.RelativeError);
    EXPECT_EQ(f.Name, QStringLiteral("Х, n = 3"));
    EXPECT_EQ(f.Label(), f.Name);
    EXPECT_EQ(Changes, 1);
    // Nothing that is not a result is kept.
    EXPECT_FALSE(Fits.Keep(ApproximationOutcome{}));
    EXPECT_FALSE(Fits.Keep(Fit(0, 40))); // lowered: above the limit of 12 points
    EXPECT_EQ(Fits.Size(), 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(Kept, TheNinthAsksAndReplacesTheOldestInItsColour)
{
    for (int n = 1; n <= KeptFits::Limit; ++n) ASSERT_TRUE(Fits.Keep(Fit(0, n)));
    QSet<int> slots;
    for (const KeptFit& f : Fits.Fits()) slots.insert(f.Slot);
    EXPECT_EQ(slots.size(), KeptFits::Limit);

    const ApproximationOutcome fourier = Fit(4, 2);
    Boxes.AnswerMessage(MessageAnswer::No);
    EXPECT_FALSE(Fits.Keep(fourier));
    EXPECT_EQ(Fits.Size(), KeptFits::Limit);
    EXPECT_EQ(Fits.Fits().first().Name, QStringLiteral("Х, n = 1"));

    const int oldestSlot = Fits.Fits().first().Slot;
    Boxes.AnswerMessage(MessageAnswer::Yes);
    EXPECT_TRUE(Fits.Keep(fourier));
    ASSERT_EQ(Fits.Size(), KeptFits::Limit);
    EXPECT_EQ(Fits.Fits().first().Name, QStringLiteral("Х, n = 2"));
    EXPECT_EQ(Fits.Fits().last().Name, QStringLiteral("Фурье, n = 2"));
    EXPECT_EQ(Fits.Fits().last().Slot, oldestSlot);
    ASSERT_EQ(Boxes.Boxes.size(), 2);
    EXPECT_EQ(Boxes.Boxes[0].Text, QStringLiteral("В сравнении уже 8 рядов. Заменить самый старый?"));
    EXPECT_EQ(Boxes.Boxes[0].Buttons, MessageButtons::YesNo);
}

TEST_F(Kept, ARemovedFitsColourGoesToTheNextOne)
{
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Fits.Keep(Fit(0, n)));
    const int middle = Fits.Fits()[1].Slot;
    Fits.Remove(1);
    Fits.Remove(7); // none such: nothing happens
    EXPECT_EQ(Fits.Size(), 2);
    ASSERT_TRUE(Fits.Keep(Fit(1, 2)));
    EXPECT_EQ(Fits.Fits().last().Slot, middle);
    Fits.Clear();
    EXPECT_TRUE(Fits.IsEmpty());
}

TEST_F(Kept, AnEditOfThePointsMarksThemOld)
{
    ASSERT_TRUE(Fits.Keep(Fit(0, 2)));
    // What is not the points leaves them as they are: saving clears the modified flag.
    Doc.SetModified(true);
    Doc.SetModified(false);
    Doc.SetDescription(QStringLiteral("другое описание"));
    Doc.SetFileName(QStringLiteral("/tmp/x.tf1"));
    EXPECT_FALSE(Fits.Fits().first().Stale);

    const auto edits = {+[](Document& d) { d.SetCoordinate(0, Axis::Y, 5); },
                        +[](Document& d) {
                            d.InsertPoint(0, {0, 1});
                        },
                        +[](Document& d) { d.RemovePoint(0); }, +[](Document& d) { d.SetPoints(Points()); }};
    for (auto edit : edits) {
        Fits.Clear();
        ASSERT_TRUE(Fits.Keep(Fit(0, 2)));
        edit(Doc);
        ASSERT_TRUE(Fits.Fits().first().Stale);
        EXPECT_EQ(Fits.Fits().first().Label(), QStringLiteral("Х, n = 2, по прежней таблице"));
    }
    // A fit kept after the edit is the new table's.
    ASSERT_TRUE(Fits.Keep(Fit(4, 1)));
    EXPECT_FALSE(Fits.Fits().last().Stale);
}

TEST_F(Kept, AChangeOfMethodKeepsThemANewTableTakesThem)
{
    ApproximationOutcome o = Fit(0, 2);
    Doc.SetOutcome(o);
    ASSERT_TRUE(Fits.Keep(Doc.Outcome()));
    Doc.ForgetOutcome(); // what a change of method does
    EXPECT_EQ(Fits.Size(), 1);
    Doc.ReplaceTable(Points(), {}, {}, false, false);
    EXPECT_TRUE(Fits.IsEmpty());
}

} // namespace
