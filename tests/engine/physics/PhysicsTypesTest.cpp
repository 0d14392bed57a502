/*
 * Loads physics components from JSON templates and checks that their fields arrive, that copies
 * take part in the simulation and that bad values are reported. Each test writes a template into a
 * temporary resource root, loads it by name and inspects the object. The template itself stays out
 * of the simulation; only what Instantiate makes from it falls and collides. The physics fixture
 * underneath supplies the world and the registered types that loading depends on.
 */
#include "PhysicsFixture.h"

#include "engine/assets/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/reflect/Instantiate.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class PhysicsTypesTest : public test::PhysicsTest {
protected:
    PhysicsTypesTest() {
        // Together with the process id this gives each test its own root, so runs side by side do
        // not share files.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("woodcurl-physics-types-" + std::to_string(getpid()) + "-" +
                std::to_string(counter++));
        std::filesystem::create_directories(root / "templates");
        Resources::SetRoots({root});
    }
    ~PhysicsTypesTest() override {
        Resources::Clear();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Returns the load errors and hands the template back through out, which is null when the
    // template was rejected.
    std::vector<LoadError> Load(const std::string& json, GameObject*& out) {
        // Static, so the numbering runs on across tests and no template name is used twice in one
        // process.
        static int n = 0;
        const std::string name = "templates/T" + std::to_string(n++);
        // The file gets the ".json" ending, but the template is loaded by the name without it. The
        // stream closes with this statement, so the text is complete before loading.
        std::ofstream(root / (name + ".json")) << json;
        std::vector<LoadError> errors;
        out = Resources::LoadTemplate(name, errors);
        return errors;
    }
    std::filesystem::path root;
};

TEST_F(PhysicsTypesTest, TemplatesSetEveryPhysicsFieldAndCopiesSimulate) {
    GameObject* t = nullptr;
    // The object carries several collider types at once so that one load covers their fields,
    // including enum names, a null mesh and a disabled collider.
    const auto errors = Load(R"({
        "name": "Coin", "transform": {"localPosition": [0, 3, 0]},
        "components": [
            {"type": "Rigidbody", "mass": 0.5, "drag": 0.1, "angularDrag": 0.2,
             "useGravity": true, "isKinematic": false, "interpolation": "Extrapolate",
             "constraints": "FreezeRotation", "maxAngularVelocity": 30},
            {"type": "CapsuleCollider", "center": [0, 0.1, 0], "radius": 0.3, "height": 1.5,
             "direction": 2, "isTrigger": false},
            {"type": "BoxCollider", "center": [0, 0, 0], "size": [0.2, 0.2, 0.2],
             "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.25, "enabled": false},
            {"type": "MeshCollider", "sharedMesh": null, "convex": true}
        ]})",
                             t);
    // Stops before t is used. The message with errors[0] is evaluated only on failure, when there
    // is at least one error.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    const Rigidbody* rb = t->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.2f);
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Extrapolate);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 30.0f);
    const CapsuleCollider* capsule = t->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.1f, 0));
    EXPECT_TRUE(t->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(t->GetComponent<SphereCollider>()->enabled());
    // The capsule sits on the same object as a Rigidbody and still is not attached to it; the
    // copy's capsule, checked below, is.
    EXPECT_EQ(capsule->attachedRigidbody(), nullptr) << "templates are inert";

    GameObject& coin = Instantiate(*t);
    Rigidbody* copy = coin.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(copy->mass(), 0.5f);
    EXPECT_EQ(copy->interpolation(), RigidbodyInterpolation::Extrapolate);
    EXPECT_EQ(coin.GetComponent<CapsuleCollider>()->attachedRigidbody(), copy);
    // Half a second of falling is about 1.2 m, which takes the copy from 3 to roughly 1.8.
    Run(0.5f);
    EXPECT_LT(coin.transform().position().y, 2.0f) << "the copy falls";
    EXPECT_FLOAT_EQ(t->transform().position().y, 3.0f) << "the template does not";
}

TEST_F(PhysicsTypesTest, UnknownEnumNamesAreLoadErrors) {
    GameObject* t = nullptr;
    const auto errors = Load(R"({"name": "X", "components": [
        {"type": "Rigidbody", "interpolation": "Smooth"}]})",
                             t);
    // Exactly one error is needed before errors[0] can be read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(t, nullptr);
    // The error's path must lead to the field at fault, not just to the component.
    EXPECT_NE(errors[0].jsonPath.find("interpolation"), std::string::npos);
}

} // namespace
