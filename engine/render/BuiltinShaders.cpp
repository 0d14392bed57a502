/*
 * Holds the GLSL ES 3.00 sources of the engine's shaders and turns a name into a Shader. Create
 * picks a vertex source, a fragment source, a property list and the render settings, and passes
 * them to Shader::Create. The scene shaders share kSceneVertex, and their fragment bodies go
 * through Fragment, which puts the fog function in front; the full-screen pass brings its own
 * complete pair. Uniform names tie the pieces together, so renaming a material uniform in a source
 * means renaming it in its property list too.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/Shader.h"

#include <string>

namespace engine {

namespace {

// Shared by every scene shader: world position, normal, uv with tiling, colour and the view
// depth that linear fog reads (distance along the camera's forward axis).
const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat4 u_View;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_FogDepth;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    v_FogDepth = (u_View * world).z;
    gl_Position = u_ViewProj * world;
}
)";

// x = fog end, y = 1 / (end - start), z = 1 when fog is on.
const char* kFogFunction = R"(
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;
float FogFactor(float depth) {
    if (u_FogParams.z < 0.5) return 1.0;
    return clamp((u_FogParams.x - depth) * u_FogParams.y, 0.0, 1.0);
}
)";

// Ambient, directional and point light are summed and multiply the surface colour; emission comes
// on top and fog last, leaving alpha alone. u_LightDir points the way the light travels, hence the
// minus sign. With x as distance over range, a point light's attenuation is 1 / 7.25, about 0.14,
// at x = 0.5, and the extra fade to zero starts at x = 0.8. The 1e-4 floors prevent division by
// zero for a zero range or a light exactly on the surface.
const char* kLitFragment = R"(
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
#ifdef MAIN_TEXTURE
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
#else
    vec4 albedo = _Color * v_Color;
#endif
#ifdef FLAT_SHADING
    // Screen derivatives give the face normal; y grows upward so dy x dx points outward
    // in this left-handed world.
    vec3 n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
#else
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 light = u_Ambient + u_LightColor * max(dot(n, -u_LightDir), 0.0);
#ifdef POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= u_PointLightCount) break;
        vec3 toLight = u_PointLightPos[i].xyz - v_WorldPos;
        float dist = length(toLight);
        float x = dist / max(u_PointLightPos[i].w, 1e-4);
        // Falls off like the inverse square near the light and reaches zero at the range.
        float attenuation = clamp((1.0 - x) * 5.0, 0.0, 1.0) / (1.0 + 25.0 * x * x);
        light += u_PointLightColor[i].rgb * attenuation *
                 max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
#endif
    vec3 color = albedo.rgb * light + _EmissionColor.rgb;
    o_Color = vec4(mix(u_FogColor, color, FogFactor(v_FogDepth)), albedo.a);
}
)";

const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDepth;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    o_Color = vec4(mix(u_FogColor, c.rgb, FogFactor(v_FogDepth)), c.a);
}
)";

// The factor 2 makes a tint of 0.5 neutral, since 2 * 0.5 = 1, and leaves room to brighten. At
// full fog the colour is black, which adds nothing to the picture.
const char* kParticleAdditiveFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDepth;
out vec4 o_Color;
void main() {
    vec4 c = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV);
    // Added light fades to nothing in fog rather than to the fog colour.
    o_Color = vec4(c.rgb * FogFactor(v_FogDepth), c.a);
}
)";

// Same colour as the additive version, but blended over the scene, so fog has to pull it towards
// the fog colour; scaling to black would leave dark patches.
const char* kParticleAlphaFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDepth;
out vec4 o_Color;
void main() {
    vec4 c = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV);
    o_Color = vec4(mix(u_FogColor, c.rgb, FogFactor(v_FogDepth)), c.a);
}
)";

// Only the atlas's alpha is read, so its colour channels have no effect on the text.
const char* kTextFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDepth;
out vec4 o_Color;
void main() {
    vec4 c = v_Color * _Color;
    c.a *= texture(_MainTex, v_UV).a;
    o_Color = vec4(mix(u_FogColor, c.rgb, FogFactor(v_FogDepth)), c.a);
}
)";

// One triangle covering the screen, made from gl_VertexID: no vertex buffer needed.
const char* kPostVertex = R"(#version 300 es
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blur runs first, so desaturation and vignette act on the blurred colour. It averages the centre
// with two taps at each of 8 angles, 45 degrees apart: 1 + 16 = 17 samples. The vignette scales
// the distance from the middle so that a corner gives 0.7071 * 1.4142 = 1, where it is strongest,
// and anything under 0.4 stays untouched.
const char* kPostFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec2 u_TexelSize;
uniform float _Desaturation;
uniform float _Vignette;
uniform float _Blur;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    if (_Blur > 0.0) {
        // Two rings of taps; the radius in pixels grows with the strength.
        vec2 r = u_TexelSize * _Blur;
        vec3 sum = c;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.78539816;
            vec2 d = vec2(cos(a), sin(a));
            sum += texture(_MainTex, v_UV + d * r).rgb;
            sum += texture(_MainTex, v_UV + d * r * 0.5).rgb;
        }
        c = sum / 17.0;
    }
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(luma), clamp(_Desaturation, 0.0, 1.0));
    float edge = length(v_UV - 0.5) * 1.41421356;
    c *= 1.0 - clamp(_Vignette, 0.0, 1.0) * smoothstep(0.4, 1.0, edge);
    o_Color = vec4(c, 1.0);
}
)";

// The order is fixed: #version has to open the source, and fragment floats have no default
// precision in GLSL ES, so that line must come before the fog uniforms. A body must not bring its
// own #version.
std::string Fragment(const char* body) {
    return std::string("#version 300 es\nprecision highp float;\n") + kFogFunction + body;
}

ShaderProperty Prop(const char* name, ShaderPropertyType type, Vector4 value = {}) {
    ShaderProperty p;
    p.name = name;
    p.type = type;
    p.defaultValue = value;
    return p;
}

// The defaults change nothing: white tint, tiling 1 with offset 0, black emission and smooth
// shading.
std::vector<ShaderProperty> LitProperties() {
    return {Prop("_Color", ShaderPropertyType::Color, {1, 1, 1, 1}),
            Prop("_MainTex", ShaderPropertyType::Texture),
            Prop("_MainTex_ST", ShaderPropertyType::Vector, {1, 1, 0, 0}),
            Prop("_EmissionColor", ShaderPropertyType::Color, {0, 0, 0, 1}),
            Prop("_FlatShading", ShaderPropertyType::Float, {0, 0, 0, 0})};
}

// Untextured materials skip the texture read (a white texture reads 1 everywhere), flat-shaded
// ones the vertex normal, and draws that no point light reaches skip the lights' loop.
std::vector<ShaderKeyword> LitKeywords() {
    // The first name of each pair has to match an #ifdef in kLitFragment, or that block is left
    // out.
    return {{"MAIN_TEXTURE", "_MainTex"}, {"FLAT_SHADING", "_FlatShading"}, {"POINT_LIGHTS", ""}};
}

std::vector<ShaderProperty> ColorTextureProperties() {
    return {Prop("_Color", ShaderPropertyType::Color, {1, 1, 1, 1}),
            Prop("_MainTex", ShaderPropertyType::Texture),
            Prop("_MainTex_ST", ShaderPropertyType::Vector, {1, 1, 0, 0})};
}

// The default tint of 0.5 cancels the doubling in the particle shaders, so an untouched material
// shows texture times vertex colour unscaled.
std::vector<ShaderProperty> ParticleProperties() {
    ShaderProperty soft = Prop("_MainTex", ShaderPropertyType::Texture);
    soft.defaultTexture = ShaderProperty::DefaultTexture::SoftParticle;
    return {Prop("_TintColor", ShaderPropertyType::Color, {0.5f, 0.5f, 0.5f, 0.5f}), soft,
            Prop("_MainTex_ST", ShaderPropertyType::Vector, {1, 1, 0, 0})};
}

} // namespace

// The views point at string literals, so they stay valid for the whole run. Keep the list in step
// with the branches of Create.
const std::vector<std::string_view>& BuiltinShaders::Names() {
    static const std::vector<std::string_view> names = {
        "Lit",   "Unlit", "Transparent",       "Particles/Additive", "Particles/Alpha",
        "Lines", "Text",  "Hidden/PostProcess"};
    return names;
}

// Matches the exact, case-sensitive name. No shader is kept here, so a second call with the same
// name goes through Shader::Create again.
std::shared_ptr<Shader> BuiltinShaders::Create(std::string_view name) {
    using S = Shader::Settings;
    const S opaque{BlendMode::Opaque, RenderQueue::Geometry, CullMode::Back};
    const S alpha{BlendMode::Alpha, RenderQueue::Transparent, CullMode::Back};
    const S alphaBothSides{BlendMode::Alpha, RenderQueue::Transparent, CullMode::Off};
    const S additive{BlendMode::Additive, RenderQueue::Transparent, CullMode::Off};
    const std::string n(name);
    if (name == "Lit")
        return Shader::Create(n, kSceneVertex, Fragment(kLitFragment), LitProperties(), opaque,
                              LitKeywords());
    // Same sources, properties and keywords as Lit; only the blending and the queue differ.
    if (name == "Transparent") {
        return Shader::Create(n, kSceneVertex, Fragment(kLitFragment), LitProperties(), alpha,
                              LitKeywords());
    }
    if (name == "Unlit") {
        return Shader::Create(n, kSceneVertex, Fragment(kUnlitFragment), ColorTextureProperties(),
                              opaque);
    }
    if (name == "Particles/Additive") {
        return Shader::Create(n, kSceneVertex, Fragment(kParticleAdditiveFragment),
                              ParticleProperties(), additive);
    }
    if (name == "Particles/Alpha") {
        return Shader::Create(n, kSceneVertex, Fragment(kParticleAlphaFragment),
                              ParticleProperties(), alphaBothSides);
    }
    // The Unlit sources again, but blended and without culling.
    if (name == "Lines") {
        return Shader::Create(n, kSceneVertex, Fragment(kUnlitFragment), ColorTextureProperties(),
                              alphaBothSides);
    }
    if (name == "Text") {
        return Shader::Create(n, kSceneVertex, Fragment(kTextFragment), ColorTextureProperties(),
                              alphaBothSides);
    }
    // Both sources are complete, so Fragment is not used; it would add a second #version line.
    if (name == "Hidden/PostProcess") {
        return Shader::Create(n, kPostVertex, kPostFragment,
                              {Prop("_MainTex", ShaderPropertyType::Texture),
                               Prop("_Desaturation", ShaderPropertyType::Float),
                               Prop("_Vignette", ShaderPropertyType::Float),
                               Prop("_Blur", ShaderPropertyType::Float)},
                              S{BlendMode::Opaque, RenderQueue::Overlay, CullMode::Off});
    }
    return nullptr;
}

} // namespace engine
