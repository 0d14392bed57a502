/*
 * Checks how a pointer position becomes events on UI objects. A raycast lists the graphics under
 * the point, top-most first, after groups, masks and raycastTarget have had their say; events then
 * go from the top hit up its parents to a handler. Tests build a small layout, call Frame so that
 * it takes effect, send pointer moves, presses and taps, and read the result from hit names, a
 * shared event log or a click counter. The last test looks at the same presses from the game's
 * side, through Input.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// Writes every pointer event it hears as "<object>.<event>".
class Listener : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Stays null until Listen sets it, and Note drops events while it is.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject().name + "." + what);
    }
};

class Events : public uitest::UiFixture {
protected:
    // The listeners of a test write to one log, so its order is also the order of events across
    // objects.
    Listener& Listen(Component& on) {
        auto& l = on.gameObject().AddComponent<Listener>();
        l.log = &log;
        return l;
    }
    // Keeps the order in which RaycastAll reports its hits, so the first name is the one on top.
    std::vector<std::string> Names(Vector2 p) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(p, hits);
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.gameObject->name);
        return out;
    }
    std::vector<std::string> log;
    // A picture at offset {0, 0} is hit here, and the tests use layout offsets as pointer offsets:
    // one placed at {-200, 0} is hit at centre + (-200, 0).
    const Vector2 centre{540, 960};
};

using Strings = std::vector<std::string>;

TEST_F(Events, RaycastFindsTheTopMostGraphicFirst) {
    Image& back = Picture("Back", nullptr, {600, 600}, {0, 0});
    Image& front = Picture("Front", nullptr, {200, 200}, {0, 0});
    Image& child = Picture("Child", back.rectTransform(), {100, 100}, {0, 0});
    Picture("Hidden", nullptr, {300, 300}, {0, 0}, false); // not a raycast target
    // A second canvas, drawn later because of its higher sorting order.
    GameObject& overlay = MakeRoot("Overlay");
    auto& overlayCanvas = overlay.AddComponent<Canvas>();
    overlayCanvas.sortingOrder = 5;
    Picture("Popup", static_cast<RectTransform*>(&overlay.transform()), {50, 50}, {0, 0});
    Frame();

    // Front is a later sibling than Back (and its Child), so it draws over both.
    EXPECT_EQ(Names(centre), (Strings{"Popup", "Front", "Child", "Back"}));
    // Back reaches 300 to each side, while Front, Child and Popup reach only 100, 50 and 25, so
    // 150 to the side leaves Back alone.
    EXPECT_EQ(Names(centre + Vector2(150, 0)), (Strings{"Back"}));
    // Sorting order outranks the order within a canvas, and the new value counts at once, without
    // another Frame.
    overlayCanvas.sortingOrder = -1;
    EXPECT_EQ(Names(centre), (Strings{"Front", "Child", "Back", "Popup"}));
    (void)front;
    (void)child;

    RaycastResult top;
    ASSERT_TRUE(EventSystem::Raycast(centre, top));
    EXPECT_EQ(top.gameObject->name, "Front");
    // Back, the largest picture, begins at 540 - 300 = 240, so nothing lies under (10, 10).
    EXPECT_FALSE(EventSystem::Raycast(Vector2(10, 10), top));
}

TEST_F(Events, GroupsAndMasksDecideWhatThePointerCanReach) {
    RectTransform& panel = Box("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& item = Picture("Item", &panel, {100, 100}, {0, 0});
    // Covers 100 to 200 to the right of the centre, so the probes at 150 hit its middle.
    RectTransform& island = Box("Island", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {150, 0});
    auto& islandGroup = island.gameObject().AddComponent<CanvasGroup>();
    Picture("IslandItem", &island, {100, 100}, {0, 0});
    Frame();
    EXPECT_EQ(Names(centre), (Strings{"Item"}));

    // Also shuts off IslandItem: Island's own group still blocks raycasts, but by default the
    // parent group's setting applies below it as well.
    group.SetBlocksRaycasts(false);
    EXPECT_TRUE(Names(centre).empty());
    EXPECT_TRUE(Names(centre + Vector2(150, 0)).empty());
    // A group that ignores its parents catches the pointer again.
    islandGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(Names(centre + Vector2(150, 0)), (Strings{"IslandItem"}));
    group.SetBlocksRaycasts(true);

    // A mask hides what lies outside it from the pointer.
    panel.SetSizeDelta({200, 200});
    panel.gameObject().AddComponent<RectMask2D>();
    EXPECT_EQ(Names(centre), (Strings{"Item"}));
    EXPECT_TRUE(Names(centre + Vector2(150, 0)).empty());
    (void)item;
}

TEST_F(Events, EventsGoToTheNearestHandlerAndEnterExitToTheWholeChain) {
    RectTransform& outer = Box("Outer", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    RectTransform& inner = Box("Inner", &outer, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    Image& leaf = Picture("Leaf", &inner, {100, 100}, {0, 0});
    Listen(outer);
    Listen(inner);
    Frame();

    // Puts the pointer where nothing is entered, so that the enter events below come from the next
    // move alone.
    PointerMove(centre + Vector2(1000, 0)); // off everything
    log.clear();
    PointerMove(centre);
    // The leaf has no handler: both handlers above it are entered, deepest first.
    EXPECT_EQ(log, (Strings{"Inner.enter", "Outer.enter"}));
    log.clear();
    PointerDown(centre);
    PointerUp(centre);
    // Press, release and click reach only the nearest handler.
    EXPECT_EQ(log, (Strings{"Inner.down", "Inner.up", "Inner.click"}));

    // Inner loses its graphic's area: moving to Outer's own image leaves Inner only.
    outer.gameObject().AddComponent<Image>();
    log.clear();
    // Inner ends 150 from the centre and Outer's new image 300, so 250 is over Outer alone. Outer
    // belongs to both the old and the new chain and so gets neither an exit nor a second enter.
    PointerMove(centre + Vector2(250, 0));
    EXPECT_EQ(log, (Strings{"Inner.exit"}));
    (void)leaf;
}

TEST_F(Events, ReleasingElsewhereIsNoClick) {
    Image& a = Picture("A", nullptr, {100, 100}, {-200, 0});
    Picture("B", nullptr, {100, 100}, {200, 0});
    Listen(a);
    Frame();
    PointerDown(centre + Vector2(-200, 0));
    PointerMove(centre + Vector2(200, 0));
    PointerUp(centre + Vector2(200, 0));
    // The release goes to A, where the press began, even though the pointer is over B by then. As
    // the two ends of the gesture lie on different objects, no click follows.
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.exit", "A.up"}));
}

TEST_F(Events, AClickPassesThroughAnImageThatIsNoRaycastTarget) {
    Image& face = Picture("Button", nullptr, {300, 120}, {0, 0});
    auto& button = face.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    // A decoration drawn over the button.
    Image& shine = Picture("Shine", nullptr, {300, 120}, {0, 0}, false);
    Frame();

    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // Shine is a sibling of the button and not its child, so the search for a handler upwards from
    // Shine does not pass the button.
    shine.raycastTarget = true; // now it catches the pointer and nothing handles it
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    shine.raycastTarget = false;
    button.SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ButtonTintFollowsPressAndGroupInteractability) {
    RectTransform& panel = Box("Panel", nullptr, {0, 0}, {1, 1}, {0, 0});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& face = Picture("Button", &panel, {300, 120}, {0, 0});
    auto& button = face.gameObject().AddComponent<Button>();
    // Without a fade the tint changes at once and can be compared right after each event.
    button.colors.fadeDuration = 0.0f;
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    Frame();
    EXPECT_EQ(face.tint(), button.colors.normalColor);

    PointerDown(centre);
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    EXPECT_EQ(face.tint(), button.colors.pressedColor);
    PointerUp(centre);
    // The pointer still rests on the button after the release, hence Highlighted and not the
    // normal state.
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(clicks, 1);

    // The button depends on the groups above it as well as on its own flag, and its tint follows
    // without another Frame.
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(face.tint(), button.colors.disabledColor);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable());
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, WiredClickCallsTheMethodNamedInContent) {
    Image& face = Picture("Button", nullptr, {300, 120}, {0, 0});
    auto& button = face.gameObject().AddComponent<Button>();
    GameObject& target = GameObject::Create("Target");
    // A call as content would wire it: target, method name and argument. The tap looks up
    // SetActive by name and runs it with false, which switches the target off.
    button.onClick.calls.push_back({Ref<Object>(&target), "SetActive", MethodArg(false)});
    Frame();
    Tap(centre);
    EXPECT_FALSE(target.activeSelf());
}

} // namespace

namespace {

// A press on a control is the UI's for its whole gesture: the game's pointer queries see
// nothing of it, while the button still gets its click. A press on a picture with no handler,
// or on nothing, stays the game's.
TEST_F(Events, APressOnAControlIsHiddenFromTheGameUntilItEnds) {
    Image& face = Picture("Button", nullptr, {300, 120}, {0, 0});
    auto& button = face.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    Picture("Backdrop", nullptr, {300, 120}, {0, 400}); // a raycast target, no handler
    Frame();

    // Three presses: on the button, on the backdrop 400 away, and 500 the other way, where there
    // is nothing.
    struct Case {
        Vector2 at;
        bool claimed;
    } cases[] = {
        {centre, true}, {centre + Vector2(0, 400), false}, {centre + Vector2(0, -500), false}};
    for (const Case& c : cases) {
        // Press and release go into separate input frames, so the down, held and up queries are
        // each checked in a frame of their own.
        engine::Input::BeginFrame();
        engine::Input::PointerDown(c.at);
        // The claim is settled by the press itself, before Frame runs. The second case also shows
        // that the first claim ended with its release.
        EXPECT_EQ(engine::Input::pointerClaimed(), c.claimed);
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), !c.claimed);
        EXPECT_TRUE(engine::Input::RawPointerDown());
        Frame();
        engine::Input::BeginFrame();
        EXPECT_EQ(engine::Input::GetMouseButton(0), !c.claimed);
        engine::Input::PointerUp(c.at);
        EXPECT_EQ(engine::Input::GetMouseButtonUp(0), !c.claimed);
        Frame();
    }
    // Hiding the press from the game does not cost the button its click, and the other two presses
    // add none.
    EXPECT_EQ(clicks, 1);
}

} // namespace
