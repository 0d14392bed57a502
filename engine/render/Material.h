#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Texture2D;

// A shader plus the named values it draws with ("_Color", "_MainTex", "_EmissionColor",
// "_TintColor", ...). Values not set fall back to the shader's defaults. Render queue, blend
// and cull modes start from the shader's and may be overridden per material.
//
// Copying a material (the copy constructor) gives an independent instance with the same
// shader and values: that is what a renderer's own `material` is made from, while the shared
// asset stays untouched.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // By shader name (Shader::Find); an unknown name falls back to "Lit" with a warning.
    explicit Material(std::string_view shaderName);
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material();

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return m_Shader; }
    // Keeps the property values; queue / blend / cull overrides stay as they are.
    void SetShader(std::shared_ptr<Shader> shader);

    // The queue this material draws in (the shader's unless overridden).
    int renderQueue() const;
    // -1 returns to the shader's queue.
    void SetRenderQueue(int queue);
    BlendMode blendMode() const;
    void SetBlendMode(BlendMode mode);
    CullMode cullMode() const;
    void SetCullMode(CullMode mode);

    // True when the material holds a value of that name or its shader declares it.
    bool HasProperty(std::string_view name) const;

    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    // The material's value, else the shader's default, else zero / white / null.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    // "_MainTex_ST" as tiling (scale) and offset.
    void SetTextureScale(float x, float y);
    void SetTextureOffset(float x, float y);

    // Takes every value of `other` (its shader stays this material's).
    void CopyPropertiesFromMaterial(const Material& other);

    // Unique per material object (copies get new ones); used to group draws.
    uint64_t id() const { return m_Id; }
    // Grows at every change, so a renderer can tell when its uploaded values are stale.
    uint64_t version() const { return m_Version; }

    // The shader's keywords this material turns on (see ShaderKeyword).
    uint32_t keywordMask() const;

    // Sets the uniforms of `program` (the shader or one of its variants, in use) from this
    // material. Returns the number of texture units bound.
    int Apply(const Shader& program);
    int Apply();

private:
    enum class ValueType : int32_t { Color, Float, Vector, Texture };
    struct Value {
        std::string name;
        ValueType type = ValueType::Float;
        Vector4 value;
        std::shared_ptr<Texture2D> texture;
    };
    // A uniform of the current program and where its value comes from.
    struct Binding {
        int location = -1;
        int textureUnit = -1;
        uint32_t glType = 0;
        int valueIndex = -1;                  // into m_Values, or -1 for the shader default
        const void* shaderProperty = nullptr; // ShaderProperty*, when valueIndex is -1
    };

    Value& Slot(std::string_view name, ValueType type);
    const Value* FindValue(std::string_view name) const;
    void RebuildBindings(const Shader& program);

    std::shared_ptr<Shader> m_Shader;
    std::vector<Value> m_Values;
    int m_RenderQueue = -1;
    int m_BlendOverride = -1;
    int m_CullOverride = -1;
    uint64_t m_Id = 0;
    uint64_t m_Version = 1;

    std::vector<Binding> m_Bindings;
    uint64_t m_BindingsLink = 0; // Shader::linkSerial they were made for
    size_t m_BindingsValues = 0; // m_Values.size() they were made for
    mutable uint32_t m_KeywordMask = 0;
    mutable uint64_t m_KeywordVersion = 0; // m_Version the mask was found for
};

} // namespace engine
