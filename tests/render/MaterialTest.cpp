/*
 * Checks how a material resolves its values: one set on the material wins, otherwise the shader's
 * default is read. The tests cover copying whole materials and copying properties alone, the
 * render state that follows from shader and blend mode, and the fallback for an unknown shader
 * name. None of them draws anything.
 */
#include "engine/render/Material.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Material, UnsetPropertiesReadTheShaderDefaults) {
    struct Case {
        const char* shader;
        const char* property;
        Color expected;
    };
    const Case cases[] = {
        {"Lit", "_Color", Color::white()},
        {"Lit", "_EmissionColor", Color(0, 0, 0, 1)},
        {"Particles/Additive", "_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"Unlit", "_MainTex_ST", Color(1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        // Names the shader and property in a failure message, since the cases share the same two
        // checks.
        SCOPED_TRACE(std::string(c.shader) + " " + c.property);
        const Material m(c.shader);
        EXPECT_TRUE(m.HasProperty(c.property));
        EXPECT_EQ(m.GetColor(c.property), c.expected);
    }
}

TEST(Material, HasPropertyKnowsShaderAndSetValues) {
    Material m("Unlit");
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor")); // unlit has no emission
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    // Setting a value is enough to make the property known, even though the shader does not
    // declare it.
    m.SetFloat("_Glossiness", 0.5f);
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
}

// A renderer's own material is a copy: edits to it leave the shared asset alone, and the other
// way round.
TEST(Material, CopyIsIndependent) {
    Material shared("Lit");
    shared.name = "Wood";
    shared.SetColor(Color(0.6f, 0.4f, 0.2f, 1));
    Material own(shared);
    // The copy takes over the name and values but gets an id of its own, so the two can be told
    // apart.
    EXPECT_NE(own.id(), shared.id());
    EXPECT_EQ(own.name, "Wood");
    EXPECT_EQ(own.color(), shared.color());
    // The edits go in opposite directions on different properties, and each check below reads the
    // material that was not edited.
    own.SetColor(Color(1, 0, 0, 1));
    shared.SetColor("_EmissionColor", Color(0, 1, 0, 1));
    EXPECT_EQ(shared.color(), Color(0.6f, 0.4f, 0.2f, 1));
    EXPECT_EQ(own.GetColor("_EmissionColor"), Color(0, 0, 0, 1));
}

TEST(Material, CopyPropertiesKeepsTheShader) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    Material source("Unlit");
    source.SetColor(Color(0, 0, 1, 1));
    source.SetMainTexture(texture);
    source.SetFloat("_Extra", 3.0f);
    Material target("Lit");
    target.SetColor("_EmissionColor", Color(1, 1, 1, 1));
    // Read before the copy, because the version must have grown by the end for the change to be
    // noticeable.
    const uint64_t before = target.version();
    target.CopyPropertiesFromMaterial(source);
    EXPECT_EQ(target.shader()->name(), "Lit");
    EXPECT_EQ(target.color(), Color(0, 0, 1, 1));
    EXPECT_EQ(target.mainTexture(), texture);
    EXPECT_FLOAT_EQ(target.GetFloat("_Extra"), 3.0f);
    // Values the source does not hold are gone (back to the shader default).
    EXPECT_EQ(target.GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_GT(target.version(), before);
}

TEST(Material, QueueAndBlendFollowShaderUnlessSet) {
    Material lit("Lit");
    EXPECT_EQ(lit.renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(lit.blendMode(), BlendMode::Opaque);
    EXPECT_EQ(lit.cullMode(), CullMode::Back);
    lit.SetBlendMode(BlendMode::Alpha);
    // The queue is derived from the blend mode while no explicit queue is set, so switching to
    // alpha moves the material out of the geometry queue.
    EXPECT_EQ(lit.renderQueue(), RenderQueue::Transparent);
    lit.SetRenderQueue(2100);
    EXPECT_EQ(lit.renderQueue(), 2100);
    // -1 removes the explicit queue, and the value derived from the alpha blend mode shows again.
    lit.SetRenderQueue(-1);
    EXPECT_EQ(lit.renderQueue(), RenderQueue::Transparent);

    const Material text("Text");
    EXPECT_EQ(text.renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(text.blendMode(), BlendMode::Alpha);
    EXPECT_EQ(text.cullMode(), CullMode::Off);
    const Material additive("Particles/Additive");
    EXPECT_EQ(additive.blendMode(), BlendMode::Additive);
}

TEST(Material, UnknownShaderFallsBackToLit) {
    LogCapture capture;
    const Material m("Does/Not/Exist");
    // Stops the test here on null, as the next line dereferences the shader.
    ASSERT_NE(m.shader(), nullptr);
    EXPECT_EQ(m.shader()->name(), "Lit");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Does/Not/Exist"));
}
