// The chisel's skins in the real main scene with the game's own database: the shop's skin, the
// cohort that keeps the default, the try skin won on the wheel and how long it is worn, and the
// break into the skin's own pieces; the content checks of skin files and the cohort materials.
#include "game/shop/SkinController.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/KestrixSdk.h"
#include "game/shop/NewMaterials.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/Skin.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/TurntablePointer.h"
#include "game/ui/TurntableViewScript.h"

#include <fstream>

namespace {

using namespace shoptest;

// Ids from the game's own collectible data, which the fixture loads in SetUp. They have to match
// that data: a page or item id that no longer exists there makes the tests below fail, not the
// controller.
constexpr int32_t kWoodPage = 10, kBirchSkin = 1002, kIronSkin = 1101;

class Skins : public ShopWorld {
protected:
    // The content is filled here but read only when Open runs, so a test can still damage a record
    // in between, as the missing template test does before it calls OpenMain.
    void SetUp() override {
        ShopWorld::SetUp();
        content = GameContent();
    }
    // The order matters: the cohort and the level are set before the scene loads, and the
    // singletons are fetched only after it. The ASSERT lines leave just this helper when they
    // fail, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too; otherwise they
    // would go on with null pointers.
    void OpenMain(const std::string& cohort = "") {
        SetCohort(cohort);
        engine::PlayerPrefs::SetInt("Level", 5);
        Open();
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_States = GameStateManager::Instance();
        m_Tries = TrySkinController::Instance();
        ASSERT_TRUE(m_States && m_Tries && SkinController::Instance);
        Frames(2);
    }
    // The name of the skin the chisel wears ("" for none).
    static std::string Worn() {
        // Both the controller and its active skin may be null; either gives an empty name, in
        // which Wears finds no skin, so a missing skin shows up as a failed expectation instead of
        // a crash.
        Skin* skin = SkinController::Instance ? SkinController::Instance->ActiveSkin() : nullptr;
        return skin ? skin->gameObject().name : "";
    }
    // A part of the name is enough, so the expectations hold whatever else the made object's name
    // contains.
    static bool Wears(const std::string& name) { return Worn().find(name) != std::string::npos; }
    // Stops the wheel's pointer at `angle` degrees.
    static void StopWheelAt(float angle) {
        TurntableViewScript* wheel = TurntableViewScript::Instance.get();
        ASSERT_TRUE(wheel && wheel->m_Pointer);
        wheel->m_Pointer->transform().SetLocalEulerAngles(engine::Vector3(0, 0, angle));
        wheel->TurntableStopAction();
    }
    // Looks at the roots of the active scene only, not at their children. Broken pieces are
    // counted this way because they are made outside the skin container.
    static int CountRootsNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name.find(name) != std::string::npos) ++n;
        return n;
    }
    // Collects one of the skin first, so that the item is owned when the page selects it. An id
    // that is not on the Wood page is passed over silently, and the test then fails at its check
    // of the worn skin.
    void Select(int32_t skin) {
        Category& page = Page(kWoodPage);
        for (Collectible* item : page.Collectibles)
            if (item->Id() == skin) {
                Collectibles().Collect(skin, 1);
                page.SelectCollectible(item);
            }
    }
    GameStateManager* m_States = nullptr;
    TrySkinController* m_Tries = nullptr;
};

// Birch bought and chosen in the shop, then back to the menu.
TEST_F(Skins, TheChiselWearsTheSkinChosenInTheShopOnReturningToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    EXPECT_TRUE(Wears("oak")) << Worn();
    Select(kBirchSkin);
    // Choosing an item does not by itself prove a change on the chisel; the way through SHOP back
    // to IDLE is what makes the controller look up the chosen skin again.
    m_States->ChangeState(GameState::SHOP);
    m_States->ChangeState(GameState::IDLE);
    Frames(1);
    EXPECT_TRUE(Wears("birch")) << Worn();
    EXPECT_FALSE(Calls("TrackCustomEvent").empty());
}

// Each return to the menu makes the one skin the chisel wears: nothing else is made under the
// container to be thrown away again.
TEST_F(Skins, TheMenuMakesOnlyTheSkinItShows) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    engine::Transform& container = SkinController::Instance->m_SkinContainer->transform();
    // Zero means that nothing is selected in that round, so the chisel is expected to come back in
    // oak. The second round selects birch and must replace the oak skin with exactly one new
    // object.
    for (int32_t skin : {0, kBirchSkin}) {
        SCOPED_TRACE(skin);
        if (skin) Select(skin);
        m_States->ChangeState(GameState::SHOP);
        Frames(1);
        // The frame before this has cleared earlier destroys, so the count starts from one. The
        // new skin is made inside ChangeState, which is why the two children can be seen before
        // the next frame; a default skin made and dropped on the way would give three.
        ASSERT_EQ(container.childCount(), 1);
        m_States->ChangeState(GameState::IDLE);
        // Destroys wait for the end of the frame: the skin before and the one made now.
        EXPECT_EQ(container.childCount(), 2);
        Frames(1);
        EXPECT_EQ(container.childCount(), 1);
        EXPECT_TRUE(Wears(skin ? "birch" : "oak")) << Worn();
    }
}

// The tabs are main tags of their own; a skin chosen in any of them dresses the chisel.
TEST_F(Skins, ASkinChosenInAnotherTabDressesTheChiselAndStaysOverARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    Collectibles().Collect(kIronSkin, 1);
    Collectible* iron = Collectibles().FindWithConfigId(kIronSkin);
    ASSERT_NE(iron, nullptr);
    // The choice goes through the shop and not through a page, since the iron skin is not on the
    // Wood page that Select searches.
    TheShop().ChooseCollectible(*iron);
    m_States->ChangeState(GameState::SHOP);
    m_States->ChangeState(GameState::IDLE);
    Frames(1);
    EXPECT_TRUE(Wears("iron")) << Worn();
    // Reopen stands for the restart. The used item is then asked for again by the controller's
    // label, so the check reads what was saved and does not rely on the item found before.
    Reopen();
    const Collectible* worn =
        TheShop().GetCurrentlyUsedCollectibleFor(SkinController::Instance->m_LabelId);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Id(), kIronSkin);
}

// The cohort is given to OpenMain because it must be known before the scene makes its first skin.
// DefaultSkin differs from oak, the skin worn in the other tests when nothing is chosen, so the
// check tells the cohort's rule from an ordinary start. The wheel is then stopped at the lobster's
// angle, and even that prize must not change the look.
TEST_F(Skins, TheControlCohortKeepsTheDefaultSkinWhateverWasChosen) {
    ASSERT_NO_FATAL_FAILURE(OpenMain("ContreControlV1_5"));
    Select(kBirchSkin);
    m_States->ChangeState(GameState::SHOP);
    m_States->ChangeState(GameState::IDLE);
    Frames(1);
    EXPECT_TRUE(Wears("DefaultSkin")) << Worn();
    ASSERT_NO_FATAL_FAILURE(StopWheelAt(202.0f));
    EXPECT_TRUE(Wears("DefaultSkin")) << Worn();
}

TEST_F(Skins, TheWheelsLobsterIsWornAtOnceBreaksIntoItsPiecesAndGoesAfterAWin) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    EXPECT_TRUE(Wears("oak")) << Worn();
    ASSERT_NO_FATAL_FAILURE(StopWheelAt(202.0f)); // 7 - trunc(202 / 45) = 3
    EXPECT_TRUE(m_Tries->IsTrySkin);
    EXPECT_EQ(m_Tries->selectedPrefabIndex, 3);
    EXPECT_TRUE(Wears("try_lobster")) << Worn();

    // The chisel is broken during a run while the try skin is on, so the pieces must come from the
    // try skin and not from the oak skin chosen in the shop.
    m_States->ChangeState(GameState::PLAY);
    ChiselScript* chisel = LevelManagerScript::Instance()->ChiselGroup();
    ASSERT_TRUE(chisel);
    chisel->BreakChisel(0.0f, 5.0f);
    Frames(2);
    EXPECT_EQ(CountRootsNamed("try_lobster_broken"), 1);
    EXPECT_EQ(CountRootsNamed("oak_broken"), 0);
    // Breaking does not remove the worn skin: it stays the active one and is scaled to zero, so
    // code that asks for ActiveSkin after a break still gets an object.
    EXPECT_EQ(SkinController::Instance->ActiveSkin()->transform().localScale(),
              engine::Vector3::zero());
    // The wait is half a second longer than the pieces' 6 s, so the check does not hang on the
    // exact frame of their removal.
    Seconds(6.5f);
    EXPECT_EQ(CountRootsNamed("try_lobster_broken"), 0) << "the pieces are gone after 6 s";

    // The win ends the try skin at once, by its flag. The look is checked only after the return to
    // the menu, where the shop's skin is made again.
    m_States->ChangeState(GameState::WIN);
    EXPECT_FALSE(m_Tries->IsTrySkin);
    m_States->ChangeState(GameState::IDLE);
    Frames(1);
    EXPECT_TRUE(Wears("oak")) << Worn();
}

TEST_F(Skins, ATrySkinLastsOneRunWhateverEndsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    // A revive keeps it (LOSE back to PLAY); a defeat, a run left for the menu, a win or the
    // shop give it back.
    struct Case {
        std::vector<GameState> road;
        bool kept;
    };
    // Each road starts in the menu with the saucer on. The first two differ only in their last
    // step, which shows that LOSE alone does not decide: going on to PLAY keeps the skin, going to
    // IDLE takes it away.
    const Case cases[] = {
        {{GameState::PLAY, GameState::LOSE, GameState::PLAY}, true},
        {{GameState::PLAY, GameState::LOSE, GameState::IDLE}, false},
        {{GameState::PLAY, GameState::IDLE}, false},
        {{GameState::PLAY, GameState::WIN}, false},
        {{GameState::SHOP}, false},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the difference of the two addresses
        // is the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ASSERT_NO_FATAL_FAILURE(StopWheelAt(10.0f));
        ASSERT_TRUE(Wears("try_flyingsaucer")) << Worn();
        for (GameState s : c.road)
            m_States->ChangeState(s);
        // Read before the return to IDLE below, because that step ends a try skin as well and
        // would hide the result of the first case.
        EXPECT_EQ(m_Tries->IsTrySkin, c.kept);
        m_States->ChangeState(GameState::IDLE);
        // Cleared by hand so that the next case starts without a try skin whatever this one left
        // behind.
        m_Tries->IsTrySkin = false;
        Frames(1);
    }
}

TEST_F(Skins, ActiveSkinAndContainerIgnoreNone) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    SkinController& skins = *SkinController::Instance;
    Skin* before = skins.ActiveSkin();
    engine::Transform* container = skins.ActiveContainer();
    ASSERT_TRUE(before && container);
    // Null must leave the current skin and container in place. The frame that follows gives a
    // delayed destroy the time to happen before the pointers are compared.
    skins.SetActiveSkin(nullptr);
    skins.SetActiveContainer(nullptr);
    Frames(1);
    EXPECT_EQ(skins.ActiveSkin(), before);
    EXPECT_EQ(skins.ActiveContainer(), container);
}

TEST_F(Skins, AnItemWithoutATemplateFallsBackToTheDefaultSkinAndSaysSoOnce) {
    // The loop takes each record by reference, so the edit reaches the content itself; a copy
    // would leave the database whole. Item 1001 is the one worn when nothing is chosen, so no
    // selection is needed to meet the missing template.
    for (json& item : content["CollectibleConfig"]["records"])
        if (item["id"] == 1001) item["prefab"] = "skins/missing";
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    EXPECT_TRUE(Wears("DefaultSkin")) << Worn();
    m_States->ChangeState(GameState::SHOP);
    m_States->ChangeState(GameState::IDLE);
    Frames(1);
    EXPECT_TRUE(Wears("DefaultSkin")) << Worn();
    // The skin is looked up twice, at the opening and on the return from the shop, yet the warning
    // may come only once for the path.
    int said = 0;
    for (const std::string& w : warnings)
        if (w.find("skins/missing") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

} // namespace

namespace {

TEST_F(Skins, ARevivedChiselWearsAFreshSkinAfterTheShatter) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    GameStateManager::Instance()->ChangeState(GameState::PLAY);
    ChiselScript* chisel = LevelManagerScript::Instance()->ChiselGroup();
    ASSERT_TRUE(chisel);
    EXPECT_EQ(chisel->GetSkinController(), SkinController::Instance.get());
    chisel->BreakChisel(0.0f, 0.0f);
    Frames(2);
    ASSERT_EQ(SkinController::Instance->ActiveSkin()->transform().localScale(),
              engine::Vector3::zero());
    // Reviving at the chisel's own z keeps it where it broke. The scale of one shows that the skin
    // is visible again after the break had shrunk it to zero.
    chisel->Revive(chisel->transform().position().z);
    Frames(1);
    EXPECT_TRUE(Wears("oak")) << Worn();
    EXPECT_EQ(SkinController::Instance->ActiveSkin()->transform().localScale(),
              engine::Vector3::one());
}

} // namespace

namespace {

// The content checks of templates/skins/ on small fixtures beside the game's own assets.
class SkinContent : public gametest::GameWorld {
protected:
    // Writes the body as a skin file into a temporary assets folder and runs the template check on
    // it. The game's assets stay a second root, so a fixture can refer to real templates such as
    // oak_broken without copying them.
    std::vector<engine::LoadError> Check(const std::string& name, const json& body) {
        const auto root = m_Folder.Path() / "assets";
        std::filesystem::create_directories(root / "templates" / "skins");
        gametest::WriteText(root / "templates" / "skins" / (name + ".json"), body.dump());
        engine::Resources::SetRoots({root, std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets"});
        std::vector<engine::LoadError> problems;
        Skin::CheckTemplate(root / "templates" / "skins" / (name + ".json"),
                            "templates/skins/" + name, problems);
        return problems;
    }
    // Joins path and message as "path: message", the form in which the expected texts below are
    // written.
    static std::string Fields(const std::vector<engine::LoadError>& problems) {
        std::string all;
        for (const engine::LoadError& p : problems)
            all += p.jsonPath + ": " + p.message + "\n";
        return all;
    }
};

TEST_F(SkinContent, NamesTheFaultOfEachKindOfSkinFile) {
    // The braces decide the JSON shape: the outer pair around the component makes an array with
    // one object. With one pair fewer, components would become an object and the fixture would
    // test something else.
    const json piece = {{"name", "Piece"}, {"components", {{{"type", "Rigidbody"}}}}};
    struct Case {
        const char* name;
        json body;
        const char* expected; // "" for a sound file
    };
    // Skins need a Skin component with a broken template; the two broken files need no Skin, but a
    // child with a Rigidbody. Each faulty body has a single fault, so one problem is expected from
    // it.
    const Case cases[] = {
        {"plain", {{"name", "plain"}}, "a skin template without a Skin component"},
        {"nobreak",
         {{"name", "nobreak"}, {"components", {{{"type", "Skin"}}}}},
         "BrokenChiselPrefab: no broken template"},
        {"sound",
         {{"name", "sound"},
          {"components",
           {{{"type", "Skin"}, {"BrokenChiselPrefab", "@templates/skins/oak_broken"}}}}},
         ""},
        {"loose_broken",
         {{"name", "loose_broken"}, {"children", {{{"name", "Piece"}}}}},
         "children: no piece with a Rigidbody"},
        {"fine_broken", {{"name", "fine_broken"}, {"children", {piece}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = Check(c.name, c.body);
        if (*c.expected == 0) {
            EXPECT_TRUE(problems.empty()) << Fields(problems);
            continue;
        }
        // An ASSERT, because problems[0] is read below and an empty list must end the test first.
        ASSERT_EQ(problems.size(), size_t{1}) << Fields(problems);
        EXPECT_NE(Fields(problems).find(c.expected), std::string::npos) << Fields(problems);
        EXPECT_NE(problems[0].file.find(c.name), std::string::npos);
    }
}

TEST_F(SkinContent, AnUnsetTrySkinSlotIsNamed) {
    std::ifstream in(std::filesystem::path(WOODCURL_SOURCE_DIR) /
                     "assets/templates/skins/TrySkins.json");
    json tries = json::parse(in);
    // The unchanged file must pass first, so that the problems found later come from the two edits
    // alone.
    EXPECT_TRUE(Check("TrySkinsAsMade", tries).empty()); // loaded templates are kept by name
    tries["components"][0].erase("LobsterPrefab");
    tries["components"][0]["IronBrokenPrefab"] = "@templates/skins/iron"; // a skin, not pieces
    const auto problems = Check("TrySkinsDamaged", tries);
    const std::string fields = Fields(problems);
    EXPECT_NE(fields.find("TrySkinController.LobsterPrefab: try-skin slot not set"),
              std::string::npos)
        << fields;
    EXPECT_NE(fields.find("TrySkinController.IronBrokenPrefab.children: no piece with a Rigidbody"),
              std::string::npos)
        << fields;
    // Exactly two: each edit is reported once, and the slots left alone add nothing.
    EXPECT_EQ(problems.size(), size_t{2}) << fields;
}

} // namespace

namespace {

class NewMaterialsTest : public gametest::GameWorld {};

// A renderer gets the new materials only when the cohort matches and there are materials to give.
// The last case has the right cohort but an empty list, and must keep its own material instead of
// ending with none.
TEST_F(NewMaterialsTest, DressesTheRendererOnlyInItsCohort) {
    auto own = std::make_shared<engine::Material>("Lit");
    auto other = std::make_shared<engine::Material>("Unlit");
    struct Case {
        const char* cohort;
        const char* name;
        bool withMats;
        bool replaced;
    };
    for (const Case& c : {Case{"Shiny", "Shiny", true, true}, Case{"Other", "Shiny", true, false},
                          Case{"", "", true, false}, Case{"Shiny", "Shiny", false, false}}) {
        SCOPED_TRACE(testing::Message() << c.cohort << " / " << c.name << " / " << c.withMats);
        SetCohort(c.cohort);
        auto& object = engine::GameObject::Create("Dressed");
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterials({own});
        auto& dress = object.AddComponent<NewMaterials>();
        // The name and materials are set after AddComponent, so the component may not dress the
        // renderer while it is being added; the frame below is where it acts.
        dress.ABTestName = c.name;
        if (c.withMats) dress.Mats = {other};
        Frames(1);
        ASSERT_EQ(renderer.sharedMaterials().size(), size_t{1});
        EXPECT_EQ(renderer.sharedMaterials()[0], c.replaced ? other : own);
        // The destroy takes effect with the next frame, so each case starts without the previous
        // object.
        engine::Destroy(object);
        Frames(1);
    }
}

} // namespace
