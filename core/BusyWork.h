#pragma once
// Long work off the window's thread. A command gathers its inputs, hands the heavy part (a fit,
// reading and parsing a file, formatting and writing one) to RunBusy, and shows the outcome once
// RunBusy returns: the command keeps its one-after-the-other shape, and the window meanwhile goes
// on painting. Work that ends within BusyDelayMs shows nothing; longer work shows the busy state
// until it ends.
#include <QString>
#include <functional>

// How long work may take before the window shows that it is busy.
constexpr int BusyDelayMs = 200;

// What the window shows while long work runs.
class BusyDisplay {
public:
    virtual ~BusyDisplay() = default;
    // Work has run for BusyDelayMs: the status text, the busy cursor, and every command that would
    // change the document disabled.
    virtual void ShowBusy(const QString& status) = 0;
    // The work has ended: everything as before ShowBusy.
    virtual void HideBusy() = 0;
};

// The window installs its display; null removes it. Without one, work runs on the caller's
// thread (the bare commands in tests, the command line).
void SetBusyDisplay(BusyDisplay* display);
// Removes display when it is the one installed (a window going away leaves a newer one's alone).
void RemoveBusyDisplay(BusyDisplay* display);

// Whether work handed to RunBusy is still running. The commands that would change the document
// do nothing meanwhile, even when an event slips past their disabled controls.
bool IsBusy();

// Runs work on the worker thread and returns when it has ended; an exception it throws comes out
// here. Until BusyDelayMs the caller's thread paints but holds the user's input back (it is
// delivered after the command, as if the work had been quick); after that the display shows the
// busy state and input reaches the window's enabled controls. work must not touch widgets, the
// journal or the dialog seam: it gets copies of what it needs and leaves its results for the caller.
void RunBusy(const QString& status, const std::function<void()>& work);

// Every later piece of work takes at least this much longer: tests and measurements make the
// busy state visible with small inputs. 0 (the default) adds nothing.
void SetBusyWorkExtraTime(int milliseconds);

// The status texts of the three kinds of long work.
QString BusyRunText();  // "Выполняется аппроксимация…"
QString BusyLoadText(); // "Загрузка файла…"
QString BusySaveText(); // "Сохранение файла…"
