#include "app/ApproximationRun.h"
#include "core/AppLocale.h"
#include "core/Journal.h"
#include "support/ScriptedModal.h"
#include <gtest/gtest.h>

namespace {

class TRunView final : public TAproxView {
public:
    QString Index;
    int Method = 0;
    void SetRelativeErrorText(const QString&) override {}
    QString IndexText() const override { return Index; }
    int MethodIndex() const override { return Method; }
};

class ApproximationRun : public ::testing::Test {
protected:
    Document Doc;
    TReportLines Journal;
    TRunView View;
    void SetUp() override
    {
        SetUserLocale(QLocale::c());
        ReportInit(&Journal);
    }
    void TearDown() override { ReportInit(nullptr); }
};

// A numeric failure of the fit reaches the user as an error box with its journal line, and the
// run's block closes with errors and publishes nothing.
TEST_F(ApproximationRun, UnsolvableFitIsBoxedAndJournalled)
{
    Doc.Table = TGraphArr(6, TGraphPoint{2, 1});
    for (int i = 0; i < Doc.Table.size(); ++i) Doc.Table[i].Y = i;
    View.Index = QStringLiteral("2");
    const QString msg = QStringLiteral(" Критерий метода наименьших квадратов невыполним, так как\r\n"
                                       " характер исходных данных и вид функций аппроксимирующего\r\n"
                                       " ряда плохо совместимы. Выполнение аппроксимации отменено.");
    TScriptedModal modal;
    modal.AnswerMessage(TMsgResult::Ok);
    const qsizetype before = Journal.Lines.size();
    RunApproximation(Doc, &View);
    ASSERT_EQ(modal.Boxes.size(), 1);
    EXPECT_EQ(modal.Boxes[0].Kind, TMsgKind::Error);
    EXPECT_EQ(modal.Boxes[0].Text, msg);
    EXPECT_TRUE(modal.Done()) << modal.Failures.join(u'\n').toStdString();
    const QStringList lines = Journal.Lines.mid(before);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
    EXPECT_EQ(lines[3], msg);
    EXPECT_EQ(lines[4], msg);
    EXPECT_EQ(lines[5], QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
    EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
    EXPECT_FALSE(Doc.Result.IsFitted());
    EXPECT_TRUE(Doc.Result.Coeffs.isEmpty());
}

} // namespace
