/*
 * Checks how toggles that share a group keep each other in step when they are tapped, set from
 * code, added to the group, cleared or disabled. Build makes three toggles under one group and
 * runs a frame, after which a test acts through Tap or the toggles' own methods and compares
 * States() with the expected row. The change callbacks append to one log, so a test clears it
 * before the step whose notifications it looks at.
 */
#include "engine/ui/Toggle.h"
#include "UiFixture.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

class Toggles : public uitest::UiFixture {
protected:
    // Three toggles in a row under one group; each logs "<index>:<value>" on change.
    void Build(bool allowSwitchOff) {
        RectTransform& row = Box("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 200});
        group = &row.gameObject().AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            // Offsets of -300, 0 and 300 with faces 200 wide leave 100 units between neighbours,
            // so a tap on one centre cannot land on another.
            Image& face = Picture("Toggle" + std::to_string(i), &row, {200, 200},
                                  {float(i - 1) * 300.0f, 0.0f});
            Image& check = Picture("Check", face.rectTransform(), {80, 80}, {0, 0}, false);
            auto& toggle = face.gameObject().AddComponent<Toggle>();
            toggle.graphic.Reset(&check);
            // Without a transition the check mark takes its final alpha at once, which lets the
            // tests compare it exactly right after a tap.
            toggle.toggleTransition = ToggleTransition::None;
            toggle.SetGroup(group);
            toggle.onValueChanged.Add(this, [this, i](bool on) {
                changes.push_back(std::to_string(i) + (on ? ":on" : ":off"));
            });
            toggles.push_back(&toggle);
            checks.push_back(&check);
        }
        Frame(); // the group's Start makes its state valid
    }
    // The row is centred on a 1080 x 1920 screen, so the toggles lie at x = 240, 540 and 840 with
    // y = 960.
    Vector2 At(int i) const { return Vector2(540.0f + float(i - 1) * 300.0f, 960.0f); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Toggle* t : toggles)
            out.push_back(t->isOn());
        return out;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    std::vector<std::string> changes;
};

using Bools = std::vector<bool>;
using Strings = std::vector<std::string>;

TEST_F(Toggles, OnlyOneToggleOfAGroupIsOn) {
    Build(false);
    // With switching off not allowed, the group turns its first toggle on at start.
    EXPECT_EQ(States(), (Bools{true, false, false}));
    changes.clear();

    Tap(At(2));
    EXPECT_EQ(States(), (Bools{false, false, true}));
    EXPECT_EQ(changes, (Strings{"0:off", "2:on"}));
    EXPECT_EQ(checks[2]->tint().a, 1.0f);
    EXPECT_EQ(checks[0]->tint().a, 0.0f);

    // Tapping the one that is on keeps it on.
    changes.clear();
    Tap(At(2));
    EXPECT_EQ(States(), (Bools{false, false, true}));
    EXPECT_TRUE(changes.empty());

    // Code obeys the same rule.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (Bools{false, true, false}));
    // Refused, as this is the only toggle on and the group may not become empty.
    toggles[1]->SetIsOnWithoutNotify(false);
    EXPECT_EQ(States(), (Bools{false, true, false}));
}

TEST_F(Toggles, AGroupThatAllowsSwitchOffCanBeEmpty) {
    Build(true);
    EXPECT_EQ(States(), (Bools{false, false, false}));
    Tap(At(0));
    Tap(At(1));
    EXPECT_EQ(States(), (Bools{false, true, false}));
    Tap(At(1));
    EXPECT_EQ(States(), (Bools{false, false, false}));
    toggles[0]->SetIsOn(true);
    // Drops the entries of the taps and of SetIsOn, so the log shows only whether the silent clear
    // below notifies.
    changes.clear();
    group->SetAllTogglesOff(false);
    EXPECT_EQ(States(), (Bools{false, false, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, SetAllTogglesOffWorksEvenWhenTheGroupMustKeepOneOn) {
    Build(false);
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (Bools{false, false, false}));
    EXPECT_FALSE(group->allowSwitchOff);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, AToggleThatJoinsWhileOnTurnsTheOthersOff) {
    Build(false);
    RectTransform& extraRect =
        Box("Extra", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 400});
    auto& extra = extraRect.gameObject().AddComponent<Toggle>();
    // Turned on before it joins, so that joining itself has to settle the conflict with toggle 0,
    // which is on since Build.
    extra.SetIsOn(true);
    extra.SetGroup(group);
    EXPECT_EQ(States(), (Bools{false, false, false}));
    EXPECT_EQ(group->GetFirstActiveToggle(), &extra);
    // A destroyed member leaves the group.
    DestroyImmediate(extraRect.gameObject());
    EXPECT_EQ(group->toggles().size(), 3u);
}

TEST_F(Toggles, ADisabledToggleIgnoresTaps) {
    Build(true);
    toggles[0]->SetInteractable(false);
    Tap(At(0));
    EXPECT_FALSE(toggles[0]->isOn());
}

} // namespace
