#pragma once
// The fits kept for comparison: copies of run outcomes, each with its colour, its dash pattern
// and its name, that outlive a change of method or index. They belong to the table they were
// fitted to: an edit of its points marks them as old (they are never recomputed behind the
// user's back), a new, opened or imported table takes them away.
#include "model/ApproximationOutcome.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

class Document;

struct KeptFit {
    ApproximationOutcome Outcome;
    QString Name; // from the method and its choices: "Х, n = 5", "Фурье, n = 10, …"
    int Slot = 0; // its colour and dash pattern, one of KeptFits::Limit
    bool Stale = false;

    // The name with the mark of a fit to the table as it was before an edit.
    QString Label() const;
};

class KeptFits : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 8;

    explicit KeptFits(Document& document);

    const QList<KeptFit>& Fits() const { return m_fits; }
    qsizetype Size() const { return m_fits.size(); }
    bool IsEmpty() const { return m_fits.isEmpty(); }

    // Keeps a copy of a fitted outcome. With Limit fits kept, asks whether the oldest goes; false
    // when the outcome is not a result or the user keeps the fits as they are.
    bool Keep(const ApproximationOutcome& outcome);
    void Remove(qsizetype index);
    void Clear();

Q_SIGNALS:
    // A fit came, went or became old.
    void Changed();

private:
    void MarkStale();
    int FreeSlot() const;

    QList<KeptFit> m_fits; // oldest first
};

// The method as the method titles write its variable: "Х", "1 / Х", …, "Фурье"; empty for none.
QString MethodShortName(int methodRow);
// The name of a fit: the method as its title writes the variable, the index, and the choices
// that differ from the defaults.
QString KeptFitName(const ApproximationOutcome& outcome);
// The Okabe–Ito colour of a slot as 0xRRGGBB: eight hues that colour-blind viewers tell apart.
uint32_t KeptFitColor(int slot);
// The dash pattern of a slot in pen widths, dash and gap in turn (empty: a solid line), so that
// the curves stay apart on a greyscale print.
QList<double> KeptFitDashes(int slot);
// The text of the question before a fit beyond the limit replaces the oldest.
QString KeptFitsFullText();
