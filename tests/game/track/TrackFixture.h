#pragma once

// A track on its own: the game's managers it talks to (state, level), a main camera, the real
// track and section templates, and small element templates made in code where a test needs
// exact geometry.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/support/GameTestSupport.h"
#include "game/track/LevelSections.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionMarkerScript.h"
#include "game/track/SectionScript.h"

#include <string>
#include <vector>

namespace tracktest {

// One section marker of an element made in code: lateral x, z of its near end, length in units.
struct Marker {
    float x, z, lenght;
};

class TrackWorld : public gametest::GameWorld {
protected:
    void SetUp() override {
        gametest::GameWorld::SetUp();
        engine::Random::InitState(8);

        engine::GameObject& managers = engine::GameObject::Create("Managers");
        m_States = &managers.AddComponent<GameStateManager>();
        m_Levels = &managers.AddComponent<LevelManagerScript>();
        m_Levels->TrunkSectionRef = Template("templates/track/sections/TrunkSection");
        m_Levels->BonusSectionRef = Template("templates/track/sections/BonusSection");
        m_Levels->FinishSectionRef = Template("templates/track/sections/FinishSection");

        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        m_Camera = &camera.transform();
    }

    static engine::GameObject* Template(const std::string& path) {
        engine::GameObject* t = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        return t;
    }

    // The real track object, not yet started.
    PathScript& MakeTrack() {
        engine::GameObject* t = Template("templates/track/Path");
        engine::GameObject& track = engine::Instantiate(*t);
        return *track.GetComponent<PathScript>();
    }

    // An element template (inert, in the asset scene) with its markers.
    PathElementScript& Element(const std::string& name, float start, float end,
                               const std::vector<Marker>& markers,
                               std::vector<int32_t> levels = {1}, bool infinite = false) {
        engine::GameObject& root =
            engine::GameObject::CreateIn(engine::World::Current().AssetScene(), name);
        PathElementScript& element = root.AddComponent<PathElementScript>();
        element.Levels = std::move(levels);
        element.Infinite = infinite;
        engine::GameObject::Create("MarkerStart", &root.transform())
            .transform()
            .SetLocalPosition({0, 0, start});
        engine::GameObject::Create("MarkerEnd", &root.transform())
            .transform()
            .SetLocalPosition({0, 0, end});
        for (size_t i = 0; i < markers.size(); ++i) {
            engine::GameObject& m =
                engine::GameObject::Create("Section" + std::to_string(i + 1), &root.transform());
            m.transform().SetLocalPosition({markers[i].x, 0, markers[i].z});
            m.transform().SetLocalScale({1, 1, markers[i].lenght});
            m.AddComponent<SectionMarkerScript>();
        }
        return element;
    }

    // A catalogue (inert) of the given templates, in order.
    LevelSections& Catalogue(std::vector<PathElementScript*> elements) {
        engine::GameObject& root =
            engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "Catalogue");
        LevelSections& catalogue = root.AddComponent<LevelSections>();
        for (PathElementScript* e : elements)
            catalogue.PathElements.emplace_back(e);
        return catalogue;
    }

    void SetLevel(int32_t level) { m_Levels->SetCurrentLevel(level); }
    void Play() { m_States->ChangeState(GameState::PLAY); }

    GameStateManager* m_States = nullptr;
    LevelManagerScript* m_Levels = nullptr;
    engine::Transform* m_Camera = nullptr;
};

} // namespace tracktest
