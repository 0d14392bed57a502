// Collection effects on the real templates: a gain flies icons from the source to the counter,
// which jumps by the whole amount when the first one lands; without a source, and for a
// payment, the counter changes at once; several changes fly together on one effect; the service
// counts running effects and says when the last one ends; flights stand still at time scale 0;
// the counter and effect choose their collectibles by label and id; the authored settings are
// checked field by field.
#include "engine/core/Time.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Sprite.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/CollectParticleFx.h"
#include "game/shop/CollectParticleFxSO.h"
#include "game/shop/CollectibleCounter.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"

#include <algorithm>

namespace {

using namespace shoptest;
using OrvanePackages::Tool::Collectible::CollectibleCounter;
using OrvanePackages::Tool::Collectible::CollectibleFxService;
using OrvanePackages::Tool::Collectible::CollectParticleFx;
using OrvanePackages::Tool::Collectible::CollectParticleFxSO;
using OrvanePackages::Tool::Collectible::FxGroup;
using OrvanePackages::Tool::Collectible::ICollectible;
using OrvanePackages::Tool::Collectible::IFxComponent;

// Where icons fly from: a point on the canvas, a candidate for every collectible (as the shop
// screen's reward button is).
class TestSource : public engine::Component, public IFxComponent {
public:
    // The interface asks for a mutable transform from a const method, hence the cast; icons start
    // from this transform's position.
    engine::Transform* Root() const override { return &const_cast<TestSource*>(this)->transform(); }
    // Minus one for tag and id names no particular collectible, in line with the always-true
    // candidate check below.
    int32_t TagObserved() const override { return -1; }
    int32_t CollectibleObserved() const override { return -1; }
    bool IsCandidateForCollectible(const ICollectible&) const override { return true; }
};

// Fixture for flights on the real templates: Build() sets up the views, Give() changes the amount,
// and the helpers step frames until the counter or the effect reaches a state. A test that skips
// Build() has to fill the pointers below itself before using those helpers.
class CollectFxTest : public ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        // The played count and the last haptic are static, so they would otherwise carry over from
        // an earlier test.
        VibrationsScript::Reset();
        engine::GameObject::Create("Times")
            .AddComponent<OrvanePackages::Tech::Times::TimeManager>();
    }
    void TearDown() override {
        // The time scale is global. The pause test sets it to 0 and can leave early through an
        // ASSERT, and then later tests would stand still without this line.
        engine::Time::timeScale = 1.0f;
        ShopWorld::TearDown();
    }

    // The shop's data, a canvas with the coin counter and the flight overlay of the game, and a
    // source near the bottom of the screen when asked.
    void Build(bool withSource = true) {
        // The order matters: the 500 coins are given before a counter, effect or source exists, so
        // they are an opening balance that the counter picks up on its own, not a flight.
        Open();
        Give(500);
        engine::GameObject* canvasTemplate = engine::Resources::LoadTemplate("templates/ui/Canvas");
        ASSERT_TRUE(canvasTemplate);
        m_Canvas = &engine::Instantiate(*canvasTemplate);
        m_Counter = Place<CollectibleCounter>("templates/ui/CollectibleCounter");
        ASSERT_TRUE(m_Counter);
        // The counter sits high on the canvas and the source low, so icons have a long way to go
        // (130 across, 750 up) and the states between start and landing can be observed.
        m_Counter->transform().SetPosition(engine::Vector3(400, 900, 0));
        m_Fx = Place<CollectParticleFx>("templates/ui/CollectFx");
        ASSERT_TRUE(m_Fx);
        if (withSource) {
            engine::GameObject& source = engine::GameObject::Create("Source");
            source.transform().SetParent(&m_Canvas->transform(), false);
            source.transform().SetPosition(engine::Vector3(270, 150, 0));
            m_Source = &source.AddComponent<TestSource>();
            Service().AttachSource(m_Source);
        }
        // Subscribed only after the opening 500, so both tallies start at zero and count just what
        // the test itself causes.
        Service().collectFXCompleted.Add(this, [this](int32_t id) { completed.push_back(id); });
        Service().allCollectFXCompleted.Add(this, [this] { ++allCompleted; });
        Frames(2);
    }
    // Puts a copy of a template under the canvas and finds T in it. Gives null when the template
    // is missing or holds no T, so callers assert on the result. m_Canvas must be set first.
    template <class T> T* Place(const char* path) {
        engine::GameObject* t = engine::Resources::LoadTemplate(path);
        if (!t) return nullptr;
        return engine::Instantiate(*t, &m_Canvas->transform())
            .template GetComponentInChildren<T>(true);
    }

    // Looked up on each call instead of kept, because a test may dispose the facade and build it
    // again. The collectible patch must be attached by then, as the result is dereferenced
    // unchecked.
    CollectibleFxService& Service() {
        return *FabricFacade::Retailer().GetService<CollectibleFxService>();
    }
    // Icons of the effect now in view.
    int FlyingIcons() const {
        // A landed icon is switched off but stays in its group until the group ends, so the
        // group's size would count too many; activeInHierarchy also leaves out icons under a
        // hidden overlay.
        int n = 0;
        for (const auto& group : m_Fx->groups)
            for (const auto& icon : group->particles)
                if (icon && icon->gameObject().activeInHierarchy()) ++n;
        return n;
    }
    // Frames until the counter shows something new; false when nothing lands in `seconds`.
    bool UntilCounterChanges(float seconds = 3.0f) {
        // The value is taken on entry, so a change made before the call goes unnoticed. Call this
        // while the flight is still under way.
        const double shown = m_Counter->amountValue;
        for (int i = 0; i < int(seconds / kDt); ++i) {
            Frames(1);
            if (m_Counter->amountValue != shown) return true;
        }
        return false;
    }
    // Gives up silently when the time runs out, so a test has to check the groups or the counter
    // afterwards to know that the flight ended.
    void UntilAllLanded(float seconds = 3.0f) {
        for (int i = 0; i < int(seconds / kDt) && !m_Fx->groups.empty(); ++i)
            Frames(1);
    }

    // Plain pointers to objects living in the world; they dangle once the object is destroyed or
    // the world is replaced.
    engine::GameObject* m_Canvas = nullptr;
    CollectibleCounter* m_Counter = nullptr;
    CollectParticleFx* m_Fx = nullptr;
    TestSource* m_Source = nullptr;
    // Collectible ids in the order their changes finished: one entry for each change, not for each
    // icon. allCompleted rises only when no change is left running.
    std::vector<int32_t> completed;
    int allCompleted = 0;
};

TEST_F(CollectFxTest, TheCounterStartsAtTheAmountAndItsIconSitsOnTheFlightsRoot) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 500);
    EXPECT_EQ(m_Counter->amountLabel->text(), "500");
    // The root is the icon's transform and not the counter's own, so flights end on the picture
    // and not on the origin of the whole widget.
    EXPECT_EQ(m_Counter->Root(), &m_Counter->icon->transform());
    EXPECT_EQ(Service().GetTargetFor(*Collectibles().FindWithConfigId(kCoins)), m_Counter);
    EXPECT_FALSE(m_Fx->gameObject().activeSelf()) << "hidden between flights";
}

TEST_F(CollectFxTest, TheCounterAndTheFlightShowTheCollectiblesIconInItsColour) {
    struct Case {
        const char* icon;
        const char* color;
        bool ownSprite; // the collectible's sprite, not the template's
        engine::Color expected;
    };
    // An eight-digit colour carries alpha last: 80 in hex is 128, so 128/255 or about 0.5. Six
    // digits mean opaque, and text that is no colour gives white. An icon name that finds no
    // sprite keeps the template's.
    for (const Case& c : {Case{"Coin", "#FF000080", true, engine::Color(1, 0, 0, 128 / 255.0f)},
                          Case{"nothing/there", "#00FF00", false, engine::Color(0, 1, 0, 1)},
                          Case{"", "not a colour", false, engine::Color::white()}}) {
        SCOPED_TRACE(c.icon);
        // Changed before Build(), since the shop's data is opened there and the views take their
        // icon and colour from it.
        content["CollectibleConfig"]["records"][0]["icon"] = c.icon;
        content["CollectibleConfig"]["records"][0]["color"] = c.color;
        ASSERT_NO_FATAL_FAILURE(Build());
        const auto templateSprite = m_Fx->prefab->GetComponent<engine::ui::Image>()->sprite;
        const auto coin = engine::Resources::Load<engine::Sprite>("sprites/Coin");
        ASSERT_TRUE(coin);
        EXPECT_EQ(m_Counter->icon->sprite, c.ownSprite ? coin : templateSprite);
        EXPECT_EQ(m_Counter->icon->color, c.expected);
        Give(10);
        ASSERT_EQ(m_Fx->groups.size(), 1u);
        const auto& icon = *m_Fx->groups.front()->particles.front();
        EXPECT_EQ(icon.sprite, c.ownSprite ? coin : templateSprite);
        EXPECT_EQ(icon.color, c.expected);
        // Each case needs a fresh shop: services and database go first, then the saved progress,
        // so that this case's coins do not reach the next one. The new world drops the old views,
        // and with them the time manager from SetUp, which is therefore made again.
        FabricFacade::Dispose();
        Database::Dispose();
        std::filesystem::remove_all(ProgressFile().parent_path());
        m_World = std::make_unique<engine::World>();
        engine::GameObject::Create("Times")
            .AddComponent<OrvanePackages::Tech::Times::TimeManager>();
    }
}

TEST_F(CollectFxTest, AGainFliesIconsAndTheCounterJumpsByAllOfItWhenTheFirstLands) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // A baseline, so that the checks below count only the haptics of this flight.
    const int haptics = VibrationsScript::PlayedCount;
    Give(100);
    ASSERT_EQ(m_Fx->groups.size(), 1u);
    // This reference is good only while the flight runs, as the group leaves the list when it
    // ends. It is not used after UntilAllLanded().
    const FxGroup& group = *m_Fx->groups.front();
    EXPECT_EQ(group.particles.size(), 10u) << "fxAmountRatio 0.1 of 100";
    EXPECT_EQ(group.amountPerParticle, 10);
    EXPECT_EQ(FlyingIcons(), 10);
    // Counts changes in flight, not icons: ten icons are one effect.
    EXPECT_EQ(Service().FxCount, 1);
    EXPECT_TRUE(m_Fx->gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 500) << "nothing before an icon lands";

    ASSERT_TRUE(UntilCounterChanges());
    // The first icon brings the whole 100 (500 to 600), although amountPerParticle is 10. The
    // other nine only finish the picture and add neither amount nor haptic.
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600);
    EXPECT_EQ(m_Counter->amountLabel->text(), "600");
    EXPECT_EQ(VibrationsScript::PlayedCount, haptics + 1);
    EXPECT_EQ(VibrationsScript::LastPlayed, HapticTypes::LightImpact);
    EXPECT_GT(FlyingIcons(), 0) << "the others are still on their way";

    UntilAllLanded();
    EXPECT_TRUE(m_Fx->groups.empty());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600) << "later arrivals add nothing";
    EXPECT_EQ(VibrationsScript::PlayedCount, haptics + 1);
    EXPECT_EQ(Service().FxCount, 0);
    EXPECT_EQ(completed, (std::vector<int32_t>{kCoins}));
    EXPECT_EQ(allCompleted, 1);
    EXPECT_EQ(m_Fx->pool.size(), 10u) << "the icons wait for the next flight";
    // The overlay outlives its last group by a short fade, so it is not yet hidden at the moment
    // the groups list empties.
    Frames(10); // the fade out
    EXPECT_FALSE(m_Fx->gameObject().activeSelf());

    // The next flight takes its icons from the pool.
    Give(30);
    // 30 coins at the ratio of 0.1 make 3 icons; taken from the 10 waiting, they leave 7. A pool
    // still at 10 would mean new icons had been made.
    EXPECT_EQ(m_Fx->pool.size(), 7u);
    UntilAllLanded();
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 630);
}

// Collecting the pack passes on 30 coins, and it is that inner change which flies: 3 icons under
// the coins' id, taking the counter from 500 to 530.
TEST_F(CollectFxTest, TheRewardPacksCoinsFlyToTheCoinCounter) {
    ASSERT_NO_FATAL_FAILURE(Build());
    ASSERT_TRUE(Collectibles().Collect(kPack, 1)); // what a watched video in the shop grants
    ASSERT_EQ(m_Fx->groups.size(), 1u) << "the coins fly; the pack itself has no counter";
    EXPECT_EQ(m_Fx->groups.front()->collectibleId, kCoins);
    EXPECT_EQ(m_Fx->groups.front()->particles.size(), 3u);
    UntilAllLanded();
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 530);
    EXPECT_EQ(Service().FxCount, 0);
}

TEST_F(CollectFxTest, IconsSpreadRoundTheSourceAndLandOnTheCounterIcon) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Give(100);
    const auto& disc = m_Fx->config->disc;
    const engine::Vector3 source = m_Source->transform().position();
    // The end of the spread: every icon on the ring round the source, in the effect's units.
    Seconds(m_Fx->config->spreadDuration + 0.12f);
    // The extra 0.12 s carries the group just past the end of the spread, and the state check
    // makes sure the icons are resting on the ring and not already gathering.
    ASSERT_EQ(m_Fx->groups.front()->state, FxGroup::Wait);
    // Positions are in world units while the disc's radii are in the effect's own, so the distance
    // is divided by the overlay's scale: at a scale of 0.5, 60 world units would be 120 of the
    // effect's.
    const float scale = m_Fx->transform().lossyScale().x;
    for (const auto& icon : m_Fx->groups.front()->particles) {
        const float d = (icon->transform().position() - source).magnitude() / scale;
        EXPECT_GE(d, disc.radiusMin * disc.radiusFactor - 0.5f);
        EXPECT_LE(d, disc.radiusMax * disc.radiusFactor + 0.5f);
    }
    // Each icon lands where the counter's icon is.
    std::vector<engine::Vector3> landed;
    const engine::Vector3 target = m_Counter->icon->transform().position();
    // Positions are read before each frame, while landed icons are still listed in the group. An
    // icon may be recorded several times, and those landing in the group's last frame may be
    // missed, so the test needs at least one and checks each one it has.
    for (int i = 0; i < 120 && !m_Fx->groups.empty(); ++i) {
        for (const auto& icon : m_Fx->groups.front()->particles)
            if (!icon->gameObject().activeSelf()) landed.push_back(icon->transform().position());
        Frames(1);
    }
    ASSERT_FALSE(landed.empty());
    for (const engine::Vector3& p : landed)
        EXPECT_LT((p - target).magnitude(), 0.5f);
}

TEST_F(CollectFxTest, WithNoSourceACollectionShowsOnTheCounterAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build(/*withSource*/ false));
    Give(1000);
    // No frame has run since Give(), so the amount is shown within the call itself. Both events
    // are still raised, so listeners need not know whether anything flew.
    EXPECT_TRUE(m_Fx->groups.empty());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 1500);
    EXPECT_EQ(m_Counter->amountLabel->text(), "1.50k");
    EXPECT_EQ(Service().FxCount, 0);
    EXPECT_EQ(completed, (std::vector<int32_t>{kCoins}));
    EXPECT_EQ(allCompleted, 1);
    EXPECT_FALSE(m_Fx->gameObject().activeSelf());
}

TEST_F(CollectFxTest, APaymentNeverFliesAndShowsAtOnceEvenDuringAFlight) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Give(-120);
    EXPECT_TRUE(m_Fx->groups.empty());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 380);
    // A reward in flight, then a purchase before it lands.
    Give(200);
    // The counter works by differences, not by reading the stored amount. With 380 shown, the
    // reward raises the stored amount to 580 but stays in flight; the payment takes 80 off both,
    // giving 300 shown and 500 stored; the landing adds 200 and they agree again.
    Frames(3);
    Give(-80);
    EXPECT_EQ(m_Fx->groups.size(), 1u) << "the payment adds no flight";
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 300);
    UntilAllLanded();
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, Amount(kCoins));
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 500);
    EXPECT_EQ(Service().FxCount, 0);
}

TEST_F(CollectFxTest, TwoChangesFlyTogetherAndTheLastOneEndsTheEffects) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Give(100);
    Frames(10);
    Give(50);
    ASSERT_EQ(m_Fx->groups.size(), 2u);
    EXPECT_EQ(m_Fx->groups[1]->particles.size(), 5u);
    EXPECT_EQ(Service().FxCount, 2);
    ASSERT_TRUE(UntilCounterChanges());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600) << "the first change lands first";
    // The counter jumps with the first icon, while the change may be reported complete only later,
    // so the completion is awaited on its own. The loop runs no frame if it has already come.
    for (int i = 0; i < 300 && completed.size() < 1; ++i)
        Frames(1);
    EXPECT_EQ(Service().FxCount, 1);
    EXPECT_EQ(allCompleted, 0) << "one change still in flight";
    UntilAllLanded();
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 650);
    // Two changes give two completions but a single final event, raised when the running count
    // falls from 2 to 0.
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_EQ(allCompleted, 1);
    EXPECT_EQ(Service().FxCount, 0);
    // With nothing running, the counter follows the next change directly again.
    Service().DettachSource(m_Source);
    Give(10);
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 660);
}

TEST_F(CollectFxTest, FlightsStandStillWhileTheGameIsPaused) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Give(100);
    // Few enough frames to leave the icons in the middle of the spread, where movement would show.
    Frames(5);
    std::vector<engine::Vector3> before;
    for (const auto& icon : m_Fx->groups.front()->particles)
        before.push_back(icon->transform().localPosition());
    engine::Time::timeScale = 0.0f;
    // As long as UntilAllLanded() allows a whole flight, so an effect ignoring the time scale
    // would have moved on or finished. Positions are compared exactly, since a paused step must
    // add nothing.
    Seconds(3.0f);
    ASSERT_EQ(m_Fx->groups.size(), 1u);
    EXPECT_EQ(m_Fx->groups.front()->state, FxGroup::Spread);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(m_Fx->groups.front()->particles[i]->transform().localPosition(), before[i]);
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 500);
    engine::Time::timeScale = 1.0f;
    UntilAllLanded();
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600);
}

TEST_F(CollectFxTest, AnEffectThatGoesAwayMidFlightGivesTheCounterItsAmount) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Give(100);
    Frames(5);
    // Destroying the effect hands over what is still in the air at once, so the 100 coins are not
    // lost from the counter and the running count returns to 0. m_Fx dangles from here on; the
    // checks go through the service and the counter.
    engine::DestroyImmediate(m_Fx->gameObject());
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600);
    EXPECT_EQ(Service().FxCount, 0);
    EXPECT_EQ(allCompleted, 1);
    EXPECT_TRUE(Service().collectibleFXs.empty());
    Give(5); // no effect left: directly
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 605);
}

TEST_F(CollectFxTest, CountersAndEffectsChooseTheirCollectiblesByLabelAndId) {
    ASSERT_NO_FATAL_FAILURE(Build());
    struct Case {
        int32_t tag, id, collectible;
        bool candidate;
    };
    // Minus one leaves that side open, and when both tag and id are set both must match: the wood
    // tab with birch refuses oak on the id, and the metal tab with oak refuses oak on the tag.
    for (const Case& c :
         {Case{-1, -1, kCoins, true}, Case{-1, kCoins, kCoins, true}, Case{-1, kOak, kCoins, false},
          Case{kWoodTab, -1, kOak, true}, Case{kWoodTab, -1, kCoins, false},
          Case{kWoodTab, kOak, kOak, true}, Case{kWoodTab, kBirch, kOak, false},
          Case{kMetalTab, kOak, kOak, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "tag " << c.tag << ", id " << c.id << ", collectible " << c.collectible);
        const ICollectible& collectible = *Collectibles().FindWithConfigId(c.collectible);
        m_Counter->tagId = c.tag;
        m_Counter->collectibleId = c.id;
        m_Fx->tagObserved = c.tag;
        m_Fx->collectibleObserved = c.id;
        EXPECT_EQ(m_Counter->IsCandidateForCollectible(collectible), c.candidate);
        EXPECT_EQ(m_Fx->IsCandidateForCollectible(collectible), c.candidate);
        // The fields were changed after the counter registered, so the service must ask the target
        // at each lookup and not keep an earlier answer. With no candidate left it gives null.
        EXPECT_EQ(Service().GetTargetFor(collectible), c.candidate ? m_Counter : nullptr);
    }
}

TEST_F(CollectFxTest, AnEffectPlaysOnlyTheChangesItObserves) {
    ASSERT_NO_FATAL_FAILURE(Build());
    m_Fx->collectibleObserved = kOak;
    Give(100);
    EXPECT_TRUE(m_Fx->groups.empty());
    // Unlike a change without a source, one that no effect observes raises no completion event,
    // yet the counter still gets its 100.
    EXPECT_TRUE(completed.empty()) << "not played at all";
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 600);
}

TEST_F(CollectFxTest, ViewsBoundBeforeTheCollectiblePackageRegisterWhenItArrives) {
    // The database is read, the patches are not attached yet.
    WriteContent();
    // The steps are spelled out here in place of Build(), because the views have to exist before
    // the collectible patch is attached.
    engine::Resources::SetRoots({AssetsRoot(),
                                 std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                 std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
    Database::SetProgressFolder(m_Folder / "data");
    Database::Initialize();
    engine::GameObject* canvasTemplate = engine::Resources::LoadTemplate("templates/ui/Canvas");
    ASSERT_TRUE(canvasTemplate);
    m_Canvas = &engine::Instantiate(*canvasTemplate);
    m_Counter = Place<CollectibleCounter>("templates/ui/CollectibleCounter");
    m_Fx = Place<CollectParticleFx>("templates/ui/CollectFx");
    ASSERT_TRUE(m_Counter && m_Fx);
    // Without the package there is no service to bind to; the views must accept that and wait.
    EXPECT_EQ(m_Counter->service, nullptr);

    using OrvanePackages::Tech::Structure::FabricPatch;
    FabricFacade::AttachPatch(
        FabricPatch::Create<OrvanePackages::Tool::Collectible::CollectiblePatch>());
    EXPECT_EQ(m_Counter->service, &Service());
    // Whole lists are compared, so a view registered twice fails here as well as one left out.
    EXPECT_EQ(Service().fxTargets, (std::vector<IFxComponent*>{m_Counter}));
    EXPECT_EQ(Service().collectibleFXs, (std::vector<IFxComponent*>{m_Fx}));
    // Build()'s opening 500 was not given here, so the counter goes from 0 to 40.
    Give(40);
    EXPECT_DOUBLE_EQ(m_Counter->amountValue, 40) << "no source: at once";
}

TEST_F(CollectFxTest, TheAuthoredSettingsAreCheckedFieldByField) {
    struct Case {
        const char* json;
        const char* path; // of the first problem; empty: accepted
    };
    // Fields may be left out, but unknown names are refused, and so is a number where a flag
    // belongs. A fault between two fields is reported on the later one (a radiusMax of 20 under a
    // radiusMin of 50). In the curve, the second key repeats time 0, hence key 1, element 0.
    for (const Case& c : {
             Case{R"({"spreadDuration": 0.3, "allTogether": true})", ""},
             Case{R"({"spreadDuration": 0})", "/spreadDuration"},
             Case{R"({"gatherDuration": "fast"})", "/gatherDuration"},
             Case{R"({"transitionDuration": -1})", "/transitionDuration"},
             Case{R"({"disc": {"radiusMin": 50, "radiusMax": 20}})", "/disc/radiusMax"},
             Case{R"({"disc": {"radius": 5}})", "/disc/radius"},
             Case{R"({"gatherEndScale": [1, 1]})", "/gatherEndScale"},
             Case{R"({"spreadScaleOverTime": {"curve": [[0, 0], [0, 1]]}})",
                  "/spreadScaleOverTime/curve/1/0"},
             Case{R"({"allTogether": 1})", "/allTogether"},
             Case{R"({"wave": true})", "/wave"},
             Case{R"([1, 2])", ""},
         }) {
        SCOPED_TRACE(c.json);
        std::vector<engine::LoadError> problems;
        auto so = CollectParticleFxSO::Read(c.json, "fx/Test.json", problems);
        // A root that is no object has no field to point to, so its path is empty just like that
        // of an accepted case. It has to be told apart here, before the empty path is read as
        // success.
        if (std::string(c.json)[0] == '[') {
            EXPECT_FALSE(so);
            ASSERT_EQ(problems.size(), 1u);
            continue;
        }
        if (!*c.path) {
            EXPECT_TRUE(so);
            EXPECT_TRUE(problems.empty());
            continue;
        }
        EXPECT_FALSE(so);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front().file, "fx/Test.json");
        // Only the first problem is compared, so the reader may report more after it, but their
        // order matters.
        EXPECT_EQ(problems.front().jsonPath, c.path);
    }
}

} // namespace
