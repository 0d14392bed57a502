/*
 * Implements the shared scene helpers: building static boxes, balls and crates, and advancing the
 * world by game time. The step length, layer matrix and query flag are globals that outlive a
 * test, so the constructor and destructor set them to known values.
 */
#include "PhysicsFixture.h"

#include <cmath>

using namespace engine;

namespace test {

void ContactLog::Note(const char* what, Collider& other) {
    lines.push_back(what + other.gameObject().name);
}

PhysicsTest::PhysicsTest() {
    RegisterEngineTypes();
    Time::fixedDeltaTime = 0.02f;
    Physics::ResetLayerCollisionMatrix();
}

PhysicsTest::~PhysicsTest() {
    Physics::ResetLayerCollisionMatrix();
    Physics::queriesHitTriggers = true;
}

GameObject& PhysicsTest::Ground(float top, Vector3 size, const std::string& name) {
    // Turns the top face into a centre: top 0 with a height of 1 puts the box at y = -0.5.
    return StaticBox(name, {0, top - size.y * 0.5f, 0}, size);
}

GameObject& PhysicsTest::StaticBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

Rigidbody& PhysicsTest::Ball(const std::string& name, Vector3 position, float radius, float mass) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<SphereCollider>().SetRadius(radius);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
}

Rigidbody& PhysicsTest::Crate(const std::string& name, Vector3 position, Vector3 size, float mass) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
}

void PhysicsTest::Run(float seconds, float frame) {
    // The small margin absorbs rounding in the summed clock, so 0.5 s of 0.02 s frames is 25
    // frames and not 26.
    const double until = Time::time + seconds - 1e-6;
    while (Time::time < until)
        world.Frame(frame);
}

} // namespace test
