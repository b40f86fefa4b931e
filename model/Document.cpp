/*
 * Holds the point table and the current outcome, and tells the views about changes through
 * signals. Callers read through public references bound to the private fields and write through
 * the operations here, which store first and emit afterwards. Edits of the points emit
 * PointsEdited and then TableEdited, while changes to the description, file name or flags emit
 * TableEdited alone. An edit leaves the outcome in place; a replaced table discards it. The unread
 * marks, the refusal, the stale mark and single ticks change without a signal.
 */
#include "model/Document.h"
#include "core/NumberText.h"

#include <QCoreApplication>

// The final letter of the least-squares titles is the Cyrillic capital Ha; the formulas use Latin X.
const std::array<MethodEntry, 5> MethodTable = {{
    {SeriesFamily::LeastSquares, Basis::Power,
     QT_TRANSLATE_NOOP("Methods", "Метод наименьших квадратов для степенного ряда от Х"), u" Un = An * ( X ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Inverse,
     QT_TRANSLATE_NOOP("Methods", "Метод наименьших квадратов для степенного ряда от (1 / Х )"),
     u" Un = An * (( 1 / X ) ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Exp,
     QT_TRANSLATE_NOOP("Methods", "Метод наименьших квадратов для степенного ряда от Exp ( Х )"),
     u" Un = An * Exp ( n * X )"},
    {SeriesFamily::LeastSquares, Basis::Ln,
     QT_TRANSLATE_NOOP("Methods", "Метод наименьших квадратов для степенного ряда от Ln ( Х )"),
     u" Un = An * ( Ln ( X ) ^ n )"},
    {SeriesFamily::Fourier, Basis::Fourier,
     QT_TRANSLATE_NOOP("Methods", "Разложение в ряд Фурье по Sin и Cos на интервале Period = X кон - X нач."),
     u" Un =  An * Sin ( n * ( 2 * Pi / Period ) * X ) + Bn * Cos ( n * ( 2 * Pi / Period ) * X )"},
}};

// Translated at each call, so the title follows the language in force at that moment.
QString MethodTitle(const MethodEntry& method) { return QCoreApplication::translate("Methods", method.Title); }

QString MethodTitle(int row)
{
    return size_t(row) < MethodTable.size() ? MethodTitle(MethodTable[size_t(row)]) : QString();
}

// The references are bound to members declared after them, which is allowed because nothing is
// read yet. Several point inside m_outcome, so a new outcome must be assigned into that object;
// the references then show the new values without being bound again.
Document::Document()
    : Table(m_table), Description(m_description), FileName(m_fileName), NeedsSort(m_needsSort), Modified(m_modified),
      DamagedFile(m_damagedFile), Unread(m_unread), LostLines(m_lostLines), Result(m_outcome.Series),
      SeriesCurve(m_outcome.SeriesCurve), ErrorCurve(m_outcome.ErrorCurve), Statistics(m_outcome.Statistics),
      Spectrum(m_outcome.Spectrum), Ticked(m_ticked), ResultStale(m_resultStale), Refusal(m_refusal)
{
}

// Every field of the table is set before the signal, so a listener never meets new points with an
// old file name. The marks are cleared here, so SetUnreadMarks for a damaged load has to come
// after this call.
void Document::ReplaceTable(PointTable points, const QString& description, const QString& fileName, bool needsSort,
                            bool modified)
{
    m_table = std::move(points);
    m_description = description;
    m_fileName = fileName;
    m_needsSort = needsSort;
    m_modified = modified;
    m_damagedFile.clear();
    m_unread.clear();
    m_lostLines = 0;
    Q_EMIT TableReplaced();
    // Nothing computed so far belongs to the new table.
    ForgetOutcome();
}

// Swaps the points alone: the flags, the unread marks and the stale mark are left to the caller.
void Document::SetPoints(PointTable points)
{
    m_table = std::move(points);
    Q_EMIT PointsEdited();
    Q_EMIT TableEdited();
}

void Document::SetCoordinate(qsizetype point, Axis axis, Extended value)
{
    // An index outside the table is ignored without a signal, so listeners hear only of real
    // edits.
    if (point < 0 || point >= m_table.size()) return;
    (axis == Axis::X ? m_table[point].X : m_table[point].Y) = value;
    Q_EMIT PointsEdited();
    Q_EMIT TableEdited();
}

void Document::InsertPoint(qsizetype at, TablePoint point)
{
    // The size itself is a valid place and appends: a table of 3 points accepts 0 to 3 here, but
    // RemovePoint accepts only 0 to 2.
    if (at < 0 || at > m_table.size()) return;
    m_table.insert(at, point);
    Q_EMIT PointsEdited();
    Q_EMIT TableEdited();
}

void Document::RemovePoint(qsizetype at)
{
    if (at < 0 || at >= m_table.size()) return;
    m_table.remove(at);
    Q_EMIT PointsEdited();
    Q_EMIT TableEdited();
}

void Document::SetDescription(const QString& text)
{
    // An unchanged value emits nothing, so a listener that writes back what it shows does not
    // start a loop. The three setters below do the same.
    if (m_description == text) return;
    m_description = text;
    Q_EMIT TableEdited();
}

void Document::SetFileName(const QString& path)
{
    if (m_fileName == path) return;
    m_fileName = path;
    Q_EMIT TableEdited();
}

void Document::SetNeedsSort(bool on)
{
    if (m_needsSort == on) return;
    m_needsSort = on;
    Q_EMIT TableEdited();
}

void Document::SetModified(bool on)
{
    if (m_modified == on) return;
    m_modified = on;
    Q_EMIT TableEdited();
}

void Document::SetUnreadMarks(const QString& damagedFile, QList<uint8_t> unread, int lostLines)
{
    m_damagedFile = damagedFile;
    m_unread = std::move(unread);
    m_lostLines = lostLines;
}

// Replaces the marks per point only; the damaged file's name and the count of lost lines stay.
void Document::SetUnread(QList<uint8_t> unread) { m_unread = std::move(unread); }

void Document::SetOutcome(ApproximationOutcome outcome)
{
    m_outcome = std::move(outcome);
    // The journal of the run has been written; the document keeps what the result is.
    m_outcome.Journal.clear();
    // One tick per term: a Fourier harmonic holds its A and B together and gets a single tick, so
    // 6 harmonics give 6 ticks.
    m_ticked = QList<bool>(m_outcome.Series.Family == SeriesFamily::Fourier ? m_outcome.Series.Harmonics.size()
                                                                            : m_outcome.Series.Coeffs.size(),
                           false);
    m_resultStale = false;
    m_refusal.clear();
    Q_EMIT OutcomeChanged();
}

void Document::ForgetOutcome()
{
    m_outcome = ApproximationOutcome{};
    m_ticked.clear();
    m_resultStale = false;
    m_refusal.clear();
    Q_EMIT OutcomeChanged();
}

// The outcome stays as it was; the next SetOutcome or ForgetOutcome clears the reason.
void Document::SetRefusal(const QString& reason) { m_refusal = reason; }

void Document::MarkResultStale()
{
    // The views keep showing the result: the editor's status line says it is old.
    if (m_outcome.Series.IsFitted()) m_resultStale = true;
}

void Document::SetTicked(qsizetype row, bool on)
{
    if (row >= 0 && row < m_ticked.size()) m_ticked[row] = on;
}
