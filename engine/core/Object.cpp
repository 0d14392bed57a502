/*
 * Gives every object an increasing instance number and a shared handle, and passes destruction
 * requests on to the current world. Refs may keep the handle longer than the object lives, so the
 * destructor marks it dead and clears its pointer.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

namespace {
int32_t g_NextInstanceID = 1;
}

Object::Object() : m_InstanceID(g_NextInstanceID++), m_Handle(std::make_shared<ObjectHandle>()) {
    m_Handle->object = this;
}

Object::~Object() {
    m_Handle->alive = false;
    m_Handle->object = nullptr;
}

void Destroy(Object* object, float delay) {
    if (object) World::Current().Destroy(*object, delay);
}
void Destroy(Object& object, float delay) {
    World::Current().Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    if (object) World::Current().DestroyImmediate(*object);
}
void DestroyImmediate(Object& object) {
    World::Current().DestroyImmediate(object);
}

} // namespace engine
