/*
 * Checks how scenes replace, join or fail to replace one another, with small scene files written
 * for each test and frames stepped by hand. The fixture offers "Boot" with two root objects and
 * "Main" with six, so that tests can tell by name which scene is in place. The asynchronous tests
 * set the static load budget to 0 for one step a frame, or to infinity for a whole build in one
 * frame, which keeps them independent of the machine's speed.
 */
#include "../reflect/ContentFixture.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <limits>

using namespace engine;

namespace {

class SceneManagerTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // SceneManager's state is static, so what an earlier test left has to go before the build
        // list is set.
        SceneManager::Reset();
        SceneManager::SetBuildList({"Boot", "Main"});
        Write("scenes/Boot.json", R"({"objects": [{"name": "Keeper"}, {"name": "BootOnly"}]})");
        std::string many = R"({"objects": [)";
        // Adds the roots "M0" to "M5", with a comma before each but the first.
        for (int i = 0; i < 6; ++i)
            many += (i ? "," : "") + std::string(R"({"name": "M)") + std::to_string(i) + "\"}";
        Write("scenes/Main.json", many + "]}");
        // Saved for TearDown, since a test's change to the static budget would otherwise reach the
        // tests after it.
        m_Budget = SceneManager::asyncLoadBudget;
    }
    void TearDown() override {
        SceneManager::asyncLoadBudget = m_Budget;
        ContentTest::TearDown();
    }
    double m_Budget = 0.0;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    ASSERT_NE(SceneManager::LoadSceneNow("Boot"), nullptr);
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    DontDestroyOnLoad(*keeper);
    int loaded = 0;
    SceneManager::sceneLoaded.Add(this, [&](Scene& s, LoadSceneMode) {
        EXPECT_EQ(s.name(), "Main");
        ++loaded;
    });
    // Index 1 of the build list is "Main".
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr); // not before the end of the frame
    world.Frame(0.016f);
    // The handler refers to the local counter, so it must be gone before the test returns.
    SceneManager::sceneLoaded.Remove(this);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("M3"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheFirstScene) {
    SceneManager::LoadSceneNow("Boot");
    SceneManager::LoadScene("Main", LoadSceneMode::Additive);
    world.Frame(0.016f);
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr);
    EXPECT_NE(GameObject::Find("M0"), nullptr);
    // An additive load adds a scene without making it the active one.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneManagerTest, AsyncLoadProgressesOverFramesAndWaitsForActivation) {
    // No time to spare in a frame: one step a frame, as a load longer than its budget goes.
    SceneManager::asyncLoadBudget = 0.0;
    SceneManager::LoadSceneNow("Boot");
    auto op = SceneManager::LoadSceneAsync("Main");
    // Set before the first frame runs, so the scene can't join before the test has looked at the
    // waiting state.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // While activation is withheld this runs all 12 frames, more than the one for reading and the
    // six for the roots. The limit also ends the loop if the load never finishes.
    for (int i = 0; i < 12 && !op->isDone(); ++i) {
        world.Frame(0.016f);
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    // A built scene waits at 0.9; the rest is reported only once it has joined.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_GE(progress.size(), 7u); // one root object a frame
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()))
        << ::testing::PrintToString(progress);
    EXPECT_LT(progress.front(), 0.2f);
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr); // the old scene runs meanwhile
    EXPECT_EQ(GameObject::Find("M0"), nullptr);
    op->allowSceneActivation = true;
    world.Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("M0"), nullptr);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
}

TEST_F(SceneManagerTest,
       ALoadWithinItsBudgetIsBuiltInTheFrameThatAskedForItAndJoinsAsTheNextBegins) {
    SceneManager::asyncLoadBudget = std::numeric_limits<double>::infinity();
    SceneManager::LoadSceneNow("Boot");
    auto held = SceneManager::LoadSceneAsync("Main");
    held->allowSceneActivation = false;
    std::vector<float> reported;
    // Records the progress at the moment of completion. The single 1.0 expected below shows that
    // the event came once and that progress was already full by then.
    held->completed.Add(this, [&](AsyncOperation& op) { reported.push_back(op.progress()); });
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f) << "built at once, waiting to be let in";
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(GameObject::Find("M5"), nullptr);
    held->allowSceneActivation = true;
    world.Frame(0.016f);
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(reported, std::vector<float>{1.0f});
    EXPECT_NE(GameObject::Find("M5"), nullptr);

    // Built in the frame that asked; the old scene is still what that frame's picture shows,
    // and the new one is in place before anything of the next frame runs.
    auto direct = SceneManager::LoadSceneAsync("Boot");
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(direct->progress(), 0.9f);
    EXPECT_NE(GameObject::Find("M5"), nullptr);
    // -1 means that no fixed step has run, 0 that the first one saw the load done, 1 that it ran
    // before the join. Only the first step is recorded, so a late join can't pass.
    int fixedStepsBeforeJoin = -1;
    world.onFixedStep.Add(this, [&](float) {
        if (fixedStepsBeforeJoin < 0) fixedStepsBeforeJoin = direct->isDone() ? 0 : 1;
    });
    world.Frame(0.02f);
    world.onFixedStep.Remove(this);
    EXPECT_TRUE(direct->isDone());
    EXPECT_FALSE(direct->failed());
    EXPECT_EQ(fixedStepsBeforeJoin, 0) << "the frame's physics sees the joined scene";
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr);
    EXPECT_EQ(GameObject::Find("M5"), nullptr);
}

// What a joined scene's object has been through when a frame ends (and is drawn).
class LifeRecorder : public Component {
public:
    std::vector<std::string> seen;
    void Awake() override { seen.push_back("Awake " + std::to_string(Time::frameCount)); }
    void Start() override { seen.push_back("Start " + std::to_string(Time::frameCount)); }
    void Update() override { seen.push_back("Update " + std::to_string(Time::frameCount)); }
};

TEST_F(SceneManagerTest, NoFrameEndsWithAJoinedSceneThatHasNotStarted) {
    // Lets the scene files below name the component by this string.
    TypeRegistry::Instance().AddComponent<LifeRecorder>("LifeRecorder");
    SceneManager::LoadSceneNow("Boot");
    // One root a frame: a frame reads the file, one builds each of the three roots, and the
    // scene joins as the next begins; with time to spare it is built in the frame that asked.
    const std::pair<double, int> budgets[] = {{0.0, 5},
                                              {std::numeric_limits<double>::infinity(), 2}};
    int n = 0;
    for (const auto& [budget, frames] : budgets) {
        SCOPED_TRACE(budget);
        SceneManager::asyncLoadBudget = budget;
        // A fresh name each round, used for the file and its first root alike, so Find can't
        // return the object of the round before.
        const std::string name = "Recorded" + std::to_string(++n);
        Write(
            "scenes/" + name + ".json",
            R"({"objects": [{"name": ")" + name +
                R"(", "components": [{"type": "LifeRecorder"}]}, {"name": "B"}, {"name": "C"}]})");
        auto op = SceneManager::LoadSceneAsync(name);
        int taken = 0;
        // taken ends as the number of frames up to and including the join; the limit of 8 ends the
        // loop if that never comes.
        for (; taken < 8 && !op->isDone(); ++taken)
            world.Frame(0.016f);
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(taken, frames);
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr);
        // The number of the frame that has just ended. An Awake from an earlier building frame
        // would carry a lower number, and a Start put off to the next frame would be absent.
        const std::string frame = std::to_string(Time::frameCount);
        EXPECT_EQ(
            object->GetComponent<LifeRecorder>()->seen,
            (std::vector<std::string>{"Awake " + frame, "Start " + frame, "Update " + frame}));
    }
}

TEST_F(SceneManagerTest, BrokenOrMissingSceneKeepsTheCurrentOne) {
    SceneManager::LoadSceneNow("Boot");
    // "Nope" is registered nowhere, so the file is valid JSON but its object can't be built.
    Write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    // In place before the load begins, so that the error logged during the frames is caught.
    LogCapture capture;
    auto op = SceneManager::LoadSceneAsync("Broken");
    for (int i = 0; i < 5; ++i)
        world.Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown type \"Nope\""));
    // A missing file fails at once with null, and like the broken one it leaves "Boot" standing.
    EXPECT_EQ(SceneManager::LoadSceneNow("Absent"), nullptr);
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr);
    // The failed build leaves no root objects behind in the asset scene.
    EXPECT_EQ(world.AssetScene().rootCount(), 0);
}

} // namespace
