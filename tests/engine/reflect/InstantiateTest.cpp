/*
 * Checks what Instantiate copies, where it places the copy and when the copy's callbacks run. Most
 * tests build or load an original, copy it, then compare fields and object addresses, since a
 * reference into the copied tree must lead into the copy while one to the outside stays as it was.
 * The last test checks the field walk of the type registry on its own, because the order in which
 * fields are written depends on it.
 */
#include "ContentFixture.h"

#include "engine/reflect/Instantiate.h"

using namespace engine;
using test::Holder;
using test::Recorder;

namespace {

class InstantiateTest : public test::ContentTest {};

TEST_F(InstantiateTest, CopiesSerializedFieldsLeavesRunTimeFieldsAndRemapsInnerReferences) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& root = GameObject::Create("Root");
    root.tag = "Player";
    root.layer = 8;
    GameObject& child = GameObject::Create("Child", &root.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    Recorder& rec = child.AddComponent<Recorder>();
    rec.label = "inner";
    // Not a serialized field: the copy is expected to hold 0, not 99.
    rec.runtime = 99;
    Holder& h = root.AddComponent<Holder>();
    h.count = 5;
    h.mode = test::Mode::Wild;
    h.target = &outside; // outer: kept
    h.recorder = &rec;   // inner: remapped
    h.points = {&child.transform(), &outside.transform()};
    h.tuning.anchor = &child.transform(); // inside a record
    // The call targets the Holder itself, so it too is an inner reference. Invoking the copy's
    // event must raise fired on the copy and leave the original at 0.
    h.onFire.calls.push_back({Ref<Object>(&h), "Fire", {}});
    h.runtime = 42;

    GameObject& copy = Instantiate(root);
    Holder* hc = copy.GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    Transform* childCopy = copy.transform().Find("Child");
    ASSERT_NE(childCopy, nullptr);
    Recorder* recCopy = childCopy->gameObject().GetComponent<Recorder>();

    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.layer, 8);
    EXPECT_EQ(hc->count, 5);
    EXPECT_EQ(hc->mode, test::Mode::Wild);
    // 7 is the default member value of a fresh Holder; the 42 set on the original must not travel.
    EXPECT_EQ(hc->runtime, 7);
    EXPECT_EQ(recCopy->label, "inner");
    EXPECT_EQ(recCopy->runtime, 0);
    EXPECT_EQ(childCopy->localPosition(), Vector3(1, 2, 3));

    EXPECT_EQ(hc->target.get(), &outside);
    EXPECT_EQ(hc->recorder.get(), recCopy);
    ASSERT_EQ(hc->points.size(), 2u);
    EXPECT_EQ(hc->points[0].get(), childCopy);
    EXPECT_EQ(hc->points[1].get(), &outside.transform());
    EXPECT_EQ(hc->tuning.anchor.get(), childCopy);
    hc->onFire.Invoke();
    EXPECT_EQ(hc->fired, 1);
    EXPECT_EQ(h.fired, 0);
}

TEST_F(InstantiateTest, PlacementUnderAParentInLocalOrWorldSpace) {
    GameObject& original = GameObject::Create("Original");
    original.transform().SetPosition({1, 0, 0});
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));

    // Without the flag the local position (1, 0, 0) is kept, so the copy moves and turns with its
    // new parent. With true the world position is kept instead: still x = 1, although the parent
    // stands at x = 10 and is turned by 90 degrees.
    GameObject& local = Instantiate(original, &parent.transform());
    EXPECT_EQ(local.transform().localPosition(), Vector3(1, 0, 0));
    GameObject& world = Instantiate(original, &parent.transform(), true);
    Vector3 p = world.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    GameObject& placed =
        Instantiate(original, Vector3(0, 5, 0), Quaternion::identity(), &parent.transform());
    EXPECT_NEAR(placed.transform().position().y, 5.0f, 1e-4f);
    EXPECT_EQ(placed.transform().parent(), &parent.transform());
}

TEST_F(InstantiateTest, InactiveTemplateRunsNothingUntilItsCopyIsActivated) {
    std::vector<std::string> journal;
    // The journal pointer is static and aims at a local vector, so it goes back to null at the
    // end; a later Recorder would otherwise write to a vector that is gone.
    Recorder::journal = &journal;
    Write("templates/Thing.json", R"({"name": "Thing", "components": [{"type": "Recorder",
        "label": "T"}], "children": [{"name": "Off", "active": false,
        "components": [{"type": "Recorder", "label": "Off"}]}]})");
    GameObject* tmpl = Resources::LoadTemplate("templates/Thing");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // Loading builds the template's objects but wakes none of them, and the search below must not
    // find its Recorder either.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);

    GameObject& copy = Instantiate(*tmpl);
    // The root's Recorder wakes during Instantiate, before it returns. The child "Off" is inactive
    // in the template and stays so in the copy, so its two callbacks wait for SetActive.
    EXPECT_EQ(journal, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
    journal.clear();
    copy.transform().Find("Off")->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
    Recorder::journal = nullptr;
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysMatchingComponent) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>().label = "first";
    Recorder& second = go.AddComponent<Recorder>();
    second.label = "second";
    // Two components of one type share the object, so a lookup by type alone would return the
    // first. The label shows that the copy's counterpart of the argument came back.
    Recorder& copy = Instantiate(second);
    EXPECT_EQ(copy.label, "second");
    EXPECT_NE(&copy.gameObject(), &go);
}

} // namespace

namespace {

// A copy writes the fields of a type's bases before its own (a derived setter may read them):
// every field of the chain once, from the root base down.
TEST_F(InstantiateTest, FieldsAreVisitedFromTheRootBaseDown) {
    const TypeInfo* particles = TypeRegistry::Instance().Find("ParticleSystem");
    ASSERT_NE(particles, nullptr);
    std::vector<const TypeInfo*> chain;
    // Following base leads from the derived type upwards, so each type is inserted at the front:
    // ParticleSystem first, then Renderer before it, which leaves the root base at index 0.
    for (const TypeInfo* t = particles; t; t = t->base)
        chain.insert(chain.begin(), t);
    ASSERT_GE(chain.size(), 2u); // ParticleSystem derives from Renderer
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> expected, seen;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields)
            expected.emplace_back(t, &f);
    particles->ForEachField(
        [&](const TypeInfo& owner, const FieldInfo& f) { seen.emplace_back(&owner, &f); });
    // Comparing owner and field addresses as ordered pairs catches a skipped field, a field
    // visited twice, a wrong owner and a wrong order in one check.
    EXPECT_EQ(seen, expected);
    // Guards the comparison itself: if neither end of the chain had fields, the order between base
    // and derived type would hardly be tested.
    EXPECT_FALSE(chain.front()->fields.empty() && chain.back()->fields.empty());
}

} // namespace
