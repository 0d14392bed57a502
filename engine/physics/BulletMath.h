#pragma once

// Private to engine/physics: include from .cpp files only (it pulls in Bullet).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Both libraries use the same Hamilton quaternions and the same cross product formula, so the
// values carry over unchanged whatever handedness the engine reads into them.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// A symmetric tensor stored as xx, yy, zz, xy, xz, yz.
inline btMatrix3x3 Tensor(const float t[6]) {
    return btMatrix3x3(t[0], t[3], t[4], t[3], t[1], t[5], t[4], t[5], t[2]);
}

} // namespace engine::bullet
