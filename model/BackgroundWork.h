#pragma once
// Long work off the window's thread. A command (see Command.h) hands the heavy part (a fit,
// reading and parsing a file, formatting and writing one) to the window's BackgroundWork with
// `co_await Offload(work, kind, fn)`: fn runs on the worker with its own copies of what it reads
// and returns its result; the command goes on with that result on the window's thread. Work that
// ends within BusyDelayMs is waited for in place, so a quick command ends within its call and
// the window shows nothing; longer work lets the window go on, announces the busy state, and
// resumes the command when its future is finished. Without a BackgroundWork (the bare commands in
// tests, the command line) fn runs right there.
#include "model/Command.h" // the coroutine headers, hidden from moc

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

// How long work may take before the window shows that it is busy.
constexpr int BusyDelayMs = 200;

enum class WorkKind { Run, Load, Save };

// The status texts of the three kinds of long work.
QString BusyRunText();  // "Выполняется аппроксимация…"
QString BusyLoadText(); // "Загрузка файла…"
QString BusySaveText(); // "Сохранение файла…"
QString BusyText(WorkKind kind);

// Every later piece of work takes at least this much longer: tests and measurements make the
// busy state visible with small inputs. 0 (the default) adds nothing. Process-wide on purpose: it
// stands for a slower machine, not for one window.
void SetBusyWorkExtraTime(int milliseconds);

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWork(QObject* parent = nullptr);
    // Waits for running work and lets its command end first.
    ~BackgroundWork() override;

    // Work is running (from its start, the quiet wait included, to the end of its command's wait).
    bool Busy() const { return m_job != nullptr; }
    WorkKind Kind() const { return m_kind; }
    // Asks the running work to stop at its next step; its command then gets a stopped result.
    void Cancel();
    // Waits for the running work here and lets its command go on now (the window going away).
    void Finish();
    // A reporter for the work about to start (or running) to tell how far it is, from the worker:
    // each call is queued to this object's thread as Progress, later calls replacing one not yet
    // delivered, and the reports of work that has ended are dropped. Empty when nothing runs and
    // nothing is about to (the work then runs in place and has no one to tell).
    std::function<void(int done, int total)> ProgressReporter();

#ifndef Q_MOC_RUN
    // Starts job on the worker; true when it is still running after the quiet wait (resume is then
    // resumed on this object's thread once it ends), false when it has ended already.
    bool Start(WorkKind kind, std::function<void(const std::atomic<bool>&)> job, std::coroutine_handle<> resume);
#endif

Q_SIGNALS:
    // The work has run for BusyDelayMs: the window shows the busy state until BusyHidden.
    void BusyShown(WorkKind kind, const QString& status);
    void BusyHidden();
    // The running work has done `done` steps of `total` (see ProgressReporter).
    void Progress(int done, int total);

private:
    struct Job;
    void Ended(const std::shared_ptr<Job>& job);

    QThreadPool* m_pool;
    std::shared_ptr<Job> m_job; // the running work; null when idle
    std::shared_ptr<Job> m_next; // made by ProgressReporter for the work Start starts next
    WorkKind m_kind = WorkKind::Run;
    bool m_shown = false;
#ifndef Q_MOC_RUN
    std::coroutine_handle<> m_resume;
#endif
};

#ifndef Q_MOC_RUN

// What `co_await Offload(...)` waits for: fn on the worker, its result (or its exception) here.
template <class R>
class OffloadedWork {
public:
    OffloadedWork(BackgroundWork* work, WorkKind kind, std::function<R(const std::atomic<bool>&)> fn)
        : m_work(work), m_kind(kind), m_fn(std::move(fn)), m_slot(std::make_shared<Slot>())
    {
    }
    bool await_ready()
    {
        if (m_work) return false;
        static const std::atomic<bool> never{false};
        Fill(*m_slot, m_fn, never);
        return true;
    }
    bool await_suspend(std::coroutine_handle<> resume)
    {
        return m_work->Start(
            m_kind, [slot = m_slot, fn = m_fn](const std::atomic<bool>& cancel) { Fill(*slot, fn, cancel); }, resume);
    }
    R await_resume()
    {
        if (m_slot->Error) std::rethrow_exception(m_slot->Error);
        return std::move(*m_slot->Value);
    }

private:
    struct Slot {
        std::optional<R> Value;
        std::exception_ptr Error;
    };
    static void Fill(Slot& slot, const std::function<R(const std::atomic<bool>&)>& fn, const std::atomic<bool>& cancel)
    {
        try {
            slot.Value.emplace(fn(cancel));
        } catch (...) {
            slot.Error = std::current_exception();
        }
    }
    BackgroundWork* m_work;
    WorkKind m_kind;
    std::function<R(const std::atomic<bool>&)> m_fn;
    std::shared_ptr<Slot> m_slot;
};

template <class F>
auto Offload(BackgroundWork* work, WorkKind kind, F fn)
{
    using R = std::invoke_result_t<F, const std::atomic<bool>&>;
    return OffloadedWork<R>(work, kind, std::function<R(const std::atomic<bool>&)>(std::move(fn)));
}
#endif // Q_MOC_RUN
