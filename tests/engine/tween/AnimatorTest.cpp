// An animator's named triggers run the calls wired to them in content, in a copy as in the
// template; a trigger nobody wired does nothing but is counted.
#include "../reflect/ContentFixture.h"

#include "engine/reflect/Instantiate.h"
#include "engine/tween/Animator.h"

namespace {

using namespace engine;

// Runs the base set-up first, then registers the engine's types, which the JSON below needs in
// order to name a component such as "Animator".
class AnimatorContent : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterEngineTypes();
    }
};

// Holder leaves two separate traces: Fire raises fired, while FireWith shows only in lastArg. One
// StartMainAnimation therefore leaves fired at 1 and lastArg at 3, although two calls ran.
TEST_F(AnimatorContent, ATriggerRunsItsWiredCallsInACopy) {
    Write("templates/Hoop.json", R"({
        "name": "Hoop",
        "components": [{"type": "Animator", "triggers": [
            {"name": "StartMainAnimation", "action": [{"target": "#Net:Holder", "method": "Fire"},
                                                      {"target": "#Net:Holder", "method": "FireWith", "arg": 3}]},
            {"name": "ResetAnimation", "action": [{"target": "#Net:Holder", "method": "FireWith", "arg": 0}]}]}],
        "children": [{"name": "Net", "components": [{"type": "Holder"}]}]
    })");
    std::vector<LoadError> errors;
    GameObject* hoop = Resources::LoadTemplate("templates/Hoop", errors);
    ASSERT_NE(hoop, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    // The "#Net:Holder" targets have to lead to the copy's own child. If they still led to the
    // template, net->fired would stay 0 and the last check on hoop would fail.
    GameObject& copy = Instantiate(*hoop);
    auto* animator = copy.GetComponent<Animator>();
    auto* net = copy.transform().Find("Net")->gameObject().GetComponent<test::Holder>();

    animator->SetTrigger("StartMainAnimation");
    EXPECT_EQ(net->fired, 1);
    EXPECT_EQ(net->lastArg, 3);
    animator->SetTrigger("ResetAnimation");
    EXPECT_EQ(net->lastArg, 0);
    animator->SetTrigger("Unwired");
    EXPECT_EQ(net->fired, 1);
    // Counting goes by name, wired or not: one SetTrigger gives 1, and a name that was not set
    // reads 0.
    EXPECT_EQ(animator->TriggerCount("StartMainAnimation"), 1);
    EXPECT_EQ(animator->TriggerCount("Unwired"), 1);
    EXPECT_EQ(animator->TriggerCount("Never"), 0);
    EXPECT_EQ(hoop->transform().Find("Net")->gameObject().GetComponent<test::Holder>()->fired, 0)
        << "the template's own net is not touched";
}

} // namespace
