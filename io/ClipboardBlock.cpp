#include "io/ClipboardBlock.h"
#include "core/NumberText.h"

QList<QStringList> SplitClipboardBlock(const QString& text, qsizetype maxRows)
{
    QList<QStringList> rows;
    if (text.isEmpty()) return rows;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
        if (maxRows >= 0 && lines.size() > maxRows) break;
    }
    if (start < text.size()) lines << text.mid(start);
    if (maxRows >= 0 && lines.size() > maxRows) lines.resize(maxRows);
    // A block with TABs anywhere is TAB-separated, as every spreadsheet writes it; only without
    // them is ';' the separator (a CSV line, where a decimal comma is no separator).
    bool tab = false, semicolon = false;
    for (const QString& l : lines) {
        tab = tab || l.contains(u'\t');
        semicolon = semicolon || l.contains(u';');
    }
    const QChar sep = tab ? QChar(u'\t') : QChar(u';');
    for (const QString& l : lines) {
        QStringList cells = (tab || semicolon) ? l.split(sep) : QStringList{l};
        for (QString& c : cells) c = TrimControl(c);
        rows << cells;
    }
    return rows;
}

QString JoinClipboardBlock(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& r : rows) lines << r.join(u'\t');
    return lines.join(u'\n');
}
