#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// A weak handle to a scene object (a GameObject, a Transform, a component, or an interface a
// component implements). It reads as null once its target is destroyed. Fields that point at
// other scene objects are always Refs, never raw pointers.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* p = other.get()) Reset(static_cast<T*>(p));
    }

    T* get() const { return m_Handle && m_Handle->alive ? m_Target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The object behind the reference, alive or not; for comparisons and look-ups.
    Object* object() const { return m_Handle ? m_Handle->object : nullptr; }

    void Reset(T* target = nullptr) {
        if (!target) {
            m_Handle.reset();
            m_Target = nullptr;
            return;
        }
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = static_cast<const Object*>(target);
        else
            o = dynamic_cast<const Object*>(target);
        m_Handle = o ? o->Handle() : nullptr;
        m_Target = o ? target : nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<ObjectHandle> m_Handle;
    T* m_Target = nullptr;
};

} // namespace engine
