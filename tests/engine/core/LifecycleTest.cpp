/*
 * Checks the order and timing of component hooks over activation, frames and destruction, and how
 * frame time is split into fixed steps. Recorder components write a line such as "A.Update" into a
 * shared journal for each hook; a test acts, then takes the journal and compares it with the exact
 * expected sequence. Because taking empties the journal, a test first drops the lines of its own
 * setup and then looks at what one action caused.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using test::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterTestTypes();
        // The journal is a static pointer into this fixture, so TearDown has to clear it before
        // log is destroyed.
        Recorder::journal = &log;
        // Fixed steps stay out of the journal unless a test asks for them.
        engine::Time::fixedDeltaTime = 100.0f;
    }
    void TearDown() override { Recorder::journal = nullptr; }

    // The label is set once the component exists. On an inactive object that is still before
    // Awake, so all its lines carry the label; on an active one Awake and OnEnable have already
    // been written.
    Recorder& Add(GameObject& go, const std::string& label) {
        auto& r = go.AddComponent<Recorder>();
        r.label = label;
        return r;
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    using Log = std::vector<std::string>;

    World world;
    std::vector<std::string> log;
};

TEST_F(Lifecycle, HooksOfAComponentAddedToAnActiveObjectRunInOrderOverFrames) {
    engine::Time::fixedDeltaTime = 0.02f;
    GameObject& go = GameObject::Create("A");
    // The label is set after AddComponent returns, so Awake and OnEnable carry the default.
    Add(go, "A");
    EXPECT_EQ(Take(), (Log{"R.Awake", "R.OnEnable"}));
    world.Frame(0.02f);
    // The frame's fixed step runs before Start, so the first FixedUpdate comes a frame later.
    EXPECT_EQ(Take(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Log{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
    GameObject& go = GameObject::Create("A");
    go.SetActive(false);
    Add(go, "A");
    world.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable"}));
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject& spawner = GameObject::Create("S");
    Recorder& s = Add(spawner, "S");
    world.Frame(0.01f);
    Take();
    // onUpdate is called in each frame, so the flag limits the test to a single child.
    bool spawned = false;
    s.onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        GameObject& child = GameObject::Create("C");
        // Inactive while the label is set, so that Awake and OnEnable are written as "C" when the
        // child is activated.
        child.SetActive(false);
        Recorder& c = child.AddComponent<Recorder>();
        c.label = "C";
        child.SetActive(true);
    };
    world.Frame(0.01f);
    EXPECT_EQ(Take(), (Log{"S.Update", "C.Awake", "C.OnEnable", "S.LateUpdate"}));
    // The child was awake and enabled at once but got no Update or LateUpdate in the frame that
    // made it. Now its Start comes before S.Update, ahead of the updates of objects that are
    // already running.
    world.Frame(0.01f);
    EXPECT_EQ(Take(), (Log{"C.Start", "S.Update", "C.Update", "S.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationCascadesThroughChildrenAndRespectsOwnFlags) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.transform());
    GameObject& grandChild = GameObject::Create("Grand", &child.transform());
    GameObject& off = GameObject::Create("Off", &root.transform());
    // Off is inactive before its component is added, so that component has not been awoken when
    // root is switched later. This is why Off gets Awake and OnEnable at the end while the others,
    // awoken in the setup, get OnEnable alone.
    off.SetActive(false);
    Add(root, "Root");
    Add(child, "Child");
    Add(grandChild, "Grand");
    Add(off, "Off");
    Take();

    root.SetActive(false);
    EXPECT_EQ(Take(), (Log{"Root.OnDisable", "Child.OnDisable", "Grand.OnDisable"}));
    EXPECT_FALSE(grandChild.activeInHierarchy());
    EXPECT_TRUE(grandChild.activeSelf());

    // A child activated under an inactive parent stays inactive in the hierarchy.
    off.SetActive(true);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(off.activeInHierarchy());

    root.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Root.OnEnable", "Child.OnEnable", "Grand.OnEnable", "Off.Awake",
                           "Off.OnEnable"}));
}

TEST_F(Lifecycle, EveryAwakeOfAnActivatedHierarchySeesTheWholeHierarchyActive) {
    GameObject& root = GameObject::Create("Root");
    root.SetActive(false);
    GameObject& child = GameObject::Create("Child", &root.transform());
    Recorder& r = Add(root, "Root");
    Add(child, "Child");
    bool childActiveDuringRootAwake = false;
    // Root's Awake is the first hook to run, so it would see an inactive child if objects were
    // switched on one by one with their hooks in between.
    r.onAwake = [&](Recorder&) { childActiveDuringRootAwake = child.activeInHierarchy(); };
    root.SetActive(true);
    EXPECT_TRUE(childActiveDuringRootAwake);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    GameObject& go = GameObject::Create("A");
    go.SetActive(false);
    Recorder& r = Add(go, "A");
    // Awake depends on the object being active, OnEnable and Start also on the component being
    // enabled. Activation therefore gives Awake alone, and the rest waits for SetEnabled(true).
    r.SetEnabled(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (Log{"A.Awake"}));
    world.Frame(0.01f);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    world.Frame(0.01f);
    EXPECT_EQ(Take(), (Log{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    r.SetEnabled(false);
    // Repeating the same state is no change, so just one OnDisable is written.
    r.SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"A.OnDisable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.transform());
    Recorder& r = Add(root, "Root");
    Add(child, "Child");
    // These references do not keep their targets alive; they turn null once the target is
    // destroyed, which is how the test sees the end of each object.
    engine::Ref<GameObject> rootRef(root), childRef(child);
    engine::Ref<Recorder> recorderRef(r);
    world.Frame(0.01f);
    Take();

    // Destroys the root from inside its own Update, while the frame is still walking the
    // components. The child shares its parent's fate, and OnDisable runs for both before the first
    // OnDestroy.
    r.onUpdate = [](Recorder& self) { engine::Destroy(&self.gameObject()); };
    world.Frame(0.01f);
    // Still updated and late-updated in the frame of the call, then disabled and destroyed.
    EXPECT_EQ(Take(),
              (Log{"Root.Update", "Child.Update", "Root.LateUpdate", "Child.LateUpdate",
                   "Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime) {
    GameObject& go = GameObject::Create("A");
    engine::Ref<GameObject> ref(go);
    engine::Destroy(&go, 1.0f);
    engine::Time::timeScale = 0.5f;
    // At half speed a frame of 0.1 s adds 0.05 s of game time: 19 frames reach 0.95 s, short of
    // the delay, and the 20th reaches 1 s.
    for (int i = 0; i < 19; ++i)
        world.Frame(0.1f); // 0.95 s of game time
    EXPECT_TRUE(ref);
    world.Frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyImmediateNullsReferencesAtOnceAndInactiveObjectsGetNoDisable) {
    GameObject& a = GameObject::Create("A");
    Recorder& r = Add(a, "A");
    GameObject& b = GameObject::Create("B");
    b.SetActive(false);
    Add(b, "B"); // never awoken
    Take();
    engine::Ref<Recorder> ref(r);
    engine::DestroyImmediate(&a);
    // The component on b never had Awake, so it gets neither OnDisable nor OnDestroy.
    engine::DestroyImmediate(&b);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Take(), (Log{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    GameObject& go = GameObject::Create("A");
    Recorder& first = Add(go, "First");
    Add(go, "Second");
    Take();
    // Called before the component's first frame, yet it still gets Start, Update and LateUpdate,
    // since the removal waits for the end of that frame.
    engine::Destroy(&first);
    world.Frame(0.01f);
    EXPECT_EQ(Take(),
              (Log{"First.Start", "Second.Start", "First.Update", "Second.Update",
                   "First.LateUpdate", "Second.LateUpdate", "First.OnDisable", "First.OnDestroy"}));
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go.GetComponent<Recorder>()->label, "Second");
}

TEST_F(Lifecycle, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        float frameTime;
        float fixedTime;
        std::vector<int> stepsPerFrame;
    };
    // Unused time carries over to the next frame. With frames of 1/60 s and steps of 0.02 s, the
    // first frame holds 0.0167 s and runs no step; the second holds 0.0333 s, runs one and keeps
    // 0.0133 s. The remainder shrinks by 0.0033 s a frame until the sixth uses it up, so the
    // seventh again runs none.
    const Case cases[] = {
        {0.02f, 0.02f, {1, 1, 1, 1}},
        {1.0f / 60.0f, 0.02f, {0, 1, 1, 1, 1, 1, 0}}, // 50 steps a second
        {0.05f, 0.02f, {2, 3, 2, 3}},
        {0.005f, 0.02f, {0, 0, 0, 1, 0, 0, 0, 1}},
        {0.1f, 0.01f, {10, 10}}, // a slowed-down step length: more steps per frame
    };
    for (const Case& c : cases) {
        // A new world for each case, so that time left over from the previous case cannot add a
        // step.
        World local;
        engine::Time::fixedDeltaTime = c.fixedTime;
        int steps = 0;
        // The fixture's address serves only as the handler's key. During a fixed step
        // Time::deltaTime holds the step length, not the frame time.
        local.onFixedStep.Add(this, [&](float dt) {
            EXPECT_FLOAT_EQ(dt, c.fixedTime);
            EXPECT_FLOAT_EQ(engine::Time::deltaTime, c.fixedTime);
            ++steps;
        });
        std::vector<int> seen;
        for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            steps = 0;
            local.Frame(c.frameTime);
            seen.push_back(steps);
        }
        EXPECT_EQ(seen, c.stepsPerFrame) << "frame time " << c.frameTime;
    }
}

TEST_F(Lifecycle, FixedUpdateReachesOnlyStartedComponents) {
    engine::Time::fixedDeltaTime = 0.02f;
    GameObject& go = GameObject::Create("A");
    Add(go, "A");
    Take();
    // 0.04 s holds two steps of 0.02 s. In the first frame both pass before Start and do not reach
    // the component; in the second both arrive, ahead of Update.
    world.Frame(0.04f); // two steps before Start
    world.Frame(0.04f);
    EXPECT_EQ(Take(), (Log{"A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.FixedUpdate",
                           "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, FrameTimeIsCappedAndScaled) {
    engine::Time::timeScale = 0.5f;
    // The cap comes before the scale: 2 s is cut to 1/3 s of unscaled time, and half of that gives
    // a deltaTime of 1/6 s.
    world.Frame(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime, 1.0f / 6.0f);
    EXPECT_EQ(engine::Time::frameCount, 1);
}

} // namespace
