#include "io/AtomicFile.h"
#include "io/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Removes the hook however the test ends.
struct HookGuard {
    ~HookGuard() { SetWriteFaultHook({}); }
};

struct FaultRow {
    const char* Name;
    WriteStep Step;
    int Skip; // calls of that step that pass before the fault (chunks of a write)
    int Error;
    const char* Reason;
};

class AtomicFault : public ::testing::TestWithParam<FaultRow> {};

// Every step can fail; each failure is reported with its reason, the old file keeps its bytes
// and no temporary file is left behind.
TEST_P(AtomicFault, OldFileStaysAndNothingIsLeft)
{
    const FaultRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.tf1"));
    const QByteArray old(103, 'o');
    Put(path, old);
    HookGuard guard;
    int calls = 0;
    SetWriteFaultHook([&](WriteStep step) {
        if (step != row.Step) return 0;
        return calls++ < row.Skip ? 0 : row.Error;
    });
    // Three chunks, so a fault can come after part of the file is already on disk.
    const QByteArray bytes(3 * (1 << 20) + 17, 'n');
    const WriteOutcome r = WriteFileAtomically(path, bytes);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, row.Error);
    EXPECT_EQ(r.Step, row.Step);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("table.tf1")});

    QString error;
    calls = 0;
    EXPECT_FALSE(WriteFileBytes(path, bytes, error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(row.Reason))) << error.toStdString();
    EXPECT_EQ(ReadAll(path), old);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicFault,
    ::testing::Values(
        FaultRow{"CreateNoRights", WriteStep::Create, 0, EACCES, "Нет прав доступа ("},
        FaultRow{"CreateReadOnly", WriteStep::Create, 0, EROFS, "Файловая система доступна только для чтения ("},
        FaultRow{"FirstChunkFull", WriteStep::Write, 0, ENOSPC, "Нет места на диске (No space left on device)"},
        FaultRow{"ThirdChunkFull", WriteStep::Write, 2, ENOSPC, "Нет места на диске ("},
        FaultRow{"QuotaAtWrite", WriteStep::Write, 1, EDQUOT, "Исчерпана дисковая квота ("},
        FaultRow{"SyncFull", WriteStep::Sync, 0, ENOSPC, "Нет места на диске ("},
        FaultRow{"SyncDevice", WriteStep::Sync, 0, EIO, "Ошибка ввода-вывода ("},
        FaultRow{"CloseDevice", WriteStep::Close, 0, EIO, "Ошибка ввода-вывода ("},
        FaultRow{"RenameNoRights", WriteStep::Rename, 0, EPERM, "Нет прав доступа ("}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(AtomicFile, ReplacesKeepingModeAndFollowingLinks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    Put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new").Ok);
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Saving through a link writes the file it points to; the link stays a link.
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileAtomically(link, "via link").Ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("via link"));

    // An empty file is a file too.
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray()).Ok);
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// A save killed part-way leaves its hidden new file behind. The next save into that folder
// removes such leftovers of the program's own pattern once they are an hour old, and nothing
// else: not a recent one, not one another running copy holds locked while it writes, not a
// look-alike name, a link, a folder, nor one in another folder.
TEST(AtomicFile, LeftoversOfKilledSavesAreTidied)
{
    enum Kind { File, LockedFile, Link, Folder };
    struct Row {
        const char* Name;
        Kind What;
        int AgeMinutes;
        bool Removed;
    } rows[] = {
        {".fitora-0123abcd.tmp", File, 120, true},      {".fitora-00000000.tmp", File, 61, true},
        {".fitora-0123abce.tmp", File, 50, false},      {".fitora-0123abcf.tmp", LockedFile, 120, false},
        {".fitora-0123ABCD.tmp", File, 120, false},     {".fitora-0123abc.tmp", File, 120, false},
        {".fitora-0123abcde.tmp", File, 120, false},    {"fitora-0123abcd.tmp", File, 120, false},
        {".fitora-0123abcd.tmp.bak", File, 120, false}, {".fitora-0123abcd.txt", File, 120, false},
        {".fitora-01234567.tmp", Link, 120, false},     {".fitora-89abcdef.tmp", Folder, 120, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString linkTarget = dir.filePath(QStringLiteral("target.txt"));
    Put(linkTarget, "kept");
    std::vector<int> locks;
    const auto backdate = [](const QString& path, int minutes) {
        const timespec t[2] = {{::time(nullptr) - minutes * 60, 0}, {::time(nullptr) - minutes * 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const Row& row : rows) {
        const QString path = dir.filePath(QLatin1String(row.Name));
        if (row.What == Link) {
            ASSERT_TRUE(QFile::link(linkTarget, path));
        } else if (row.What == Folder) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(row.Name)));
        } else {
            Put(path, "half a save");
        }
        if (row.What == LockedFile) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            locks.push_back(fd);
        }
        backdate(path, row.AgeMinutes);
    }
    const QString inSub = dir.filePath(QStringLiteral("sub/.fitora-0123abcd.tmp"));
    Put(inSub, "another folder");
    backdate(inSub, 120);

    ASSERT_TRUE(WriteFileAtomically(dir.filePath(QStringLiteral("table.tf1")), "saved").Ok);
    const auto present = [&](const char* name) {
        struct stat st {};
        return ::lstat(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), &st) == 0;
    };
    for (const Row& row : rows) EXPECT_EQ(present(row.Name), !row.Removed) << row.Name;
    EXPECT_EQ(ReadAll(linkTarget), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo::exists(inSub));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("table.tf1"))), QByteArray("saved"));
    // Once its writer is gone (its lock with it), the old one goes at the next save.
    for (int fd : locks) ::close(fd);
    ASSERT_TRUE(WriteFileAtomically(dir.filePath(QStringLiteral("table.tf1")), "again").Ok);
    EXPECT_FALSE(present(".fitora-0123abcf.tmp"));
    EXPECT_TRUE(present(".fitora-0123abce.tmp"));
}

TEST(AtomicFile, RefusesFoldersAndSpecialFiles)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WriteFileBytes(dir.path(), "x", error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Это папка, а не файл ("))) << error.toStdString();

    // A rename over a FIFO would replace the node; a plain open would wait for a reader.
    const QString fifo = dir.filePath(QStringLiteral("pipe.tf1"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(WriteFileBytes(fifo, "x", error));
    EXPECT_EQ(error, NotRegularFileText());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    EXPECT_FALSE(WriteFileBytes(dir.filePath(QStringLiteral("no/such/b.txt")), "x", error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Нет такого файла или папки ("))) << error.toStdString();
}

// ---- A real full file system ---------------------------------------------------------------
// The test runs itself again in a private mount namespace (unshare -m), where it mounts a small
// tmpfs and fills it. Without the rights to do so it is skipped.

const char* const FullDirVariable = "FITORA_FULL_TMPFS_DIR";

TEST(AtomicFullDisk, Inner)
{
    const char* dirName = std::getenv(FullDirVariable);
    if (!dirName) GTEST_SKIP() << "runs only inside AtomicFullDisk.EveryKindOfSize";
    if (::mount("tmpfs", dirName, "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
    const QString dir = QString::fromLocal8Bit(dirName);
    const QString path = dir + QStringLiteral("/old.tf1");
    const QByteArray old(103, 'o');
    QString error;
    ASSERT_TRUE(WriteFileBytes(path, old, error)) << error.toStdString();

    // Fill the file system to the last block.
    const int fd = ::open((dirName + std::string("/filler")).c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
    while (::write(fd, block.constData(), 1) > 0) {}
    ::close(fd);

    for (const qsizetype size : {qsizetype(5), qsizetype(4096), qsizetype(200000)}) {
        EXPECT_FALSE(WriteFileBytes(path, QByteArray(size, 'n'), error)) << size;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Нет места на диске ("))) << error.toStdString();
        EXPECT_EQ(ReadAll(path), old) << size;
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2); // old.tf1, filler
}

TEST(AtomicFullDisk, EveryKindOfSize)
{
    if (std::getenv(FullDirVariable)) GTEST_SKIP();
    if (::access("/usr/bin/unshare", X_OK) != 0) GTEST_SKIP() << "no unshare";
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("inner.log"));
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    const std::string env = std::string(FullDirVariable) + "=" + mountPoint.toStdString();
    const std::string filter = "--gtest_filter=AtomicFullDisk.Inner";
    const std::string out = log.toStdString();
    // The inner run is one test, whichever shard of the suite this run is.
    const char* argv[] = {"/usr/bin/unshare", "-m", "--propagation", "private", "/usr/bin/env",
                          "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", env.c_str(),
                          self.c_str(), filter.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const QString text = QString::fromUtf8(ReadAll(log));
    if (text.contains(QStringLiteral("unshare failed")) || text.contains(QStringLiteral("[  SKIPPED ]")))
        GTEST_SKIP() << "no private mount namespace here:\n" << text.toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[  PASSED  ] 1 test"))) << text.toStdString();
}

} // namespace
