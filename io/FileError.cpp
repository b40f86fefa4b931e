#include "io/FileError.h"

#include <cerrno>
#include <cstring>

namespace {

// The system's own text for the number, in the C locale's words.
QString SystemText(int error)
{
    char buf[256];
    // GNU strerror_r: returns the text, which may or may not be in buf.
    const char* s = strerror_r(error, buf, sizeof buf);
    return QString::fromLocal8Bit(s);
}

QString OwnText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("Нет такого файла или папки");
    case EACCES:
    case EPERM: return QStringLiteral("Нет прав доступа");
    case ENOSPC: return QStringLiteral("Нет места на диске");
    case EDQUOT: return QStringLiteral("Исчерпана дисковая квота");
    case EROFS: return QStringLiteral("Файловая система доступна только для чтения");
    case EISDIR: return QStringLiteral("Это папка, а не файл");
    case ENOTDIR: return QStringLiteral("Часть пути не является папкой");
    case ENAMETOOLONG: return QStringLiteral("Слишком длинное имя файла");
    case EFBIG: return QStringLiteral("Файл слишком велик для этой файловой системы");
    case EIO: return QStringLiteral("Ошибка ввода-вывода");
    case ENOMEM: return QStringLiteral("Недостаточно памяти");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Файл занят");
    case ELOOP: return QStringLiteral("Слишком много символических ссылок в пути");
    case EMFILE:
    case ENFILE: return QStringLiteral("Открыто слишком много файлов");
    case EEXIST: return QStringLiteral("Файл уже существует");
    case EXDEV: return QStringLiteral("Файл нельзя переместить на другой диск");
    default: return QStringLiteral("Системная ошибка %1").arg(error);
    }
}

} // namespace

QString SystemErrorText(int error)
{
    return OwnText(error) + QStringLiteral(" (") + SystemText(error) + QLatin1Char(')');
}

QString NotRegularFileText() { return QStringLiteral("Это не обычный файл (канал, устройство или сокет)"); }

QString FileTooLargeText(qint64 limitBytes)
{
    return QStringLiteral("Файл слишком велик (больше %1 МБ)").arg(limitBytes / (1024 * 1024));
}

QString OutOfMemoryText(const QString& path)
{
    return QStringLiteral("Недостаточно памяти для обработки файла \"%1\".").arg(ShownFileName(path));
}

QString ShownFileName(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 0x7F && u <= 0x9F)) c = QLatin1Char(' ');
    }
    return out;
}

QString QuotedText(const QString& text, qsizetype maxChars)
{
    QString quoted = text;
    if (quoted.size() > maxChars) {
        qsizetype cut = maxChars;
        // Never end the quote between the two halves of a surrogate pair.
        if (cut > 0 && quoted[cut - 1].isHighSurrogate()) --cut;
        quoted = quoted.left(cut) + QChar(0x2026);
    }
    // A NUL read from a damaged file is shown as a gap: it would end the text in the journal's file.
    return quoted.replace(QChar(0), QLatin1Char(' '));
}
