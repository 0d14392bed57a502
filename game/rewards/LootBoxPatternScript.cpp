/*
 * Gathers the reward boxes among an object's direct children and treats them as one row. Awake
 * fills the list that the other methods walk, so nothing here works on boxes before it has run.
 * Start then lays out a finish pattern, and a resize changes depths before laying the row out
 * again.
 */
#include "game/rewards/LootBoxPatternScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/IBox.h"

void LootBoxPatternScript::Awake() {
    Boxes.clear();
    for (engine::Transform* child : transform().children())
        if (IBox* box = child->gameObject().GetComponent<IBox>())
            Boxes.push_back(dynamic_cast<engine::Component*>(box));
}

IBox* LootBoxPatternScript::GetBox(size_t i) const {
    return i < Boxes.size() ? dynamic_cast<IBox*>(Boxes[i].get()) : nullptr;
}

void LootBoxPatternScript::Start() {
    if (FinishLinePattern) OrganizeLootBoxes();
}

void LootBoxPatternScript::OrganizeLootBoxes() {
    IBox* previous = nullptr;
    for (size_t i = 0; i < Boxes.size(); ++i) {
        IBox* box = GetBox(i);
        if (!box) continue;
        // Each box starts where the previous living one ends: depths 1, 2 and 1 give z positions
        // 0, 1 and 3. A destroyed box is skipped and leaves no gap.
        const engine::Vector3 entry =
            previous ? previous->BoxTransform().localPosition() + previous->EndPosition()
                     : engine::Vector3::zero();
        box->BoxTransform().SetLocalPosition(entry - box->StartPosition());
        previous = box;
    }
}

void LootBoxPatternScript::ResizeJackpot(float Scale) {
    for (size_t i = 0; i < Boxes.size(); ++i) {
        IBox* box = GetBox(i);
        if (!box) continue;
        // SetDepth stores the number without redrawing; the boxes draw their depth in their own
        // Start. Scale must not be zero, because deadly depths are divided by it.
        if (box->Jackpot()) box->SetDepth(box->Depth() * Scale);
        if (box->Deadly()) box->SetDepth(box->Depth() / Scale);
    }
    OrganizeLootBoxes();
}

void LootBoxPatternScript::LockAllBoxes() {
    // For this cohort the finish boxes stay unlocked after one has been played.
    if (FinishLinePattern && Kestrix::GetPlayerCohort() == "RemoveFrustrationFeatures") return;
    for (size_t i = 0; i < Boxes.size(); ++i) {
        IBox* box = GetBox(i);
        if (!box) continue;
        box->SetOpenable(false);
        box->SetAnimable(false);
    }
}

void LootBoxPatternScript::UnLockAllBoxes() {
    for (size_t i = 0; i < Boxes.size(); ++i) {
        IBox* box = GetBox(i);
        if (!box) continue;
        box->SetOpenable(true);
        box->SetAnimable(true);
    }
}

int LootBoxPatternScript::IndexOf(const IBox* box) const {
    for (size_t i = 0; i < Boxes.size(); ++i)
        if (box && GetBox(i) == box) return int(i);
    return -1;
}
