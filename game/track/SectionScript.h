#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
}
class DugWaveScript;
class PathElementScript;

// A trunk section: a row of trunk pieces with branches, a cap at each end and the carvable
// surface (DugWave) on top. Its transform position is the near end of the section on its top
// surface; it extends over Lenght along +z and is Width wide around its x.
class SectionScript : public engine::Component {
public:
    float TrunkLenght = 12.0f;
    float Width = 1.0f;
    std::shared_ptr<engine::Material> Material_IN;
    std::shared_ptr<engine::Material> Material_OUT;
    std::shared_ptr<engine::Material> NewMaterial_IN;
    std::shared_ptr<engine::Material> NewMaterial_OUT;
    engine::Ref<engine::GameObject> TrunkRef;
    engine::Ref<engine::GameObject> BranchRef;
    engine::Ref<engine::GameObject> StartExtremityRef;
    engine::Ref<engine::GameObject> EndExtremityRef;
    engine::Ref<engine::GameObject> m_PerfectSign;
    engine::Ref<DugWaveScript> DugWave;

    engine::Ref<PathElementScript> PathElementParent;
    bool HaveEnd = false;
    int32_t TrunkCount = 0;
    float Lenght = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Trunks;
    std::vector<engine::Ref<engine::GameObject>> Branches;
    engine::Ref<engine::GameObject> StartExtremity;
    engine::Ref<engine::GameObject> EndExtremity;

    // With `branchesLater` the branches' places are drawn now (the random draws keep their order)
    // and the branches themselves are built by BuildBranches: the track's choice for an element
    // that rises into place from under the water, out of sight.
    void Init(int32_t NewTrunkCount, bool branchesLater = false);
    // Builds up to `budget` of the branches still to build, nearest first; returns how many.
    int32_t BuildBranches(int32_t budget);
    bool HasBranchesToBuild() const { return m_BranchesBuilt < m_BranchPlaces.size(); }

    void AddStartExtremity();
    void AddEndExtremity();
    void RemoveStartExtremity();
    void RemoveEndExtremity();
    // Throws the end cap off the trunk (the chisel carved through the end of the section).
    void DetachEndExtremity(float Speed);

    // The chisel carves at this world point.
    void AddDigPoint(engine::Vector3 DiggerPosition);

    // The next branch along the section, or null (and nothing kept) once past Lenght - 1.
    engine::GameObject* AddBranch();
    // Draws the place of the next branch along the section; false (nothing kept) once past
    // Lenght - 1.
    bool PlaceBranch();

    float GetLenght() const { return Lenght; }
    float GetWidth() const { return Width; }

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }

private:
    // Where a branch goes, in the section's frame: what building it the way it always was
    // (placed, turned about z, pushed out along its up axis) leaves in its transform (the
    // rotation as given to the transform, which normalises it).
    struct BranchPlace {
        engine::Vector3 position;
        engine::Quaternion rotation;
        float scale;
    };
    engine::GameObject* BuildBranch(const BranchPlace& place);

    std::vector<BranchPlace> m_BranchPlaces;
    size_t m_BranchesBuilt = 0;
};
