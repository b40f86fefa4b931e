/*
 * Keeps the marks of unread values in step with the points and guards the damaged file they came
 * from. A load hands its marks to TakeUnread(), and each later edit copies the list, changes the
 * copy and gives it back through SetUnread(). Around a save, ConfirmDamagedSave() has to run
 * before the write and UnreadSavedTo() after it succeeded.
 */
#include "editor/UnreadValues.h"
#include "model/Modal.h"
#include "core/NumberText.h"
#include "io/FileError.h"
#include "io/ProjectFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <bit>

void TakeUnread(Document& doc, const QString& path, const QList<uint8_t>& unread, int lostLines)
{
    doc.SetUnreadMarks(path, unread, lostLines);
    // A list of nothing but zeros is replaced by an empty one, which the edit functions below skip
    // at once.
    if (UnreadCount(doc) == 0) doc.SetUnread({});
}

void ForgetUnread(Document& doc) { doc.SetUnreadMarks(QString(), {}, 0); }

void UnreadTypedOver(Document& doc, qsizetype point, uint8_t axis)
{
    if (point < 0 || point >= doc.Unread.size()) return;
    QList<uint8_t> unread = doc.Unread;
    // Clears one coordinate only: a point with both marks keeps its Y mark when X is typed.
    unread[point] &= uint8_t(~axis);
    doc.SetUnread(std::move(unread));
}

void UnreadInserted(Document& doc, qsizetype at, uint8_t marks)
{
    // Without marks the list stays empty and every insert is free.
    if (doc.Unread.isEmpty() || at < 0 || at > doc.Unread.size()) return;
    QList<uint8_t> unread = doc.Unread;
    unread.insert(at, marks);
    doc.SetUnread(std::move(unread));
}

void UnreadRemoved(Document& doc, qsizetype at)
{
    if (at < 0 || at >= doc.Unread.size()) return;
    QList<uint8_t> unread = doc.Unread;
    unread.remove(at);
    doc.SetUnread(std::move(unread));
}

void UnreadReordered(Document& doc, const QList<qsizetype>& order)
{
    // Also covers the empty list of a table without marks. Otherwise order {2, 0, 1} turns marks
    // a, b, c into c, a, b; its entries must be valid indexes, as they are not checked.
    if (doc.Unread.size() != order.size()) return;
    QList<uint8_t> moved(order.size());
    for (qsizetype i = 0; i < order.size(); ++i) moved[i] = doc.Unread[order[i]];
    doc.SetUnread(std::move(moved));
}

uint8_t UnreadAt(const Document& doc, qsizetype point)
{
    return point >= 0 && point < doc.Unread.size() ? doc.Unread[point] : uint8_t(0);
}

int UnreadCount(const Document& doc)
{
    int count = 0;
    // Counts values, not points: a point with both X and Y unread adds 2.
    for (uint8_t m : doc.Unread) count += std::popcount(unsigned(m & (UnreadX | UnreadY)));
    return count;
}

namespace {
bool SameFile(const QString& a, const QString& b)
{
    if (a == b) return true;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so two missing files must not
    // pass as the same one.
    return !ca.isEmpty() && ca == cb;
}
} // namespace

void UnreadSavedTo(Document& doc, const QString& path)
{
    // A save under another name leaves the marks, since the damaged file is still as it was.
    if (!doc.DamagedFile.isEmpty() && SameFile(doc.DamagedFile, path)) ForgetUnread(doc);
}

bool ConfirmDamagedSave(const Document& doc, const QString& path)
{
    if (doc.DamagedFile.isEmpty() || !SameFile(doc.DamagedFile, path)) return true;
    const int unread = UnreadCount(doc);
    if (unread == 0 && doc.LostLines == 0) return true;
    //: %1 is the file's name, %2 the number of unread values, %3 the number of skipped lines.
    const QString q = QCoreApplication::translate("UnreadValues",
                                                  "ФАЙЛ: %1\r\n"
                                                  "БЫЛ ЗАГРУЖЕН С ОШИБКАМИ\r\n"
                                                  "Нераспознанных значений в таблице: %2 (будут записаны как НОЛЬ)\r\n"
                                                  "Пропущенных при загрузке строк файла: %3 (будут потеряны)\r\n"
                                                  "ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?")
                          .arg(ShownFileName(QFileInfo(path).fileName()), IntToText(unread), IntToText(doc.LostLines));
    return Modal().Message(MessageKind::Warning, q, MessageButtons::YesNo) == MessageAnswer::Yes;
}
