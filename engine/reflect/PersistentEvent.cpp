/*
 * Runs calls wired in content by looking up each target's type and method in the registry at the
 * moment of the call, then runs the listeners added by code. A call that cannot be resolved is
 * skipped and the rest still run.
 */
#include "engine/reflect/PersistentEvent.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// The owner is just a key for removal and is never dereferenced; one owner may hold several
// listeners, and RemoveListener drops them all.
void PersistentEvent::AddListener(const void* owner, std::function<void()> listener) {
    m_Listeners.emplace_back(owner, std::move(listener));
}

void PersistentEvent::RemoveListener(const void* owner) {
    std::erase_if(m_Listeners, [owner](const auto& l) { return l.first == owner; });
}

void PersistentEvent::Invoke() const {
    // Copies: a call may rewire this very event.
    std::vector<Call> wired = calls;
    for (const Call& call : wired) {
        Object* target = call.target.get();
        if (!target) continue;
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*target);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method) {
            Log::Warning("Event target has no method ", call.method);
            continue;
        }
        // Arguments are not converted: an int32_t constant (index 2) does not match a float
        // parameter (index 3).
        if (method->argIndex != call.arg.index()) {
            Log::Warning("Event call ", call.method, " has an argument of the wrong type");
            continue;
        }
        // The method may belong to a base type: convert to the exact type that registered it.
        const TypeInfo* owner = type;
        for (const TypeInfo* t = type; t; t = t->base)
            if (std::any_of(t->methods.begin(), t->methods.end(),
                            [&](const MethodInfo& m) { return &m == method; }))
                owner = t;
        method->invoke(owner->fromObject(target), call.arg);
    }
    // Iterating a copy lets a listener add or remove listeners; the change shows at the next
    // Invoke.
    auto listeners = m_Listeners;
    for (auto& [owner, fn] : listeners)
        fn();
}

} // namespace engine
