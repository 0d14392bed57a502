/*
 * Exercises the managers reached through Instance(). The first call creates the manager on a game
 * object and looks up its platform implementation by a name built from "Qz.", the manager's tag
 * and the platform suffix; later calls return the same manager. An implementation must therefore
 * be registered before that first call. The tests read the effects back from the analytics
 * records, the captured log and the object hierarchy.
 */
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "game/publisher/CoreManager.h"
#include "game/publisher/MonoSingleton.h"
#include "game/publisher/PayManager.h"
#include "game/publisher/TjManager.h"
#include "game/publisher/UserPolicyAndPrivacyAgreement.h"
#include "game/publisher/XyxManager.h"
#include "game/support/GameTestSupport.h"

namespace {

using gametest::GameWorld;

class QzBridge : public GameWorld {};

// A manager whose platform class does not exist on this build.
class IUnbuilt : public Qz::IPlatformInterface {
public:
    virtual int Answer() = 0;
};
// The interface has no implementation registered under this tag, so creating the manager takes the
// path of a failed lookup.
class UnbuiltManager : public Qz::MonoSingleton<UnbuiltManager, IUnbuilt> {
public:
    static constexpr const char* c_Tag = "Unbuilt";
};

// A manager placed below a holder object.
class IPlaced : public Qz::IPlatformInterface {};
class PlacedManager : public Qz::MonoSingleton<PlacedManager, IPlaced> {
public:
    static constexpr const char* c_Tag = "Placed";
    // The last part of the path names the manager's own object, and the part before it names the
    // parent.
    static constexpr Qz::MonoSingletonPath c_MonoSingletonPath{"QzSDK/PlacedManager"};
};
class PlacedDesktop : public IPlaced {};

TEST_F(QzBridge, LevelAnalyticsGoToTheFile) {
    Qz::TjManager* tj = Qz::TjManager::Instance();
    ASSERT_NE(tj, nullptr);
    tj->StartLevel("L_3");
    tj->FinishLevel("L_3", "1200");
    tj->FailLevel("L_4", "0");
    tj->TJCustomEvent("shop");
    tj->TJCustomEvent("Level_fail", "1");
    auto records = Analytics();
    ASSERT_EQ(records.size(), 5u);
    for (auto& r : records)
        EXPECT_EQ(r["service"], "Qz.TjManager");
    EXPECT_EQ(records[0]["call"], "StartLevel");
    EXPECT_EQ(records[0]["level"], "L_3");
    EXPECT_EQ(records[1]["score"], "1200");
    EXPECT_EQ(records[2]["call"], "FailLevel");
    EXPECT_EQ(records[3]["eventId"], "shop");
    // The form without a label leaves the key out altogether instead of writing an empty text, so
    // readers must test for it.
    EXPECT_FALSE(records[3].contains("label"));
    EXPECT_EQ(records[4]["label"], "1");
}

TEST_F(QzBridge, ManagerObjectIsMadeOnceAndKeptAcrossLoads) {
    engine::LogCapture capture;
    Qz::TjManager* first = Qz::TjManager::Instance();
    EXPECT_EQ(Qz::TjManager::Instance(), first);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Instance Name: TjManager"));
    engine::GameObject* holder = engine::GameObject::Find("TjManager");
    ASSERT_NE(holder, nullptr);
    // The object found by name has to carry the very manager that Instance() returned, not another
    // of the same type.
    EXPECT_EQ(holder->GetComponent<Qz::TjManager>(), first);

    ASSERT_NE(engine::SceneManager::LoadSceneNow("Preload"), nullptr);
    EXPECT_EQ(Qz::TjManager::Instance(), first);
    // The pointer check alone would miss a spare manager created during the load; counting them
    // catches it.
    EXPECT_EQ(engine::FindObjectsOfType<Qz::TjManager>().size(), 1u);
}

TEST_F(QzBridge, DesktopHasNoExitDialogNorHotPush) {
    EXPECT_FALSE(Qz::PayManager::Instance()->IsSupportExit());
    EXPECT_FALSE(Qz::XyxManager::Instance()->IsHaveHotPushItem());
    // Capturing starts after the first use of PayManager, so messages from its creation cannot be
    // taken for the warning from OpenExitGame.
    engine::LogCapture capture;
    Qz::PayManager::Instance()->OpenExitGame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "qz : "));
}

TEST_F(QzBridge, MissingPlatformClassIsReportedAndLeavesNoImplementation) {
    engine::LogCapture capture;
    UnbuiltManager* manager = UnbuiltManager::Instance();
    // A failed lookup still yields a manager, with mInterface null. Code that goes through
    // mInterface has to allow for that.
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->mInterface, nullptr);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, std::string("qz : no platform class Qz.Unbuilt") +
                                                      Qz::SingletonInterfaceExtend::c_Platform));
}

TEST_F(QzBridge, PathInHierarchyPlacesTheManager) {
    // Registered under the same name pattern that the lookup uses, and before Instance(), because
    // the implementation is sought when the manager is created. The factory makes a new object and
    // hands over its ownership.
    Qz::SingletonInterfaceExtend::Register(std::string("Qz.Placed") +
                                               Qz::SingletonInterfaceExtend::c_Platform,
                                           [] { return std::make_unique<PlacedDesktop>(); });
    PlacedManager* manager = PlacedManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->mInterface, nullptr);
    engine::Transform* parent = manager->transform().parent();
    // The test never creates QzSDK itself; the parent comes into being along with the manager.
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject().name, "QzSDK");
    EXPECT_EQ(manager->gameObject().name, "PlacedManager");
}

TEST_F(QzBridge, LegalButtonsLogAndAskForThePages) {
    auto& go = engine::GameObject::Create("Legal");
    auto& buttons = go.AddComponent<UserPolicyAndPrivacyAgreement>();
    engine::LogCapture capture;
    buttons.UserPolicy_ButtonClicked();
    buttons.PrivacyAgreement_ButtonClicked();
    EXPECT_TRUE(capture.Contains("qz : 用户协议按钮被点击！"));
    EXPECT_TRUE(capture.Contains("qz : 隐私政策按钮被点击！"));
    // One call of each kind is expected, so two buttons leading to the same page would show up as
    // two of one and none of the other.
    EXPECT_EQ(Calls("OpenUserAgreementNoCompany").size(), 1u);
    EXPECT_EQ(Calls("OpenPrivacyPolicy").size(), 1u);
}

} // namespace
