#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared by every Ref<T> to one object; `alive` drops to false when the object is destroyed so
// that the references read as null without the object having to know who points at it.
struct ObjectHandle {
    Object* object = nullptr;
    bool alive = true;
};

// Base of every scene object (game objects and their components). Not copyable: copies of a
// hierarchy are made by Instantiate, which knows which fields to copy.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return m_InstanceID; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return m_Handle; }
    // False once destruction has taken effect (Destroy at the end of its frame, DestroyImmediate
    // at once).
    bool IsAlive() const { return m_Handle->alive; }
    // True from the moment Destroy or DestroyImmediate was asked for this object.
    bool IsDestroying() const { return m_Destroying; }

private:
    friend class World;
    void Kill() { m_Handle->alive = false; }

    int32_t m_InstanceID;
    bool m_Destroying = false;
    std::shared_ptr<ObjectHandle> m_Handle;
};

// Destroys `object` (a GameObject with its children and components, or one component) at the end
// of the current frame, or after `delay` seconds of game time.
void Destroy(Object* object, float delay = 0.0f);
void Destroy(Object& object, float delay = 0.0f);
// Destroys now: OnDisable and OnDestroy run before this returns and every Ref reads null.
void DestroyImmediate(Object* object);
void DestroyImmediate(Object& object);

} // namespace engine
