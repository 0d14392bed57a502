/*
 * Stores per-material shader values and turns them into GL uniform calls and texture binds.
 * Setters go through Slot, which files a value under its name and raises the version; getters look
 * in the material first, and the numeric ones then try the shader's declared default. Apply walks
 * a cached table that pairs the program's uniforms with stored values or shader defaults, and
 * builds it again when the link serial or the number of values differs. The version also tells
 * keywordMask when its cached mask is out of date.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <atomic>

namespace engine {

namespace {

// Atomic, so materials constructed on different threads still get different ids.
std::atomic<uint64_t> s_NextMaterialId{1};

Vector4 ColorToVector(Color c) {
    return Vector4(c.r, c.g, c.b, c.a);
}
Color VectorToColor(Vector4 v) {
    return Color(v.x, v.y, v.z, v.w);
}

// The result can still be null when "Lit" itself is not found, which is why methods such as
// renderQueue and GetFloat test m_Shader first.
std::shared_ptr<Shader> FindOrLit(std::string_view name) {
    std::shared_ptr<Shader> shader = Shader::Find(name);
    if (!shader) {
        Log::Warning("Material: shader '", name, "' not found, using Lit");
        shader = Shader::Find("Lit");
    }
    return shader;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader)
    : m_Shader(shader ? std::move(shader) : Shader::Find("Lit")), m_Id(s_NextMaterialId++) {}

Material::Material(std::string_view shaderName)
    : m_Shader(FindOrLit(shaderName)), m_Id(s_NextMaterialId++) {}

// The binding table and keyword cache are not copied, as both are rebuilt on demand. The version
// starts again at its initial value, which cannot be confused with the source's because the id is
// new.
Material::Material(const Material& other)
    : name(other.name), m_Shader(other.m_Shader), m_Values(other.m_Values),
      m_RenderQueue(other.m_RenderQueue), m_BlendOverride(other.m_BlendOverride),
      m_CullOverride(other.m_CullOverride), m_Id(s_NextMaterialId++) {}

// The id stays and the version rises, so code that remembers both sees a changed material and not
// a new one.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    m_Shader = other.m_Shader;
    m_Values = other.m_Values;
    m_RenderQueue = other.m_RenderQueue;
    m_BlendOverride = other.m_BlendOverride;
    m_CullOverride = other.m_CullOverride;
    // Cached bindings hold indices into the old m_Values. The new list can have the same size in
    // another order, which the size check in Apply would not notice.
    m_BindingsLink = 0;
    ++m_Version;
    return *this;
}

Material::~Material() = default;

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    m_Shader = std::move(shader);
    // Bindings may point at properties of the old shader, which can be gone once its last
    // reference is released.
    m_BindingsLink = 0;
    ++m_Version;
}

// An explicit queue wins. Otherwise, with a shader in Geometry, a blended override gives
// Transparent, while a shader queue that already counts as transparent is kept exactly as it is.
int Material::renderQueue() const {
    if (m_RenderQueue >= 0) return m_RenderQueue;
    const int queue = m_Shader ? m_Shader->settings().renderQueue : RenderQueue::Geometry;
    // A blend chosen on the material moves it to the matching queue: a blended material left
    // among the opaque ones would draw before what it covers.
    if (m_BlendOverride >= 0) {
        const bool blended = BlendMode(m_BlendOverride) != BlendMode::Opaque;
        if (blended && !RenderQueue::IsTransparent(queue)) return RenderQueue::Transparent;
        if (!blended && RenderQueue::IsTransparent(queue)) return RenderQueue::Geometry;
    }
    return queue;
}

void Material::SetRenderQueue(int queue) {
    m_RenderQueue = queue < 0 ? -1 : queue;
    ++m_Version;
}

BlendMode Material::blendMode() const {
    if (m_BlendOverride >= 0) return BlendMode(m_BlendOverride);
    return m_Shader ? m_Shader->settings().blend : BlendMode::Opaque;
}

void Material::SetBlendMode(BlendMode mode) {
    m_BlendOverride = int(mode);
    ++m_Version;
}

CullMode Material::cullMode() const {
    if (m_CullOverride >= 0) return CullMode(m_CullOverride);
    return m_Shader ? m_Shader->settings().cull : CullMode::Back;
}

void Material::SetCullMode(CullMode mode) {
    m_CullOverride = int(mode);
    ++m_Version;
}

// A texture stored as null still counts as held, because the search is by name and not by content.
bool Material::HasProperty(std::string_view name) const {
    return FindValue(name) || (m_Shader && m_Shader->FindProperty(name));
}

// The pointer leads into m_Values, so it goes stale when Slot adds an entry or the list is
// replaced.
const Material::Value* Material::FindValue(std::string_view name) const {
    for (const Value& v : m_Values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

// Keeps names unique in m_Values. The version rises before the caller has written the value, and a
// later call may move the entries, so use the returned reference at once.
Material::Value& Material::Slot(std::string_view name, ValueType type) {
    ++m_Version;
    for (Value& v : m_Values) {
        if (v.name == name) {
            v.type = type;
            return v;
        }
    }
    Value& v = m_Values.emplace_back();
    v.name = std::string(name);
    v.type = type;
    return v;
}

void Material::SetColor(std::string_view name, Color value) {
    Slot(name, ValueType::Color).value = ColorToVector(value);
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, ValueType::Float).value = Vector4(value, 0, 0, 0);
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Slot(name, ValueType::Vector).value = value;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Slot(name, ValueType::Texture).texture = std::move(texture);
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    SetTexture("_MainTex", std::move(texture));
}

// Keeps the offset half: with (1, 1, 0.5, 0) stored, a scale of 2 and 3 gives (2, 3, 0.5, 0).
void Material::SetTextureScale(float x, float y) {
    const Vector4 st = GetVector("_MainTex_ST");
    SetVector("_MainTex_ST", Vector4(x, y, st.z, st.w));
}

void Material::SetTextureOffset(float x, float y) {
    const Vector4 st = GetVector("_MainTex_ST");
    SetVector("_MainTex_ST", Vector4(st.x, st.y, x, y));
}

Color Material::GetColor(std::string_view name) const {
    if (const Value* v = FindValue(name)) return VectorToColor(v->value);
    if (m_Shader) {
        if (const ShaderProperty* p = m_Shader->FindProperty(name)) {
            return VectorToColor(p->defaultValue);
        }
    }
    return Color::white();
}

float Material::GetFloat(std::string_view name) const {
    if (const Value* v = FindValue(name)) return v->value.x;
    if (m_Shader) {
        if (const ShaderProperty* p = m_Shader->FindProperty(name)) return p->defaultValue.x;
    }
    return 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
    if (const Value* v = FindValue(name)) return v->value;
    if (m_Shader) {
        if (const ShaderProperty* p = m_Shader->FindProperty(name)) return p->defaultValue;
    }
    return Vector4();
}

// Default textures of the shader are not reported, so null here can still mean that Apply binds a
// built-in texture.
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    if (const Value* v = FindValue(name)) return v->texture;
    return nullptr;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    m_Values = other.m_Values;
    m_BindingsLink = 0;
    ++m_Version;
}

// Bit i stands for the shader's keyword i: with keywords 0 and 2 on, the mask is 1 + 4 = 5. The
// result is kept until m_Version moves, so every change that can affect it has to raise the
// version.
uint32_t Material::keywordMask() const {
    if (m_KeywordVersion == m_Version || !m_Shader) return m_Shader ? m_KeywordMask : 0;
    uint32_t mask = 0;
    const std::vector<ShaderKeyword>& keywords = m_Shader->keywords();
    for (size_t i = 0; i < keywords.size(); ++i) {
        const std::string& property = keywords[i].property;
        if (property.empty()) continue;
        const ShaderProperty* declared = m_Shader->FindProperty(property);
        // A declared texture turns its keyword on by being set on the material. Anything else is
        // read as a number, where exactly 0.5 is still off.
        const bool on = declared && declared->type == ShaderPropertyType::Texture
                            ? GetTexture(property) != nullptr
                            : GetFloat(property) > 0.5f;
        if (on) mask |= 1u << i;
    }
    m_KeywordMask = mask;
    m_KeywordVersion = m_Version;
    return mask;
}

void Material::RebuildBindings(const Shader& program) {
    m_Bindings.clear();
    for (const Shader::Uniform& u : program.uniforms()) {
        // Uniforms without a leading underscore are not material properties and keep whatever
        // value they were given elsewhere.
        if (u.name.empty() || u.name[0] != '_') continue;
        Binding b;
        b.location = u.location;
        b.textureUnit = u.textureUnit;
        b.glType = u.glType;
        for (size_t i = 0; i < m_Values.size(); ++i) {
            // An index survives a reallocation of m_Values, which a pointer would not.
            if (m_Values[i].name == u.name) b.valueIndex = int(i);
        }
        if (b.valueIndex < 0) b.shaderProperty = m_Shader->FindProperty(u.name);
        m_Bindings.push_back(b);
    }
    m_BindingsLink = program.linkSerial();
    m_BindingsValues = m_Values.size();
}

int Material::Apply() {
    return m_Shader ? Apply(*m_Shader) : 0;
}

int Material::Apply(const Shader& program) {
    if (!program.program()) return 0;
    // One table is kept, so alternating between two variants rebuilds it at each switch. Changing
    // an existing value needs no rebuild, since its index stays the same.
    if (m_BindingsLink != program.linkSerial() || m_BindingsValues != m_Values.size()) {
        RebuildBindings(program);
    }
    int units = 0;
    for (const Binding& b : m_Bindings) {
        const Value* value = b.valueIndex >= 0 ? &m_Values[size_t(b.valueIndex)] : nullptr;
        const auto* property = static_cast<const ShaderProperty*>(b.shaderProperty);
        if (b.glType == GL_SAMPLER_2D) {
            Texture2D* texture = value && value->texture ? value->texture.get() : nullptr;
            if (!texture) {
                using D = ShaderProperty::DefaultTexture;
                const D d = property ? property->defaultTexture : D::White;
                texture = d == D::Black          ? Texture2D::Black().get()
                          : d == D::SoftParticle ? Texture2D::SoftParticle().get()
                                                 : Texture2D::White().get();
            }
            // A unit left alone would keep the texture of an earlier draw, so one is bound even
            // when the material has none.
            texture->Bind(b.textureUnit);
            ++units;
            continue;
        }
        const Vector4 v = value ? value->value : (property ? property->defaultValue : Vector4());
        switch (b.glType) {
        case GL_FLOAT:
            glUniform1f(b.location, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(b.location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(b.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(b.location, v.x, v.y, v.z, v.w);
            break;
        case GL_INT:
            // Integers are stored as floats and cut towards zero here: 2.9 is sent as 2.
            glUniform1i(b.location, int(v.x));
            break;
        default:
            break;
        }
    }
    return units;
}

} // namespace engine
