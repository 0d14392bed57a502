/*
 * Stores placement as local values and derives world values on demand. World-space setters convert
 * through the parent and end in a local setter, which marks the subtree dirty; the next world read
 * recomputes what it needs, ancestors first. Parent changes go through World, which also keeps
 * scenes and activation in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
    // Set before the early return, so a further change to an already dirty transform still shows
    // in the flag and the version.
    hasChanged = true;
    ++m_Version;
    // A clean transform has a clean parent, so a dirty one has only dirty descendants.
    if (m_Dirty) return;
    m_Dirty = true;
    for (Transform* child : m_Children)
        child->MarkDirty();
}

uint64_t Transform::version() const {
    return m_Version;
}

void Transform::UpdateWorld() const {
    if (!m_Dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent) {
        // The parent must be current before its matrix is read. The recursion climbs until it
        // meets a clean ancestor or the root.
        m_Parent->UpdateWorld();
        m_World = m_Parent->m_World * local;
        // Rotation is combined on its own instead of being taken out of the matrix, so scale along
        // the chain does not disturb it.
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
    } else {
        m_World = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_Dirty = false;
}

void Transform::SetLocalPosition(const Vector3& value) {
    m_LocalPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    m_LocalRotation = value.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    m_LocalScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    m_LocalPosition = position;
    m_LocalRotation = rotation.normalized();
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return m_World.GetPosition();
}

void Transform::SetPosition(const Vector3& value) {
    // With an unrotated, unscaled parent at (10, 0, 0), a world target of (12, 0, 0) is stored as
    // local (2, 0, 0).
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted world rotation. The order matters.
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (m_Parent)
        SetLocalPositionAndRotation(m_Parent->InverseTransformPoint(position),
                                    Quaternion::Inverse(m_Parent->rotation()) * rotation);
    else
        SetLocalPositionAndRotation(position, rotation);
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return m_World.lossyScale();
}

void Transform::SetForward(const Vector3& direction) {
    // A zero direction defines no rotation, so the current one stays.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_World;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // The inverse is not cached; a caller converting many points should fetch this matrix once.
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    // Uses the rotation alone, so neither scale nor position affects the result.
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion q = Quaternion::Euler(euler);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot and adds it back. At (3, 0, 0), half a turn about y around
    // (1, 0, 0) makes the offset (2, 0, 0) into (-2, 0, 0), so the position becomes (-1, 0, 0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (worldPositionStays) {
        // Read before the move, because the same local values mean another world placement under
        // the new parent.
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    World::Current().Reparent(*this, parent);
    // Reparent refuses a cycle, and a hook it runs may move this transform again; in both cases
    // the saved placement is not applied.
    if (m_Parent != parent) return;
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A parent scale of 2 and a world scale of 6 give local 3. On an axis where the parent's
        // scale is 0 the world value is used as it is, avoiding a division by zero.
        auto safe = [](float w, float p) { return p != 0.0f ? w / p : w; };
        SetLocalScale({safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                       safe(worldScale.z, parentScale.z)});
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

// Takes one name at a time: "Arm/Hand" finds the child Arm, then Hand below it. The first sibling
// with a matching name wins and there is no backtracking to a later one of the same name. An empty
// path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (!child->gameObject().IsDestroying() && child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = m_Parent ? &m_Parent->m_Children : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    Scene* scene = gameObject().scene();
    // An object without a scene reports index 0.
    if (!scene) return 0;
    const auto& roots = scene->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return; // roots keep their scene order
    auto& list = m_Parent->m_Children;
    auto it = std::find(list.begin(), list.end(), this);
    list.erase(it);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    // SetAsLastSibling passes the old size and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

void Transform::DetachChildren() {
    // Works on a copy because each SetParent erases the child from m_Children.
    std::vector<Transform*> children = m_Children;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

} // namespace engine
