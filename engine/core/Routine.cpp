/*
 * Implements the waiting side of routines. Each co_await records in the promise what must happen
 * before the next resume; the scheduler reads those fields later, and nothing here resumes a wait.
 * A Routine owns its coroutine frame until Release hands it on.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

// Logs and swallows the exception, so the coroutine goes on to its final suspend and counts as
// done; a parent awaiting it continues normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

namespace {
void Suspend(Routine::promise_type& p, Routine::WaitKind kind) {
    p.wait = kind;
    // Even WaitForSeconds of 0 or a predicate that is already true waits for the next frame.
    p.resumeFrame = Time::frameCount + 1;
}
} // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    Suspend(*this, WaitKind::Frame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    Suspend(*this, WaitKind::GameTime);
    until = Time::time + w.seconds;
    return {};
}

Routine::promise_type::WaitAwaiter
Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Suspend(*this, WaitKind::RealTime);
    until = Time::unscaledTime + w.seconds;
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    Suspend(*this, WaitKind::Until);
    predicate = std::move(w.predicate);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    Suspend(*this, WaitKind::While);
    predicate = std::move(w.predicate);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // Release moves the child's frame to the awaiter, which destroys it once the parent resumes.
    return ChildAwaiter{Handle::from_promise(*this), child.Release()};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = other.m_Handle;
        other.m_Handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

} // namespace engine
