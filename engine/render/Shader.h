#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/RenderState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderPropertyType : int32_t { Color = 0, Float = 1, Vector = 2, Texture = 3 };

// A property a material may set on the shader, with the value used when it does not.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Color;
    // What a texture property reads when the material sets none.
    enum class DefaultTexture : int32_t { White, Black, SoftParticle };

    Vector4 defaultValue; // colours as (r, g, b, a); floats in x
    DefaultTexture defaultTexture = DefaultTexture::White;
};

// The draw state a shader asks for; materials may override each.
struct ShaderSettings {
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = RenderQueue::Geometry;
    CullMode cull = CullMode::Back;
};

// A switch the sources test with `#ifdef NAME`. A material turns it on through `property` (a float
// above 0.5, or a texture that is set); one without a property is the renderer's to set
// (POINT_LIGHTS: the draw is reached by a point light).
struct ShaderKeyword {
    std::string name;
    std::string property;
};

// A GLSL ES 3.00 program. The sources are kept so the program can be rebuilt in a new GL
// context; it is compiled on first use. Uniform locations are looked up once, after linking.
//
// Vertex inputs: location 0 position, 1 normal, 2 uv, 3 colour. The renderer sets the
// uniforms named in Builtins; materials set the ones that start with '_'.
//
// A shader with keywords is a family of programs: each set of keywords on is a variant, built
// from the same sources with those names defined, so a pixel pays only for the features its
// draw uses (llvmpipe runs both sides of a branch on a uniform).
class Shader {
public:
    struct Uniform {
        std::string name;
        int location = -1;
        uint32_t glType = 0;
        int arraySize = 1;
        int textureUnit = -1; // samplers only
    };
    // Locations of the uniforms the renderer fills in (-1 when the program lacks one).
    struct Builtins {
        int model = -1, viewProj = -1, view = -1, normalMatrix = -1, cameraPos = -1;
        int ambient = -1, lightDir = -1, lightColor = -1;
        int pointLightPos = -1, pointLightColor = -1, pointLightCount = -1;
        int fogColor = -1, fogParams = -1, time = -1;
        int mainTexUnit = -1; // texture unit of _MainTex
    };
    using Settings = ShaderSettings;

    // When `properties` is empty it is read from the sources' uniform declarations whose names
    // start with '_' (vec4 named *Color is a colour, other vec4 a vector, sampler2D a texture).
    static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource,
                                          std::string fragmentSource,
                                          std::vector<ShaderProperty> properties = {},
                                          ShaderSettings settings = ShaderSettings(),
                                          std::vector<ShaderKeyword> keywords = {});
    // A built-in shader ("Lit", "Unlit", "Transparent", "Particles/Additive",
    // "Particles/Alpha", "Lines", "Text") or one added with Register. Null (with a warning)
    // for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return m_Name; }
    uint32_t id() const { return m_Id; }
    const Settings& settings() const { return m_Settings; }
    const std::string& vertexSource() const { return m_VertexSource; }
    const std::string& fragmentSource() const { return m_FragmentSource; }
    const std::vector<ShaderProperty>& properties() const { return m_Properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;

    // Keyword i is bit i of a variant's mask (at most kMaxKeywords).
    static constexpr size_t kMaxKeywords = 8;
    const std::vector<ShaderKeyword>& keywords() const { return m_Keywords; }
    // The bit of the keyword named so, or 0.
    uint32_t KeywordMask(std::string_view keyword) const;
    // The bit of the keyword that `property` turns on, or 0.
    uint32_t PropertyKeywordMask(std::string_view property) const;
    // The bits of the keywords the renderer looks at on every draw: POINT_LIGHTS and the one
    // turned on by _MainTex (0 when the shader has none).
    uint32_t pointLightsKeyword() const { return m_PointLightsKeyword; }
    uint32_t mainTextureKeyword() const { return m_MainTextureKeyword; }
    // The program with the keywords of `mask` defined (bits without a keyword are ignored);
    // this shader itself for none. Made on first use and kept; it compiles on its own.
    Shader& Variant(uint32_t mask);
    // The keywords defined in this program.
    uint32_t variantMask() const { return m_VariantMask; }

    // Compiles and links in the current context if not done yet. False (with the info log in
    // `error`) when the sources do not build; the failure is logged once.
    bool Compile(std::string* error = nullptr);
    // Compiles when needed and makes the program current.
    bool Use();
    // -1 when the program has no such active uniform.
    int UniformLocation(std::string_view name) const;
    const Uniform* FindUniform(std::string_view name) const;
    const std::vector<Uniform>& uniforms() const { return m_Uniforms; }
    const Builtins& builtins() const { return m_Builtins; }
    uint32_t program() const { return m_Program; }
    // Changes every time the program is rebuilt (a new context), so cached locations can tell.
    uint64_t linkSerial() const { return m_LinkSerial; }

private:
    Shader() = default;
    void ReleaseProgram();
    static std::string WithDefines(const std::string& source, const std::string& defines);

    std::string m_Name;
    std::string m_VertexSource;
    std::string m_FragmentSource;
    std::vector<ShaderProperty> m_Properties;
    Settings m_Settings;
    uint32_t m_Id = 0;
    std::vector<ShaderKeyword> m_Keywords;
    uint32_t m_VariantMask = 0;
    uint32_t m_PointLightsKeyword = 0;
    uint32_t m_MainTextureKeyword = 0;
    std::vector<std::unique_ptr<Shader>> m_Variants; // by mask, made on first use

    uint32_t m_Generation = 0;
    uint32_t m_Program = 0;
    uint64_t m_LinkSerial = 0;
    bool m_Failed = false; // in m_Generation
    std::string m_Error;
    std::vector<Uniform> m_Uniforms;
    Builtins m_Builtins;
};

} // namespace engine
