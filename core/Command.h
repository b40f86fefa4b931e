#pragma once
// A command that may wait for long work without holding up the window: a coroutine that starts
// at once, runs on the window's thread, and at `co_await` of work on the worker (BackgroundWork)
// lets the window go on until the work has ended, then goes on from there. Quick work ends within
// the call, so a command whose work was quick has finished when it returns.
//
// A Command awaited by another resumes it when it ends; one that nobody awaits goes on by itself
// (Detach names who hears of its error), and its frame goes when it ends.
//
// Await only named objects (`Command<bool> save = SaveProject(...); co_await save;`): g++ 12
// destroys the temporaries of a full expression that contains `co_await` twice, which corrupts
// the heap as soon as one of them owns memory (a QString argument, a lambda's captures). The result and an escaping exception are read with
// Get once it is done.
// moc cannot read the standard library's concepts; it needs none of this.
#ifndef Q_MOC_RUN
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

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

} // namespace command_detail

template <class T = void>
class Command;

template <class T>
class Command {
public:
    struct promise_type : command_detail::PromiseBase {
        std::optional<T> Value;
        Command get_return_object() { return Command(std::coroutine_handle<promise_type>::from_promise(*this)); }
        command_detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        void return_value(T value) { Value = std::move(value); }
    };

    Command(Command&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Command& operator=(Command&&) = delete;
    // A command dropped while it waits goes on by itself (errors then go unseen: use Detach).
    ~Command()
    {
        if (!m_handle) return;
        if (m_handle.done())
            m_handle.destroy();
        else
            m_handle.promise().Detached = true;
    }

    bool Done() const { return !m_handle || m_handle.done(); }
    // The result of a finished command; its exception comes out here.
    T Get()
    {
        if (!m_handle || !m_handle.done()) throw std::logic_error("command still running");
        if (m_handle.promise().Error) std::rethrow_exception(m_handle.promise().Error);
        return std::move(*m_handle.promise().Value);
    }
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
    T await_resume() { return Get(); }

private:
    explicit Command(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    std::coroutine_handle<promise_type> m_handle;
};

template <>
class Command<void> {
public:
    struct promise_type : command_detail::PromiseBase {
        Command get_return_object() { return Command(std::coroutine_handle<promise_type>::from_promise(*this)); }
        command_detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        void return_void() {}
    };

    Command(Command&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Command& operator=(Command&&) = delete;
    // A command dropped while it waits goes on by itself (errors then go unseen: use Detach).
    ~Command()
    {
        if (!m_handle) return;
        if (m_handle.done())
            m_handle.destroy();
        else
            m_handle.promise().Detached = true;
    }

    bool Done() const { return !m_handle || m_handle.done(); }
    void Get()
    {
        if (!m_handle || !m_handle.done()) throw std::logic_error("command still running");
        if (m_handle.promise().Error) std::rethrow_exception(m_handle.promise().Error);
    }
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
    void await_resume() { Get(); }

private:
    explicit Command(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    std::coroutine_handle<promise_type> m_handle;
};

// The box of an error that escaped from a command.
void ShowCommandFailure(std::exception_ptr failure);
// Lets a started command go on by itself; an error escaping from it, now or after its wait for
// long work, is shown in an error box and the program goes on.
void LetRun(Command<> command);
#endif // Q_MOC_RUN
