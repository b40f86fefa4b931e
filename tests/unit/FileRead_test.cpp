#include "io/FileError.h"
#include "io/ImportText.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string S(const QString& s) { return s.toStdString(); }

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(FileErrorText, CommonCausesInRussianWithTheSystemText)
{
    struct {
        int Error;
        const char* Text;
    } rows[] = {
        {ENOENT, "Нет такого файла или папки (No such file or directory)"},
        {EACCES, "Нет прав доступа (Permission denied)"},
        {EPERM, "Нет прав доступа (Operation not permitted)"},
        {ENOSPC, "Нет места на диске (No space left on device)"},
        {EROFS, "Файловая система доступна только для чтения (Read-only file system)"},
        {EISDIR, "Это папка, а не файл (Is a directory)"},
        {EIO, "Ошибка ввода-вывода (Input/output error)"},
        {EDQUOT, "Исчерпана дисковая квота (Disk quota exceeded)"},
        {ENAMETOOLONG, "Слишком длинное имя файла (File name too long)"},
        {EPROTO, "Системная ошибка 71 (Protocol error)"}, // no words of our own: number and system text
    };
    for (const auto& r : rows) EXPECT_EQ(S(SystemErrorText(r.Error)), r.Text);
}

TEST(FileErrorText, NamesAndQuotesAreSafeToShow)
{
    EXPECT_EQ(S(ShownFileName(QStringLiteral("a\r\nb\tc.tf1"))), "a  b c.tf1");
    EXPECT_EQ(S(ShownFileName(QStringLiteral("таблица.tf1"))), "таблица.tf1");
    EXPECT_EQ(QuotedText(QStringLiteral("short")), QStringLiteral("short"));
    const QString cut = QuotedText(QString(1000000, QLatin1Char('z')));
    EXPECT_EQ(cut.size(), 201);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // A cut never splits a surrogate pair.
    const QString pairs = QString(150, QLatin1Char('a')) + QString::fromUtf8("😀").repeated(100);
    EXPECT_FALSE(QuotedText(pairs).chopped(1).back().isHighSurrogate());
    // The box text names the file without its control characters.
    EXPECT_EQ(S(FileErrorText(QStringLiteral("/tmp/a\nb.tf1"), QStringLiteral("R"), false)),
              "Не удалось прочитать файл \"/tmp/a b.tf1\".\r\nR");
}

// Special files are refused at once, without waiting for a writer or reading without end.
TEST(BoundedRead, OnlyPlainFiles)
{
    QTemporaryDir dir;
    QStringList lines;
    QString error;
    const QString fifo = dir.filePath(QStringLiteral("pipe.tf1"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadTextFileLines(fifo, lines, error)); // would block for ever if opened plainly
    EXPECT_EQ(error, NotRegularFileText());

    const QString zero = dir.filePath(QStringLiteral("zero.tf1"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_FALSE(ReadTextFileLines(zero, lines, error));
    EXPECT_EQ(error, NotRegularFileText());

    EXPECT_FALSE(ReadTextFileLines(dir.path(), lines, error));
    EXPECT_EQ(S(error), "Это папка, а не файл (Is a directory)");

    EXPECT_FALSE(ReadTextFileLines(dir.filePath(QStringLiteral("none.tf1")), lines, error));
    EXPECT_EQ(S(error), "Нет такого файла или папки (No such file or directory)");
}

TEST(BoundedRead, SizeLimitByTheByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxTextFileBytes + 1)); // sparse: no disk is used
    }
    QStringList lines;
    QString error;
    EXPECT_FALSE(ReadTextFileLines(path, lines, error));
    EXPECT_EQ(S(error), "Файл слишком велик (больше 256 МБ)");
    EXPECT_TRUE(lines.isEmpty());
}

// Lines are counted on the bytes and only those asked for are built.
TEST(BoundedRead, CountsAllLinesBuildsOnlyTheFirst)
{
    struct {
        QByteArray Bytes;
        qsizetype Max;
        qsizetype Total;
        QStringList Lines;
    } rows[] = {
        {QByteArray(1000000, '\n'), 3, 1000000, {"", "", ""}},
        {"a\r\nb\rc\nd", 2, 4, {"a", "b"}},
        {"a\r\nb\rc\nd", 10, 4, {"a", "b", "c", "d"}},
        {"a\n\rb", -1, 3, {"a", "", "b"}},
        // A NUL stays in its line and the lines after it are read and counted; past the lines
        // asked for, the count goes on over it.
        {QByteArray("x\ny\0\n\n\n", 7), 5, 4, {"x", QString::fromUtf16(u"y\0", 2), "", ""}},
        {QByteArray("\0\n\0\0\n\nz", 7), 1, 4, {QString(QChar(0))}},
        {"", 5, 0, {}},
        {"\xc0\xe1\r\n\x98", 5, 2, {QStringLiteral("Аб"), QString(QChar(0x98))}},
    };
    for (const auto& r : rows) {
        qsizetype total = -1;
        EXPECT_EQ(BytesToLines(r.Bytes, r.Max, &total), r.Lines) << r.Bytes.left(20).toStdString();
        EXPECT_EQ(total, r.Total);
    }
}

// Read a block at a time: a CR LF across two blocks is one line end, and one enormous line
// keeps only its first bytes, marked so that it can never read as a number.
TEST(BoundedRead, BlocksAndOverlongLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    const qsizetype block = 1 << 20;
    QByteArray bytes = QByteArray(block - 1, '1') + "\r\n" + "2\t" + QByteArray(3 * MaxTextLineBytes, ' ') + "x\n3";
    Put(path, bytes);
    QStringList lines;
    QString error;
    qsizetype total = 0;
    ASSERT_TRUE(ReadTextFileLines(path, lines, error, -1, &total));
    EXPECT_EQ(total, 3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString(block - 1, QLatin1Char('1')));
    EXPECT_EQ(lines[1].size(), MaxTextLineBytes + 1);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" …")));
    EXPECT_EQ(lines[2], QStringLiteral("3"));
    EXPECT_EQ(BytesToLines(bytes), lines);
}

// A file far longer than a table is refused by its real count, and an import reports it.
TEST(BoundedRead, LongFilesKeepTheirCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("breaks.tf1"));
    Put(path, "PROGRAMM=FITORA02\r\nPROJECT=x\r\n" + QByteArray(300000, '\n'));
    QStringList lines;
    QString error;
    qsizetype total = 0;
    ASSERT_TRUE(ReadTextFileLines(path, lines, error, MaxProjectLines + 1, &total));
    EXPECT_EQ(lines.size(), MaxProjectLines + 1);
    EXPECT_EQ(total, 300002);
    const ProjectRead r = ReadProjectLines(lines, total);
    EXPECT_EQ(r.Verdict, ProjectRead::TooManyPoints);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_TRUE(r.Journal[0].Text.startsWith(QStringLiteral("СОБЫТИЕ: Число строк файла (300002)")));

    QStringList some(10, QStringLiteral("1;2"));
    const ImportRead imp = ReadImportLines(some, SeparatorKind::Semicolon, QChar(u';'), 70000);
    EXPECT_TRUE(imp.Cut);
    EXPECT_EQ(imp.Points.size(), 10); // only what the lines in hand hold
}

// A bad value as long as a file is quoted short in the journal and the cell.
TEST(BoundedRead, HugeBadValueIsQuotedShort)
{
    const QString huge = QStringLiteral(" ") + QString(2000000, QLatin1Char('q'));
    const QStringList lines = {QStringLiteral("PROGRAMM=FITORA02"),
                               QStringLiteral("PROJECT=d"),
                               QStringLiteral("X0=") + huge,
                               QStringLiteral("Y0=1"),
                               QStringLiteral("X1=2"),
                               QStringLiteral("Y1=2"),
                               QStringLiteral("X2=3"),
                               QStringLiteral("Y2=3")};
    const ProjectRead r = ReadProjectLines(lines);
    ASSERT_TRUE(r.IsAccepted());
    EXPECT_EQ(r.BadValues, 1);
    EXPECT_LT(r.XTexts[0].size(), 300);
    EXPECT_TRUE(r.XTexts[0].endsWith(QStringLiteral("…]")));
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_LT(r.Journal[0].Text.size(), 400);
}

} // namespace
