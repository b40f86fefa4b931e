#include "io/TextFile.h"
#include "core/NumberText.h"
#include "io/AtomicFile.h"
#include "io/FileError.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1251 leaves 0x98 undefined; it is read as U+0098 and written back as 0x98,
// so such a byte survives a load and a save unchanged.
constexpr char16_t UndefinedCp1251 = 0x0098;

struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (cd != iconv_t(-1)) iconv_close(cd);
    }
};

} // namespace

namespace {

QString DecodeWith(Iconv& cv, const char* data, qsizetype size)
{
    QString out;
    if (size <= 0) return out;
    if (cv.cd == iconv_t(-1)) { // no converter: Latin-1 keeps the ASCII part right
        return QString::fromLatin1(data, size);
    }
    out.resize(size); // single-byte code: never more characters than bytes
    char* in = const_cast<char*>(data);
    size_t inLeft = size_t(size);
    char* outStart = reinterpret_cast<char*>(out.data());
    char* o = outStart;
    size_t outLeft = size_t(out.size()) * 2;
    while (inLeft > 0) {
        size_t r = iconv(cv.cd, &in, &inLeft, &o, &outLeft);
        if (r != size_t(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            const char16_t c = static_cast<unsigned char>(*in) == 0x98 ? UndefinedCp1251 : char16_t(0xFFFD);
            std::memcpy(o, &c, 2);
            o += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
        } else {
            break;
        }
    }
    out.resize(qsizetype((o - outStart) / 2));
    return out;
}

} // namespace

QString DecodeCp1251(const QByteArray& bytes)
{
    Iconv cv("UTF-16LE", "CP1251");
    return DecodeWith(cv, bytes.constData(), bytes.size());
}

QByteArray EncodeCp1251(const QString& text, int* unmappable)
{
    int bad = 0;
    QByteArray out;
    if (!text.isEmpty()) {
        out.resize(text.size());
        Iconv cv("CP1251", "UTF-16LE");
        char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
        size_t inLeft = size_t(text.size()) * 2;
        char* outStart = out.data();
        char* o = outStart;
        size_t outLeft = size_t(out.size());
        if (cv.cd == iconv_t(-1)) {
            out = text.toLatin1();
        } else {
            while (inLeft > 0) {
                size_t r = iconv(cv.cd, &in, &inLeft, &o, &outLeft);
                if (r != size_t(-1)) break;
                if (errno == EILSEQ || errno == EINVAL) {
                    char16_t c;
                    std::memcpy(&c, in, 2);
                    size_t skip = 2;
                    if (c >= 0xD800 && c <= 0xDBFF && inLeft >= 4) {
                        char16_t lo;
                        std::memcpy(&lo, in + 2, 2);
                        if (lo >= 0xDC00 && lo <= 0xDFFF) skip = 4;
                    }
                    if (c == UndefinedCp1251) {
                        *o = char(0x98);
                    } else {
                        *o = '?';
                        ++bad;
                    }
                    ++o;
                    --outLeft;
                    in += skip;
                    inLeft -= skip;
                } else {
                    break;
                }
            }
            out.resize(o - outStart);
        }
    }
    if (unmappable) *unmappable = bad;
    return out;
}

namespace {

// Cuts a stream of bytes into lines as the file rules say. Every line is counted; only the
// first wanted ones are built, each decoded on its own, so neither a flood of line breaks nor
// one enormous line is ever held whole: a line longer than MaxTextLineBytes keeps its first
// bytes and ends in "…", which no number contains, so a cut value still reads as a bad one.
class LineSplitter {
public:
    LineSplitter(QStringList& lines, qsizetype wanted) : m_lines(lines), m_wanted(wanted), m_cv("UTF-16LE", "CP1251") {}

    // A NUL is an ordinary byte of its line: a file with one (a crash's leftover, a stray byte)
    // is read to its end, and the line that holds it is read or named like any other.
    void Feed(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            if (!Building()) {
                Count(p + i, n - i);
                return;
            }
            const char c = p[i];
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                EndLine();
                m_afterCr = c == '\r';
                continue;
            }
            // A run of ordinary bytes up to the next special one, copied while there is room.
            qsizetype j = i;
            while (j < n && p[j] != '\r' && p[j] != '\n') ++j;
            m_open = true;
            if (Building()) {
                const qsizetype room = MaxTextLineBytes - m_current.size();
                const qsizetype take = std::min(room, j - i);
                if (take > 0) m_current.append(p + i, take);
                if (take < j - i) m_cut = true;
            }
            i = j - 1;
        }
    }
    void Finish()
    {
        if (m_open) EndLine();
    }
    qsizetype Count() const { return m_count; }

private:
    bool Building() const { return m_lines.size() < m_wanted; }
    // Past the lines wanted only the count goes on: a tight loop over the bytes.
    void Count(const char* p, qsizetype n)
    {
        qsizetype ends = 0;
        bool afterCr = m_afterCr, open = m_open;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\n') {
                if (!afterCr) ++ends;
                afterCr = false;
                open = false;
            } else if (c == '\r') {
                ++ends;
                afterCr = true;
                open = false;
            } else {
                afterCr = false;
                open = true;
            }
        }
        m_count += ends;
        m_afterCr = afterCr;
        m_open = open;
    }
    void EndLine()
    {
        ++m_count;
        if (Building()) {
            QString line = DecodeWith(m_cv, m_current.constData(), m_current.size());
            if (m_cut) line += QChar(0x2026);
            m_lines.append(line);
        }
        if (!m_current.isEmpty()) m_current.clear();
        m_open = m_cut = false;
    }

    QStringList& m_lines;
    qsizetype m_wanted;
    Iconv m_cv;
    QByteArray m_current;
    qsizetype m_count = 0;
    bool m_open = false; // bytes since the last line end
    bool m_cut = false;
    bool m_afterCr = false;
};

} // namespace

QStringList BytesToLines(const QByteArray& bytes, qsizetype maxLines, qsizetype* totalLines)
{
    QStringList lines;
    LineSplitter split(lines, maxLines < 0 ? std::numeric_limits<qsizetype>::max() : maxLines);
    split.Feed(bytes.constData(), bytes.size());
    split.Finish();
    if (totalLines) *totalLines = split.Count();
    return lines;
}

QByteArray LinesToBytes(const QStringList& lines, int* unmappable)
{
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 2;
    QString all;
    all.reserve(total);
    for (const QString& l : lines) {
        all += l;
        all += QLatin1String("\r\n");
    }
    return EncodeCp1251(all, unmappable);
}

namespace {

// Reads a plain file of at most limit bytes through the splitter, a block at a time. Anything
// else (a FIFO, a device, a folder) is refused before it is opened for reading, so the window
// never waits for a writer that does not come nor reads an endless device.
bool ReadFileLines(const QString& path, qint64 limit, LineSplitter& split, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        error = SystemErrorText(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = SystemErrorText(EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotRegularFileText();
        return false;
    }
    if (st.st_size > limit) {
        error = FileTooLargeText(limit);
        return false;
    }
    // Non-blocking, in case the name was replaced by a FIFO since the check above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemErrorText(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NotRegularFileText();
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemErrorText(errno);
            return false;
        }
        if (n == 0) break;
        // The size said at the start is only a hint: a file may grow while it is read.
        total += n;
        if (total > limit) {
            error = FileTooLargeText(limit);
            return false;
        }
        split.Feed(block.constData(), n);
    }
    split.Finish();
    return true;
}

} // namespace

bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error, qsizetype maxLines,
                       qsizetype* totalLines)
{
    try {
        lines.clear();
        LineSplitter split(lines, maxLines < 0 ? std::numeric_limits<qsizetype>::max() : maxLines);
        if (!ReadFileLines(path, MaxTextFileBytes, split, error)) {
            lines.clear();
            return false;
        }
        if (totalLines) *totalLines = split.Count();
        return true;
    } catch (const std::bad_alloc&) {
        lines = QStringList();
        error = OutOfMemoryText(path);
        return false;
    }
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString& error)
{
    const WriteOutcome r = WriteFileAtomically(path, bytes);
    if (r.Ok) return true;
    error = r.NotRegular ? NotRegularFileText() : SystemErrorText(r.Error);
    return false;
}

bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error, int* unmappable)
{
    try {
        return WriteFileBytes(path, LinesToBytes(lines, unmappable), error);
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText(path);
        return false;
    }
}

QString FileErrorText(const QString& path, const QString& reason, bool writing)
{
    return (writing ? QCoreApplication::translate("FileErrors", "Не удалось записать файл \"%1\".")
                    : QCoreApplication::translate("FileErrors", "Не удалось прочитать файл \"%1\"."))
               .arg(ShownFileName(QDir::toNativeSeparators(path)))
           + QStringLiteral("\r\n") + reason;
}

QString NameWithExtension(const QString& chosen, const QString& extension)
{
    QString name = TrimControl(chosen);
    if (name.right(extension.size()).toUpper() != extension.toUpper()) name += extension;
    return name;
}

