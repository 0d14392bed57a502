/*
 * Loads the showcase scene into a new world and checks it as a whole: the component kinds it
 * holds, how its controls answer taps and how its layout follows the safe area. SetUp points the
 * resource roots at the source assets and the generated files, loads the scene and runs one frame,
 * so each test starts from a world that has been updated once. Screen, Input, Localization and the
 * roots are shared by the whole process, so TearDown resets or restores them. Objects are found by
 * their scene path, which ties the tests to the names in the scene file.
 */
#include "UiFixture.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// Loads the showcase scene into a fresh world (no fixture canvas).
class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        Screen::Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
        // Kept before SetRoots replaces them, so that TearDown can put them back.
        roots = Resources::Roots();
        Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                             std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        Localization::Reset();
        std::vector<LoadError> errors;
        const auto file =
            std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets" / "scenes" / "UIShowcase.json";
        // Every load error becomes a test failure of its own, while the result is kept so that
        // each test can stop early when there is no scene to look at.
        loaded = ContentLoader::LoadScene(file, world.ActiveScene(), errors);
        for (const LoadError& e : errors)
            ADD_FAILURE() << e.ToString();
        world.Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        Resources::SetRoots(roots);
        Localization::Reset();
        Screen::Reset();
        Input::Reset();
    }
    // Null means either that no object has this path or that the object has no T. CentreOf does
    // not check for it, so its path must name an existing UI object.
    template <class T> T* Find(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Press and release go into separate frames, so the world handles the press before the release
    // arrives.
    void Tap(Vector2 p) {
        Input::BeginFrame();
        Input::PointerDown(p);
        world.Frame(1.0f / 60.0f);
        Input::BeginFrame();
        Input::PointerUp(p);
        world.Frame(1.0f / 60.0f);
    }
    Vector2 CentreOf(const char* path) { return Find<RectTransform>(path)->worldRect().center(); }

    World world;
    bool loaded = false;
    std::vector<std::filesystem::path> roots;
};

TEST_F(Showcase, HoldsEveryWidgetKind) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(FindObjectsOfType<Canvas>().size(), 2u);
    for (const char* kind : {"CanvasScaler", "SafeAreaFitter", "Image", "RawImage", "Text",
                             "Button", "Toggle", "ToggleGroup", "ScrollRect", "GridLayoutGroup",
                             "CanvasGroup", "RectMask2D", "EventSystem", "LocalizedText"}) {
        SCOPED_TRACE(kind);
        bool found = false;
        // Components are compared by their registered type name, which lets one loop cover
        // unrelated classes. A component without a registered type is passed over.
        world.ForEachGameObject(
            [&](GameObject& go) {
                for (auto& c : go.components())
                    if (const TypeInfo* t = TypeRegistry::Instance().FindFor(*c);
                        t && t->name == kind)
                        found = true;
            },
            true);
        EXPECT_TRUE(found);
    }
    // Type and method are stored as a pair because the fill method counts only on an image that is
    // Filled; the same method on an image of another type does not satisfy the checks.
    std::set<std::pair<int, int>> fills; // (type, method) of the images
    for (Image* image : FindObjectsOfType<Image>())
        fills.insert({int(image->type), int(image->fillMethod)});
    EXPECT_TRUE(fills.count({int(ImageType::Filled), int(FillMethod::Horizontal)}));
    EXPECT_TRUE(fills.count({int(ImageType::Filled), int(FillMethod::Vertical)}));
    EXPECT_TRUE(fills.count({int(ImageType::Filled), int(FillMethod::Radial360)}));
    bool sliced = false;
    for (Image* image : FindObjectsOfType<Image>())
        sliced |= image->type == ImageType::Sliced;
    EXPECT_TRUE(sliced);
}

TEST_F(Showcase, ItsWidgetsWorkFromThePointer) {
    ASSERT_TRUE(loaded);
    // Localized captions, the level number in its token, the coin icon inline.
    auto* level = Find<Text>("UICanvas/SafeArea/Header/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), "第 3 关");
    auto* coins = Find<Text>("UICanvas/SafeArea/Header/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->layout().sprites.size(), 1u);

    // The toggle group keeps one on.
    auto* sound = Find<Toggle>("UICanvas/SafeArea/Toggles/Toggle0");
    auto* shop = Find<Toggle>("UICanvas/SafeArea/Toggles/Toggle2");
    ASSERT_TRUE(sound && shop);
    EXPECT_TRUE(sound->isOn());
    // Only the shop toggle is tapped; the sound toggle has to go off through the group.
    Tap(CentreOf("UICanvas/SafeArea/Toggles/Toggle2"));
    EXPECT_TRUE(shop->isOn());
    EXPECT_FALSE(sound->isOn());

    // The faded group is not interactable: its button ignores taps.
    auto* faded = Find<Button>("UICanvas/SafeArea/Faded/Button");
    ASSERT_NE(faded, nullptr);
    int clicks = 0;
    // Both buttons add to the same counter, so 0 after the first tap and 1 after the second show
    // that just the play button responded.
    faded->onClick.AddListener(this, [&] { ++clicks; });
    Tap(CentreOf("UICanvas/SafeArea/Faded/Button"));
    EXPECT_EQ(clicks, 0);
    auto* play = Find<Button>("UICanvas/SafeArea/Buttons/Play");
    play->onClick.AddListener(this, [&] { ++clicks; });
    Tap(CentreOf("UICanvas/SafeArea/Buttons/Play"));
    EXPECT_EQ(clicks, 1);

    // The list's grid laid its tiles out from the top-left, three to a row.
    auto* first = Find<RectTransform>("UICanvas/SafeArea/Scroll/Content/Tile1");
    auto* fourth = Find<RectTransform>("UICanvas/SafeArea/Scroll/Content/Tile4");
    ASSERT_TRUE(first && fourth);
    EXPECT_NEAR(first->worldRect().xMin(), fourth->worldRect().xMin(), 0.01f);
    // Tile4 opens the second row, so it shares Tile1's left edge and lies one row step of 150
    // lower. Since y grows upwards, the first tile has the larger yMin.
    EXPECT_NEAR(first->worldRect().yMin() - fourth->worldRect().yMin(), 150.0f, 0.01f);
}

TEST_F(Showcase, TheNotchPushesTheLayoutDown) {
    ASSERT_TRUE(loaded);
    Screen::SetSize(1080, 2340);
    // The insets are 60 at the bottom and 120 at the top, which puts the upper edge of the safe
    // area at 2340 - 120 = 2220. The frame that follows lets the layout take up the new screen.
    Screen::SetSafeArea(Rect(0, 60, 1080, 2340 - 60 - 120));
    world.Frame(1.0f / 60.0f);
    const Rect header = Find<RectTransform>("UICanvas/SafeArea/Header")->worldRect();
    EXPECT_NEAR(header.yMax(), 2340.0f - 120.0f, 0.01f);
    const Rect background = Find<RectTransform>("UICanvas/Background")->worldRect();
    EXPECT_NEAR(background.yMax(), 2340.0f, 0.01f); // the backdrop still fills the notch
}

} // namespace
