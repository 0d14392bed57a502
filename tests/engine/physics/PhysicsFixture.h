#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// Writes every contact callback it receives, in order, as "Enter:Trigger:Other" lines (the
// name is the other collider's object), and keeps the last Collision of each phase.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> lines;
    engine::Collision lastEnter;
    engine::Collision lastStay;
    int collisionEnters = 0;
    int triggerEnters = 0;

    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line;
        return n;
    }

protected:
    bool ReceivesUpdates() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override {
        Note("Enter:Trigger:", other);
        ++triggerEnters;
    }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay:Trigger:", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit:Trigger:", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("Enter:Collision:", *c.collider);
        lastEnter = c;
        ++collisionEnters;
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Note("Stay:Collision:", *c.collider);
        lastStay = c;
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("Exit:Collision:", *c.collider);
    }

private:
    void Note(const char* what, engine::Collider& other);
};

// A world with fixed 0.02 s steps, one per frame unless a test says otherwise.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    // A static box collider whose top face is at `top` (centre below it).
    engine::GameObject& Ground(float top = 0.0f, engine::Vector3 size = {20, 1, 20},
                               const std::string& name = "Ground");
    engine::GameObject& StaticBox(const std::string& name, engine::Vector3 position,
                                  engine::Vector3 size);
    engine::Rigidbody& Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f,
                            float mass = 1.0f);
    engine::Rigidbody& Crate(const std::string& name, engine::Vector3 position,
                             engine::Vector3 size = {1, 1, 1}, float mass = 1.0f);

    // Runs whole frames of `frame` seconds until `seconds` of game time have passed.
    void Run(float seconds, float frame = 0.02f);
    void Steps(int count) {
        Run(count * engine::Time::fixedDeltaTime, engine::Time::fixedDeltaTime);
    }

    engine::World world;
};

} // namespace test
