// Lit is a family of programs, one per set of features a draw uses (its texture, flat faces,
// point lights). These tests hold that every variant draws what the one program with runtime
// branches drew, that a material's values pick the variant, and that variants are made once.
#include "SceneFixture.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using rendertest::SceneFixture;

namespace {

// Lit as it was before it had keywords: every feature behind a branch on a uniform.
const char* kBranchingLitFragment = R"(#version 300 es
precision highp float;
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;
float FogFactor(float depth) {
    if (u_FogParams.z < 0.5) return 1.0;
    return clamp((u_FogParams.x - depth) * u_FogParams.y, 0.0, 1.0);
}
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _FlatShading;
uniform vec3 u_Ambient;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec4 u_PointLightPos[4];
uniform vec4 u_PointLightColor[4];
uniform int u_PointLightCount;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDepth;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    if (_FlatShading > 0.5) {
        n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
    } else if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 light = u_Ambient + u_LightColor * max(dot(n, -u_LightDir), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_PointLightCount) break;
        vec3 toLight = u_PointLightPos[i].xyz - v_WorldPos;
        float dist = length(toLight);
        float x = dist / max(u_PointLightPos[i].w, 1e-4);
        float attenuation = clamp((1.0 - x) * 5.0, 0.0, 1.0) / (1.0 + 25.0 * x * x);
        light += u_PointLightColor[i].rgb * attenuation *
                 max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
    vec3 color = albedo.rgb * light + _EmissionColor.rgb;
    o_Color = vec4(mix(u_FogColor, color, FogFactor(v_FogDepth)), albedo.a);
}
)";

// Returns the largest difference in a single red, green or blue channel and sets differing to the
// number of pixels that are not equal. Pixels (10, 20, 30) and (10, 23, 29) give 3 and count as
// one pixel. Alpha is left out. The loops run over a's size, so b must be at least as large.
int MaxDifference(const Image& a, const Image& b, int& differing) {
    int worst = 0;
    differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto pa = a.At(x, y), pb = b.At(x, y);
            const int d =
                std::max({std::abs(pa.r - pb.r), std::abs(pa.g - pb.g), std::abs(pa.b - pb.b)});
            if (d > 0) ++differing;
            worst = std::max(worst, d);
        }
    }
    return worst;
}

class ShaderVariantTest : public SceneFixture {
protected:
    std::shared_ptr<Texture2D> Checker() {
        auto texture = std::make_shared<Texture2D>(8, 8);
        // Even texels are white and odd ones orange. Red is 1 in both, so the pattern shows only
        // in green and blue.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                texture->SetPixel(x, y, (x + y) % 2 ? Color(1, 0.6f, 0.2f, 1) : Color::white());
        texture->Apply();
        return texture;
    }

    // The material is shared with the caller, who can go on changing its shader and values between
    // renders without touching the sphere again.
    MeshRenderer& AddSphere(Vector3 position, std::shared_ptr<Material> material) {
        GameObject& go = GameObject::Create("Sphere");
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(Vector3(1.6f, 1.6f, 1.6f));
        go.AddComponent<MeshFilter>().sharedMesh = Primitives::Shared(PrimitiveType::Sphere);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }
};

// Renders one scene twice per case, first with Lit and the variant its values choose, then with
// the single branching program, and compares the two pictures. Camera, lights, mesh and material
// stay the same, so a difference can come only from the shader.
TEST_F(ShaderVariantTest, EveryVariantDrawsWhatTheBranchingProgramDrew) {
    auto lit = Shader::Find("Lit");
    ASSERT_NE(lit, nullptr);
    // Lit's own vertex stage, the fragment stage with branches, Lit's properties and state.
    std::vector<ShaderProperty> properties = lit->properties();
    // Sharing the vertex stage keeps the geometry and interpolated inputs identical. Sharing the
    // property list lets the same material values serve both programs when the shader is swapped.
    auto branching = Shader::Create("Test/BranchingLit", lit->vertexSource(), kBranchingLitFragment,
                                    properties, lit->settings());
    const auto checker = Checker();
    struct Case {
        const char* name;
        bool textured;
        bool flat;
        bool pointLight;
    };
    // Three features that are each on or off give 2 x 2 x 2 = 8 combinations, and all of them are
    // listed.
    const Case cases[] = {
        {"plain", false, false, false},
        {"textured", true, false, false},
        {"flat", false, true, false},
        {"textured flat", true, true, false},
        {"point light", false, false, true},
        {"textured, point light", true, false, true},
        {"flat, point light", false, true, true},
        {"all", true, true, true},
    };
    width = height = 128;
    AddCamera(Vector3(0, 0.5f, -4), Vector3::zero());
    AddSun(Vector3(0.3f, -1.0f, 0.6f), 0.8f);
    RenderSettings::ambientLight = Color(0.25f, 0.25f, 0.3f, 1);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.5f, 0.6f, 0.7f, 1);
    // The sphere's centre is about 4 units from the camera, between the fog's start at 3 and its
    // end at 6. The fog therefore blends partly into the colour instead of leaving it alone or
    // covering it.
    RenderSettings::fogStartDistance = 3.0f;
    RenderSettings::fogEndDistance = 6.0f;
    auto material = std::make_shared<Material>(lit);
    material->SetColor(Color(0.9f, 0.8f, 0.7f, 1));
    AddSphere(Vector3::zero(), material);
    GameObject& bulb = GameObject::Create("Bulb");
    // The bulb sits on the camera's side of the sphere, about 1.7 units from its centre and well
    // within its range of 4, so its light falls on faces the picture shows.
    bulb.transform().SetPosition(Vector3(-0.8f, 0.6f, -1.4f));
    Light& light = bulb.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(1, 0.5f, 0.2f, 1);
    light.intensity = 2.0f;
    light.range = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended on the branching shader, so Lit has to be put back first.
        // Texture, flat shading and light are also set in each case, so nothing carries over from
        // the one before.
        material->SetShader(lit);
        // The branching program samples _MainTex in every case, so with no texture set the sample
        // has to act as white for the two pictures to agree.
        material->SetTexture("_MainTex", c.textured ? checker : nullptr);
        material->SetFloat("_FlatShading", c.flat ? 1.0f : 0.0f);
        light.SetEnabled(c.pointLight);
        const Image drawn = RenderScene();
        material->SetShader(branching);
        const Image expected = RenderScene();
        int differing = 0;
        // A difference of one step in 255 is allowed, since the two programs may round the same
        // arithmetic differently.
        EXPECT_LE(MaxDifference(drawn, expected, differing), 1);
        // The sphere covers a good part of the picture, lit differently than the background.
        EXPECT_NE(drawn.At(width / 2, height / 2).r, drawn.At(1, 1).r);
    }
}

// Follows a material's mask as its values change: 0, then flat, then flat and texture together,
// then 0 again. Keywords must be dropped when a value is cleared as well as added when it is set.
TEST_F(ShaderVariantTest, MaterialValuesChooseTheKeywords) {
    auto lit = Shader::Find("Lit");
    const uint32_t texture = lit->KeywordMask("MAIN_TEXTURE");
    const uint32_t flat = lit->KeywordMask("FLAT_SHADING");
    // A mask of 0 would make the comparisons below hold without a keyword ever being chosen, so
    // both must be real bits.
    ASSERT_NE(texture, 0u);
    ASSERT_NE(flat, 0u);
    EXPECT_EQ(lit->pointLightsKeyword(), lit->KeywordMask("POINT_LIGHTS"));
    EXPECT_EQ(lit->mainTextureKeyword(), texture);
    EXPECT_EQ(lit->PropertyKeywordMask("_FlatShading"), flat);
    // A colour is only a uniform value, so changing it must not lead to another program.
    EXPECT_EQ(lit->PropertyKeywordMask("_Color"), 0u);

    Material material(lit);
    EXPECT_EQ(material.keywordMask(), 0u);
    material.SetFloat("_FlatShading", 1.0f);
    EXPECT_EQ(material.keywordMask(), flat);
    material.SetTexture("_MainTex", Checker());
    EXPECT_EQ(material.keywordMask(), flat | texture);
    material.SetFloat("_FlatShading", 0.0f);
    material.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(material.keywordMask(), 0u);
    // A shader without keywords has one program, whatever the material holds.
    Material unlit("Unlit");
    unlit.SetTexture("_MainTex", Checker());
    EXPECT_EQ(unlit.keywordMask(), 0u);
}

TEST_F(ShaderVariantTest, VariantsAreMadeOnceAndCompileOnTheirOwn) {
    auto lit = Shader::Find("Lit");
    const uint32_t flat = lit->KeywordMask("FLAT_SHADING");
    const uint32_t points = lit->pointLightsKeyword();
    // The empty mask gives back the shader itself, not a copy of it.
    EXPECT_EQ(&lit->Variant(0), lit.get());
    Shader& variant = lit->Variant(flat | points);
    EXPECT_EQ(&lit->Variant(flat | points), &variant);
    // Unknown bits have to be dropped before the lookup, or the same set of features would be
    // built again as a second program.
    EXPECT_EQ(&lit->Variant(flat | points | 0x80u), &variant); // bits without a keyword
    EXPECT_NE(variant.id(), lit->id());
    EXPECT_EQ(variant.variantMask(), flat | points);
    EXPECT_EQ(variant.name(), "Lit [FLAT_SHADING POINT_LIGHTS]");
    EXPECT_NE(variant.fragmentSource().find("#define FLAT_SHADING\n"), std::string::npos);
    // Calling rfind with position 0 tests only the start of the string. GLSL ES needs #version on
    // the first line, so the defines have to be inserted after it.
    EXPECT_EQ(variant.fragmentSource().rfind("#version 300 es\n", 0), 0u);
    std::string error;
    // The variant is compiled before its base shader, so it cannot depend on the base having been
    // built first.
    ASSERT_TRUE(variant.Compile(&error)) << error;
    ASSERT_TRUE(lit->Compile(&error)) << error;
    EXPECT_NE(variant.program(), lit->program());
    // Each program has the uniforms its features read: the lights' only where they shine.
    EXPECT_GE(variant.builtins().pointLightCount, 0);
    // GL gives -1 as the location of a uniform that a program does not use. Plain Lit has neither
    // lights nor a texture, so both lookups must come back empty.
    EXPECT_EQ(lit->builtins().pointLightCount, -1);
    EXPECT_EQ(lit->builtins().mainTexUnit, -1);
    Shader& textured = lit->Variant(lit->mainTextureKeyword());
    ASSERT_TRUE(textured.Compile(&error)) << error;
    EXPECT_GE(textured.builtins().mainTexUnit, 0);
}

} // namespace
