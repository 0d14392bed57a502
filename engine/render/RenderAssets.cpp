/*
 * Turns asset files and JSON text into materials, meshes, textures and sprites. The Load functions
 * read a file and pass its text with its path to the matching Parse function, except that binary
 * meshes and PNG pictures go to their own loaders and sprite JSON is read in place. Parsing checks
 * each field before using it and stops at the first problem, so a caller gets either a finished
 * object or null with a message. Textures named inside a material or sprite are fetched through
 * Resources, which ties these readers to the shared asset lookup.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/Resources.h"
#include "engine/core/JsonReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBinary.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {

namespace {

using Json = nlohmann::json;
// 16 << 20 is 16,777,216 bytes. The limit is passed to the JSON text reads here; binary meshes and
// PNG files go through loaders that are not given it.
constexpr size_t kMaxAssetBytes = size_t{16} << 20;

// Collects the first problem as "<file>: <json path>: <what>".
struct Problem {
    // Both members are references, so the name and the error string must outlive the Problem.
    // Callers therefore keep the name in a variable rather than passing a temporary.
    const std::string& name;
    std::string& error;
    // Returning nullptr_t lets one object end functions of different shared_ptr types with "return
    // fail(...)". An empty path stands for the document root and prints as "/", as in "a.json: /:
    // expected an object".
    std::nullptr_t operator()(const std::string& path, const std::string& what) const {
        error = name + ": " + (path.empty() ? std::string("/") : path) + ": " + what;
        return nullptr;
    }
};

// Serves the sprite reader. Its messages already begin with the file name, so a caller passes them
// on unchanged instead of wrapping them with Problem.
std::optional<Json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::string readError;
    auto text = AtomicFile::Read(file, &readError, kMaxAssetBytes);
    if (!text) {
        error = file.string() + ": " + readError;
        return std::nullopt;
    }
    std::string parseError;
    auto json = JsonReader::Parse(*text, parseError);
    if (!json) error = file.string() + ": " + parseError;
    return json;
}

// Accepts a hex string or three or four numbers. Alpha starts at 1, so [1, 0.5, 0] becomes (1,
// 0.5, 0, 1). Numbers are not clamped here, so components above 1 pass through.
std::optional<Color> ReadColor(const Json& v) {
    if (v.is_string()) {
        // The hex parser's own message is dropped because callers report the failure with the JSON
        // path, which is not known here.
        std::string ignored;
        return Color::FromHex(v.get<std::string>(), ignored);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    return std::nullopt;
}

// A list of n-number arrays.
template <int N> bool ReadTuples(const Json& v, std::vector<std::array<float, N>>& out) {
    // On false, out may hold the tuples read before the bad one, so callers must not use it. A
    // single tuple is read by wrapping it in a one-element array.
    if (!v.is_array()) return false;
    // Clearing first lets a caller reuse one vector for several lists, as ParseMesh does for
    // vertices and then normals.
    out.clear();
    out.reserve(v.size());
    for (const Json& item : v) {
        if (!item.is_array() || item.size() != size_t(N)) return false;
        std::array<float, N> t{};
        for (int i = 0; i < N; ++i) {
            if (!item[size_t(i)].is_number()) return false;
            t[size_t(i)] = item[size_t(i)].get<float>();
        }
        out.push_back(t);
    }
    return true;
}

// Resolves a texture named inside another asset: "@textures/wood" is looked up as "textures/wood".
// A lone "@" is refused because no path would be left after it.
std::shared_ptr<Texture2D> LoadTextureRef(const std::string& ref, std::string& error) {
    if (ref.size() < 2 || ref[0] != '@') {
        error = "expected an asset reference \"@textures/...\"";
        return nullptr;
    }
    std::string loadError;
    // The cast is unchecked, so the typeid in the request and the type cast to must stay the same.
    auto texture = std::static_pointer_cast<Texture2D>(
        Resources::LoadAsset(typeid(Texture2D), ref.substr(1), loadError));
    if (!texture) error = "cannot load " + ref + " (" + loadError + ")";
    return texture;
}

} // namespace

// The path is handed on as the name, where it serves both as the prefix of messages and as the
// source of the material's own name.
std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::filesystem::path& file,
                                                     std::string& error) {
    std::string readError;
    auto text = AtomicFile::Read(file, &readError, kMaxAssetBytes);
    if (!text) {
        error = file.string() + ": " + readError;
        return nullptr;
    }
    return ParseMaterial(*text, file.string(), error);
}

std::shared_ptr<Material> RenderAssets::ParseMaterial(const std::string& text,
                                                      const std::string& name, std::string& error) {
    Problem fail{name, error};
    JsonReader::Problem problem;
    const auto parsed = JsonReader::Parse(text, problem);
    if (!parsed) return fail(problem.jsonPath, problem.message);
    const Json& json = *parsed;
    if (!json.is_object()) return fail("", "expected an object");
    // Unknown keys are errors, so a misspelled field is reported instead of silently doing
    // nothing. Top-level keys starting with "//" are let through as notes; inside "properties"
    // there is no such exemption.
    for (const auto& [key, value] : json.items()) {
        if (key != "shader" && key != "renderQueue" && key != "blend" && key != "cull" &&
            key != "properties" && key.rfind("//", 0) != 0) {
            return fail("/" + key, "unknown field");
        }
    }
    if (json.contains("shader") && !json["shader"].is_string()) {
        return fail("/shader", "expected a shader name");
    }
    const std::string shaderName =
        json.contains("shader") ? json["shader"].get<std::string>() : "Lit";
    // The shader is resolved before anything else because the material is built on it and its
    // declarations decide below how each property is read.
    auto shader = Shader::Find(shaderName);
    if (!shader) return fail("/shader", "no shader named \"" + shaderName + "\"");
    auto material = std::make_shared<Material>(shader);
    // "materials/Wood.json" gives the name "Wood".
    material->name = std::filesystem::path(name).stem().string();
    if (json.contains("renderQueue")) {
        const Json& q = json["renderQueue"];
        // A number written with a decimal point, such as 3000.0, is a float to the JSON library
        // and is refused. The type test comes first so that get<int> is not tried on text or
        // objects.
        if (!q.is_number_integer() || q.get<int>() < 0 || q.get<int>() > 5000) {
            return fail("/renderQueue", "expected a whole number 0..5000");
        }
        material->SetRenderQueue(q.get<int>());
    }
    if (json.contains("blend")) {
        const Json& b = json["blend"];
        // A value that is not a string ends in the same error as an unknown word, because neither
        // matches a mode. The comparison is case-sensitive.
        const std::string v = b.is_string() ? b.get<std::string>() : "";
        if (v == "Opaque")
            material->SetBlendMode(BlendMode::Opaque);
        else if (v == "Alpha")
            material->SetBlendMode(BlendMode::Alpha);
        else if (v == "Additive")
            material->SetBlendMode(BlendMode::Additive);
        else
            return fail("/blend", "expected \"Opaque\", \"Alpha\" or \"Additive\"");
    }
    if (json.contains("cull")) {
        const Json& c = json["cull"];
        const std::string v = c.is_string() ? c.get<std::string>() : "";
        if (v == "Back")
            material->SetCullMode(CullMode::Back);
        else if (v == "Front")
            material->SetCullMode(CullMode::Front);
        else if (v == "Off")
            material->SetCullMode(CullMode::Off);
        else
            return fail("/cull", "expected \"Back\", \"Front\" or \"Off\"");
    }
    if (json.contains("properties")) {
        const Json& props = json["properties"];
        if (!props.is_object()) return fail("/properties", "expected an object");
        for (const auto& [key, value] : props.items()) {
            const std::string path = "/properties/" + key;
            // A declared type decides what the value must look like: a number given for a declared
            // colour is an error, not a float.
            const ShaderProperty* declared = shader->FindProperty(key);
            // The shader says what a property is; an undeclared one is read by its JSON form.
            ShaderPropertyType type;
            if (declared) {
                type = declared->type;
            } else if (value.is_number()) {
                // The order of these guesses matters. The "@" test must precede the general string
                // test, or "@textures/wood" would be taken for a colour.
                type = ShaderPropertyType::Float;
            } else if (value.is_string() && value.get<std::string>().rfind("@", 0) == 0) {
                type = ShaderPropertyType::Texture;
            } else if (value.is_string() || key.find("Color") != std::string::npos) {
                // An array under a name containing "Color" may have three or four numbers; under
                // another undeclared name it becomes a vector and needs exactly four.
                type = ShaderPropertyType::Color;
            } else {
                type = ShaderPropertyType::Vector;
            }
            switch (type) {
            case ShaderPropertyType::Color: {
                const auto c = ReadColor(value);
                if (!c) return fail(path, "expected a colour (\"#RRGGBB\" or [r, g, b(, a)])");
                material->SetColor(key, *c);
                break;
            }
            case ShaderPropertyType::Float:
                if (!value.is_number()) return fail(path, "expected a number");
                material->SetFloat(key, value.get<float>());
                break;
            case ShaderPropertyType::Vector: {
                std::vector<std::array<float, 4>> one;
                // ReadTuples expects a list of tuples, so [2, 2, 0, 0] is wrapped to [[2, 2, 0,
                // 0]] and comes back as one[0].
                if (!ReadTuples<4>(Json::array({value}), one)) {
                    return fail(path, "expected [x, y, z, w]");
                }
                material->SetVector(key, Vector4(one[0][0], one[0][1], one[0][2], one[0][3]));
                break;
            }
            case ShaderPropertyType::Texture: {
                // Null sets an empty texture slot explicitly. This works for declared texture
                // properties; an undeclared null is classed as a colour or vector above and fails.
                if (value.is_null()) {
                    material->SetTexture(key, nullptr);
                    break;
                }
                if (!value.is_string()) return fail(path, "expected \"@textures/...\" or null");
                std::string why;
                auto texture = LoadTextureRef(value.get<std::string>(), why);
                if (!texture) return fail(path, why);
                material->SetTexture(key, std::move(texture));
                break;
            }
            }
        }
    }
    return material;
}

// The extension picks the format, and the comparison is exact: anything other than ".mesh" is read
// as JSON.
std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::filesystem::path& file,
                                             std::string& error) {
    if (file.extension() == ".mesh") return MeshBinary::Load(file, error);
    std::string readError;
    auto text = AtomicFile::Read(file, &readError, kMaxAssetBytes);
    if (!text) {
        error = file.string() + ": " + readError;
        return nullptr;
    }
    return ParseMesh(*text, file.string(), error);
}

std::shared_ptr<Mesh> RenderAssets::ParseMesh(const std::string& text, const std::string& name,
                                              std::string& error) {
    Problem fail{name, error};
    JsonReader::Problem problem;
    const auto parsed = JsonReader::Parse(text, problem);
    if (!parsed) return fail(problem.jsonPath, problem.message);
    const Json& json = *parsed;
    if (!json.is_object()) return fail("", "expected an object");
    // A "primitive" field takes precedence: vertices and other fields beside it are ignored. The
    // returned mesh is shared, so changing it would change it for its other users too.
    if (json.contains("primitive")) {
        const Json& p = json["primitive"];
        const auto type = p.is_string() ? Primitives::FromName(p.get<std::string>()) : std::nullopt;
        if (!type)
            return fail(
                "/primitive",
                "expected one of Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Torus");
        // Every user of a primitive shares one mesh.
        return Primitives::Shared(*type);
    }
    auto mesh = std::make_shared<Mesh>(std::filesystem::path(name).stem().string());
    std::vector<std::array<float, 3>> v3;
    // The document is const, and indexing a const JSON object by a missing key is undefined, so
    // contains must be tested first here and for each field below.
    if (!json.contains("vertices") || !ReadTuples<3>(json["vertices"], v3)) {
        return fail("/vertices", "expected a list of [x, y, z]");
    }
    // The count is taken now because v3 is overwritten by the normals. Normals, uvs, colours and
    // indices are all checked against it.
    const size_t n = v3.size();
    std::vector<Vector3> vertices;
    for (const auto& t : v3)
        vertices.emplace_back(t[0], t[1], t[2]);
    mesh->SetVertices(std::move(vertices));
    if (json.contains("normals")) {
        if (!ReadTuples<3>(json["normals"], v3) || v3.size() != n) {
            return fail("/normals", "expected one [x, y, z] per vertex");
        }
        // Normals are scaled to unit length, so a file may hold [0, 2, 0] and the mesh gets (0, 1,
        // 0).
        std::vector<Vector3> normals;
        for (const auto& t : v3)
            normals.push_back(Vector3(t[0], t[1], t[2]).normalized());
        mesh->SetNormals(std::move(normals));
    }
    if (json.contains("uv")) {
        std::vector<std::array<float, 2>> v2;
        if (!ReadTuples<2>(json["uv"], v2) || v2.size() != n) {
            return fail("/uv", "expected one [u, v] per vertex");
        }
        std::vector<Vector2> uv;
        for (const auto& t : v2)
            uv.emplace_back(t[0], t[1]);
        mesh->SetUVs(std::move(uv));
    }
    if (json.contains("colors")) {
        const Json& c = json["colors"];
        if (!c.is_array() || c.size() != n) {
            return fail("/colors", "expected one colour per vertex");
        }
        std::vector<Color> colors;
        // Colours are read singly rather than with ReadTuples, since hex strings and arrays may be
        // mixed in one list. The index goes into the path, as in "/colors/5".
        for (size_t i = 0; i < n; ++i) {
            const auto col = ReadColor(c[i]);
            if (!col) return fail("/colors/" + std::to_string(i), "expected a colour");
            colors.push_back(*col);
        }
        mesh->SetColors(std::move(colors));
    }
    const Json* subs = json.contains("subMeshes") ? &json["subMeshes"] : nullptr;
    if (!subs || !subs->is_array() || subs->empty()) {
        return fail("/subMeshes", "expected a list of triangle lists");
    }
    for (size_t s = 0; s < subs->size(); ++s) {
        const Json& list = (*subs)[s];
        const std::string path = "/subMeshes/" + std::to_string(s);
        // An empty list passes, since 0 % 3 is 0, and gives a submesh without triangles. Seven
        // indices leave a remainder of 1 and fail.
        if (!list.is_array() || list.size() % 3 != 0) {
            return fail(path, "expected vertex indices, three per triangle");
        }
        std::vector<uint32_t> indices;
        indices.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& idx = list[i];
            // The range is checked on the signed 64-bit value before narrowing, because -1 as
            // uint32_t would be 4294967295. With 4 vertices the valid indices are 0 to 3.
            if (!idx.is_number_integer() || idx.get<int64_t>() < 0 ||
                idx.get<int64_t>() >= int64_t(n)) {
                return fail(path + "/" + std::to_string(i),
                            "expected a vertex index below " + std::to_string(n));
            }
            indices.push_back(uint32_t(idx.get<int64_t>()));
        }
        mesh->SetTriangles(std::move(indices), int(s));
    }
    // Runs last because computing normals needs both the vertices and the triangle lists in place.
    if (!json.contains("normals")) mesh->RecalculateNormals();
    return mesh;
}

// The loader hands the texture back as a void pointer, so the typeid, the lambda's result and the
// outer cast must all agree on Texture2D.
std::shared_ptr<Texture2D> RenderAssets::LoadTexture(const std::filesystem::path& file,
                                                     std::string& error) {
    return std::static_pointer_cast<Texture2D>(Resources::LoadFileOnce(
        typeid(Texture2D), file,
        [](const std::filesystem::path& f, std::string& why) {
            return std::static_pointer_cast<void>(Texture2D::LoadPng(f.string(), &why));
        },
        error));
}

std::shared_ptr<Sprite> RenderAssets::LoadSprite(const std::filesystem::path& file,
                                                 std::string& error) {
    // A picture needs no description file: its texture becomes the sprite directly. LoadTexture's
    // message is passed on as it is, without a JSON path.
    if (file.extension() == ".png") {
        std::string why;
        auto texture = LoadTexture(file, why);
        if (!texture) {
            error = why;
            return nullptr;
        }
        auto sprite = Sprite::Create(texture);
        sprite->name = file.stem().string();
        return sprite;
    }
    const std::string name = file.string();
    Problem fail{name, error};
    auto json = ReadJson(file, error);
    if (!json) return nullptr;
    if (!json->is_object()) return fail("", "expected an object");
    if (!json->contains("texture") || !(*json)["texture"].is_string()) {
        return fail("/texture", "expected \"@sprites/...\"");
    }
    std::string why;
    auto texture = LoadTextureRef((*json)["texture"].get<std::string>(), why);
    if (!texture) return fail("/texture", why);
    Rect rect;
    if (json->contains("rect")) {
        std::vector<std::array<float, 4>> r;
        if (!ReadTuples<4>(Json::array({(*json)["rect"]}), r)) {
            return fail("/rect", "expected [x, y, width, height]");
        }
        rect = Rect(r[0][0], r[0][1], r[0][2], r[0][3]);
        // Edges may touch the border: in a 64x32 texture [32, 0, 32, 32] ends at 64 and passes,
        // while [33, 0, 32, 32] ends at 65 and fails.
        if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
            rect.xMax() > float(texture->width()) || rect.yMax() > float(texture->height())) {
            return fail("/rect", "outside the " + std::to_string(texture->width()) + "x" +
                                     std::to_string(texture->height()) + " texture");
        }
    }
    // The pivot defaults to the centre. Values outside 0..1 are accepted, which puts the pivot
    // outside the rectangle.
    Vector2 pivot(0.5f, 0.5f);
    if (json->contains("pivot")) {
        std::vector<std::array<float, 2>> p;
        if (!ReadTuples<2>(Json::array({(*json)["pivot"]}), p)) {
            return fail("/pivot", "expected [x, y]");
        }
        pivot = Vector2(p[0][0], p[0][1]);
    }
    float ppu = 100.0f;
    if (json->contains("pixelsPerUnit")) {
        const Json& v = (*json)["pixelsPerUnit"];
        // Zero and negative values are refused; without the field the sprite uses 100.
        if (!v.is_number() || v.get<float>() <= 0.0f) {
            return fail("/pixelsPerUnit", "expected a number above 0");
        }
        ppu = v.get<float>();
    }
    auto sprite = Sprite::Create(texture, rect, pivot, ppu);
    sprite->name = file.stem().string();
    return sprite;
}

} // namespace engine
