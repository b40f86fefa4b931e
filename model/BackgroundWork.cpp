#include "model/BackgroundWork.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// Extra time for tests and measurements; the worker reads it, hence atomic.
std::atomic<int> g_extraMs{0};
} // namespace

QString BusyRunText() { return QCoreApplication::translate("BackgroundWork", "Выполняется аппроксимация…"); }
QString BusyLoadText() { return QCoreApplication::translate("BackgroundWork", "Загрузка файла…"); }
QString BusySaveText() { return QCoreApplication::translate("BackgroundWork", "Сохранение файла…"); }

QString BusyText(WorkKind kind)
{
    switch (kind) {
    case WorkKind::Run: return BusyRunText();
    case WorkKind::Load: return BusyLoadText();
    case WorkKind::Save: return BusySaveText();
    }
    return {};
}

void SetBusyWorkExtraTime(int milliseconds) { g_extraMs.store(milliseconds < 0 ? 0 : milliseconds); }

// One piece of work: what the worker and the window's thread share, and nothing else.
struct BackgroundWork::Job {
    std::atomic<bool> Cancel{false};
    std::mutex Lock;
    std::condition_variable EndedSignal;
    bool Ended = false;
    QFutureWatcher<void>* Watcher = nullptr;
    // The latest progress, and whether a report of it is on its way to the window's thread.
    std::atomic<int> Done{0}, Total{0};
    std::atomic<bool> Posted{false};
};

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent), m_pool(new QThreadPool(this))
{
    // One worker that lives as long as the window: the engine's thread team and caches then stay
    // warm from one run to the next instead of being built for a new thread each time.
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(-1);
    m_pool->setObjectName(QStringLiteral("BackgroundWorker"));
}

BackgroundWork::~BackgroundWork()
{
    Finish();
    m_pool->waitForDone();
}

void BackgroundWork::Cancel()
{
    if (m_job) m_job->Cancel.store(true);
}

bool BackgroundWork::Start(WorkKind kind, std::function<void(const std::atomic<bool>&)> job,
                           std::coroutine_handle<> resume)
{
    // The job a progress reporter was made for, if one was.
    auto shared = m_next ? std::exchange(m_next, nullptr) : std::make_shared<Job>();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    shared->Watcher = new QFutureWatcher<void>(this);
    // The watcher's "finished" reaches this thread once the worker is done with everything.
    connect(shared->Watcher, &QFutureWatcherBase::finished, this, [this, shared] { Ended(shared); });
    shared->Watcher->setFuture(promise->future());
    m_job = shared;
    m_kind = kind;
    const int extraMs = g_extraMs.load();
    m_pool->start([shared, promise, job = std::move(job), extraMs] {
        if (extraMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(extraMs));
        job(shared->Cancel);
        {
            const std::lock_guard<std::mutex> lock(shared->Lock);
            shared->Ended = true;
        }
        shared->EndedSignal.notify_all();
        promise->finish();
    });
    // The quiet wait: quick work ends here and its command goes on within its call, so the window
    // neither flickers into the busy state nor takes input meant for after the command.
    {
        std::unique_lock<std::mutex> lock(shared->Lock);
        if (shared->EndedSignal.wait_for(lock, std::chrono::milliseconds(BusyDelayMs), [&] { return shared->Ended; })) {
            lock.unlock();
            shared->Watcher->deleteLater();
            shared->Watcher = nullptr;
            m_job.reset();
            return false;
        }
    }
    m_resume = resume;
    m_shown = true;
    Q_EMIT BusyShown(kind, BusyText(kind));
    return true;
}

void BackgroundWork::Ended(const std::shared_ptr<Job>& job)
{
    // A late signal of work that was waited for in place, or already finished here.
    if (job != m_job) return;
    if (job->Watcher) {
        job->Watcher->disconnect(this);
        job->Watcher->deleteLater();
        job->Watcher = nullptr;
    }
    m_job.reset();
    const bool shown = std::exchange(m_shown, false);
    if (shown) Q_EMIT BusyHidden();
    if (const std::coroutine_handle<> resume = std::exchange(m_resume, {})) resume.resume();
}

std::function<void(int, int)> BackgroundWork::ProgressReporter()
{
    if (!m_next) m_next = std::make_shared<Job>();
    // The job, not this object, is what the worker holds: this object outlives the work (its
    // destructor waits for it), and a report that arrives after the work has ended finds another
    // job current and is dropped.
    return [this, job = std::weak_ptr<Job>(m_next)](int done, int total) {
        const std::shared_ptr<Job> j = job.lock();
        if (!j) return;
        j->Done.store(done);
        j->Total.store(total);
        if (j->Posted.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this, job] {
                const std::shared_ptr<Job> current = job.lock();
                if (!current) return;
                current->Posted.store(false);
                if (current == m_job) Q_EMIT Progress(current->Done.load(), current->Total.load());
            },
            Qt::QueuedConnection);
    };
}

void BackgroundWork::Finish()
{
    const std::shared_ptr<Job> job = m_job;
    if (!job) return;
    {
        std::unique_lock<std::mutex> lock(job->Lock);
        job->EndedSignal.wait(lock, [&] { return job->Ended; });
    }
    Ended(job);
}
