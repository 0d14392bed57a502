#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine::ui {

// Sends pointer events to handler components. A handler that wants to pass an event on (a
// horizontal pager handing vertical drags to an outer list) calls ExecuteOnParents from its
// own handler.
class ExecuteEvents {
public:
    template <class H> using Method = void (H::*)(PointerEventData&);

    // Every enabled handler of kind H on `target` itself. False when there is none.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, Method<H> m) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                handlers.emplace_back(c.get());
        for (Ref<Component>& ref : handlers)
            if (Component* c = ref.get())
                if (c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*m)(data);
        return !handlers.empty();
    }

    // The nearest object from `root` upwards with a handler of kind H, or null.
    template <class H> static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = Parent(go))
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    // Executes on the nearest handler from `root` upwards; returns it (null when none).
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Method<H> m) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data, m);
        return handler;
    }

    // Executes on the nearest handler above `from`'s object (not on the object itself).
    template <class H>
    static GameObject* ExecuteOnParents(const Component& from, PointerEventData& data,
                                        Method<H> m) {
        return ExecuteHierarchy<H>(Parent(&from.gameObject()), data, m);
    }

    template <class H> static bool CanHandle(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

private:
    static GameObject* Parent(GameObject* go) {
        Transform* p = go ? go->transform().parent() : nullptr;
        return p ? &p->gameObject() : nullptr;
    }
};

} // namespace engine::ui
