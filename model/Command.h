#pragma once
// A command that may wait for long work without holding up the window: a coroutine that starts
// at once, runs on the window's thread, and at `co_await` of work on the worker (BackgroundWork)
// lets the window go on until the work has ended, then goes on from there. Quick work ends within
// the call, so a command whose work was quick has finished when it returns.
//
// A Command awaited by another resumes it when it ends; one that nobody awaits goes on by itself
// (Detach names who hears of its error), and its frame goes when it ends. The result and an
// escaping exception are read with Get once it is done.
//
// Await only named objects (`Command<bool> save = SaveProject(...); co_await save;`): g++ 12
// destroys the temporaries of a full expression that contains `co_await` twice, which corrupts
// the heap as soon as one of them owns memory (a QString argument, a lambda's captures).

// moc cannot read the standard library's concepts; it needs none of this.
#ifndef Q_MOC_RUN
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

template <class T = void>
class Command;

namespace command_detail {

struct PromiseBase {
    std::exception_ptr Error;
    std::coroutine_handle<> Continuation;
    // Set by Detach: called with the exception that ends a command nobody awaits.
    std::function<void(std::exception_ptr)> OnDetachedError;
    bool Detached = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }
};

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept
    {
        Promise& p = h.promise();
        if (p.Continuation) return p.Continuation;
        if (p.Detached) {
            if (p.Error && p.OnDetachedError) p.OnDetachedError(p.Error);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Value;
    Command<T> get_return_object();
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    void return_value(T value) { Value = std::move(value); }
};

template <>
struct Promise<void> : PromiseBase {
    Command<void> get_return_object();
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    void return_void() {}
};

// What every Command has whatever it returns: the frame, its end, its detaching and its waiter.
template <class T>
class Handle {
public:
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Handle& operator=(Handle&&) = delete;
    // A command dropped while it waits goes on by itself (errors then go unseen: use Detach).
    ~Handle()
    {
        if (!m_handle) return;
        if (m_handle.done())
            m_handle.destroy();
        else
            m_handle.promise().Detached = true;
    }

    bool Done() const { return !m_handle || m_handle.done(); }
    void Detach(std::function<void(std::exception_ptr)> onError)
    {
        if (!m_handle) return;
        if (m_handle.done()) {
            if (m_handle.promise().Error && onError) onError(m_handle.promise().Error);
            return;
        }
        m_handle.promise().Detached = true;
        m_handle.promise().OnDetachedError = std::move(onError);
        m_handle = {};
    }

    bool await_ready() const noexcept { return m_handle.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { m_handle.promise().Continuation = awaiting; }

protected:
    explicit Handle(std::coroutine_handle<Promise<T>> h) : m_handle(h) {}
    // The ended frame's promise; its exception comes out here.
    Promise<T>& Ended()
    {
        if (!m_handle || !m_handle.done()) throw std::logic_error("command still running");
        if (m_handle.promise().Error) std::rethrow_exception(m_handle.promise().Error);
        return m_handle.promise();
    }

private:
    std::coroutine_handle<Promise<T>> m_handle;
};

} // namespace command_detail

template <class T>
class Command : public command_detail::Handle<T> {
public:
    using promise_type = command_detail::Promise<T>;
    // The result of a finished command; its exception comes out here.
    T Get() { return std::move(*this->Ended().Value); }
    T await_resume() { return Get(); }

private:
    friend promise_type;
    explicit Command(std::coroutine_handle<promise_type> h) : command_detail::Handle<T>(h) {}
};

template <>
class Command<void> : public command_detail::Handle<void> {
public:
    using promise_type = command_detail::Promise<void>;
    void Get() { Ended(); }
    void await_resume() { Get(); }

private:
    friend promise_type;
    explicit Command(std::coroutine_handle<promise_type> h) : command_detail::Handle<void>(h) {}
};

namespace command_detail {
template <class T>
Command<T> Promise<T>::get_return_object()
{
    return Command<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Command<void> Promise<void>::get_return_object()
{
    return Command<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace command_detail

// The box of an error that escaped from a command.
void ShowCommandFailure(std::exception_ptr failure);
// Lets a started command go on by itself; an error escaping from it, now or after its wait for
// long work, is shown in an error box and the program goes on.
void LetRun(Command<> command);
#endif // Q_MOC_RUN
