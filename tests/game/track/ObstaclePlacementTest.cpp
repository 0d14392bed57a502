// Where the catalogues put the obstacles: none on the elements of level 1, the kinds introduced
// one after another (those a spiral breaks first, those that need a big spiral next, those to
// steer around last), and room before every wall and saw to carve a big spiral in its lane.
#include "TrackFixture.h"

#include "engine/assets/Resources.h"
#include "game/chisel/ChiselScript.h"
#include "game/obstacles/GlassScript.h"
#include "game/obstacles/IronObstacle.h"
#include "game/obstacles/Pinata.h"
#include "game/obstacles/Ramp.h"
#include "game/obstacles/SawScript.h"
#include "game/obstacles/TreeObstacleScript.h"
#include "game/obstacles/WallScript.h"
#include "game/rewards/CoinScript.h"
#include "game/track/PathObjectScript.h"
#include "game/track/SectionMarkerScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {

const char* const kCatalogues[] = {"LevelSections/LevelSections",
                                   "LevelSections/LevelSectionsSimplerLevel"};

class ObstaclePlacementTest : public tracktest::TrackWorld {
protected:
    std::vector<PathElementScript*> Elements(const char* path) {
        std::vector<PathElementScript*> out;
        engine::GameObject* root = Template(path);
        if (LevelSections* catalogue = root ? root->GetComponent<LevelSections>() : nullptr)
            for (auto& e : catalogue->PathElements)
                if (e) out.push_back(e.get());
        EXPECT_FALSE(out.empty()) << path;
        return out;
    }

    // The first designed level on which an element holding a T is laid (INT_MAX: none).
    template <class T> int FirstLevel(const std::vector<PathElementScript*>& elements) {
        int first = INT_MAX;
        for (PathElementScript* e : elements)
            if (!e->GetComponentsInChildren<T>(true).empty() && !e->Levels.empty())
                first = std::min(first, *std::min_element(e->Levels.begin(), e->Levels.end()));
        return first;
    }
};

} // namespace

TEST_F(ObstaclePlacementTest, LevelOneElementsCarryNoObstacle) {
    for (const char* path : kCatalogues)
        for (PathElementScript* e : Elements(path)) {
            const bool levelOne =
                std::find(e->Levels.begin(), e->Levels.end(), 1) != e->Levels.end();
            if (!levelOne) continue;
            // Coins lie on the track as track objects too; they are no obstacle.
            for (PathObjectScript* object : e->GetComponentsInChildren<PathObjectScript>(true))
                EXPECT_NE(dynamic_cast<CoinScript*>(object), nullptr)
                    << e->name() << ": " << object->name();
        }
}

TEST_F(ObstaclePlacementTest, KindsComeOneAfterAnother) {
    const std::vector<PathElementScript*> elements = Elements("LevelSections/LevelSections");
    const int glass = FirstLevel<GlassScript>(elements), pinata = FirstLevel<Pinata>(elements);
    const int wall = FirstLevel<WallScript>(elements), saw = FirstLevel<SawScript>(elements);
    const int ramp = FirstLevel<Ramp>(elements), tree = FirstLevel<TreeObstacleScript>(elements);
    const int iron = FirstLevel<IronObstacle>(elements);
    for (int level : {glass, pinata, wall, saw, ramp, tree, iron})
        EXPECT_LE(level, 40) << "every kind stands somewhere on levels 1 to 40";
    EXPECT_GE(std::min(glass, pinata), 2);
    EXPECT_LT(std::max(glass, pinata), std::min(wall, saw));
    EXPECT_LT(std::max(wall, saw), std::min({ramp, tree, iron}));
}

TEST_F(ObstaclePlacementTest, WallsAndSawsLeaveRoomForABigSpiral) {
    engine::GameObject* chiselTemplate = Template("templates/chisel/Chisel");
    ASSERT_TRUE(chiselTemplate);
    const float big = chiselTemplate->GetComponent<ChiselScript>()->BigSpiralLenght;
    for (const char* path : kCatalogues)
        for (PathElementScript* e : Elements(path)) {
            std::vector<engine::Transform*> needBig;
            for (WallScript* w : e->GetComponentsInChildren<WallScript>(true))
                needBig.push_back(&w->transform());
            for (SawScript* s : e->GetComponentsInChildren<SawScript>(true))
                needBig.push_back(&s->transform());
            for (engine::Transform* o : needBig) {
                const engine::Vector3 at = o->position() - e->transform().position();
                // The wood of its lane that reaches it: carved from its start, the spiral is big
                // (with a margin for the bite and the release) before the obstacle.
                bool room = false;
                for (SectionMarkerScript* m :
                     e->GetComponentsInChildren<SectionMarkerScript>(true)) {
                    const engine::Vector3 p = m->transform().localPosition();
                    const float lenght = m->transform().localScale().z;
                    if (std::fabs(p.x - at.x) < 0.5f && p.z <= at.z && p.z + lenght >= at.z)
                        room = room || at.z - p.z >= big + 8.0f;
                }
                EXPECT_TRUE(room) << e->name() << "/" << o->name() << " at z " << at.z;
            }
        }
}
