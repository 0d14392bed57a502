/*
 * Describes the physics enums and components to the reflection system. RegisterPhysicsTypes ties
 * property names to function objects that call the components' own getters and setters, so a write
 * by name takes the same path as a write from code. Get and Set build most of those function
 * objects from member pointers. Some numeric properties also carry a range, and Collider is
 * registered ahead of the shapes that name it as their base.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The values are spelled out because they are not consecutive: Acceleration is 5, not
// 3.
const EnumTable& EnumTraits<ForceMode>::Table() {
    static const EnumTable table{
        {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}}};
    return table;
}

const EnumTable& EnumTraits<RigidbodyInterpolation>::Table() {
    static const EnumTable table{{{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}}};
    return table;
}

// Single axes and the usual groups; other combinations are set from code.
const EnumTable& EnumTraits<RigidbodyConstraints>::Table() {
    // The values are bits and the groups are their sums: FreezePosition is 2 + 4 + 8 = 14,
    // FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is 14 + 112 = 126. A change to an axis
    // value has to be carried into the groups.
    static const EnumTable table{{{"None", 0},
                                  {"FreezePositionX", 2},
                                  {"FreezePositionY", 4},
                                  {"FreezePositionZ", 8},
                                  {"FreezeRotationX", 16},
                                  {"FreezeRotationY", 32},
                                  {"FreezeRotationZ", 64},
                                  {"FreezePosition", 14},
                                  {"FreezeRotation", 112},
                                  {"FreezeAll", 126}}};
    return table;
}

// Only the member pointer is captured, so the wrapper holds no component and works on whichever
// object it is given. V comes from the getter's return type.
template <class T, class V> static std::function<V(const T&)> Get(V (T::*getter)() const) {
    return [getter](const T& o) { return (o.*getter)(); };
}
// Serves setters that take a const reference; the overload after it serves those that take a
// value. Both produce the same function signature, so a registration need not care which kind a
// component has.
template <class T, class V>
static std::function<void(T&, const V&)> Set(void (T::*setter)(const V&)) {
    return [setter](T& o, const V& v) { (o.*setter)(v); };
}
template <class T, class V> static std::function<void(T&, const V&)> Set(void (T::*setter)(V)) {
    return [setter](T& o, const V& v) { (o.*setter)(v); };
}

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.AddComponent<Rigidbody>("Rigidbody")
        .Property<float>("mass", Get(&Rigidbody::mass), Set(&Rigidbody::SetMass),
                         FieldRange::NonNegative())
        .Property<float>("drag", Get(&Rigidbody::drag), Set(&Rigidbody::SetDrag),
                         FieldRange::NonNegative())
        .Property<float>("angularDrag", Get(&Rigidbody::angularDrag),
                         Set(&Rigidbody::SetAngularDrag), FieldRange::NonNegative())
        .Property<bool>("useGravity", Get(&Rigidbody::useGravity), Set(&Rigidbody::SetUseGravity))
        .Property<bool>("isKinematic", Get(&Rigidbody::isKinematic),
                        Set(&Rigidbody::SetIsKinematic))
        .Property<RigidbodyInterpolation>("interpolation", Get(&Rigidbody::interpolation),
                                          Set(&Rigidbody::SetInterpolation))
        .Property<RigidbodyConstraints>("constraints", Get(&Rigidbody::constraints),
                                        Set(&Rigidbody::SetConstraints))
        .Property<float>("maxAngularVelocity", Get(&Rigidbody::maxAngularVelocity),
                         Set(&Rigidbody::SetMaxAngularVelocity), FieldRange::NonNegative())
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
    // The trigger switch is registered once, on the base. The four shapes below pass Collider as
    // their second template argument and list only what is their own.
    r.AddComponent<Collider>("Collider")
        .Property<bool>("isTrigger", Get(&Collider::isTrigger), Set(&Collider::SetIsTrigger));
    r.AddComponent<BoxCollider, Collider>("BoxCollider")
        .Property<Vector3>("center", Get(&BoxCollider::center), Set(&BoxCollider::SetCenter))
        .Property<Vector3>("size", Get(&BoxCollider::size), Set(&BoxCollider::SetSize),
                           FieldRange::NonNegative());
    r.AddComponent<SphereCollider, Collider>("SphereCollider")
        .Property<Vector3>("center", Get(&SphereCollider::center), Set(&SphereCollider::SetCenter))
        .Property<float>("radius", Get(&SphereCollider::radius), Set(&SphereCollider::SetRadius),
                         FieldRange::NonNegative());
    // Both ends of the closed range count, so direction may be 0, 1 or 2.
    r.AddComponent<CapsuleCollider, Collider>("CapsuleCollider")
        .Property<Vector3>("center", Get(&CapsuleCollider::center),
                           Set(&CapsuleCollider::SetCenter))
        .Property<float>("radius", Get(&CapsuleCollider::radius), Set(&CapsuleCollider::SetRadius),
                         FieldRange::NonNegative())
        .Property<float>("height", Get(&CapsuleCollider::height), Set(&CapsuleCollider::SetHeight),
                         FieldRange::NonNegative())
        .Property<int32_t>("direction", Get(&CapsuleCollider::direction),
                           Set(&CapsuleCollider::SetDirection), FieldRange::Closed(0, 2));
    // The property type is written out here and lambdas stand in for Get and Set. The getter
    // lambda returns its shared_ptr by value, so whoever reads the property shares ownership of
    // the mesh.
    r.AddComponent<MeshCollider, Collider>("MeshCollider")
        .Property<std::shared_ptr<Mesh>>(
            "sharedMesh", [](const MeshCollider& c) { return c.sharedMesh(); },
            [](MeshCollider& c, const std::shared_ptr<Mesh>& m) { c.SetSharedMesh(m); })
        .Property<bool>("convex", Get(&MeshCollider::convex), Set(&MeshCollider::SetConvex));
}

} // namespace engine
