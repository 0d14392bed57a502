/*
 * Turns GLSL source text into GL programs as late as possible. Create stores the sources and works
 * out the property list without touching GL; Use calls Compile, which builds the program once per
 * GL context and remembers a failure as well as a success. Variant hands out a separate Shader for
 * each set of keywords, owned by its parent and compiled on its own. Find and Register share a
 * registry by name, which Find fills from the built-in shaders on demand.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/render/BuiltinShaders.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <regex>

namespace engine {

namespace {

// Both counters start at 1, which leaves the fields' initial 0 to mean not assigned yet.
std::atomic<uint32_t> s_NextId{1};
std::atomic<uint64_t> s_NextLinkSerial{1};

// The std::less<> comparator lets Find look up a string_view without building a string. The
// registry holds a reference to each shader, which keeps it alive until it is replaced or the
// program exits.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry;
    return registry;
}

// Appends the material properties declared in `source`. Names already in `into` win, so a caller's
// own type and default are kept, and a uniform declared in both stages is listed once.
std::vector<ShaderProperty> PropertiesFromSource(const std::string& source,
                                                 std::vector<ShaderProperty> into) {
    // Matches names that begin with an underscore, so u_Model is passed over, and so are arrays,
    // since the name must be followed by a semicolon. "uniform mediump vec4 _TintColor;" yields
    // vec4 and _TintColor, which becomes a Color with a white default. Static because building a
    // regex is costly.
    static const std::regex uniform(
        R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+(_\w+)\s*;)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), uniform);
         it != std::sregex_iterator(); ++it) {
        const std::string type = (*it)[1];
        const std::string name = (*it)[2];
        bool seen = false;
        for (const ShaderProperty& p : into)
            seen = seen || p.name == name;
        if (seen) continue;
        ShaderProperty p;
        p.name = name;
        if (type == "sampler2D") {
            p.type = ShaderPropertyType::Texture;
        } else if (type == "float") {
            p.type = ShaderPropertyType::Float;
        } else if (type == "vec4" && name.find("Color") != std::string::npos) {
            p.type = ShaderPropertyType::Color;
            p.defaultValue = Vector4(1, 1, 1, 1);
        } else if (type == "vec4") {
            p.type = ShaderPropertyType::Vector;
        } else {
            // Other types, such as vec3 or mat4, have no ShaderPropertyType to map to.
            continue;
        }
        into.push_back(std::move(p));
    }
    return into;
}

// Returns a shader object the caller must delete, or 0 with the reason in `log`.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // GL counts the closing NUL in the length. At least one byte is kept so the buffer is
        // valid when GL reports no log; the loop below trims the NULs and newlines.
        log.assign(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
            log.pop_back();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource,
                                       std::string fragmentSource,
                                       std::vector<ShaderProperty> properties, Settings settings,
                                       std::vector<ShaderKeyword> keywords) {
    std::shared_ptr<Shader> shader(new Shader());
    // Variants are stored in a table of 2^n slots, so the limit of 8 keywords caps it at 256.
    if (keywords.size() > kMaxKeywords) {
        Log::Warning("Shader '", name, "': more than ", kMaxKeywords,
                     " keywords; the rest ignored");
        keywords.resize(kMaxKeywords);
    }
    shader->m_Keywords = std::move(keywords);
    // The two masks search m_Keywords, so it has to be filled first.
    shader->m_PointLightsKeyword = shader->KeywordMask("POINT_LIGHTS");
    shader->m_MainTextureKeyword = shader->PropertyKeywordMask("_MainTex");
    shader->m_Name = std::move(name);
    // The sources are scanned before they are moved into the members below; afterwards the
    // parameters would be empty.
    properties = PropertiesFromSource(vertexSource, std::move(properties));
    properties = PropertiesFromSource(fragmentSource, std::move(properties));
    shader->m_VertexSource = std::move(vertexSource);
    shader->m_FragmentSource = std::move(fragmentSource);
    shader->m_Properties = std::move(properties);
    shader->m_Settings = settings;
    shader->m_Id = s_NextId++;
    return shader;
}

// A built-in is created on its first lookup and shared from then on. An unknown name is not
// remembered, so each lookup of it warns again.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    std::shared_ptr<Shader> shader = BuiltinShaders::Create(name);
    if (!shader) {
        Log::Warning("Shader.Find: no shader named '", name, "'");
        return nullptr;
    }
    registry.emplace(std::string(name), shader);
    return shader;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // A shader of the same name is replaced; those who already hold the old one keep it.
    Registry()[shader->name()] = std::move(shader);
}

Shader::~Shader() {
    ReleaseProgram();
}

void Shader::ReleaseProgram() {
    // GL names belong to a context: after a context change the same number could be another
    // object, so it is deleted only while its own context is there.
    if (m_Program && GlContext::Owns(m_Generation)) glDeleteProgram(m_Program);
    m_Program = 0;
    m_Uniforms.clear();
    m_Builtins = {};
}

// Keyword 2 gives 1 << 2 = 4. The 0 for an unknown name can be OR-ed into a mask without effect.
uint32_t Shader::KeywordMask(std::string_view keyword) const {
    for (size_t i = 0; i < m_Keywords.size(); ++i)
        if (m_Keywords[i].name == keyword) return 1u << i;
    return 0;
}

uint32_t Shader::PropertyKeywordMask(std::string_view property) const {
    // Keywords set by the renderer have an empty property, so an empty query would match one of
    // them without this test.
    for (size_t i = 0; i < m_Keywords.size(); ++i)
        if (!property.empty() && m_Keywords[i].property == property) return 1u << i;
    return 0;
}

// Searching backwards from position 0 tests the start of the text alone. Without a leading
// #version line the defines simply go first.
std::string Shader::WithDefines(const std::string& source, const std::string& defines) {
    // Defines go after the #version line, which must come first.
    const size_t line = source.rfind("#version", 0) == 0 ? source.find('\n') : std::string::npos;
    if (line == std::string::npos) return defines + source;
    return source.substr(0, line + 1) + defines + source.substr(line + 1);
}

// With three keywords, mask 13 (binary 1101) is cut to 5 and picks slot 5, which defines keywords
// 0 and 2. A variant returns itself whatever the mask, so variants do not nest. The reference is
// valid as long as the parent shader lives.
Shader& Shader::Variant(uint32_t mask) {
    mask &= (1u << m_Keywords.size()) - 1u;
    if (mask == 0 || m_VariantMask != 0) return *this;
    if (m_Variants.empty()) m_Variants.resize(size_t(1) << m_Keywords.size());
    std::unique_ptr<Shader>& slot = m_Variants[mask];
    if (!slot) {
        std::string defines;
        std::string suffix;
        for (size_t i = 0; i < m_Keywords.size(); ++i) {
            if (!(mask & (1u << i))) continue;
            defines += "#define " + m_Keywords[i].name + "\n";
            suffix += (suffix.empty() ? "" : " ") + m_Keywords[i].name;
        }
        // The constructor is private, so std::make_unique could not call it.
        slot.reset(new Shader());
        slot->m_Name = m_Name + " [" + suffix + "]";
        slot->m_VertexSource = WithDefines(m_VertexSource, defines);
        slot->m_FragmentSource = WithDefines(m_FragmentSource, defines);
        slot->m_Properties = m_Properties;
        slot->m_Settings = m_Settings;
        slot->m_Keywords = m_Keywords;
        // A non-zero mask is what marks this object as a variant in the test above.
        slot->m_VariantMask = mask;
        slot->m_PointLightsKeyword = m_PointLightsKeyword;
        slot->m_MainTextureKeyword = m_MainTextureKeyword;
        slot->m_Id = s_NextId++;
    }
    return *slot;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : m_Properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool Shader::Compile(std::string* error) {
    // This failure is not stored, so a later call can succeed once a context exists.
    if (!GlContext::IsAlive()) {
        if (error) *error = "Shader '" + m_Name + "': no GL context";
        return false;
    }
    // Already tried in this context: the stored result is given back without building or logging
    // again.
    if (GlContext::Owns(m_Generation)) {
        if (m_Failed && error) *error = m_Error;
        return !m_Failed;
    }
    ReleaseProgram();
    m_Generation = GlContext::Current();
    // Assume failure up front; only a successful link clears it, so each earlier stop is
    // remembered as failed.
    m_Failed = true;
    const auto started = std::chrono::steady_clock::now();
    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, m_VertexSource, log);
    if (!vs) {
        m_Error = "Shader '" + m_Name + "': vertex shader does not compile: " + log;
    }
    // Skipped when the vertex stage failed, so m_Error keeps the first cause.
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, m_FragmentSource, log) : 0;
    if (vs && !fs) {
        m_Error = "Shader '" + m_Name + "': fragment shader does not compile: " + log;
    }
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram.
        glBindAttribLocation(program, 0, "a_Position");
        glBindAttribLocation(program, 1, "a_Normal");
        glBindAttribLocation(program, 2, "a_UV");
        glBindAttribLocation(program, 3, "a_Color");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            log.assign(size_t(std::max(length, 1)), '\0');
            glGetProgramInfoLog(program, length, nullptr, log.data());
            while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
                log.pop_back();
            m_Error = "Shader '" + m_Name + "': program does not link: " + log;
            glDeleteProgram(program);
        } else {
            m_Program = program;
            m_Failed = false;
        }
    }
    // A linked program keeps its attached shaders alive; this only drops our hold on them, and
    // they go when the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (m_Failed) {
        Log::Error(m_Error);
        if (error) *error = m_Error;
        return false;
    }

    // Active uniforms, once; samplers get fixed texture units in declaration order.
    GLint count = 0;
    glGetProgramiv(m_Program, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the current program, so it must be bound before the sampler units are
    // set. A first Compile therefore changes the current program.
    glUseProgram(m_Program);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Program, GLuint(i), sizeof(name), &length, &size, &type, name);
        Uniform u;
        u.name.assign(name, size_t(length));
        // GL reports an array as "u_PointLightPos[0]"; cutting at the bracket lets lookups use the
        // plain name.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
        u.location = glGetUniformLocation(m_Program, u.name.c_str());
        u.glType = type;
        u.arraySize = size;
        if (type == GL_SAMPLER_2D) {
            // Two samplers get units 0 and 1. The assignment is stored in the program, so it need
            // not be repeated at each draw.
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        m_Uniforms.push_back(std::move(u));
    }
    // A uniform the program lacks, or that the linker dropped as unused, gives -1, which the
    // glUniform calls ignore.
    m_Builtins.model = UniformLocation("u_Model");
    m_Builtins.viewProj = UniformLocation("u_ViewProj");
    m_Builtins.view = UniformLocation("u_View");
    m_Builtins.normalMatrix = UniformLocation("u_NormalMatrix");
    m_Builtins.cameraPos = UniformLocation("u_CameraPos");
    m_Builtins.ambient = UniformLocation("u_Ambient");
    m_Builtins.lightDir = UniformLocation("u_LightDir");
    m_Builtins.lightColor = UniformLocation("u_LightColor");
    m_Builtins.pointLightPos = UniformLocation("u_PointLightPos");
    m_Builtins.pointLightColor = UniformLocation("u_PointLightColor");
    m_Builtins.pointLightCount = UniformLocation("u_PointLightCount");
    m_Builtins.fogColor = UniformLocation("u_FogColor");
    m_Builtins.fogParams = UniformLocation("u_FogParams");
    m_Builtins.time = UniformLocation("u_Time");
    // This is a texture unit, not a location, so it comes from the Uniform record.
    if (const Uniform* u = FindUniform("_MainTex")) m_Builtins.mainTexUnit = u->textureUnit;
    m_LinkSerial = s_NextLinkSerial++;
    GlContext::CheckError("Shader::Compile");
    // Programs are made at their first draw; the start-up's first frames pay for them.
    Log::Debug("Shader '", m_Name, "': compiled and linked in ",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count(),
               " ms");
    return true;
}

bool Shader::Use() {
    if (!Compile()) return false;
    glUseProgram(m_Program);
    return true;
}

// The pointer goes stale when the program is rebuilt, because ReleaseProgram clears the list.
const Shader::Uniform* Shader::FindUniform(std::string_view name) const {
    for (const Uniform& u : m_Uniforms) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

// Before the first successful Compile the list is empty, so each name gives -1.
int Shader::UniformLocation(std::string_view name) const {
    const Uniform* u = FindUniform(name);
    return u ? u->location : -1;
}

} // namespace engine
