// The main scene's collection overlay drawn offscreen: coins of a reward spread round the
// source, then gather into the shop's coin counter, over the screens; kept in
// build/screens-test-output/ (collect_*.png) to be looked at.
#include "engine/assets/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/flow/GameStateManager.h"
#include "game/publisher/KestrixSdk.h"
#include "game/shop/CollectParticleFx.h"
#include "game/shop/CollectibleCounter.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"
#include "support/OffscreenWindow.h"

#include <filesystem>

namespace {

using namespace shoptest;
using OrvanePackages::Tool::Collectible::CollectibleCounter;
using OrvanePackages::Tool::Collectible::CollectibleFxService;
using OrvanePackages::Tool::Collectible::CollectParticleFx;
using OrvanePackages::Tool::Collectible::FxGroup;
using OrvanePackages::Tool::Collectible::ICollectible;
using OrvanePackages::Tool::Collectible::IFxComponent;

class RewardButton : public engine::Component, public IFxComponent {
public:
    engine::Transform* Root() const override {
        return &const_cast<RewardButton*>(this)->transform();
    }
    int32_t TagObserved() const override { return -1; }
    int32_t CollectibleObserved() const override { return -1; }
    bool IsCandidateForCollectible(const ICollectible&) const override { return true; }
};

class CollectFxPictures : public ShopWorld {
protected:
    // Opened before the fixture builds its world, as a game has its context first.
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

    engine::Image Shoot(const std::string& name) {
        if (!m_Target.Ensure(540, 960)) return {};
        engine::SceneRenderer::Render(540, 960, &m_Target);
        m_Target.Bind();
        engine::ui::UiRenderer::Render(540, 960);
        engine::Image image = m_Target.ReadPixels();
        const auto dir = std::filesystem::path(WOODCURL_BIN_DIR) / ".." / "screens-test-output";
        std::filesystem::create_directories(dir);
        engine::PngWriter::Write((dir / ("collect_" + name + ".png")).string(), image);
        return image;
    }

    engine::RenderTarget m_Target;
};

TEST_F(CollectFxPictures, ARewardFliesFromItsButtonIntoTheCoinCounter) {
    ASSERT_NE(testsupport::OffscreenWindow::Get(), nullptr)
        << "no GL context: " << testsupport::OffscreenWindow::Error();
    engine::PlayerPrefs::SetInt("Level", 5); // the menu waits for the player
    // The shop's coins as the game's content has them: the game's coin, untinted.
    content["CollectibleConfig"]["records"][0]["icon"] = "Coin";
    content["CollectibleConfig"]["records"][0]["color"] = "#FFFFFF";
    Open();
    Give(1280);
    engine::GameObject::Create("Times").AddComponent<OrvanePackages::Tech::Times::TimeManager>();
    engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Frames(2);
    GameStateManager::Instance()->ChangeState(GameState::SHOP); // the menu makes way
    Seconds(1.0f);
    auto& service = *FabricFacade::Retailer().GetService<CollectibleFxService>();
    ASSERT_EQ(service.collectibleFXs.size(), 1u) << "the main scene's overlay is an effect";
    auto* fx = dynamic_cast<CollectParticleFx*>(service.collectibleFXs.front());
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->gameObject().activeSelf());

    // A coin counter at the top left of the screens, and a reward button low in the middle, as
    // the shop screen places them.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    engine::GameObject& counterObject = engine::Instantiate(
        *engine::Resources::LoadTemplate("templates/ui/CollectibleCounter"), &canvas->transform());
    auto& counterRect = static_cast<engine::ui::RectTransform&>(counterObject.transform());
    counterRect.SetAnchorMin({0.0f, 1.0f});
    counterRect.SetAnchorMax({0.0f, 1.0f});
    counterRect.SetAnchoredPosition({210.0f, -120.0f});
    auto* counter = counterObject.GetComponent<CollectibleCounter>();
    ASSERT_TRUE(counter);
    engine::GameObject& button = engine::GameObject::Create(
        "RewardButton", std::make_unique<engine::ui::RectTransform>(), &canvas->transform());
    auto& buttonRect = static_cast<engine::ui::RectTransform&>(button.transform());
    buttonRect.SetAnchorMin({0.5f, 0.0f});
    buttonRect.SetAnchorMax({0.5f, 0.0f});
    buttonRect.SetAnchoredPosition({0.0f, 520.0f});
    service.AttachSource(&button.AddComponent<RewardButton>());
    Frames(2);
    EXPECT_EQ(counter->amountLabel->text(), "1280");

    Give(200); // the reward pack
    ASSERT_EQ(fx->groups.size(), 1u);
    EXPECT_EQ(fx->groups.front()->particles.size(), 20u);
    Seconds(0.3f);
    Shoot("spread");
    while (fx->groups.front()->state != FxGroup::Gather)
        Frames(1);
    Seconds(0.25f);
    const engine::Image gather = Shoot("gather");
    ASSERT_FALSE(gather.empty());
    while (!fx->groups.empty())
        Frames(1);
    Seconds(0.1f);
    Shoot("landed");
    EXPECT_EQ(counter->amountLabel->text(), "1.48k");
}

} // namespace
