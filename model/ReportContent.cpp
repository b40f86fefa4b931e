/*
 * Builds the content of a report as text and table rows, leaving layout to whoever takes the
 * ReportContent. ComposeReport fills the heading and points first, then either a note on why there
 * is no current result or the method, coefficients and statistics, and last the comparison and the
 * conclusions. Long tables pass through ReportRowsShown, which picks row indices and tells the
 * caller how many it left out. The conclusions are cut back out of the journal's lines, so that
 * part relies on the order in which the journal writes its titles, closing lines and rules.
 */
#include "model/ReportContent.h"
#include "model/Approximation.h"
#include "model/ComparisonTable.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "model/KeptFits.h"
#include "core/NumberText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The time-stamped rule that opens and closes a journal block.
bool IsStampedRule(const QString& line)
{
    // The time between the two ends is not checked. The opening stars tell this rule from the
    // plain one JournalRule writes, which is made of the repeated piece alone.
    return line.startsWith(QLatin1String(" ****  ")) && line.endsWith(QLatin1String("=========="));
}

// A run ends in success or failure, and either wording counts. The words alone prove nothing, so
// JournalConclusions also wants a stamped rule on the next line.
bool IsClosingLine(const QString& line)
{
    return IsJournalWord(line, JournalWord::Fitted) || IsJournalWord(line, JournalWord::Failed);
}

QString Full(Extended v, QChar sep) { return FloatToText(v, sep, 21); }

} // namespace

// Picks the indices to print: every one for a short table, otherwise the first and last `ends`.
// With count 100, all 50 and ends 20 it returns 0..19 and 80..99 and sets omitted to 60.
QList<qsizetype> ReportRowsShown(qsizetype count, qsizetype& omitted, qsizetype all, qsizetype ends)
{
    QList<qsizetype> rows;
    omitted = 0;
    // The second test keeps head and tail from overlapping: with count 30, all 10 and ends 20,
    // rows 10..19 would otherwise appear twice.
    if (count <= all || ends * 2 >= count) {
        for (qsizetype i = 0; i < count; ++i) rows.append(i);
        return rows;
    }
    for (qsizetype i = 0; i < ends; ++i) rows.append(i);
    for (qsizetype i = count - ends; i < count; ++i) rows.append(i);
    omitted = count - 2 * ends;
    return rows;
}

QString OmittedRowsText(qsizetype omitted)
{
    return QCoreApplication::translate("Report", "… пропущено строк: %1 …").arg(IntToText(omitted));
}

QStringList JournalConclusions(const QStringList& journal)
{
    qsizetype mark = -1;
    // Searched from the end, so with several runs in the journal the last conclusions heading
    // wins.
    for (qsizetype i = journal.size() - 1; i >= 0; --i)
        if (IsJournalWord(journal[i].trimmed(), JournalWord::Conclusions)) {
            mark = i;
            break;
        }
    QStringList out;
    if (mark < 0) return out;
    bool closed = false;
    for (qsizetype i = mark + 1; i < journal.size(); ++i) {
        const QString& line = journal[i];
        // The next block: its blank line and its opening rule.
        if (line.trimmed().isEmpty() && i + 1 < journal.size() && IsStampedRule(journal[i + 1])) break;
        // The run's own closing line and the rule under it; only the first, a student's copy
        // of the words further down is theirs.
        if (!closed && IsClosingLine(line) && i + 1 < journal.size() && IsStampedRule(journal[i + 1])) {
            closed = true;
            // Steps over the rule as well, and reading goes on, since text typed below the closing
            // line still belongs to the conclusions.
            ++i;
            continue;
        }
        if (IsJournalWord(line, JournalWord::Placeholder)) continue;
        out.append(line);
    }
    while (!out.isEmpty() && out.first().trimmed().isEmpty()) out.removeFirst();
    while (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

// A refusal, a missing fit or a stale one replaces only the result sections; points, kept fits and
// conclusions are reported regardless.
ReportContent ComposeReport(const ReportSources& s)
{
    ReportContent r;
    r.Title = QCoreApplication::translate("Report", "Отчёт об аппроксимации");
    r.Heading.append(QCoreApplication::translate("Report", "Описание: %1").arg(s.Description.trimmed()));
    r.Heading.append(QCoreApplication::translate("Report", "Файл: %1")
                         .arg(s.FileName.isEmpty() ? QCoreApplication::translate("Report", "не сохранён")
                                                   : QFileInfo(s.FileName).fileName()));
    //: %1 is the date, %2 the time
    r.Heading.append(QCoreApplication::translate("Report", "Дата: %1 %2")
                         .arg(ShortDateText(s.Made.date()), LongTimeText(s.Made.time())));

    //: the heading of the column of point numbers
    r.Points.Header = {QCoreApplication::translate("Report", "№"), QStringLiteral("X"), QStringLiteral("Y")};
    qsizetype omitted = 0;
    const QList<qsizetype> shown = ReportRowsShown(s.Table.size(), omitted);
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const qsizetype i = shown[k];
        // Indices jump only where rows were left out, as from 19 to 80, so the mark is added once.
        // It is a row of a single cell, unlike its neighbours.
        if (omitted > 0 && k > 0 && shown[k - 1] + 1 != i) r.Points.Rows.append({OmittedRowsText(omitted)});
        r.Points.Rows.append({IntToText(i), FloatToText(s.Table[i].X), FloatToText(s.Table[i].Y)});
    }

    const ApproximationOutcome& o = s.Outcome;
    // The order sets the priority: a refusal hides the other two reasons, and staleness matters
    // only for an outcome that was fitted.
    if (!s.Refusal.isEmpty())
        r.ResultNote = s.Refusal;
    else if (!o.IsFitted())
        r.ResultNote = QCoreApplication::translate("Report", "нет результата");
    else if (s.Stale)
        r.ResultNote = StaleResultText();

    if (r.ResultNote.isEmpty()) {
        const bool ls = o.Series.Family == SeriesFamily::LeastSquares;
        r.Fourier = o.Series.Family == SeriesFamily::Fourier;
        // The cast turns a row of -1 into a huge value, so one comparison rejects both ends of the
        // range.
        if (size_t(o.MethodRow) < MethodTable.size())
            r.Method.append(QCoreApplication::translate("Report", "Метод: %1").arg(MethodTitle(o.MethodRow)));
        r.Method.append(QCoreApplication::translate("Report", "Индекс ряда: n = %1").arg(IntToText(o.Index)));
        if (ls) {
            r.Method.append(WeightsText(o.EqualWeights));
            r.Method.append(o.ClassicArithmetic ? QCoreApplication::translate(
                                "Report", "Арифметика: классическая (нормальные уравнения в степенях X)")
                                                : QCoreApplication::translate("Report", "Арифметика: точная"));
        }
        r.Method.append(QStringLiteral("F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        r.Method.append(QCoreApplication::translate("Approximation", "ВИД ФУНКЦИЙ РЯДА : %1").arg(o.Formula));

        if (ls) {
            r.Coefficients.Header = {QStringLiteral("n"), QStringLiteral("An")};
            for (qsizetype i = 0; i < o.Series.Coeffs.size(); ++i)
                r.Coefficients.Rows.append({IntToText(i), Full(o.Series.Coeffs[i], s.Separator)});
            // A warning takes the place of the plain digits line; the two are never shown
            // together.
            const QString warning = DigitsWarning(o.Digits);
            r.DigitsLine = warning.isEmpty() ? DigitsText(o.Digits) : warning;
        } else {
            r.Coefficients.Header = {QStringLiteral("n"), QStringLiteral("An"), QStringLiteral("Bn"),
                                     QStringLiteral("Cn"), QStringLiteral("Pn")};
            qsizetype skipped = 0;
            const QList<qsizetype> rows = ReportRowsShown(o.Series.Harmonics.size(), skipped);
            for (qsizetype k = 0; k < rows.size(); ++k) {
                const qsizetype i = rows[k];
                if (skipped > 0 && k > 0 && rows[k - 1] + 1 != i)
                    r.Coefficients.Rows.append({OmittedRowsText(skipped)});
                const Harmonic& h = o.Series.Harmonics[i];
                r.Coefficients.Rows.append({IntToText(i), Full(h.A, s.Separator), Full(h.B, s.Separator),
                                            Full(h.C, s.Separator), Full(h.P, s.Separator)});
            }
        }
        // The block's figures, without its note and the conclusions' heading.
        const QList<JournalEntry> block = StatisticsJournal(o.Statistics);
        for (const JournalEntry& e : block) {
            if (IsJournalWord(e.Text, JournalWord::Note)) break;
            r.Statistics.append(e.Text);
        }
    }

    if (!s.Kept.isEmpty()) {
        QList<ComparisonColumn> columns;
        // Each column points at the outcome inside s.Kept, so the loop must bind by reference; a
        // copy would leave the pointer dangling.
        for (const KeptFit& f : s.Kept) columns.append({f.Label(), &f.Outcome, {}});
        r.Comparison.Header.append(QCoreApplication::translate("Comparison", "Ряд"));
        for (const ComparisonColumn& c : columns) r.Comparison.Header.append(c.Name);
        for (const ComparisonRow& row : ComparisonRows(columns, ComparisonWords::Window, s.Separator))
            r.Comparison.Rows.append(QStringList{row.Title} + row.Cells);
    }

    r.Conclusions = JournalConclusions(s.Journal);
    return r;
}
