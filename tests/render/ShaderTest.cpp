/*
 * Compiles shaders for real and checks what they report back. Built-in shaders are found by name
 * and compiled in each keyword combination, while shaders made from source strings here cover
 * broken stages and the reading of properties. Uniform locations are asked for only after a
 * compile, since they come from a linked program, but properties are already known before one.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

using namespace engine;
using rendertest::RenderFixture;

class ShaderBuild : public RenderFixture {};

TEST_F(ShaderBuild, EveryBuiltinCompiles) {
    for (std::string_view name : BuiltinShaders::Names()) {
        SCOPED_TRACE(std::string(name));
        auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr);
        std::string error;
        EXPECT_TRUE(shader->Compile(&error)) << error;
        // Mask 0 is the shader itself, compiled just above, so the masks start at 1. With three
        // keywords the bound is 1 << 3 = 8 and masks 1 to 7 are built; with none it is 1 and the
        // loop does not run.
        for (uint32_t mask = 1; mask < (1u << shader->keywords().size()); ++mask)
            EXPECT_TRUE(shader->Variant(mask).Compile(&error)) << error;
    }
    // Scene shaders expose what the renderer fills in.
    auto lit = Shader::Find("Lit");
    ASSERT_TRUE(lit->Compile());
    EXPECT_GE(lit->builtins().model, 0);
    EXPECT_GE(lit->builtins().viewProj, 0);
    EXPECT_GE(lit->builtins().fogParams, 0);
    // The light count is looked up in the point light variant because plain Lit does not have that
    // uniform.
    EXPECT_GE(lit->Variant(lit->pointLightsKeyword()).builtins().pointLightCount, 0);
    EXPECT_GE(lit->UniformLocation("_Color"), 0);
    EXPECT_EQ(lit->UniformLocation("_Missing"), -1);
}

TEST_F(ShaderBuild, ErrorsCarryTheInfoLog) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* stage;
        const char* logWord;
    };
    // Each case pairs its broken part with a good half, so the stage named in the error can only
    // be the one under test.
    const char* goodVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* goodFragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                               "void main() { c = vec4(1.0); }\n";
    // In BadLink f() is declared but never defined. That is legal within a single stage, so both
    // stages compile and only the link fails.
    const Case cases[] = {
        {"BadVertex", "#version 300 es\nvoid main() { gl_Position = vec4(undefinedThing); }\n",
         goodFragment, "vertex", "undefinedThing"},
        {"BadFragment", goodVertex,
         "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = oops; }\n",
         "fragment", "oops"},
        {"BadLink", goodVertex,
         "#version 300 es\nprecision mediump float;\nout vec4 c;\nvec4 f();\n"
         "void main() { c = f(); }\n",
         "link", "unresolved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count at zero, so the single error expected below
        // belongs to this shader alone.
        LogCapture capture;
        auto shader = Shader::Create(c.name, c.vertex, c.fragment);
        std::string error;
        EXPECT_FALSE(shader->Compile(&error));
        EXPECT_NE(error.find(std::string("Shader '") + c.name + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.stage), std::string::npos) << error;
        EXPECT_NE(error.find(c.logWord), std::string::npos) << error;
        // Use comes after the failed Compile on purpose: it must refuse the shader without adding
        // a second log entry.
        EXPECT_FALSE(shader->Use());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u); // logged once, not at every use
    }
}

TEST_F(ShaderBuild, PropertiesAreReadFromCustomSources) {
    auto shader =
        Shader::Create("Custom", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
                       "#version 300 es\nprecision mediump float;\n"
                       "uniform vec4 _RimColor;\nuniform float _Power;\n"
                       "uniform sampler2D _Mask;\nuniform vec4 _Offset;\n"
                       "out vec4 c;\nvoid main() { c = _RimColor * _Power + _Offset + "
                       "texture(_Mask, vec2(0.0)); }\n");
    // No property list was passed to Create, so these can only come from the uniform declarations
    // in the source.
    ASSERT_NE(shader->FindProperty("_RimColor"), nullptr);
    EXPECT_EQ(shader->FindProperty("_RimColor")->type, ShaderPropertyType::Color);
    EXPECT_EQ(shader->FindProperty("_Power")->type, ShaderPropertyType::Float);
    EXPECT_EQ(shader->FindProperty("_Mask")->type, ShaderPropertyType::Texture);
    // _RimColor and _Offset are both vec4, so the GLSL type alone cannot tell a colour from a
    // plain vector; the name has to.
    EXPECT_EQ(shader->FindProperty("_Offset")->type, ShaderPropertyType::Vector);
    EXPECT_TRUE(shader->Compile());
}
