#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An event wired in content: a list of (target, method name[, constant argument]) calls that
// the type registry resolves, plus listeners added by code at run time. Copies (Instantiate)
// carry only the wired calls.
class PersistentEvent {
public:
    struct Call {
        Ref<Object> target;
        std::string method;
        MethodArg arg;
    };

    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : calls(other.calls) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        calls = other.calls;
        return *this;
    }

    std::vector<Call> calls;

    void AddListener(const void* owner, std::function<void()> listener);
    void RemoveListener(const void* owner);
    void RemoveAllListeners() { m_Listeners.clear(); }
    // Runs the wired calls in order (skipping destroyed targets), then the listeners.
    void Invoke() const;

private:
    std::vector<std::pair<const void*, std::function<void()>>> m_Listeners;
};

} // namespace engine
