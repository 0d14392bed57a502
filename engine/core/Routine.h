#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// What a routine may wait for (co_await one of these inside an engine::Routine).
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
}; // game time
struct WaitForSecondsRealtime {
    float seconds;
}; // unscaled time
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A resumable routine: a C++20 coroutine that a component starts with StartCoroutine. It may
// co_await the waits above, or another Routine (which then runs to completion first).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, Until, While, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int64_t resumeFrame = 0;
        std::function<bool()> predicate;
        Handle child;
        Handle parent;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                // A nested routine hands control straight back to the routine awaiting it.
                if (Handle p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);

        struct ChildAwaiter {
            Handle self;
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle) noexcept {
                self.promise().child = child;
                self.promise().wait = WaitKind::Child;
                child.promise().parent = self;
                return child;
            }
            void await_resume() noexcept {
                Handle c = self.promise().child ? self.promise().child : child;
                self.promise().child = nullptr;
                self.promise().wait = WaitKind::None;
                if (c) c.destroy();
            }
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_Handle;
        m_Handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

class Component;

// The running state behind a Coroutine handle, owned by the world's scheduler.
struct CoroutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool stopped = false;
    bool running = false;
};

// A handle to a started routine, to stop it or ask whether it still runs.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<CoroutineState> state) : m_State(std::move(state)) {}
    bool IsRunning() const { return m_State && !m_State->stopped && m_State->handle; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<CoroutineState>& State() const { return m_State; }

private:
    std::shared_ptr<CoroutineState> m_State;
};

} // namespace engine
