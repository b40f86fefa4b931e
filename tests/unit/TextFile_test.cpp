#include "io/TextFile.h"
#include "support/ScriptedModal.h"
#include "model/FileReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

TEST(TextLines, LineEndRules)
{
    struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},               // a final terminator adds no empty line
        {"a\r\n\r\nb", {"a", "", "b"}}, // empty lines count
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR: two line ends
        {"a\n\n", {"a", ""}},
        {QByteArray("ab\0cd\r\nef", 9), {QString::fromUtf16(u"ab\0cd", 5), "ef"}}, // a NUL is read past
        {"\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(BytesToLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(TextLines, Windows1251RoundTripOfProgramTexts)
{
    const QStringList texts = {
        QStringLiteral("  ЖУРНАЛ ОТКРЫТ  ****  "),
        QStringLiteral("Метод наименьших квадратов для степенного ряда от Х"),
        QStringLiteral("ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"),
        QStringLiteral("// Спектр (Cn, Pn) по данным файла : "),
        QStringLiteral("ёЁ№«»—…€‰"),
    };
    int bad = -1;
    const QByteArray bytes = LinesToBytes(texts, &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(BytesToLines(bytes), texts);
    // Byte values of a few letters: А = C0, я = FF, Ё = A8, № = B9, Х (Ha) = D5.
    EXPECT_EQ(EncodeCp1251(QStringLiteral("АяЁ№Х")), QByteArray("\xC0\xFF\xA8\xB9\xD5"));
    // Every line ends with CR LF, the last one too, and there is no byte-order mark.
    EXPECT_EQ(LinesToBytes({QStringLiteral("a"), QStringLiteral("b")}), QByteArray("a\r\nb\r\n"));
}

TEST(TextLines, UndefinedByteSurvivesAndForeignCharactersAreCounted)
{
    const QByteArray raw("x\x98y");
    const QString decoded = DecodeCp1251(raw);
    EXPECT_EQ(decoded.size(), 3);
    EXPECT_EQ(EncodeCp1251(decoded), raw);
    int bad = 0;
    EXPECT_EQ(EncodeCp1251(QStringLiteral("a漢b😀c"), &bad), QByteArray("a?b?c"));
    EXPECT_EQ(bad, 2);
}

TEST(TextFile, AtomicWriteKeepsOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QString err;
    ASSERT_TRUE(WriteTextFileLines(path, {QStringLiteral("old")}, err));
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
    if (geteuid() != 0) { // root ignores permissions
        ::chmod(dir.path().toLocal8Bit().constData(), 0555);
        EXPECT_FALSE(WriteTextFileLines(path, {QStringLiteral("new")}, err));
        EXPECT_FALSE(err.isEmpty());
        ::chmod(dir.path().toLocal8Bit().constData(), 0755);
        EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
    }
    // A folder that does not exist: failure with a reason, nothing created.
    EXPECT_FALSE(WriteTextFileLines(dir.filePath(QStringLiteral("no/such/b.txt")), {QStringLiteral("x")}, err));
    EXPECT_FALSE(err.isEmpty());
    QStringList lines;
    EXPECT_FALSE(ReadTextFileLines(dir.filePath(QStringLiteral("missing.txt")), lines, err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(TextFile, ReportedSaveWarnsAboutReplacedCharacters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    ScriptedModal modal;
    modal.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SaveTextFileLinesReported(path, {QStringLiteral("漢字")}));
    ASSERT_EQ(modal.Boxes.size(), 1);
    EXPECT_EQ(modal.Boxes[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(modal.Boxes[0].Text.contains(QStringLiteral("Windows-1251")));
    EXPECT_EQ(ReadAll(path), QByteArray("??\r\n"));
    // A file name is shown as it is, placeholders and all, beside the count of characters replaced.
    modal.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SaveTextFileLinesReported(dir.filePath(QStringLiteral("r%2 %1.txt")), {QStringLiteral("漢字")}));
    ASSERT_EQ(modal.Boxes.size(), 2);
    EXPECT_TRUE(modal.Boxes[1].Text.startsWith(QStringLiteral("Файл \"r%2 %1.txt\" записан, но 2 симв.")))
        << modal.Boxes[1].Text.toStdString();
    modal.Boxes.removeLast();

    modal.AnswerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(SaveTextFileLinesReported(dir.filePath(QStringLiteral("none/x.txt")), {QStringLiteral("a")}));
    ASSERT_EQ(modal.Boxes.size(), 2);
    EXPECT_EQ(modal.Boxes[1].Kind, MessageKind::Error);
    EXPECT_TRUE(modal.Done()) << modal.Failures.join('\n').toStdString();
}
