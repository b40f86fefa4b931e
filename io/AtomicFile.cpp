#include "io/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests install a fault here to stand in for a full disk or a failing device; the program
// never sets it, so it stays empty outside tests.
WriteFaultHook g_faultHook;

int InjectedFault(WriteStep step) { return g_faultHook ? g_faultHook(step) : 0; }

// Chunks small enough that a fault can strike part-way through a large file.
constexpr qsizetype WriteChunk = 1 << 20;

// Where the bytes finally go: the file a link points to, as a plain save would write.
QString FinalPath(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink()) return path;
    return fi.symLinkTarget();
}

bool WriteAll(int fd, const char* data, qsizetype size, int& error)
{
    qsizetype done = 0;
    while (done < size) {
        if ((error = InjectedFault(WriteStep::Write)) != 0) return false;
        const size_t part = size_t(std::min(WriteChunk, size - done));
        const ssize_t n = ::write(fd, data + done, part);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) { // no progress and no error: the device is full
            error = ENOSPC;
            return false;
        }
        done += n;
    }
    // Zero bytes still pass through the hook, so an empty file can be made to fail too.
    if (size == 0 && (error = InjectedFault(WriteStep::Write)) != 0) return false;
    return true;
}

// Opens a new, unused name beside the target; the mode goes through the umask as for any new
// file, and a replaced file's own mode is set afterwards. The new file is locked while it is
// written, so that another copy of the program tidying the folder leaves it alone.
int CreateBeside(const QString& folder, QByteArray& tempName, int& error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.fitora-%2.tmp")
                                 .arg(folder)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        tempName = QFile::encodeName(name);
        if ((error = InjectedFault(WriteStep::Create)) != 0) return -1;
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB); // best effort: the age rule below protects it as well
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// Whether a name is one CreateBeside makes: ".fitora-", eight lower-case hex digits, ".tmp".
bool IsOwnTemporaryName(const char* name)
{
    static constexpr char head[] = ".fitora-";
    static constexpr char tail[] = ".tmp";
    constexpr size_t digits = 8;
    if (std::strlen(name) != sizeof head - 1 + digits + sizeof tail - 1) return false;
    if (std::strncmp(name, head, sizeof head - 1) != 0) return false;
    const char* hex = name + sizeof head - 1;
    for (size_t i = 0; i < digits; ++i)
        if (!((hex[i] >= '0' && hex[i] <= '9') || (hex[i] >= 'a' && hex[i] <= 'f'))) return false;
    return std::strcmp(hex + digits, tail) == 0;
}

// A save killed part-way (a crash, a power cut) leaves its new file beside the target. Such files
// of this program's own pattern are removed from the folder it has just written to, but only a
// plain file of this user, untouched for an hour and not locked: a copy of the program that is
// still writing one holds its lock and changed it moments ago.
void RemoveLeftovers(const QString& folder)
{
    const QByteArray folderName = QFile::encodeName(folder);
    const int dfd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return;
    }
    const time_t cutoff = ::time(nullptr) - LeftoverAgeSeconds;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsOwnTemporaryName(e->d_name)) continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat named {};
        // Locked, checked and removed while the lock is held; the name must still be this file.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid() && st.st_mtime < cutoff
            && ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == st.st_dev
            && named.st_ino == st.st_ino)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void SyncFolder(const QString& folder)
{
    // The rename is done and the file whole; this only hurries the folder entry to disk, so
    // a failure here changes nothing the user could act on.
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

} // namespace

void SetWriteFaultHook(WriteFaultHook hook) { g_faultHook = std::move(hook); }

WriteOutcome WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    WriteOutcome out;
    const QString target = FinalPath(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();

    struct stat st {};
    bool replacing = false;
    if (::stat(targetName.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            out.Error = EISDIR;
            return out;
        }
        // A rename over a FIFO or a device node would replace the node itself.
        if (!S_ISREG(st.st_mode)) {
            out.NotRegular = true;
            return out;
        }
        replacing = true;
    }

    QByteArray tempName;
    int fd = CreateBeside(folder, tempName, out.Error);
    if (fd < 0) return out;

    const auto fail = [&](WriteStep step, int error) {
        out.Step = step;
        out.Error = error;
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.constData());
        return out;
    };

    if (replacing) ::fchmod(fd, st.st_mode & 07777); // best effort, as any editor's save
    int error = 0;
    if (!WriteAll(fd, bytes.constData(), bytes.size(), error)) return fail(WriteStep::Write, error);
    // The sync is where a delayed write on a full or failing disk is finally reported.
    if ((error = InjectedFault(WriteStep::Sync)) != 0) return fail(WriteStep::Sync, error);
    if (::fsync(fd) != 0) return fail(WriteStep::Sync, errno);
    if ((error = InjectedFault(WriteStep::Close)) != 0) return fail(WriteStep::Close, error);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) return fail(WriteStep::Close, errno);
    if ((error = InjectedFault(WriteStep::Rename)) != 0) return fail(WriteStep::Rename, error);
    if (::rename(tempName.constData(), targetName.constData()) != 0) return fail(WriteStep::Rename, errno);
    SyncFolder(folder);
    RemoveLeftovers(folder);
    out.Ok = true;
    out.Step = WriteStep::Rename;
    return out;
}
