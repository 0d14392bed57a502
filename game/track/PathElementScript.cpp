/*
 * Measures a laid track element, swaps its section markers for trunk sections and answers where
 * its wood begins, ends and spreads sideways. Awake reads the element's bounds from its two end
 * markers, then ReplaceMarkers fills Sections and caps them. The position and width queries build
 * on Sections, so they give useful answers only after that. First and last section and the x
 * extents are cached once found.
 */
#include "game/track/PathElementScript.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "game/flow/RunStats.h"
#include "game/track/PathScript.h"
#include "game/track/SectionMarkerScript.h"
#include "game/track/SectionScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

void PathElementScript::OnDestroy() {
    ++RunStats::trackElementsDestroyed;
}

void PathElementScript::Awake() {
    ++RunStats::trackElementsCreated;
    engine::Transform& t = transform();
    engine::Transform* start = t.Find("MarkerStart");
    engine::Transform* end = t.Find("MarkerEnd");
    if (!start || !end)
        engine::Log::Error("Track element '", name(), "' lacks its ",
                           !start ? "MarkerStart" : "MarkerEnd", " child");
    if (start) {
        // The local z is read before the marker is destroyed; a missing marker leaves the value at
        // 0.
        StartPos = start->localPosition().z;
        engine::DestroyImmediate(start->gameObject());
    }
    if (end) {
        EndPos = end->localPosition().z;
        engine::DestroyImmediate(end->gameObject());
    }
    if (engine::Transform* parent = t.parent()) ParentPath = parent->GetComponent<PathScript>();
}

void PathElementScript::ReplaceMarkers(engine::GameObject* SectionRef, bool branchesLater) {
    // Markers are collected first: replacing one changes the hierarchy being walked.
    std::vector<SectionMarkerScript*> markers = GetComponentsInChildren<SectionMarkerScript>(true);
    for (SectionMarkerScript* marker : markers)
        if (SectionScript* section = ReplaceMarker(*marker, SectionRef, branchesLater))
            Sections.emplace_back(*section);
    AddExtremities();
}

// The marker is destroyed in every case, so without a usable template its place stays empty and
// the result is null.
SectionScript* PathElementScript::ReplaceMarker(SectionMarkerScript& marker,
                                                engine::GameObject* SectionRef,
                                                bool branchesLater) {
    SectionScript* section = nullptr;
    if (SectionRef) {
        engine::GameObject& copy = engine::Instantiate(*SectionRef, &transform());
        section = copy.GetComponent<SectionScript>();
        if (!section) {
            engine::Log::Error("Section template '", SectionRef->name,
                               "' has no SectionScript on its root");
            engine::DestroyImmediate(copy);
        }
    }
    if (section) {
        section->PathElementParent = this;
        section->transform().SetPosition(marker.transform().position());
        // Rounded to the nearest piece count, an exact half to the even neighbour.
        const float pieces = marker.transform().localScale().z / section->TrunkLenght;
        // With a TrunkLenght of 2, a marker scaled to 5 gives 2.5 and so 2 pieces, while 7 gives
        // 3.5 and so 4.
        section->Init(int32_t(std::nearbyint(pieces)), branchesLater);
    }
    engine::DestroyImmediate(marker.gameObject());
    return section;
}

// Each section gets both caps at first; the track then takes off those at joints where wood meets
// wood.
void PathElementScript::AddExtremities() {
    for (auto& ref : Sections) {
        if (SectionScript* section = ref.get()) {
            section->AddStartExtremity();
            section->AddEndExtremity();
        }
    }
}

void PathElementScript::RemoveFirstExtremity() {
    if (SectionScript* first = GetFirstSection()) first->RemoveStartExtremity();
}

void PathElementScript::RemoveLastExtremity() {
    if (SectionScript* last = GetLastSection()) last->RemoveEndExtremity();
}

// The sections move together with their element, so the nearest one stays the nearest and can be
// cached. While no sections exist the cache stays null and the next call searches again.
SectionScript* PathElementScript::GetFirstSection() {
    if (FirstSection) return FirstSection.get();
    SectionScript* best = nullptr;
    float bestZ = 0.0f;
    for (auto& ref : Sections) {
        SectionScript* s = ref.get();
        if (!s) continue;
        const float z = s->transform().position().z;
        if (!best || z < bestZ) best = s, bestZ = z;
    }
    FirstSection = best;
    return best;
}

// Sections are compared by their end, not their start: one running from 0 to 10 is last even if
// another runs from 6 to 8.
SectionScript* PathElementScript::GetLastSection() {
    if (LastSection) return LastSection.get();
    SectionScript* best = nullptr;
    float bestEnd = 0.0f;
    for (auto& ref : Sections) {
        SectionScript* s = ref.get();
        if (!s) continue;
        const float end = s->transform().position().z + s->Lenght;
        if (!best || end > bestEnd) best = s, bestEnd = end;
    }
    LastSection = best;
    return best;
}

// The section's start is taken into the element's frame and Lenght added to it, so the result
// stays the same while the element glides.
float PathElementScript::GetMaxPositionZ() {
    SectionScript* last = GetLastSection();
    if (!last) return std::numeric_limits<float>::infinity();
    return transform().InverseTransformPoint(last->transform().position()).z + last->Lenght;
}

float PathElementScript::GetMinPositionZ() {
    SectionScript* first = GetFirstSection();
    if (!first) return std::numeric_limits<float>::infinity();
    return transform().InverseTransformPoint(first->transform().position()).z;
}

// A value above 0 means not computed yet. Sections at x = -2 and x = 2 bring it from 1 to -2, and
// later calls return that at once.
float PathElementScript::GetPosXmin() {
    if (PosXmin <= 0.0f) return PosXmin;
    for (auto& ref : Sections)
        if (SectionScript* s = ref.get())
            PosXmin =
                std::min(PosXmin, transform().InverseTransformPoint(s->transform().position()).x);
    return PosXmin;
}

// The mirror of GetPosXmin: below 0 means not computed yet, so sections at x = 0 settle it at 0.
float PathElementScript::GetPosXmax() {
    if (PosXmax >= 0.0f) return PosXmax;
    for (auto& ref : Sections)
        if (SectionScript* s = ref.get())
            PosXmax =
                std::max(PosXmax, transform().InverseTransformPoint(s->transform().position()).x);
    return PosXmax;
}

float PathElementScript::GetWidth() {
    return GetPosXmax() - GetPosXmin();
}
