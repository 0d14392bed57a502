/*
 * Fills the shared type registry with descriptions of the core types, then hands the same registry
 * to four module functions that add theirs. Cloning and wired events look types up there, so a
 * component must be registered before it can be copied or called.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Animator.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r);
void RegisterRenderTypes(TypeRegistry& r);
void RegisterUiTypes(TypeRegistry& r);
void RegisterPhysicsTypes(TypeRegistry& r);

// Each engine module registers its own types; the list is explicit so that a static build keeps
// every registration.
static void RegisterCoreTypes(TypeRegistry& r) {
    r.AddObject<GameObject>("GameObject").Method("SetActive", &GameObject::SetActive);
    // Placement goes through getters and setters, so copying a Transform calls SetLocalPosition
    // and its siblings instead of writing into the object's memory.
    r.AddComponent<Transform>("Transform")
        .Property<Vector3>(
            "localPosition", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
        .Property<Quaternion>(
            "localRotation", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, const Quaternion& v) { t.SetLocalRotation(v); })
        .Property<Vector3>(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
    r.AddRecord<AnimatorTrigger>("AnimatorTrigger")
        .Field("name", &AnimatorTrigger::name)
        .Field("action", &AnimatorTrigger::action);
    // The trigger list is a plain field, so cloning can walk it in place and remap references held
    // inside.
    r.AddComponent<Animator>("Animator")
        .Field("triggers", &Animator::triggers)
        .Method("SetTrigger", &Animator::SetTrigger);
}

void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterCoreTypes(r);
    RegisterAudioTypes(r);
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterPhysicsTypes(r);
}

} // namespace engine
