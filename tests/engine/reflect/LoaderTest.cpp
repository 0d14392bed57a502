/*
 * Writes small JSON templates and scenes into the test's private folder, loads them, and checks
 * either the objects built or the problems reported. A problem carries the file, the path of the
 * offending value inside the document and a message, and the tests match on these parts. Loading
 * is all or nothing: a refused template returns null and leaves no objects in the asset scene, and
 * a refused scene stays empty. Loaded templates are cached, so a test that rewrites the same file
 * calls Resources::Clear between loads.
 */
#include "ContentFixture.h"

#include "engine/reflect/Instantiate.h"

using namespace engine;
using test::Holder;

namespace {

class Loader : public test::ContentTest {
protected:
    // Loads templates/T and returns the problems found.
    std::vector<LoadError> Problems(const std::string& json) {
        Write("templates/T.json", json);
        std::vector<LoadError> errors;
        GameObject* t = Resources::LoadTemplate("templates/T", errors);
        // A single problem is enough to refuse the whole template, so a list with entries must
        // come with a null result.
        if (!errors.empty()) {
            EXPECT_EQ(t, nullptr);
        }
        return errors;
    }
};

TEST_F(Loader, ReadsEveryKindOfFieldAndResolvesReferencesByPath) {
    // References are paths from the template's root: "#" is the root itself, "#Blade/Tip" a
    // descendant, and ":Recorder" picks a component on it. The Holder stands before the children
    // it points to, so paths can be resolved only once the whole tree exists. The curve mixes both
    // ways to write a key, a list of numbers and an object with names.
    Write("templates/T.json", R"({
        "name": "Root", "tag": "Player", "layer": 3,
        "transform": {"localPosition": [1, 2, 3], "localRotation": [0, 90, 0]},
        "components": [{"type": "Holder", "count": 4, "ratio": 0.25, "flag": true,
            "text": "木头", "offset": {"x": 1, "y": 2, "z": 3}, "turn": [90, 0, 0],
            "tint": "#FF800080", "mode": "Wild",
            "curve": [[0, 0, 0, 0], {"time": 1, "value": 2}],
            "target": "#Blade", "recorder": "#Blade/Tip:Recorder",
            "points": ["#Blade", "#"], "tuning": {"speed": 3, "anchor": "#Blade/Tip"},
            "onFire": [{"target": "#", "method": "FireWith", "arg": 12}]}],
        "children": [{"name": "Blade", "children": [{"name": "Tip",
            "components": [{"type": "Recorder", "label": "tip"}]}]}]
    })");
    std::vector<LoadError> errors;
    GameObject* root = Resources::LoadTemplate("templates/T", errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    Holder* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(h->count, 4);
    EXPECT_FLOAT_EQ(h->ratio, 0.25f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "木头");
    EXPECT_EQ(h->offset, Vector3(1, 2, 3));
    // The three numbers of a rotation are angles in degrees. A turn of 90 about x tips the forward
    // axis straight down, hence y = -1.
    EXPECT_NEAR((h->turn * Vector3::forward()).y, -1.0f, 1e-5f);
    // Green is the second pair of hex digits: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.g, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(h->mode, test::Mode::Wild);
    EXPECT_NEAR(h->curve.Evaluate(1.0f), 2.0f, 1e-5f);
    Transform* blade = root->transform().Find("Blade");
    Transform* tip = root->transform().Find("Blade/Tip");
    EXPECT_EQ(h->target.get(), &blade->gameObject());
    EXPECT_EQ(h->recorder.get(), tip->gameObject().GetComponent<test::Recorder>());
    ASSERT_EQ(h->points.size(), 2u);
    // The field holds Transforms while the path names an object, so "#" yields the root's
    // transform here, just as "#Blade" yields that of Blade.
    EXPECT_EQ(h->points[1].get(), &root->transform());
    EXPECT_FLOAT_EQ(h->tuning.speed, 3.0f);
    EXPECT_EQ(h->tuning.anchor.get(), tip);

    // A copy of a loaded template must be wired to itself. The event's target "#" has to become
    // the copy, or lastArg would stay 0 on its Holder, and two steps up from the copied Recorder's
    // object (Tip, Blade) must end at the copy's root.
    GameObject& copy = Instantiate(*root);
    Holder* hc = copy.GetComponent<Holder>();
    hc->onFire.Invoke();
    EXPECT_EQ(hc->lastArg, 12);
    EXPECT_EQ(hc->recorder->gameObject().transform().parent()->parent(), &copy.transform());
}

TEST_F(Loader, NestedTemplateWithOverridesAndExtraChildren) {
    Write("templates/Part.json", R"({"name": "Part", "components": [{"type": "Holder",
        "count": 1}], "children": [{"name": "Inner", "components": [{"type": "Recorder",
        "label": "inner"}]}]})");
    // Beside "template", a component entry changes the nested template's component of that type
    // instead of adding another, so Left ends with one Holder whose count is 2. The keys of
    // "overrides" are paths inside the nested template, while "#Right" is looked up from the root
    // of the outer one, where Left and Right are siblings.
    Write("templates/T.json", R"({"name": "Whole", "children": [
        {"template": "@templates/Part", "name": "Left",
         "components": [{"type": "Holder", "count": 2, "target": "#Right"}],
         "overrides": {"Inner": {"active": false, "components": [{"type": "Recorder",
            "label": "changed"}]}},
         "children": [{"name": "Extra"}]},
        {"template": "@templates/Part", "name": "Right"}]})");
    std::vector<LoadError> errors;
    GameObject* root = Resources::LoadTemplate("templates/T", errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    Transform* left = root->transform().Find("Left");
    Transform* right = root->transform().Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->gameObject().GetComponents<Holder>().size(), 1u);
    EXPECT_EQ(left->gameObject().GetComponent<Holder>()->count, 2);
    EXPECT_EQ(left->gameObject().GetComponent<Holder>()->target.get(), &right->gameObject());
    // Right uses the same Part without changes. Its count of 1 shows that what is set on Left
    // stays with Left and does not reach the shared template.
    EXPECT_EQ(right->gameObject().GetComponent<Holder>()->count, 1);
    Transform* inner = left->Find("Inner");
    EXPECT_FALSE(inner->gameObject().activeSelf());
    EXPECT_EQ(inner->gameObject().GetComponent<test::Recorder>()->label, "changed");
    EXPECT_NE(left->Find("Extra"), nullptr);
    EXPECT_EQ(right->Find("Extra"), nullptr);
}

TEST_F(Loader, EachKindOfProblemNamesTheFileThePathAndTheCause) {
    struct Case {
        const char* json;
        const char* path;
        const char* cause;
    };
    // The path lists keys and list indices from the top of the document: "/components/0/count" is
    // the count of the first component. Text that is not JSON has no document to point into, so
    // its path is empty. A wrong method name is reported at the call's target.
    const Case cases[] = {
        {R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown type \"Nope\""},
        {R"({"components": [{"type": "Holder", "speeed": 1}]})", "/components/0/speeed",
         "unknown field \"speeed\""},
        {R"({"components": [{"type": "Holder", "count": "three"}]})", "/components/0/count",
         "wrong value type: expected a 32-bit integer, found a string"},
        {R"({"components": [{"type": "Holder", "count": 1.5}]})", "/components/0/count",
         "expected a 32-bit integer"},
        {R"({"components": [{"type": "Holder", "offset": [1, 2]}]})", "/components/0/offset",
         "expected a 3D vector"},
        {R"({"components": [{"type": "Holder", "mode": "Angry"}]})", "/components/0/mode",
         "unknown value \"Angry\" (expected one of Calm, Wild)"},
        {R"({"components": [{"type": "Holder", "target": "#Missing"}]})", "/components/0/target",
         "dangling reference #Missing"},
        {R"({"components": [{"type": "Holder", "recorder": "#"}]})", "/components/0/recorder",
         "does not point to"},
        {R"({"children": [{"name": "A", "colour": 1}]})", "/children/0/colour",
         "unknown key \"colour\""},
        {R"({"components": [{"type": "Holder", "onFire": [{"target": "#", "method": "Explode"}]}]})",
         "/components/0/onFire/0/target", "no method \"Explode\""},
        {R"({"children": [{"template": "@templates/Absent"}]})", "/children/0/template",
         "cannot load template"},
        {R"({"name": "T", "components": [)", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors = Problems(c.json);
        // Drops what Resources holds before the next case rewrites T.json. The problems were
        // returned by value, so they can still be read afterwards.
        Resources::Clear();
        ASSERT_FALSE(errors.empty()) << c.json;
        bool found = false;
        // One mistake may lead to several problems in any order. Path, cause and file must all
        // match in the same entry, not be spread over different ones.
        for (const LoadError& e : errors)
            found =
                found || (e.jsonPath == c.path && e.message.find(c.cause) != std::string::npos &&
                          e.file.find("T.json") != std::string::npos);
        EXPECT_TRUE(found) << c.json << "\n  first problem: " << errors[0].ToString();
    }
    // Nothing half-built stays behind in the asset scene.
    EXPECT_EQ(world.AssetScene().rootCount(), 0);
}

TEST_F(Loader, CycleOfNestedTemplatesIsReported) {
    // Neither file is wrong alone; the loop shows only when the nested template is loaded while
    // its parent is still loading. The message is expected to spell out the whole way round,
    // ending with the template it began with.
    Write("templates/A.json", R"({"children": [{"template": "@templates/B"}]})");
    Write("templates/B.json", R"({"children": [{"template": "@templates/A"}]})");
    std::vector<LoadError> errors;
    EXPECT_EQ(Resources::LoadTemplate("templates/A", errors), nullptr);
    bool cycle = false;
    for (const LoadError& e : errors)
        cycle = cycle || e.message.find("cycle of nested templates: templates/A -> "
                                        "templates/B -> templates/A") != std::string::npos;
    EXPECT_TRUE(cycle);
}

TEST_F(Loader, EveryTemplateOfAFolderLoadsOnceInNameOrder) {
    // Win is written before Menu, so getting Menu first shows that the order comes from the names
    // and not from creation. The text file is skipped and the subfolder is not entered, which
    // leaves 2 of the 4 files.
    Write("Views/WinView.json", R"({"name": "Win"})");
    Write("Views/MenuView.json", R"({"name": "Menu"})");
    Write("Views/notes.txt", "not a template");
    Write("Views/Sub/Deeper.json", R"({"name": "Deeper"})");
    std::vector<GameObject*> views = Resources::LoadAllTemplates("Views");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->name, "Menu");
    EXPECT_EQ(views[1]->name, "Win");
    EXPECT_EQ(Resources::LoadTemplate("Views/MenuView"), views[0]); // cached, not loaded again
    EXPECT_TRUE(Resources::LoadAllTemplates("Nowhere").empty());
}

TEST_F(Loader, AssetPathsCannotLeaveTheAssetFolders) {
    // The file really exists, one level above the root, so the null result cannot be explained by
    // a missing file.
    Write("../outside.json", R"({"name": "Outside"})");
    std::vector<LoadError> errors;
    EXPECT_EQ(Resources::LoadTemplate("../outside", errors), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("/etc/passwd", errors), nullptr);
}

TEST_F(Loader, SceneLoadResolvesReferencesAcrossRootsAndAwakesAfterEverythingExists) {
    // In a scene the first part of a path names a root object, whereas in a template paths start
    // below the root. First points into Second, which comes later in the list, so references have
    // to wait until all the roots are built.
    Write("scenes/S.json", R"({"name": "S", "objects": [
        {"name": "First", "components": [{"type": "Holder", "target": "#Second/Child"}]},
        {"name": "Second", "children": [{"name": "Child",
            "components": [{"type": "Recorder", "label": "child"}]}]}]})");
    Scene& scene = world.CreateScene("S");
    std::vector<LoadError> errors;
    // Unlike LoadTemplate, which takes a name relative to the asset root, LoadScene takes the path
    // of the file and fills a scene the caller has already created.
    ASSERT_TRUE(ContentLoader::LoadScene(root / "scenes/S.json", scene, errors))
        << errors[0].ToString();
    ASSERT_EQ(scene.rootCount(), 2);
    Holder* h = scene.GetRootGameObjects()[0]->GetComponent<Holder>();
    EXPECT_EQ(h->target->name, "Child");
    EXPECT_TRUE(h->target->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Second/Child"), h->target.get());
}

// Every problem of a list that names `path` in T.json with `cause`; the first problem otherwise.
::testing::AssertionResult Reports(const std::vector<LoadError>& errors, const std::string& path,
                                   const std::string& cause) {
    for (const LoadError& e : errors)
        if (e.jsonPath == path && e.message.find(cause) != std::string::npos)
            return ::testing::AssertionSuccess();
    // The first problem goes into the failure text to show what the loader said instead; an empty
    // list prints "none", so errors[0] is not read when there is nothing in it.
    return ::testing::AssertionFailure()
           << "no problem at " << path << " with \"" << cause
           << "\"; first: " << (errors.empty() ? std::string("none") : errors[0].ToString());
}

TEST_F(Loader, NumbersOutsideTheirFieldsRangeAreProblemsAtTheirPath) {
    struct Case {
        const char* component; // the fields of one component
        const char* path;
        const char* cause;
    };
    // A path goes down to the single bad number and follows the form in which it was written: the
    // same kind of vector gives "/offset/1" as a list and "/offset/z" as an object. A float ends
    // near 3.4e38, so 1e39 is already too large. A field's range applies to each component of a
    // vector, each element of a list and the values of a curve: in [[0, 10], [5, -1]] the bad
    // number is item 1 of key 1.
    const Case cases[] = {
        // Any float field: a number that does not fit a float would read as infinity.
        {R"("type": "Holder", "ratio": 1e39)", "/components/0/ratio", "does not fit a float"},
        {R"("type": "Holder", "offset": [0, 1e39, 0])", "/components/0/offset/1",
         "does not fit a float"},
        {R"("type": "Holder", "offset": {"x": 0, "y": 0, "z": -1e300})", "/components/0/offset/z",
         "does not fit a float"},
        {R"("type": "Holder", "turn": [0, 1e39, 0])", "/components/0/turn/1", "does not fit"},
        {R"("type": "Holder", "curve": [[1e39, 2]])", "/components/0/curve/0/0", "does not fit"},
        {R"("type": "Holder", "curve": [{"time": 0, "value": 1, "inTangent": 1e300}])",
         "/components/0/curve/0/inTangent", "does not fit"},
        {R"("type": "Holder", "tuning": {"speed": 1e39})", "/components/0/tuning/speed",
         "does not fit"},
        {R"("type": "Holder", "onFire": [{"target": "#", "method": "Fire", "arg": 1e39}])",
         "/components/0/onFire/0/arg", "does not fit"},
        // Ranged fields.
        {R"("type": "Measured", "length": -0.5)", "/components/0/length",
         "out of range: -0.5 (expected a finite number at least 0)"},
        {R"("type": "Measured", "fieldOfView": -9.2e18)", "/components/0/fieldOfView",
         "(expected above 0 and below 180)"},
        {R"("type": "Measured", "fieldOfView": 0)", "/components/0/fieldOfView", "above 0"},
        {R"("type": "Measured", "fieldOfView": 180)", "/components/0/fieldOfView", "below 180"},
        {R"("type": "Measured", "duration": -1)", "/components/0/duration", "at least 0"},
        {R"("type": "Measured", "size": [1, -2, 1])", "/components/0/size/1", "at least 0"},
        {R"("type": "Measured", "lengthByLevel": [[0, 10], [5, -1]])",
         "/components/0/lengthByLevel/1/1", "at least 0"},
        {R"("type": "Measured", "lengthByLevel": [{"time": 1e300, "value": 3}])",
         "/components/0/lengthByLevel/0/time", "does not fit"},
        {R"("type": "Measured", "levels": [1, 2, -3])", "/components/0/levels/2", "at least 0"},
    };
    for (const Case& c : cases) {
        // Each case becomes the only component of a nameless root, which is why the expected paths
        // begin with "/components/0".
        const std::string json = std::string(R"({"components": [{)") + c.component + "}]}";
        std::vector<LoadError> errors = Problems(json);
        Resources::Clear();
        EXPECT_TRUE(Reports(errors, c.path, c.cause)) << json;
    }
    EXPECT_EQ(world.AssetScene().rootCount(), 0);
}

TEST_F(Loader, NumbersAtTheEdgesOfTheirRangeLoad) {
    // Each number sits just inside a limit. Zero is allowed for a length, 179.5 is below the
    // excluded 180, 3.4e38 still fits a float, and 2147483647 is the largest 32-bit integer. The
    // duration is a double, so 1e300 is fine there. The curve's time of -1e6 passes because the
    // range covers its values and not its times, and ratio has no range, so it may be negative.
    Write("templates/T.json", R"({"components": [{"type": "Measured", "length": 0,
        "fieldOfView": 179.5, "duration": 1e300, "size": [0, 0, 3.4e38],
        "lengthByLevel": [[-1e6, 0], [1e6, 1e30]], "levels": [0, 2147483647]},
        {"type": "Holder", "ratio": -3.4e38, "offset": [-1, 0, 1]}]})");
    std::vector<LoadError> errors;
    GameObject* t = Resources::LoadTemplate("templates/T", errors);
    ASSERT_NE(t, nullptr) << errors[0].ToString();
    const auto* m = t->GetComponent<test::Measured>();
    EXPECT_EQ(m->length, 0.0f);
    EXPECT_EQ(m->duration, 1e300);
    EXPECT_EQ(m->size.z, 3.4e38f);
    EXPECT_EQ(m->levels.back(), 2147483647);
    EXPECT_EQ(t->GetComponent<Holder>()->ratio, -3.4e38f);
}

TEST_F(Loader, ASceneHoldsOneOfEachOnePerSceneComponent) {
    // Two roots each bring one (a derived type counts as its base), and a third hides inside.
    Write("templates/M.json", R"({"name": "M", "components": [{"type": "Manager"}]})");
    // A brings the first Manager, B hides a derived one in a child, and C gets its own from a
    // nested template, so the count has to cover whole trees and not just the roots.
    Write("scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Manager"}]},
        {"name": "B", "children": [{"name": "Deep", "components": [{"type": "SpecialManager"}]}]},
        {"name": "C", "children": [{"template": "@templates/M"}]}]})");
    Scene& scene = world.CreateScene("S");
    std::vector<LoadError> errors;
    EXPECT_FALSE(ContentLoader::LoadScene(root / "scenes/S.json", scene, errors));
    // The path stops at the root object that brings the extra component, while the message names
    // the exact object below it and the one that came first. The SpecialManager is reported under
    // its base's name, Manager, because the limit is held per base.
    EXPECT_TRUE(
        Reports(errors, "/objects/1", "a second Manager on \"B/Deep\" (the first is on \"A\")"));
    EXPECT_TRUE(Reports(errors, "/objects/2", "a second Manager on \"C/M\""));
    // Three managers give two problems: the first one is legitimate, and each further one is
    // reported once.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(scene.rootCount(), 0);

    // One per scene, not one in all: two scenes with one each both load.
    Write("scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "Manager"}]},
        {"name": "Other", "components": [{"type": "Holder"}, {"type": "Holder"}]}]})");
    errors.clear();
    // The same file goes into two scenes of one world, so a count kept per world would refuse the
    // second. Other carries two Holders, which is allowed because Holder does not declare
    // OnePerScene.
    EXPECT_TRUE(
        ContentLoader::LoadScene(root / "scenes/One.json", world.CreateScene("One"), errors));
    EXPECT_TRUE(
        ContentLoader::LoadScene(root / "scenes/One.json", world.CreateScene("Two"), errors));
    EXPECT_TRUE(errors.empty()) << errors[0].ToString();
}

TEST_F(Loader, DeepDocumentsAndLongTemplateChainsAreProblemsNotCrashes) {
    // Far past any stack: the walk over the document would overflow long before the end.
    const size_t depth = 90000;
    std::string deep = R"({"components": [{"type": "Holder", "tuning": )";
    // Opens 90000 lists inside each other, closes them all, then closes the component, the
    // component list and the root object. The text is valid JSON, so the refusal must come from
    // the depth and not from the syntax.
    deep += std::string(depth, '[') + std::string(depth, ']') + "}]}";
    std::vector<LoadError> errors = Problems(deep);
    // Exactly one problem is expected: the walk stops where the limit is passed and does not
    // report every level beneath it.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start 0 tests for a prefix. The path runs on for as many "/0" steps as the limit
    // allows, and the test leaves that number open.
    EXPECT_EQ(errors[0].jsonPath.rfind("/components/0/tuning/0/0/0/", 0), 0u) << errors[0].jsonPath;
    EXPECT_NE(errors[0].message.find("nested deeper than"), std::string::npos);
    Resources::Clear();

    // Each template nests the next: every level is one more level of the loader's recursion.
    for (int i = 0; i < 60; ++i)
        Write("templates/chain/" + std::to_string(i) + ".json",
              R"({"children": [{"template": "@templates/chain/)" + std::to_string(i + 1) +
                  R"("}]})");
    // Ends the chain with a template that nests nothing. Starting at 0 puts 61 templates inside
    // each other, with no cycle among them, so the refusal is for depth alone.
    Write("templates/chain/60.json", R"({"name": "End"})");
    errors.clear();
    EXPECT_EQ(Resources::LoadTemplate("templates/chain/0", errors), nullptr);
    bool reported = false;
    // The wording is accepted anywhere in the list, because the test does not fix which entry
    // carries it or how many come with it.
    for (const LoadError& e : errors)
        reported = reported || e.message.find("templates nested more than") != std::string::npos;
    EXPECT_TRUE(reported) << errors[0].ToString();
    EXPECT_EQ(world.AssetScene().rootCount(), 0);
    // A shorter chain is fine.
    Resources::Clear();
    errors.clear();
    // Starting at 40 leaves 21 templates down to the end, which must load. The limit therefore
    // lies somewhere from 21 to 60, and changing it within those bounds keeps this test valid.
    EXPECT_NE(Resources::LoadTemplate("templates/chain/40", errors), nullptr);
}

} // namespace
