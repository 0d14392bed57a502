/*
 * Lays track elements ahead of the camera and removes those behind it. Init takes the catalogue
 * and lays the first element; then Update builds waiting branches and calls Fill, which adds at
 * the far end and drops at the near end. The adding overloads all lead to the InsertPathElement
 * that takes a section template: it instantiates, places, pushes later elements, starts the glide
 * and joins the wood. GetPathElement picks the template by level and cohort. PathElements is kept
 * in track order, and an element's index serves as its ID.
 */
#include "game/track/PathScript.h"

#include "game/rewards/FinishLineScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Instantiate.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/HelpScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/publisher/Kestrix.h"
#include "game/track/ComponentNames.h"
#include "game/track/PathElementScript.h"
#include "game/track/SectionScript.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/MyLib.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// The obstacle kinds that some cohorts keep off the track, by their components' type names.
struct ObstacleRule {
    const char* typeName;
    // Compared with the player's cohort as a whole string, so case and spelling must match
    // exactly.
    const char* cohort;
    bool onlyInCohort; // true: allowed only in `cohort`; false: forbidden in `cohort`
};

// An entry's index is its bit in the mask made by ObstacleKinds, so the 32-bit mask limits this
// table to 32 entries.
constexpr ObstacleRule kObstacleRules[] = {
    {"GateScript", "ButtonGate", true},
    {"NailsScript", "Nails", true},
    {"IronObstacle", "ContreControlV1_2", false},
    {"GlassScript", "IceLevels", true},
    {"Pinata", "PinataObstacle", true},
    {"Ramp", "RampObstacle", true},
    {"ScaleScript", "ScaleObstacle", true},
    {"TreeObstacleScript", "ContreControlV1_3", false},
    {"BasketBallHoop", "BasketBallHoop", true},
    {"WoodHoopScript", "WoodHoop", true},
};

// Compares addresses: the list holds templates, and an instance laid from one of them does not
// match.
bool Contains(const std::vector<engine::Ref<PathElementScript>>& list, const PathElementScript* e) {
    return std::any_of(list.begin(), list.end(), [e](const auto& r) { return r.get() == e; });
}

// Where an element is going: the destination of the newest glide still attached, else where it
// is. Elements laid while others are still being pushed join the pushed places, not the
// places the pushes have reached so far.
float SettledLocalZ(const PathElementScript& element) {
    const std::vector<MoveObjectComponent*> moves = element.GetComponents<MoveObjectComponent>();
    // Walked from the back to reach the newest glide first. An element at z 30 that is gliding to
    // 50 counts as being at 50; once no glide is left, its own position counts.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        if (!(*it)->IsDestroying()) return (*it)->Destination.z;
    return element.transform().localPosition().z;
}

// Whether the wood of `first` runs flush into the wood of `second` laid right after it: the
// joint's markers meet, so the gap between the trunks is how far the second trunk starts after
// its marker less how far the first trunk runs past its own; and the two trunks must be in the
// same lane.
bool Touch(PathElementScript& first, PathElementScript& second) {
    // An element without sections has no wood to join, so its neighbours keep their caps.
    SectionScript* last = first.GetLastSection();
    SectionScript* next = second.GetFirstSection();
    if (!last || !next) return false;
    // Local x values of two different elements can be compared because elements are laid at x = 0
    // on the track.
    if (std::fabs(last->transform().localPosition().x - next->transform().localPosition().x) >
        0.01f)
        return false;
    // If the second trunk starts 0.1 after its start marker and the first stops 0.2 short of its
    // end marker, the gap is 0.1 - (-0.2) = 0.3 and they touch. The current positions play no
    // part, so the answer is right even in mid-glide.
    const float gap =
        (second.GetMinPositionZ() - second.StartPos) - (first.GetMaxPositionZ() - first.EndPos);
    return std::fabs(gap) <= 0.5f;
}

} // namespace

void PathScript::Init(engine::Ref<::LevelSections> newSections) {
    // Fill lays nothing while a finish line is set, so one left from an earlier track would stop
    // this one from growing.
    FinishLineScript::CurrentFinishLine = nullptr;
    // Must be set before the first element is added, since the template is drawn from this
    // catalogue.
    LevelSections = newSections;
    AddPathElement(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    CameraTransform = MainCameraTransform();
    m_InitFrame = engine::Time::frameCount;
}

void PathScript::Update() {
    // The frame that laid the level's first elements is a level start's busiest (the menu, the
    // skin, the scenery, the old track's removal): its branches wait for the next one.
    if (!m_Leaving && engine::Time::frameCount != m_InitFrame) BuildBranches();
    // Runs in the first frame and while leaving as well; only the building of branches is held
    // back.
    Fill();
}

// Drops the waiting branches and, through the flag, keeps elements laid from now on from queueing
// theirs.
void PathScript::Leave() {
    m_Leaving = true;
    m_PendingBranches.clear();
    m_PendingHead = 0;
}

// Spends one frame's budget on the queue from its head. A section with branches left stays at the
// head and goes on next frame. Finished or vanished sections are passed by moving m_PendingHead,
// which avoids shifting the vector each time; the storage is emptied once the head reaches the
// end.
void PathScript::BuildBranches() {
    int32_t budget = kBranchesPerFrame;
    while (budget > 0 && m_PendingHead < m_PendingBranches.size()) {
        SectionScript* section = m_PendingBranches[m_PendingHead].get();
        if (section) budget -= section->BuildBranches(budget);
        if (!section || !section->HasBranchesToBuild()) ++m_PendingHead;
    }
    if (m_PendingHead == m_PendingBranches.size()) {
        m_PendingBranches.clear();
        m_PendingHead = 0;
    }
}

// Adds at most one element and removes at most one per call. It does not start an empty track: the
// first element has to come from Init or another caller.
void PathScript::Fill() {
    if (PathElements.empty()) return;
    const GameStateManager* states = GameStateManager::Instance();
    // Without a state manager the state counts as START, which leaves the track as it is.
    const GameState state = states ? states->CurrentState() : GameState::START;
    if (state != GameState::IDLE && state != GameState::PLAY) return;
    if (!CameraTransform) CameraTransform = MainCameraTransform();
    const engine::Transform* camera = CameraTransform.get();
    if (!camera) return;
    const float cameraZ = camera->position().z;

    PathElementScript* last = GetLastPathElement();
    // With the camera at z 100 and a PathLenght of 60, a last element ending at 150 calls for
    // another one, while one ending at 170 does not.
    if (last && last->transform().position().z + last->EndPos < cameraZ + PathLenght &&
        !FinishLineScript::CurrentFinishLine)
        AddPathElement(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);

    PathElementScript* first = GetFirstPathElement();
    // The element goes once its end marker, not just its start, lies behind the camera.
    if (first && first->transform().position().z + first->EndPos < cameraZ) RemovePathElement();
}

PathElementScript* PathScript::AddPathElement(ComingFrom From, float NewElementSmoothTime,
                                              float OffsetSmoothTime, float OffsetDelay,
                                              float NewElementDelay) {
    // The current size as ID means behind the last element; the other AddPathElement overloads do
    // the same.
    return InsertPathElement(int32_t(PathElements.size()), From, NewElementSmoothTime,
                             OffsetSmoothTime, OffsetDelay, NewElementDelay);
}

PathElementScript* PathScript::AddPathElement(PathElementScript* Template, ComingFrom From,
                                              float NewElementSmoothTime, float OffsetSmoothTime,
                                              float OffsetDelay, float NewElementDelay) {
    return InsertPathElement(int32_t(PathElements.size()), Template, From, NewElementSmoothTime,
                             OffsetSmoothTime, OffsetDelay, NewElementDelay);
}

PathElementScript* PathScript::AddPathElement(PathElementScript* Template,
                                              engine::GameObject* Section, ComingFrom From,
                                              float NewElementSmoothTime, float OffsetSmoothTime,
                                              float OffsetDelay, float NewElementDelay) {
    return InsertPathElement(int32_t(PathElements.size()), Template, Section, From,
                             NewElementSmoothTime, OffsetSmoothTime, OffsetDelay, NewElementDelay);
}

void PathScript::AddFinishLine(ComingFrom From, float NewElementSmoothTime, float OffsetSmoothTime,
                               float OffsetDelay, float NewElementDelay) {
    const LevelManagerScript* levels = LevelManagerScript::Instance();
    // Without a level manager the section template is null, and the finish line's markers are then
    // removed without being replaced.
    engine::GameObject* section = levels ? levels->FinishSectionRef.get() : nullptr;
    AddPathElement(FinishLineRef.get(), section, From, NewElementSmoothTime, OffsetSmoothTime,
                   OffsetDelay, NewElementDelay);
}

PathElementScript* PathScript::InsertPathElement(int32_t ID, ComingFrom From,
                                                 float NewElementSmoothTime, float OffsetSmoothTime,
                                                 float OffsetDelay, float NewElementDelay) {
    // Drawing a template also records it as the previous one, so even a draw whose element is
    // removed later influences the next draw.
    PathElementScript* chosen = GetPathElement();
    if (!chosen) return nullptr;
    return InsertPathElement(ID, chosen, From, NewElementSmoothTime, OffsetSmoothTime, OffsetDelay,
                             NewElementDelay);
}

PathElementScript* PathScript::InsertPathElement(int32_t ID, PathElementScript* Template,
                                                 ComingFrom From, float NewElementSmoothTime,
                                                 float OffsetSmoothTime, float OffsetDelay,
                                                 float NewElementDelay) {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    engine::GameObject* section = nullptr;
    if (levels)
        section =
            levels->IsLevelBonus() ? levels->BonusSectionRef.get() : levels->TrunkSectionRef.get();
    return InsertPathElement(ID, Template, section, From, NewElementSmoothTime, OffsetSmoothTime,
                             OffsetDelay, NewElementDelay);
}

// Does the actual laying for every overload. The steps depend on their order: sections must exist
// before joints and widths are measured, and the neighbours' destinations must be read before the
// push changes them.
PathElementScript* PathScript::InsertPathElement(int32_t ID, PathElementScript* Template,
                                                 engine::GameObject* Section, ComingFrom From,
                                                 float NewElementSmoothTime, float OffsetSmoothTime,
                                                 float OffsetDelay, float NewElementDelay) {
    if (!Template) {
        engine::Log::Error("PathScript: no track element template to lay");
        return nullptr;
    }
    engine::Transform& track = transform();

    // 1. The element, with real trunk sections in place of its markers.
    PathElementScript& element = engine::Instantiate(*Template, &track);
    element.ParentPath = this;
    // An element rising from under the water gets its branches over the next frames; one that
    // comes into sight at once has them at once.
    const bool branchesLater = From == ComingFrom::BOTTOM;
    element.ReplaceMarkers(Section, branchesLater);
    // While leaving, the queue is no longer worked off, so nothing may be added to it.
    if (branchesLater && !m_Leaving)
        for (const engine::Ref<SectionScript>& section : element.Sections)
            if (section && section->HasBranchesToBuild()) m_PendingBranches.push_back(section);

    // 2. Its place in the list.
    const int32_t current = PathElements.empty() ? -1 : GetCurrentPathElementID();
    const size_t count = PathElements.size();
    // An ID below 0 means the front and one past the end means the back. The current ID was taken
    // before the insertion, so it refers to the old indices.
    const size_t at = ID < 0 ? 0 : std::min(size_t(ID), count);
    PathElements.insert(PathElements.begin() + ptrdiff_t(at),
                        engine::Ref<PathElementScript>(element));
    PathElementScript* previous = at >= 1 ? PathElements[at - 1].get() : nullptr;
    PathElementScript* next = at + 1 < PathElements.size() ? PathElements[at + 1].get() : nullptr;
    const bool isLast = at + 1 == PathElements.size();

    // 3. Where it goes (b) and how far the elements after it move (c).
    float b = 0.0f, c = 0.0f;
    // An element that lies ahead of the chisel, or is the last one, continues from its
    // predecessor. One inserted at or before the current element is placed relative to the blade
    // instead.
    if (at >= 1 && previous && (int32_t(at) > current || isLast)) {
        // The start marker is set on the previous element's end marker. With the previous element
        // settled at 30 and ending at 10, and the new one running from -5 to 15, b is 30 + 10 + 5
        // = 45, and later elements move by c = 20.
        b = SettledLocalZ(*previous) + previous->EndPos - element.StartPos;
        c = element.EndPos - element.StartPos;
    } else {
        const LevelManagerScript* levels = LevelManagerScript::Instance();
        const ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
        // Without a chisel both stay 0, which places the element near the track's origin.
        float bladeZ = 0.0f, speed = 0.0f;
        if (chisel) {
            if (const engine::GameObject* blade = chisel->Chisel.get())
                bladeZ = track.InverseTransformPoint(blade->transform().position()).z;
            speed = chisel->GetSpeed();
        }
        if (next) {
            // With the blade at 50, speed 5 and an element from -5 to 15, b is 50 + 5 + 10 = 65,
            // so its start marker lies at 60, ten ahead of the blade.
            b = bladeZ - element.StartPos + 2.0f * speed;
            // That element ends at 80. If the next one is settled with its start marker at 55, c
            // is 25 and puts that marker at 80; a next one that starts farther out gives a
            // negative c and is drawn closer.
            c = (element.EndPos + b) - (SettledLocalZ(*next) + next->StartPos);
        } else {
            b = bladeZ + 2.0f * speed;
            c = 0.0f;
        }
    }

    // 4. Push the rest of the track forward (chained pushes add up).
    for (size_t i = at + 1; i < PathElements.size(); ++i)
        if (PathElementScript* after = PathElements[i].get())
            MyLib::MoveObjectFrom(after->gameObject(), Vector3(0.0f, 0.0f, c), &track,
                                  OffsetSmoothTime, OffsetDelay);

    // 5. Fly in from the chosen side.
    element.transform().SetLocalPosition(Vector3(0.0f, 0.0f, b) + ComingFromOffset(From));
    // With b = 45 and BOTTOM the element starts at (0, -20, 45) and rises to (0, 0, 45). That
    // destination is what SettledLocalZ reads if another element is laid before the glide is over.
    MyLib::MoveObject(element.gameObject(), Vector3(0.0f, 0.0f, b), &track, NewElementSmoothTime,
                      NewElementDelay);

    // 6. A template for one use per track.
    if (Template->UseOnlyOnce && !Contains(NotReusablePathElements, Template))
        NotReusablePathElements.emplace_back(*Template);

    // 7. Touching wood runs on without caps in between.
    if (previous && Touch(*previous, element)) {
        // ReplaceMarkers capped both ends of each section, so a joint has two caps to lose, one
        // from either element.
        previous->RemoveLastExtremity();
        element.RemoveFirstExtremity();
    }
    if (next && Touch(element, *next)) {
        element.RemoveLastExtremity();
        next->RemoveFirstExtremity();
    }

    // Needs the finished sections, as the element's x extents are computed from them on first use.
    Widen(element);

    // 8. A track that can be steered shows the swipe, a straight one the hold.
    if (HelpScript* help = HelpScript::Instance.get()) {
        // Sections that all lie at x = 0 give a width of 0, which means there is no other lane to
        // steer to.
        if (element.GetPosXmax() - element.GetPosXmin() != 0.0f)
            help->StartSwipeHelp();
        else
            help->StartHoldHelp();
    }
    return &element;
}

void PathScript::RemovePathElement() {
    RemovePathElement(0);
}

// An ID outside the list is ignored. The entry is erased even if its element is already gone, and
// the IDs of all later elements drop by one.
void PathScript::RemovePathElement(int32_t PathElementID) {
    if (PathElementID < 0 || size_t(PathElementID) >= PathElements.size()) return;
    if (PathElementScript* element = PathElements[size_t(PathElementID)].get())
        engine::Destroy(element->gameObject());
    PathElements.erase(PathElements.begin() + PathElementID);
}

PathElementScript* PathScript::GetFirstPathElement() const {
    return PathElements.empty() ? nullptr : PathElements.front().get();
}

PathElementScript* PathScript::GetLastPathElement() const {
    return PathElements.empty() ? nullptr : PathElements.back().get();
}

PathElementScript* PathScript::GetCurrentPathElement() const {
    if (PathElements.empty()) return nullptr;
    // The list is not empty here, so the ID, which falls back to 0, is a valid index.
    return PathElements[size_t(GetCurrentPathElementID())].get();
}

// Gives the highest index whose element has its origin at or behind the blade. With origins at 0,
// 20 and 40, a blade at 25 gives 1 and a blade at -3 gives 0. An empty list gives 0 too, so
// callers must check for that themselves.
int32_t PathScript::GetCurrentPathElementID() const {
    const LevelManagerScript* levels = LevelManagerScript::Instance();
    const ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    const engine::GameObject* blade = chisel ? chisel->Chisel.get() : nullptr;
    // Without a blade, world z 0 stands in for its position.
    const float bladeZ = blade ? blade->transform().position().z : 0.0f;
    int32_t id = 0;
    for (size_t i = 0; i < PathElements.size(); ++i) {
        const PathElementScript* e = PathElements[i].get();
        if (e && e->transform().position().z <= bladeZ) id = int32_t(i);
    }
    return id;
}

SectionScript* PathScript::GetFirstSection() {
    return GetFirstSection(0);
}

SectionScript* PathScript::GetFirstSection(int32_t id) {
    if (id < 0 || size_t(id) >= PathElements.size()) return nullptr;
    PathElementScript* e = PathElements[size_t(id)].get();
    return e ? e->GetFirstSection() : nullptr;
}

SectionScript* PathScript::GetLastSection() {
    // An empty list makes this -1, which the overload answers with null.
    return GetLastSection(int32_t(PathElements.size()) - 1);
}

SectionScript* PathScript::GetLastSection(int32_t id) {
    if (id < 0 || size_t(id) >= PathElements.size()) return nullptr;
    PathElementScript* e = PathElements[size_t(id)].get();
    return e ? e->GetLastSection() : nullptr;
}

void PathScript::Widen(PathElementScript& element) {
    // Extents only ever widen and an element's own extent is fixed once its sections exist, so
    // widening at each insertion gives what widening with every live element would, without a
    // walk over the track in the chisel's every frame.
    CurrentPosXmin = std::min(CurrentPosXmin, element.GetPosXmin());
    CurrentPosXmax = std::max(CurrentPosXmax, element.GetPosXmax());
}

float PathScript::GetPosXmin() {
    return CurrentPosXmin;
}

float PathScript::GetPosXmax() {
    return CurrentPosXmax;
}

// Searches the template's hierarchy once and keeps the result on the template. One that holds
// NailsScript and Ramp sets bits 1 and 5, which makes 34.
uint32_t PathScript::ObstacleKinds(PathElementScript& Template) {
    if (Template.m_ObstacleKindsFound) return Template.m_ObstacleKinds;
    uint32_t kinds = 0;
    for (size_t i = 0; i < std::size(kObstacleRules); ++i)
        if (ComponentNames::Has(Template.gameObject(), kObstacleRules[i].typeName, true))
            kinds |= 1u << i;
    Template.m_ObstacleKinds = kinds;
    Template.m_ObstacleKindsFound = true;
    return kinds;
}

// Each listed obstacle kind in the template has to pass its rule. In cohort "Nails" a template
// with NailsScript passes, but one that also holds Ramp is refused, since Ramp needs its own
// cohort. A template without listed kinds passes for everyone.
bool PathScript::CohortAllows(PathElementScript& Template, const std::string& cohort) {
    const uint32_t kinds = ObstacleKinds(Template);
    for (size_t i = 0; i < std::size(kObstacleRules); ++i) {
        if (!(kinds & (1u << i))) continue;
        const ObstacleRule& rule = kObstacleRules[i];
        const bool inCohort = cohort == rule.cohort;
        // Refuses in both cases: a kind reserved for a cohort the player is not in, and a kind
        // forbidden in the cohort the player is in.
        if (rule.onlyInCohort != inCohort) return false;
    }
    return true;
}

// Filters the catalogue into m_Candidates, lets an opening element win on an empty track, and
// otherwise draws at random while avoiding an immediate repeat. Returns null after logging if
// there is no catalogue or nothing fits.
PathElementScript* PathScript::GetPathElement() {
    const ::LevelSections* catalogue = LevelSections.get();
    if (!catalogue) {
        engine::Log::Error("PathScript: no LevelSections catalogue");
        return nullptr;
    }
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t level = levels ? levels->CurrentLevel() : 1;
    // Taken over the whole catalogue, before the cohort filter, so that the cohort does not shift
    // where the infinite levels begin. If 30 is the highest level listed, level 31 is the first
    // infinite one.
    int32_t maxLevel = 0;
    for (const auto& ref : catalogue->PathElements)
        if (const PathElementScript* t = ref.get())
            for (int32_t l : t->Levels)
                maxLevel = std::max(maxLevel, l);
    const bool infinite = level >= maxLevel + 1;
    const std::string cohort = Kestrix::GetPlayerCohort();

    m_Candidates.clear();
    for (const auto& ref : catalogue->PathElements) {
        PathElementScript* t = ref.get();
        if (!t) continue;
        // Only templates already laid on this track are barred; the entry is made when laying, not
        // when drawing.
        if (t->UseOnlyOnce && Contains(NotReusablePathElements, t)) continue;
        if (!CohortAllows(*t, cohort)) continue;
        const bool listed = std::find(t->Levels.begin(), t->Levels.end(), level) != t->Levels.end();
        // Infinite levels go by the Infinite flag alone and numbered levels by the Levels list
        // alone.
        if (infinite ? !t->Infinite : !listed) continue;
        m_Candidates.push_back(t);
    }

    if (PathElements.empty() && !infinite) {
        // Candidates keep the catalogue's order, so the first match here is the first in the
        // catalogue.
        for (PathElementScript* t : m_Candidates) {
            if (t->UseAtFirst) {
                // Recorded here as well, so that the second element does not simply repeat the
                // opening one.
                PreviousPathElement = t;
                return t;
            }
        }
    }
    if (m_Candidates.empty()) {
        engine::Log::Error("PathScript: no track element for level ", level, " and cohort \"",
                           cohort, "\"");
        return nullptr;
    }
    PathElementScript* chosen =
        m_Candidates[size_t(engine::Random::Range(0, int32_t(m_Candidates.size())))];
    // A repeat is taken out before drawing again. The loop goes on in case the catalogue lists the
    // same template twice, and it stops at one candidate, which may then repeat because there is
    // nothing else to lay.
    while (chosen == PreviousPathElement.get() && m_Candidates.size() > 1) {
        m_Candidates.erase(std::find(m_Candidates.begin(), m_Candidates.end(), chosen));
        chosen = m_Candidates[size_t(engine::Random::Range(0, int32_t(m_Candidates.size())))];
    }
    PreviousPathElement = chosen;
    return chosen;
}
