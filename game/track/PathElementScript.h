#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class PathScript;
class SectionMarkerScript;
class SectionScript;

// A designed piece of track: start and end markers, section markers where the wood goes, and
// obstacles. Laid on the track, it replaces its markers by real trunk sections.
class PathElementScript : public engine::Component {
public:
    std::vector<int32_t> Levels;
    bool Infinite = false;
    bool UseAtFirst = false;
    bool UseOnlyOnce = false;

    std::vector<engine::Ref<SectionScript>> Sections;
    engine::Ref<PathScript> ParentPath;
    float StartPos = 0.0f;
    float EndPos = 0.0f;
    engine::Ref<SectionScript> LastSection;
    engine::Ref<SectionScript> FirstSection;
    // 1 and -1 until computed.
    float PosXmin = 1.0f;
    float PosXmax = -1.0f;

    float Lenght() const { return EndPos - StartPos; }

    // `SectionRef` is a section template (its root carries a SectionScript). With
    // `branchesLater` the sections' branches are only placed (SectionScript::Init).
    void ReplaceMarkers(engine::GameObject* SectionRef, bool branchesLater = false);
    SectionScript* ReplaceMarker(SectionMarkerScript& marker, engine::GameObject* SectionRef,
                                 bool branchesLater = false);
    void AddExtremities();
    void RemoveFirstExtremity();
    void RemoveLastExtremity();

    SectionScript* GetFirstSection();
    SectionScript* GetLastSection();
    // In the element's frame; +infinity without sections.
    float GetMaxPositionZ();
    float GetMinPositionZ();
    float GetPosXmin();
    float GetPosXmax();
    float GetWidth();

private:
    friend class PathScript;
    // The obstacle kinds of this template for the track's cohort filter (bits of its rules),
    // found once per template: walking every template's hierarchy was 40 % of a level start,
    // and every track of the game meets the same templates. Not copied to laid elements.
    uint32_t m_ObstacleKinds = 0;
    bool m_ObstacleKindsFound = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }
};
