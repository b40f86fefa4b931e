#include "io/TextFile.h"
#include "core/Modal.h"
#include "core/NumberText.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// Windows-1251 leaves 0x98 undefined; it is read as U+0098 and written back as 0x98,
// so such a byte survives a load and a save unchanged.
constexpr char16_t UndefinedCp1251 = 0x0098;

struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv() { if (cd != iconv_t(-1)) iconv_close(cd); }
};

} // namespace

QString DecodeCp1251(const QByteArray& bytes)
{
    QString out;
    if (bytes.isEmpty()) return out;
    out.resize(bytes.size());   // single-byte code: never more characters than bytes
    Iconv cv("UTF-16LE", "CP1251");
    if (cv.cd == iconv_t(-1)) {  // no converter: Latin-1 keeps the ASCII part right
        return QString::fromLatin1(bytes);
    }
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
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

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(QString(p + start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(QString(p + start, n - start));
    return lines;
}

QStringList BytesToLines(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return SplitTextLines(DecodeCp1251(nul >= 0 ? bytes.left(nul) : bytes));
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

bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.size() > MaxTextFileBytes) {
        error = QStringLiteral("Файл слишком велик (больше %1 МБ)").arg(MaxTextFileBytes / (1024 * 1024));
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    lines = BytesToLines(bytes);
    return true;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error, int* unmappable)
{
    return WriteFileBytes(path, LinesToBytes(lines, unmappable), error);
}

QString FileErrorText(const QString& path, const QString& reason, bool writing)
{
    return (writing ? QStringLiteral("Не удалось записать файл \"%1\".") : QStringLiteral("Не удалось прочитать файл \"%1\"."))
               .arg(QDir::toNativeSeparators(path))
        + QStringLiteral("\r\n") + reason;
}

QString NameWithExtension(const QString& chosen, const QString& extension)
{
    QString name = TrimControl(chosen);
    if (name.right(extension.size()).toUpper() != extension.toUpper()) name += extension;
    return name;
}

bool ConfirmOverwrite(const QString& path, const QString& shownName)
{
    if (!QFileInfo::exists(path)) return true;
    const QString q = QStringLiteral("ФАЙЛ: ") + (shownName.isEmpty() ? QFileInfo(path).fileName() : shownName) + QStringLiteral("\r\n") + QStringLiteral("УЖЕ СУЩЕСТВУЕТ")
                      + QStringLiteral("\r\n") + QStringLiteral("ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?");
    return Modal().Message(TMsgKind::Warning, q, TMsgButtons::YesNo) == TMsgResult::Yes;
}

bool SaveTextFileLinesReported(const QString& path, const QStringList& lines)
{
    QString error;
    int bad = 0;
    if (!WriteTextFileLines(path, lines, error, &bad)) {
        Modal().Message(TMsgKind::Error, FileErrorText(path, error, true), TMsgButtons::Ok);
        return false;
    }
    if (bad > 0) {
        Modal().Message(TMsgKind::Warning,
                        QStringLiteral("Файл \"%1\" записан, но %2 симв. текста нет в кодировке Windows-1251:"
                                       "\r\nони заменены знаком \"?\".")
                            .arg(QFileInfo(path).fileName())
                            .arg(bad),
                        TMsgButtons::Ok);
    }
    return true;
}
