#include "core/BusyWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace {

// The window's display, set once it exists; read and written on the window's thread only.
BusyDisplay* g_display = nullptr;
// Whether RunBusy is waiting for work now; the window's thread only, like the commands it guards.
bool g_busy = false;
// Extra time for tests and measurements; the worker reads it, hence atomic.
std::atomic<int> g_extraMs{0};

// One worker that lives as long as the application: the engine's thread team and caches then
// stay warm from one run to the next instead of being built for a new thread each time.
QThreadPool* Worker()
{
    // Owned by the application object and gone with it; a later application makes a new one.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        pool->setObjectName(QStringLiteral("BusyWorker"));
    }
    return pool;
}

struct BusyFlag {
    BusyFlag() { g_busy = true; }
    ~BusyFlag() { g_busy = false; }
};

} // namespace

void SetBusyDisplay(BusyDisplay* display) { g_display = display; }

void RemoveBusyDisplay(BusyDisplay* display)
{
    if (g_display == display) g_display = nullptr;
}

bool IsBusy() { return g_busy; }

void SetBusyWorkExtraTime(int milliseconds) { g_extraMs.store(milliseconds < 0 ? 0 : milliseconds); }

QString BusyRunText() { return QStringLiteral("Выполняется аппроксимация…"); }
QString BusyLoadText() { return QStringLiteral("Загрузка файла…"); }
QString BusySaveText() { return QStringLiteral("Сохранение файла…"); }

void RunBusy(const QString& status, const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Nothing to show the busy state on, or a call from inside work that is already waited for
    // (which the guards should have stopped): done here, as before.
    if (!g_display || g_busy || !app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    BusyFlag busy;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    QEventLoop loop;
    // Receives the worker's "done"; a call that arrives after this function has returned is
    // dropped with it.
    QObject receiver;
    const int extraMs = g_extraMs.load();
    Worker()->start([&] {
        try {
            if (extraMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(extraMs));
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true);
        QMetaObject::invokeMethod(&receiver, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    // First the quiet wait: paints and timers go on, the user's input waits for the end.
    QTimer delay;
    delay.setSingleShot(true);
    delay.setTimerType(Qt::PreciseTimer);
    QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(BusyDelayMs);
    if (!done.load()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    delay.stop();

    bool shown = false;
    if (!done.load()) {
        // Long work: show it, and let the user scroll and look at the pages meanwhile.
        g_display->ShowBusy(status);
        shown = true;
        while (!done.load()) loop.exec(QEventLoop::AllEvents);
    }
    // The worker has set done before posting, and nothing of work's runs after that but the post.
    Worker()->waitForDone();
    if (shown && g_display) g_display->HideBusy();
    if (failure) std::rethrow_exception(failure);
}
