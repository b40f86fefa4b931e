/*
 * Checks the journal's text, its status line, its error boxes and saving it to a file. The fixture
 * installs its own view as the journal's sink, so the free journal functions write into view.Lines
 * and view.Status, which the tests compare with expected text. Dialogs are answered by a
 * ScriptedModal: a test queues the answers, makes the call, then reads the boxes and file dialogs
 * recorded. Sink and locale outlive a single test, so the fixture resets both afterwards.
 */
#include "core/AppLocale.h"
#include "model/Journal.h"
#include "support/ScriptedModal.h"

#include <QDate>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Journal : public ::testing::Test {
protected:
    JournalLines view;
    void SetUp() override
    {
        SetUserLocale(QLocale(QStringLiteral("ru_RU")));
        // Installing the sink is enough to open the journal: the banner test finds its three lines
        // before any other call.
        SetJournalSink(&view);
    }
    void TearDown() override
    {
        // view dies with the fixture, so the sink must be dropped first or the journal could be
        // left with a dangling pointer.
        SetJournalSink(nullptr);
        SetUserLocale(QLocale::c());
    }
    // Checks by offset: 7 characters of prefix, 8 of time, 6 of separator and 100 equals signs.
    // The total of 121 rules out anything extra between the parts.
    static bool IsStampedRule(const QString& s)
    {
        // " ****  HH:MM:SS **** " and then 100 equals signs
        return s.startsWith(QStringLiteral(" ****  ")) && s.endsWith(QString(100, QLatin1Char('=')))
               && s.mid(7, 8).contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")))
               && s.mid(15, 6) == QStringLiteral(" **** ") && s.size() == 7 + 8 + 6 + 100;
    }
};

} // namespace

TEST_F(Journal, BannerAfterInitAndAfterEveryClear)
{
    const QString rule(115, QLatin1Char('='));
    const QString banner = QStringLiteral("  ЖУРНАЛ ОТКРЫТ  ****  ")
                           + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  **** ");
    EXPECT_EQ(view.Lines, QStringList({rule, banner, rule}));
    JournalLine(QStringLiteral("x"));
    // Reopening drops the line just written, and a second call in a row still leaves one banner.
    JournalOpen();
    JournalOpen();
    EXPECT_EQ(view.Lines, QStringList({rule, banner, rule}));
}

TEST_F(Journal, BlockShape)
{
    // Removes the banner left by SetUp so that the block starts at index 0.
    view.Lines.clear();
    JournalTitle(QStringLiteral("T"));
    JournalLine(QStringLiteral("body"));
    JournalStatusLine(QStringLiteral("step"));
    EXPECT_EQ(view.Status, QStringLiteral(" step"));
    JournalFinish(QStringLiteral("done"));
    ASSERT_EQ(view.Lines.size(), 7);
    EXPECT_EQ(view.Lines[0], QStringLiteral(" "));
    EXPECT_TRUE(IsStampedRule(view.Lines[1])) << view.Lines[1].toStdString();
    EXPECT_EQ(view.Lines.mid(2, 4), QStringList({"T", "body", "step", "done"}));
    EXPECT_TRUE(IsStampedRule(view.Lines[6]));
    EXPECT_EQ(view.Status, QStringLiteral(" done"));
}

TEST_F(Journal, ErrorsAreBoxed)
{
    ScriptedModal modal;
    modal.AnswerMessage(MessageAnswer::Ok);
    JournalError(QStringLiteral("bad <b>input</b>"));
    // The markup must reach the journal as typed, neither escaped nor stripped.
    EXPECT_EQ(view.Lines.last(), QStringLiteral("bad <b>input</b>"));
    ASSERT_EQ(modal.Boxes.size(), 1);
    EXPECT_EQ(modal.Boxes[0].Kind, MessageKind::Error);
    EXPECT_EQ(modal.Boxes[0].Buttons, MessageButtons::Ok);
    EXPECT_TRUE(modal.Done());
}

TEST(ReportSaveName, Rules)
{
    // The extension is matched without regard to case and only at the end, so report.txt.bak gains
    // another .txt; outer blanks and tabs are trimmed.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"report", "report.txt"},          {"report.TXT", "report.TXT"},
        {"report.txt", "report.txt"},      {"report.txt.bak", "report.txt.bak.txt"},
        {"  /tmp/r.Txt \t", "/tmp/r.Txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(JournalFileName(QString::fromLatin1(c.in)).toStdString(), c.out);
}

TEST_F(Journal, SaveAsWritesCrLfLinesAndAsksBeforeOverwrite)
{
    QTemporaryDir dir;
    FileDialogState dlg;
    dlg.InitialDir = QStringLiteral("/keep");
    ScriptedModal modal;
    view.Lines = {QStringLiteral("Журнал"), QStringLiteral(" ")};
    modal.AnswerSave(dir.filePath(QStringLiteral("report")));
    SaveJournalAs(dlg);
    ASSERT_EQ(modal.FileDialogs.size(), 1);
    EXPECT_EQ(modal.FileDialogs[0].Title, QStringLiteral("СОХРАНИТЬ КАК ..."));
    EXPECT_EQ(modal.FileDialogs[0].Filter, QStringLiteral("Report text files (*.txt)|*.txt"));
    EXPECT_EQ(dlg.InitialDir, QStringLiteral("/keep")); // left as it was
    QFile f(dir.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Six Cyrillic letters give six bytes, so the text is stored one byte per character; the last
    // line ends in CR LF too.
    EXPECT_EQ(f.readAll(), QByteArray("\xC6\xF3\xF0\xED\xE0\xEB\r\n \r\n"));
    f.close();

    // Existing file: No writes nothing, Yes replaces.
    view.Lines = {QStringLiteral("new")};
    modal.AnswerSave(dir.filePath(QStringLiteral("report.txt")));
    modal.AnswerMessage(MessageAnswer::No);
    SaveJournalAs(dlg);
    // One box after two saves shows that the first, to a new file, asked nothing.
    ASSERT_EQ(modal.Boxes.size(), 1);
    EXPECT_EQ(modal.Boxes[0].Text, QStringLiteral("ФАЙЛ: report.txt\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"));
    EXPECT_EQ(modal.Boxes[0].Buttons, MessageButtons::YesNo);
    EXPECT_EQ(modal.Boxes[0].Kind, MessageKind::Warning);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().left(6), QByteArray("\xC6\xF3\xF0\xED\xE0\xEB"));
    f.close();
    modal.AnswerSave(dir.filePath(QStringLiteral("report.txt")));
    modal.AnswerMessage(MessageAnswer::Yes);
    SaveJournalAs(dlg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));
    // Cancel: nothing happens.
    modal.AnswerSave(std::nullopt);
    SaveJournalAs(dlg);
    EXPECT_TRUE(modal.Done()) << modal.Failures.join('\n').toStdString();
}
