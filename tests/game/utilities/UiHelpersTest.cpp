// The helpers that work on the UI: pointer state, sizes and colours of UI elements, the
// countdown and the toasts.
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/ChangeColorComponent.h"
#include "game/utilities/ChangeSizeComponent.h"
#include "game/utilities/CountDown.h"
#include "game/utilities/MyLib.h"
#include "game/utilities/RectTransformExtended.h"
#include "game/utilities/Toast.h"
#include "game/utilities/ToastData.h"
#include "game/utilities/ToastManager.h"

namespace {

using namespace OrvanePackages::Tech;
using engine::Vector2;
using engine::ui::RectTransform;
using gametest::GameWorld;

// Gives each test a canvas to put its elements on and an event system to deliver pointer input.
class UiHelpers : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Screen::Reset();
        auto& canvas = UiObject("Canvas", nullptr);
        canvas.AddComponent<engine::ui::Canvas>();
        m_Canvas = &canvas.transform();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    // Creates an object with a RectTransform instead of the plain transform. A null parent means
    // the canvas; in the first call from SetUp m_Canvas is still null, so the canvas itself
    // becomes a root object.
    engine::GameObject& UiObject(const std::string& name, engine::Transform* parent) {
        return engine::GameObject::Create(name, std::make_unique<RectTransform>(),
                                          parent ? parent : m_Canvas);
    }
    // The cast is unchecked, so pass only objects made by UiObject.
    static RectTransform& Rect(engine::GameObject& go) {
        return static_cast<RectTransform&>(go.transform());
    }
    // Plays one whole frame with a single pointer event. The event comes after BeginFrame and
    // before Frame, so it belongs to the frame in which the event system handles it.
    void Pointer(bool down, Vector2 at) {
        engine::Input::BeginFrame();
        if (down)
            engine::Input::PointerDown(at);
        else
            engine::Input::PointerUp(at);
        m_World->Frame(kDt);
    }

    engine::Transform* m_Canvas = nullptr;
};

TEST_F(UiHelpers, PressedWhileHeldClickedForTheFrameOfTheRelease) {
    auto& button = UiObject("Button", nullptr);
    // Stretched over the whole canvas, so that the press at (100, 100) is sure to hit it.
    Rect(button).SetAnchors(Vector2::zero(), Vector2::one());
    Rect(button).SetSizeDelta(Vector2::zero());
    button.AddComponent<engine::ui::Image>();
    EXPECT_FALSE(MyLib::IsPressed(button)); // starts tracking
    Frames(1);

    Pointer(true, Vector2(100, 100));
    EXPECT_TRUE(MyLib::IsPressed(button));
    EXPECT_FALSE(MyLib::IsClicked(button));
    // No new event arrives in these frames; the button counts as pressed until the release.
    Frames(2);
    EXPECT_TRUE(MyLib::IsPressed(button));

    // Read during the frame of the release (after the event system's update), then cleared.
    bool clickSeenInFrame = false;
    // By the time Pointer returns, the click has been cleared again, so it has to be read from
    // inside the frame.
    m_World->onBeforeLateUpdate.Add(this, [&] { clickSeenInFrame = MyLib::IsClicked(button); });
    Pointer(false, Vector2(100, 100));
    // The callback refers to local variables of this test and must be gone before they are.
    m_World->onBeforeLateUpdate.Remove(this);
    EXPECT_TRUE(clickSeenInFrame);
    EXPECT_FALSE(MyLib::IsPressed(button));
    EXPECT_FALSE(MyLib::IsClicked(button));
}

TEST_F(UiHelpers, SizeReachesItsTarget) {
    auto& panel = UiObject("Panel", nullptr);
    Rect(panel).SetSizeDelta(Vector2(100, 50));
    MyLib::ChangeSize(Rect(panel), Vector2(300, 20), 0.1f, 0.2f);
    // 0.15 s is short of the 0.2 s delay, which is the last argument of ChangeSize; the one before
    // it is the smoothing time.
    Seconds(0.15f);
    EXPECT_EQ(Rect(panel).sizeDelta(), Vector2(100, 50)); // still waiting for its delay
    Seconds(2.0f);
    EXPECT_EQ(Rect(panel).sizeDelta(), Vector2(300, 20));
    EXPECT_TRUE(panel.GetComponents<ChangeSizeComponent>().empty());
}

TEST_F(UiHelpers, ImageAndTextColoursAndTransparency) {
    auto& go = UiObject("Label", nullptr);
    auto& image = go.AddComponent<engine::ui::Image>();
    image.color = engine::Color(1, 1, 1, 1);
    auto& other = UiObject("Text", nullptr);
    auto& text = other.AddComponent<engine::ui::Text>();
    text.color = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
    MyLib::ChangeColor(image, engine::Color(0, 0.5f, 1, 1), 0.1f, 0.0f);
    MyLib::ChangeTransparency(text, 0.25f, 0.1f, 0.0f);
    Seconds(2.0f);
    EXPECT_EQ(image.color, engine::Color(0, 0.5f, 1, 1));
    // Only alpha moves to 0.25; the other three channels keep their starting values.
    EXPECT_EQ(text.color, engine::Color(0.2f, 0.3f, 0.4f, 0.25f));
    EXPECT_TRUE(go.GetComponents<ChangeColorComponent>().empty());
}

TEST_F(UiHelpers, LocalMousePositionIsCentredOnTheRectangle) {
    auto& panel = UiObject("Panel", nullptr);
    Rect(panel).SetSizeDelta(Vector2(1080, 1920));
    // The pointer is at a quarter of a 540 wide and three quarters of a 960 high screen. Measured
    // from the centre of the panel that is (0.25 - 0.5) * 1080 = -270 and (0.75 - 0.5) * 1920 =
    // 480, with y pointing up.
    engine::Input::PointerMove(Vector2(540.0f / 4, 960.0f * 3 / 4));
    const Vector2 local = MyLib::GetLocalMousePos(Rect(panel));
    EXPECT_NEAR(local.x, -270.0f, 1e-3f);
    EXPECT_NEAR(local.y, 480.0f, 1e-3f);
}

TEST_F(UiHelpers, RectResetCentresEverything) {
    auto& panel = UiObject("Panel", nullptr);
    RectTransform& rect = Rect(panel);
    // The values set here differ from those expected after the reset, so no check can pass just
    // because a default was left alone.
    rect.SetAnchors(Vector2(0.2f, 0.2f), Vector2(0.4f, 0.6f));
    rect.SetPivot(Vector2(0, 1));
    rect.SetSizeDelta(Vector2(30, 40));
    rect.SetAnchoredPosition(Vector2(5, 6));
    rect.SetLocalEulerAngles(engine::Vector3(0, 0, 30));
    RectTransformExtended::Reset(rect);
    EXPECT_EQ(rect.sizeDelta(), Vector2::zero());
    EXPECT_EQ(rect.anchoredPosition(), Vector2::zero());
    EXPECT_EQ(rect.pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.offsetMin(), Vector2::zero());
    EXPECT_EQ(rect.offsetMax(), Vector2::zero());
    EXPECT_EQ(rect.localRotation(), engine::Quaternion::identity());
}

TEST_F(UiHelpers, CountDownTicksAndEnds) {
    auto& go = UiObject("CountDown", nullptr);
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& countDown = go.AddComponent<CountDown>();
    // Set before the first frame, in which the countdown writes its first text.
    countDown.m_Text = &text;
    Frames(1);
    EXPECT_EQ(text.text(), "10\ntap to skip");
    Seconds(3.0f);
    EXPECT_EQ(text.text(), "7\ntap to skip");
    Seconds(7.5f);
    // 10.5 s have passed in total, which is beyond the ten counted. The colour tells the two
    // endings apart: it turns yellow after a skip, but not when the time runs out.
    EXPECT_EQ(text.text(), "TIME'S UP");
    EXPECT_NE(text.color, engine::Color::yellow());
}

TEST_F(UiHelpers, CountDownSkipsOnAPress) {
    auto& go = UiObject("CountDown", nullptr);
    auto& text = go.AddComponent<engine::ui::Text>();
    go.AddComponent<CountDown>().m_Text = &text;
    Seconds(2.0f);
    // Two seconds in, so the countdown could not have ended by itself. The press is at no
    // particular element, and the text changes within that same frame.
    Pointer(true, Vector2(10, 10));
    EXPECT_EQ(text.text(), "TIME'S UP");
    EXPECT_EQ(text.color, engine::Color::yellow());
}

TEST_F(UiHelpers, ToastNeedsItsData) {
    engine::Resources::SetRoots({m_Folder.Path()}); // a content folder without the settings
    engine::LogCapture capture;
    EXPECT_EQ(ToastManager::NewToast("hello"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "ToastData is missing, generate a new one here : "
                                 "OrvanePackages/ToastManager/CreateToastData"));
}

TEST_F(UiHelpers, ToastFadesInStaysAndGoes) {
    const auto file = m_Folder / "ToastData.json";
    // The two colours use the two accepted forms, a hex string with alpha and a list of numbers.
    gametest::WriteText(file, R"({"m_Duration": 1.5, "m_OrderInLayer": 40,
                                  "m_BackgroundColor": "#20202080", "m_FontColor": [1, 1, 0]})");
    std::string error;
    auto data = ToastData::Read(file, error);
    ASSERT_TRUE(data) << error;
    // Registered under the path that ToastManager loads from, so no content folder is needed.
    engine::Resources::Add<ToastData>(ToastData::c_AssetPath, data);

    Toast* toast = ToastManager::NewToast("已恢复购买");
    ASSERT_NE(toast, nullptr);
    // The toast destroys its own object at the end, and the reference then tests false. The raw
    // pointers toast and group may be used only before that.
    engine::Ref<engine::GameObject> holder = &toast->gameObject();
    EXPECT_EQ(holder->name, "Toast | 已恢复购买");
    engine::GameObject* canvas = engine::GameObject::Find(ToastManager::c_CanvasName);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<engine::ui::Canvas>()->sortingOrder, 40);
    engine::Transform* label = holder->transform().Find("Message");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), "已恢复购买");
    // The list in the file has three numbers, so alpha is filled in as 1.
    EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->color,
              engine::Color(1, 1, 0, 1));
    int hidden = 0;
    toast->OnToastHide.Add(this, [&] { ++hidden; });

    auto* group = holder->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);
    Seconds(0.2f); // 10 alpha units a second: opaque after 0.1 s
    EXPECT_EQ(group->alpha(), 1.0f);
    // With game time stopped, the toast would never go away if it counted scaled time.
    engine::Time::timeScale = 0.0f; // real time, whatever the game does
    Seconds(1.5f);
    // About 1.7 s after its creation the 1.5 s duration is over and the toast is fading out; 0.3 s
    // later it is gone.
    EXPECT_LT(group->alpha(), 1.0f);
    Seconds(0.3f);
    // Counted instead of flagged, so that a second notification would be noticed.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(holder);
    engine::Time::timeScale = 1.0f;

    // A second toast reuses the canvas.
    ToastManager::NewToast("again");
    EXPECT_EQ(engine::FindObjectsOfType<engine::ui::Canvas>().size(), 2u); // ours and the test's
}

TEST_F(UiHelpers, DamagedToastDataNamesTheField) {
    const auto file = m_Folder / "ToastData.json";
    gametest::WriteText(file, R"({"m_Duration": "long"})");
    std::string error;
    EXPECT_FALSE(ToastData::Read(file, error));
    // The message has to name both the file and the field, so that whoever edits the settings can
    // find the mistake.
    EXPECT_NE(error.find("ToastData.json"), std::string::npos) << error;
    EXPECT_NE(error.find("m_Duration"), std::string::npos) << error;
    // A colour given as a string has to be in the hex form; a colour name is refused.
    gametest::WriteText(file, R"({"m_FontColor": "yellow"})");
    EXPECT_FALSE(ToastData::Read(file, error));
    EXPECT_NE(error.find("m_FontColor"), std::string::npos) << error;
}

} // namespace
