#include "model/KeptFits.h"
#include "model/Document.h"
#include "model/Modal.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <array>

namespace {

// The variable of each method as the method titles write it (the Cyrillic capital Ha).
constexpr std::array<const char*, 5> kMethodShortNames = {
    QT_TRANSLATE_NOOP("KeptFits", "Х"), QT_TRANSLATE_NOOP("KeptFits", "1 / Х"),
    QT_TRANSLATE_NOOP("KeptFits", "Exp ( Х )"), QT_TRANSLATE_NOOP("KeptFits", "Ln ( Х )"),
    QT_TRANSLATE_NOOP("KeptFits", "Фурье")};

// Blue, vermillion, bluish green and reddish purple first: they keep apart best on a white
// plot beside the table's points; yellow, the faintest on white, last.
constexpr std::array<uint32_t, KeptFits::Limit> kOkabeIto = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7,
                                                             0xE69F00, 0x56B4E9, 0x000000, 0xF0E442};

} // namespace

QString KeptFit::Label() const
{
    return Stale ? Name + QCoreApplication::translate("KeptFits", ", по прежней таблице") : Name;
}

QString MethodShortName(int methodRow)
{
    const size_t row = size_t(methodRow);
    return row < kMethodShortNames.size() ? QCoreApplication::translate("KeptFits", kMethodShortNames[row]) : QString();
}

QString KeptFitName(const ApproximationOutcome& outcome)
{
    QString name = MethodShortName(outcome.MethodRow);
    name += QStringLiteral(", n = ") + IntToText(outcome.Index);
    // The two choices only change a least-squares fit.
    if (outcome.Family == SeriesFamily::LeastSquares) {
        if (outcome.EqualWeights) name += QCoreApplication::translate("KeptFits", ", равные веса");
        if (outcome.ClassicArithmetic) name += QCoreApplication::translate("KeptFits", ", классическая");
    }
    return name;
}

uint32_t KeptFitColor(int slot) { return kOkabeIto[size_t(slot) % kOkabeIto.size()]; }

QList<double> KeptFitDashes(int slot)
{
    switch (slot % KeptFits::Limit) {
    case 0: return {};
    case 1: return {6, 3};
    case 2: return {1, 2};
    case 3: return {6, 2, 1, 2};
    case 4: return {10, 3};
    case 5: return {6, 2, 1, 2, 1, 2};
    case 6: return {3, 3};
    default: return {10, 2, 3, 2};
    }
}

QString KeptFitsFullText()
{
    return QCoreApplication::translate("KeptFits", "В сравнении уже 8 рядов. Заменить самый старый?");
}

KeptFits::KeptFits(Document& document)
{
    connect(&document, &Document::PointsEdited, this, &KeptFits::MarkStale);
    connect(&document, &Document::TableReplaced, this, &KeptFits::Clear);
}

bool KeptFits::Keep(const ApproximationOutcome& outcome)
{
    if (!outcome.IsFitted()) return false;
    int slot = FreeSlot();
    if (m_fits.size() >= Limit) {
        if (Modal().Message(MessageKind::Warning, KeptFitsFullText(), MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
        // The newcomer takes the colour of the fit it replaces.
        slot = m_fits.first().Slot;
        m_fits.removeFirst();
    }
    KeptFit fit{outcome, KeptFitName(outcome), slot, false};
    // The journal has been written; what is compared is the result.
    fit.Outcome.Journal.clear();
    m_fits.append(std::move(fit));
    Q_EMIT Changed();
    return true;
}

void KeptFits::Remove(qsizetype index)
{
    if (index < 0 || index >= m_fits.size()) return;
    m_fits.remove(index);
    Q_EMIT Changed();
}

void KeptFits::Clear()
{
    if (m_fits.isEmpty()) return;
    m_fits.clear();
    Q_EMIT Changed();
}

void KeptFits::MarkStale()
{
    bool changed = false;
    for (KeptFit& f : m_fits) {
        changed = changed || !f.Stale;
        f.Stale = true;
    }
    if (changed) Q_EMIT Changed();
}

int KeptFits::FreeSlot() const
{
    for (int slot = 0; slot < Limit; ++slot) {
        bool used = false;
        for (const KeptFit& f : m_fits) used = used || f.Slot == slot;
        if (!used) return slot;
    }
    return 0;
}
