#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace test {

enum class Mode { Calm = 0, Wild = 1 };

struct Tuning {
    float speed = 1.0f;
    engine::Ref<engine::Transform> anchor;
};

// A component with one field of each kind the loader and Instantiate must handle.
class Holder : public engine::Component {
public:
    int32_t count = 0;
    float ratio = 0.5f;
    bool flag = false;
    std::string text;
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint;
    Mode mode = Mode::Calm;
    engine::AnimationCurve curve;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> recorder;
    std::vector<engine::Ref<engine::Transform>> points;
    Tuning tuning;
    engine::PersistentEvent onFire;
    int runtime = 7; // not serialized

    int fired = 0;
    int lastArg = 0;
    void Fire() { ++fired; }
    void FireWith(int32_t v) { lastArg = v; }
};

// Fields with the ranges real components give their lengths, angles and counts.
class Measured : public engine::Component {
public:
    float length = 1.0f;
    float fieldOfView = 60.0f;
    double duration = 0.0;
    engine::Vector3 size{1, 1, 1};
    engine::AnimationCurve lengthByLevel;
    std::vector<int32_t> levels;
};

// One per scene, as the game's managers are; a derived one counts as one of its base.
class Manager : public engine::Component {
public:
    static constexpr bool OnePerScene = true;
};
class SpecialManager : public Manager {};

void RegisterContentTestTypes();

// A private assets folder for one test, removed afterwards.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Write(const std::string& relative, const std::string& text);
    std::filesystem::path root;
    engine::World world;
};

} // namespace test

template <> struct engine::EnumTraits<test::Mode> {
    static const engine::EnumTable& Table() {
        static const engine::EnumTable table{{{"Calm", 0}, {"Wild", 1}}};
        return table;
    }
};
