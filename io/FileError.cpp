#include "io/FileError.h"

#include <QCoreApplication>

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
    case ENOENT: return QCoreApplication::translate("FileErrors", "Нет такого файла или папки");
    case EACCES:
    case EPERM: return QCoreApplication::translate("FileErrors", "Нет прав доступа");
    case ENOSPC: return QCoreApplication::translate("FileErrors", "Нет места на диске");
    case EDQUOT: return QCoreApplication::translate("FileErrors", "Исчерпана дисковая квота");
    case EROFS: return QCoreApplication::translate("FileErrors", "Файловая система доступна только для чтения");
    case EISDIR: return QCoreApplication::translate("FileErrors", "Это папка, а не файл");
    case ENOTDIR: return QCoreApplication::translate("FileErrors", "Часть пути не является папкой");
    case ENAMETOOLONG: return QCoreApplication::translate("FileErrors", "Слишком длинное имя файла");
    case EFBIG: return QCoreApplication::translate("FileErrors", "Файл слишком велик для этой файловой системы");
    case EIO: return QCoreApplication::translate("FileErrors", "Ошибка ввода-вывода");
    case ENOMEM: return QCoreApplication::translate("FileErrors", "Недостаточно памяти");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("FileErrors", "Файл занят");
    case ELOOP: return QCoreApplication::translate("FileErrors", "Слишком много символических ссылок в пути");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("FileErrors", "Открыто слишком много файлов");
    case EEXIST: return QCoreApplication::translate("FileErrors", "Файл уже существует");
    case EXDEV: return QCoreApplication::translate("FileErrors", "Файл нельзя переместить на другой диск");
    default: return QCoreApplication::translate("FileErrors", "Системная ошибка %1").arg(error);
    }
}

} // namespace

QString SystemErrorText(int error)
{
    const QString own = OwnText(error);
    const QString system = SystemText(error);
    // In English the two are often the same words: once is enough.
    if (own == system) return own;
    return own + QStringLiteral(" (") + system + QLatin1Char(')');
}

QString NotRegularFileText()
{
    return QCoreApplication::translate("FileErrors", "Это не обычный файл (канал, устройство или сокет)");
}

QString FileTooLargeText(qint64 limitBytes)
{
    return QCoreApplication::translate("FileErrors", "Файл слишком велик (больше %1 МБ)")
        .arg(limitBytes / (1024 * 1024));
}

QString OutOfMemoryText(const QString& path)
{
    return QCoreApplication::translate("FileErrors", "Недостаточно памяти для обработки файла \"%1\".")
        .arg(ShownFileName(path));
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
