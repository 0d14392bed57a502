/*
 * Forwards a component's requests to its GameObject, for transform, name and tag, and to the
 * current World, for enabling and coroutines. The object accessors dereference m_GameObject
 * unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return m_GameObject->transform();
}

// Before attachment just the flag is stored; afterwards the World handles the change.
void Component::SetEnabled(bool value) {
    if (m_GameObject)
        World::Current().SetEnabled(*this, value);
    else
        m_Enabled = value;
}

bool Component::isActiveAndEnabled() const {
    // The null test must precede the hierarchy query, so an unattached component simply yields
    // false.
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && !IsDestroying();
}

const std::string& Component::name() const {
    return m_GameObject->name;
}
const std::string& Component::tag() const {
    return m_GameObject->tag;
}
bool Component::CompareTag(std::string_view value) const {
    return m_GameObject->tag == value;
}

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Current().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    World::Current().StopCoroutine(coroutine);
}

void Component::StopAllCoroutines() {
    World::Current().StopCoroutines(*this);
}

} // namespace engine
