#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/track/ComingFrom.h"
#include "game/track/LevelSections.h"

#include <cstdint>
#include <string>
#include <vector>

class PathElementScript;
class SectionScript;

// The track of a level: an endless conveyor of track elements along world z, kept filled ahead
// of the camera and emptied behind it. It chooses the next element (by level, cohort, never
// twice in a row), lays it so that it joins the previous one exactly and lets it fly in.
//
// Element templates are given as their PathElementScript, section templates as their root
// object (which carries a SectionScript).
class PathScript : public engine::Component {
public:
    float PathLenght = 120.0f;
    engine::Ref<PathElementScript> FinishLineRef;
    float LenghtToDig = 0.0f;
    engine::Ref<::LevelSections> LevelSections;
    std::vector<engine::Ref<PathElementScript>> PathElements;
    std::vector<engine::Ref<PathElementScript>> NotReusablePathElements;
    engine::Ref<PathElementScript> PreviousPathElement;
    float CurrentPosXmin = 0.0f;
    float CurrentPosXmax = 0.0f;
    engine::Ref<engine::Transform> CameraTransform;

    void Init(engine::Ref<::LevelSections> newSections);

    PathElementScript* AddPathElement(ComingFrom From, float NewElementSmoothTime,
                                      float OffsetSmoothTime, float OffsetDelay,
                                      float NewElementDelay);
    PathElementScript* AddPathElement(PathElementScript* Template, ComingFrom From,
                                      float NewElementSmoothTime, float OffsetSmoothTime,
                                      float OffsetDelay, float NewElementDelay);
    PathElementScript* AddPathElement(PathElementScript* Template, engine::GameObject* Section,
                                      ComingFrom From, float NewElementSmoothTime,
                                      float OffsetSmoothTime, float OffsetDelay,
                                      float NewElementDelay);
    void AddFinishLine(ComingFrom From, float NewElementSmoothTime, float OffsetSmoothTime,
                       float OffsetDelay, float NewElementDelay);

    PathElementScript* InsertPathElement(int32_t ID, ComingFrom From, float NewElementSmoothTime,
                                         float OffsetSmoothTime, float OffsetDelay,
                                         float NewElementDelay);
    PathElementScript* InsertPathElement(int32_t ID, PathElementScript* Template, ComingFrom From,
                                         float NewElementSmoothTime, float OffsetSmoothTime,
                                         float OffsetDelay, float NewElementDelay);
    PathElementScript* InsertPathElement(int32_t ID, PathElementScript* Template,
                                         engine::GameObject* Section, ComingFrom From,
                                         float NewElementSmoothTime, float OffsetSmoothTime,
                                         float OffsetDelay, float NewElementDelay);

    void RemovePathElement();
    void RemovePathElement(int32_t PathElementID);

    PathElementScript* GetFirstPathElement() const;
    PathElementScript* GetLastPathElement() const;
    PathElementScript* GetCurrentPathElement() const;
    int32_t GetCurrentPathElementID() const;

    SectionScript* GetFirstSection();
    SectionScript* GetFirstSection(int32_t id);
    SectionScript* GetLastSection();
    SectionScript* GetLastSection(int32_t id);

    // The lateral extent of the track seen so far (the steering limits).
    float GetPosXmin();
    float GetPosXmax();

    // The template to lay next, or null when the catalogue has none for this level and cohort.
    PathElementScript* GetPathElement();

    // Branches built a frame for the elements that rise into place from under the water
    // (ComingFrom::BOTTOM): a count, not a time, so that a run on a fixed frame time builds the
    // same things in the same frames on any machine. Enough for the longest element's branches
    // in two frames, long before it has risen into sight.
    static constexpr int32_t kBranchesPerFrame = 32;
    bool HasBranchesToBuild() const { return m_PendingHead < m_PendingBranches.size(); }

    // The track leaves the game (a new level has its own) and sinks out of sight: the branches
    // still to build are dropped and no more are built. Everything else runs as before until
    // the track is destroyed (what it still lays draws from the game's random generator).
    void Leave();
    bool IsLeaving() const { return m_Leaving; }

protected:
    void Update() override;

private:
    // Obstacle kinds a template holds (bits of the rules in the .cpp), found once per template.
    static uint32_t ObstacleKinds(PathElementScript& Template);
    static bool CohortAllows(PathElementScript& Template, const std::string& cohort);
    void Widen(PathElementScript& element);
    void Fill();
    void BuildBranches();

    std::vector<PathElementScript*> m_Candidates; // scratch for GetPathElement
    // Sections whose branches are still to build, in the order they were laid; the head moves
    // on and the list is emptied (keeping its storage) once all are built.
    std::vector<engine::Ref<SectionScript>> m_PendingBranches;
    size_t m_PendingHead = 0;
    bool m_Leaving = false;
    int64_t m_InitFrame = -1; // the frame of Init, which builds no branches
};
