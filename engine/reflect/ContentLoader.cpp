/*
 * Builds game objects from JSON template and scene files, using TypeRegistry to find the
 * components and fields that the JSON names. A Loader walks the nodes, creates or clones an object
 * for each and writes its values; references inside the file are queued and resolved once its
 * objects exist. Problems are appended to a shared error list and reading mostly goes on, so one
 * load can report many, but a file with an error of its own yields no objects. SceneBuilder drives
 * a Loader root by root in the order Begin, BuildNext, Finish, and a template is built in one go.
 */
#include "engine/reflect/ContentLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

using json = nlohmann::json;

// Gives "menu.json at /objects/0/name: message", or "menu.json: message" when the error concerns
// the whole file and the path is empty.
std::string LoadError::ToString() const {
    std::string out = file;
    if (!jsonPath.empty()) out += " at " + jsonPath;
    return out + ": " + message;
}

namespace {

// Phrased to complete a message ending in "found ...". Integers and other numbers are told apart
// because an integer field refuses 3.0, which the JSON library stores as a float.
std::string Describe(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// The key is escaped as a JSON pointer token: an override key such as "Body/Arm" contains a slash
// and would otherwise read as two steps of the path.
std::string Join(const std::string& path, const std::string& key) {
    return path + "/" + JsonReader::EscapePointerToken(key);
}
std::string Join(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// JSON has no comments, so a key that starts with "//" serves as one and is skipped with its value
// wherever keys are checked.
bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0;
}

// Holds the state of one file's load. The error list belongs to the caller and must outlive the
// loader. The objects in m_Roots are not owned either: nothing here destroys them, so after a
// failure the caller has to do it through Roots().
class Loader {
public:
    Loader(std::string file, std::vector<LoadError>& errors, bool scene)
        : m_File(std::move(file)), m_Errors(errors), m_Scene(scene) {}

    // Builds one node and, by recursion, its children; a null `parent` makes it a root. Null is
    // returned only when no object could be made. Other errors leave an incomplete object in place
    // and are recorded, so the rest of the node is still checked.
    GameObject* BuildNode(const json& node, Transform* parent, const std::string& path) {
        if (!node.is_object()) {
            Error(path, "expected an object, found " + Describe(node));
            return nullptr;
        }
        for (auto& [key, value] : node.items()) {
            static const char* known[] = {"name",       "tag",       "layer",
                                          "active",     "template",  "transform",
                                          "components", "overrides", "children"};
            bool ok = IsComment(key);
            for (const char* k : known)
                ok = ok || key == k;
            if (!ok) Error(Join(path, key), "unknown key \"" + key + "\"");
        }
        World& world = World::Current();
        GameObject* go = nullptr;
        bool fromTemplate = node.contains("template");
        if (fromTemplate) {
            const json& t = node["template"];
            std::string tpath = Join(path, "template");
            if (!t.is_string() || t.get<std::string>().rfind('@', 0) != 0) {
                Error(tpath, "expected an asset path \"@...\", found " + Describe(t));
                return nullptr;
            }
            // Problems inside the template go to the same list under the template's own file name.
            // The error added below says which node asked for it, and marks this file as failed
            // too.
            GameObject* source = Resources::LoadTemplate(t.get<std::string>().substr(1), m_Errors);
            if (!source) {
                Error(tpath, "cannot load template " + t.get<std::string>());
                return nullptr;
            }
            // The node's values are applied to a clone, so that they do not end up in the template
            // it came from.
            go = &CloneDetached(*source, parent);
        } else {
            // The transform is handed over when the object is created, so its type has to be read
            // ahead of everything else. ApplyObject reads the remaining keys of "transform" later.
            std::unique_ptr<Transform> transform;
            if (node.contains("transform") && node["transform"].is_object() &&
                node["transform"].contains("type")) {
                transform =
                    MakeTransform(node["transform"]["type"], Join(Join(path, "transform"), "type"));
            }
            go = &world.CreateGameObject("GameObject", &world.AssetScene(), parent,
                                         std::move(transform));
        }
        // Recorded before any value is applied, so that a root with bad values is still found and
        // destroyed. The two lists stay parallel: CheckOnePerScene reads both with one index.
        if (!parent) {
            m_Roots.push_back(go);
            m_RootPaths.push_back(path);
        }
        // The order decides which value wins: the node's own values come first and overrides may
        // replace them. Children listed in the node are built last, so an override path cannot
        // reach them.
        ApplyObject(*go, node, path, fromTemplate);
        if (node.contains("overrides"))
            ApplyOverrides(*go, node["overrides"], Join(path, "overrides"));
        if (node.contains("children")) {
            const json& children = node["children"];
            std::string cpath = Join(path, "children");
            if (!children.is_array()) {
                Error(cpath, "expected an array, found " + Describe(children));
            } else {
                for (size_t i = 0; i < children.size(); ++i)
                    BuildNode(children[i], &go->transform(), Join(cpath, i));
            }
        }
        return go;
    }

    // Call once, after the last BuildNode, so that a reference may point to an object further down
    // the file. There are two ways to fail: the lookup finds nothing and reports it itself, or the
    // object found is refused by `assign` and the mismatch is reported here.
    void ResolveReferences() {
        for (PendingRef& p : m_Refs) {
            Object* target = ResolveInner(p.reference, p.path);
            if (!target) continue;
            if (!p.assign(target)) {
                Error(p.path, "reference " + p.reference + " does not point to " + p.expected);
            }
        }
        m_Refs.clear();
    }

    // A scene holds at most one component of each one-per-scene type; every further one is
    // reported at the root object that brings it, with the object's path.
    void CheckOnePerScene() {
        // One map serves the walk over the whole scene, so that duplicates under different roots
        // are found. It maps a type to the path of the first object seen with it.
        std::unordered_map<const TypeInfo*, std::string> first;
        for (size_t i = 0; i < m_Roots.size(); ++i)
            CheckOnePerScene(*m_Roots[i], m_Roots[i]->name, m_RootPaths[i], first);
    }

    const std::vector<GameObject*>& Roots() const { return m_Roots; }
    bool Failed() const { return m_Failed; }

private:
    // A "#path" reference waiting for its target. `assign` stores the target in the field and
    // returns false for an object of the wrong kind; `expected` words that error, and `path` is
    // the place in the JSON it is reported at.
    struct PendingRef {
        std::string reference;
        std::string path;
        std::string expected;
        std::function<bool(Object*)> assign;
    };

    // One call is enough to reject the file. The flag is kept apart from the list because the list
    // may already hold errors of earlier loads or of nested templates.
    void Error(const std::string& path, std::string message) {
        m_Errors.push_back({m_File, path, std::move(message)});
        m_Failed = true;
    }

    // Visits the object and then its descendants, depth first. `objectPath` grows by names for the
    // message, while `rootPath` stays the same, since a component brought by a template has no
    // place of its own in this file.
    void CheckOnePerScene(GameObject& go, const std::string& objectPath,
                          const std::string& rootPath,
                          std::unordered_map<const TypeInfo*, std::string>& first) {
        for (auto& c : go.components()) {
            const TypeInfo* type = TypeRegistry::Instance().FindFor(*c);
            // Climbs to the nearest type marked one-per-scene, and the loop after it goes on to
            // the topmost marked one. If a type Fog and its subclass HeavyFog are both marked, one
            // of each counts as two Fogs and is an error.
            while (type && !type->onePerScene)
                type = type->base;
            // The most basic one-per-scene type of the chain is the one counted.
            for (const TypeInfo* t = type; t; t = t->base)
                if (t->onePerScene) type = t;
            if (!type) continue;
            // try_emplace leaves an existing entry alone, so a third component is also reported
            // against the first and not against the second.
            auto [it, added] = first.try_emplace(type, objectPath);
            if (!added)
                Error(rootPath, "a second " + type->name + " on \"" + objectPath +
                                    "\" (the first is on \"" + it->second +
                                    "\"): a scene holds one");
        }
        for (Transform* child : go.transform().children())
            CheckOnePerScene(child->gameObject(), objectPath + "/" + child->gameObject().name,
                             rootPath, first);
    }

    // Null means that the type was bad and has been reported. A created component that turns out
    // not to be a transform is destroyed on return.
    std::unique_ptr<Transform> MakeTransform(const json& type, const std::string& path) {
        if (!type.is_string()) {
            Error(path, "expected a type name, found " + Describe(type));
            return nullptr;
        }
        const TypeInfo* info = TypeRegistry::Instance().Find(type.get<std::string>());
        if (!info || !info->create) {
            Error(path, "unknown type \"" + type.get<std::string>() + "\"");
            return nullptr;
        }
        std::unique_ptr<Component> c = info->create();
        auto* t = dynamic_cast<Transform*>(c.get());
        if (!t) {
            Error(path, "type \"" + info->name + "\" is not a transform");
            return nullptr;
        }
        // Ownership passes from the component pointer to a transform pointer for the same object.
        // It is released only after the cast succeeded, or the early return above would leak it.
        c.release();
        return std::unique_ptr<Transform>(t);
    }

    // Applies the keys a node and an override have in common. A missing key leaves the object's
    // value as it is, which is how a clone keeps what its template gave it. A bad value is
    // reported and the next key is read. `mergeComponents` is true for clones and overrides, where
    // an entry may edit a component that already exists.
    void ApplyObject(GameObject& go, const json& node, const std::string& path,
                     bool mergeComponents) {
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string())
                go.name = it->get<std::string>();
            else
                Error(Join(path, "name"), "expected a string, found " + Describe(*it));
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (it->is_string())
                go.tag = it->get<std::string>();
            else
                Error(Join(path, "tag"), "expected a string, found " + Describe(*it));
        }
        if (auto it = node.find("layer"); it != node.end()) {
            std::string lpath = Join(path, "layer");
            // Compared as 64-bit before narrowing, so a large number cannot wrap into 0..31. A
            // number outside falls through to the last branch: 31 is accepted, 32 is an error.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
                go.layer = it->get<int32_t>();
            } else if (it->is_string()) {
                int layer = LayerMask::NameToLayer(it->get<std::string>());
                if (layer < 0)
                    Error(lpath, "unknown layer \"" + it->get<std::string>() + "\"");
                else
                    go.layer = layer;
            } else {
                Error(lpath, "expected a layer number 0..31 or a layer name");
            }
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean())
                go.SetActive(it->get<bool>());
            else
                Error(Join(path, "active"), "expected a boolean, found " + Describe(*it));
        }
        if (auto it = node.find("transform"); it != node.end()) {
            std::string tpath = Join(path, "transform");
            if (!it->is_object()) {
                Error(tpath, "expected an object, found " + Describe(*it));
            } else {
                const TypeInfo* type = TypeRegistry::Instance().FindFor(go.transform());
                if (!type) {
                    Error(tpath, "transform type is not registered");
                } else {
                    // The transform exists by now and cannot be exchanged. For a clone or an
                    // override the key may therefore only repeat the type that is already there.
                    if (it->contains("type") && (*it)["type"].is_string() &&
                        (*it)["type"].get<std::string>() != type->name)
                        Error(Join(tpath, "type"), "cannot change the transform type of \"" +
                                                       go.name + "\" to " +
                                                       (*it)["type"].get<std::string>());
                    ReadFields(go.transform(), *type, *it, tpath, {"type"});
                }
            }
        }
        if (auto it = node.find("components"); it != node.end()) {
            std::string cpath = Join(path, "components");
            if (!it->is_array()) {
                Error(cpath, "expected an array, found " + Describe(*it));
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    ReadComponent(go, (*it)[i], Join(cpath, i), mergeComponents);
            }
        }
    }

    // Each key is a path of names below the clone's root, and the empty key means the root itself.
    // nlohmann's objects iterate in sorted key order and a path is looked up when its turn comes,
    // so after an override has changed a name, later keys must use the new one.
    void ApplyOverrides(GameObject& root, const json& overrides, const std::string& path) {
        if (!overrides.is_object()) {
            Error(path, "expected an object of paths, found " + Describe(overrides));
            return;
        }
        for (auto& [key, value] : overrides.items()) {
            if (IsComment(key)) continue;
            std::string opath = Join(path, key);
            GameObject* target = &root;
            if (!key.empty()) {
                Transform* t = root.transform().Find(key);
                if (!t) {
                    Error(opath, "no object \"" + key + "\" inside the template");
                    continue;
                }
                target = &t->gameObject();
            }
            if (!value.is_object()) {
                Error(opath, "expected an object, found " + Describe(value));
                continue;
            }
            // "template", "overrides" and "children" are valid in a node but not here: an override
            // edits existing objects and cannot add any.
            for (auto& [k, v] : value.items()) {
                if (k != "name" && k != "tag" && k != "layer" && k != "active" &&
                    k != "transform" && k != "components" && !IsComment(k))
                    Error(Join(opath, k), "unknown key \"" + k + "\"");
            }
            ApplyObject(*target, value, opath, true);
        }
    }

    // Finds or creates the component of one entry, then reads its fields. An entry without a
    // usable type is dropped after one error, as its fields could not be checked against anything.
    void ReadComponent(GameObject& go, const json& node, const std::string& path, bool merge) {
        if (!node.is_object()) {
            Error(path, "expected an object, found " + Describe(node));
            return;
        }
        auto typeIt = node.find("type");
        if (typeIt == node.end() || !typeIt->is_string()) {
            Error(Join(path, "type"), "missing component type");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->isComponent) {
            Error(Join(path, "type"), "unknown type \"" + typeName + "\"");
            return;
        }
        Component* component = nullptr;
        // Matches the exact type, not a base, and takes the first one found. Two entries of one
        // type in a merged list therefore both edit the same component. Without merging every
        // entry adds a component of its own.
        if (merge) {
            for (auto& c : go.components())
                if (TypeRegistry::Instance().FindFor(*c) == type) {
                    component = c.get();
                    break;
                }
        }
        if (!component) {
            if (!type->create) {
                Error(Join(path, "type"), "type \"" + typeName + "\" cannot be created");
                return;
            }
            // Creates an instance just to learn its class; it is gone before the next line.
            // Transforms are registered as components too, so the type lookup alone would not stop
            // them.
            if (dynamic_cast<Transform*>(type->create().get())) {
                Error(Join(path, "type"), "a transform goes in \"transform\", not in components");
                return;
            }
            component = &go.AddComponent(type->create());
        }
        // Handled apart because "enabled" is set through a method and not through a registered
        // field; ReadFields is told to skip it.
        if (auto it = node.find("enabled"); it != node.end()) {
            if (it->is_boolean())
                component->SetEnabled(it->get<bool>());
            else
                Error(Join(path, "enabled"), "expected a boolean, found " + Describe(*it));
        }
        ReadFields(*component, *type, node, path, {"type", "enabled"});
    }

    // `type` must describe the component's actual class, and FindField may return a field
    // inherited from one of its bases. `skip` names the keys that the caller has dealt with
    // already.
    void ReadFields(Component& component, const TypeInfo& type, const json& node,
                    const std::string& path, std::initializer_list<const char*> skip) {
        for (auto& [key, value] : node.items()) {
            bool skipped = IsComment(key);
            for (const char* s : skip)
                skipped = skipped || key == s;
            if (skipped) continue;
            std::string fpath = Join(path, key);
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                Error(fpath, "unknown field \"" + key + "\" of " + type.name);
                continue;
            }
            // A field's accessors work on the class that declares it, so that class is searched
            // for up the base chain. Fields are compared by address, not by name. The search
            // relies on FindField returning an element of one of these lists, since `owner` is
            // used unchecked below.
            const TypeInfo* owner = &type;
            while (owner && std::none_of(owner->fields.begin(), owner->fields.end(),
                                         [&](const FieldInfo& f) { return &f == field; }))
                owner = owner->base;
            // Converts the component to a pointer to the declaring class, which with inheritance
            // need not be the same address.
            void* object = owner->fromObject(&component);
            WriteField(object, *field, value, fpath);
        }
    }

    // `object` points to an instance of the class or record that declares the field. A plain field
    // is read straight into its memory; a property goes through a temporary value and its setter.
    void WriteField(void* object, const FieldInfo& field, const json& value,
                    const std::string& path) {
        if (!field.IsProperty()) {
            ReadValue(field.address(object), *field.type, value, path, field.range);
            return;
        }
        auto scratch = field.makeValue();
        // The temporary starts from the current value, so JSON that names just some fields of a
        // record property leaves the others as they were. The setter is not called when reading
        // fails.
        field.get(object, scratch.get());
        // A property's value is written back at once: references inside properties are not
        // supported (none of the engine's properties hold any).
        if (ReadValue(scratch.get(), *field.type, value, path, field.range))
            field.set(object, scratch.get());
    }

    // A number of the field's range; a float must also fit a float, or it would read as
    // infinity (or worse: converting it is undefined).
    bool InRange(const json& v, const FieldRange& range, bool single, const std::string& path) {
        const double d = v.get<double>();
        // The comparison is done in double, which holds 32-bit integers exactly, so integer and
        // float fields can share one check.
        if (!range.Contains(d)) {
            Error(path, "out of range: " + v.dump() + " (expected " + range.Describe() + ")");
            return false;
        }
        // `single` is set for values stored as float: 1e39 may lie inside the field's range but
        // exceeds the largest float, about 3.4e38.
        if (single && std::abs(d) > std::numeric_limits<float>::max()) {
            Error(path, "out of range: " + v.dump() + " does not fit a float");
            return false;
        }
        return true;
    }

    // `out` is left untouched on failure. The caller has made sure that `v` is a number.
    bool Float(const json& v, const FieldRange& range, const std::string& path, float& out) {
        if (!InRange(v, range, true, path)) return false;
        out = static_cast<float>(v.get<double>());
        return true;
    }

    // Reads `n` numbers from an array of exactly that length, or from an object if `names` gives
    // the keys. A missing or non-numeric part ends the reading, while out-of-range parts are all
    // reported. On failure `out` may be partly filled, so callers read into a local array.
    bool Numbers(const json& v, size_t n, float* out, const char* const* names,
                 const std::string& path, const char* what, const FieldRange& range) {
        if (v.is_array() && v.size() == n) {
            bool ok = true;
            for (size_t i = 0; i < n; ++i) {
                if (!v[i].is_number()) {
                    Error(Join(path, i), "expected a number, found " + Describe(v[i]));
                    return false;
                }
                // Float stands left of && on purpose: with `ok` first, the short circuit would
                // skip the elements after the first bad one and hide their errors.
                ok = Float(v[i], range, Join(path, i), out[i]) && ok;
            }
            return ok;
        }
        if (v.is_object() && names) {
            bool ok = true;
            for (size_t i = 0; i < n; ++i) {
                auto it = v.find(names[i]);
                if (it == v.end() || !it->is_number()) {
                    Error(Join(path, names[i]), std::string("expected a number for ") + what);
                    return false;
                }
                ok = Float(*it, range, Join(path, names[i]), out[i]) && ok;
            }
            return ok;
        }
        Error(path, std::string("expected ") + what + " as an array of " + std::to_string(n) +
                        " numbers, found " + Describe(v));
        return false;
    }

    // Converts one JSON value to the kind that `type` names and writes it to `dst`, which must
    // really point to an object of that type, as the casts check nothing. False means the problem
    // has been reported. `range` limits the numbers inside vectors, colours, rectangles and lists
    // too.
    bool ReadValue(void* dst, const ValueType& type, const json& v, const std::string& path,
                   const FieldRange& range) {
        static const char* xyzw[] = {"x", "y", "z", "w"};
        static const char* rgba[] = {"r", "g", "b", "a"};
        static const char* rect[] = {"x", "y", "width", "height"};
        switch (type.kind) {
        case ValueKind::Bool:
            if (!v.is_boolean()) return Wrong(path, "a boolean", v);
            *static_cast<bool*>(dst) = v.get<bool>();
            return true;
        case ValueKind::Int:
            // The JSON library keeps 3.0 as a float, so an integer field has to be written as 3.
            // Float and double fields accept both forms.
            if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                v.get<int64_t>() > std::numeric_limits<int32_t>::max())
                return Wrong(path, "a 32-bit integer", v);
            if (!InRange(v, range, false, path)) return false;
            *static_cast<int32_t*>(dst) = v.get<int32_t>();
            return true;
        case ValueKind::Float:
            if (!v.is_number()) return Wrong(path, "a number", v);
            return Float(v, range, path, *static_cast<float*>(dst));
        case ValueKind::Double:
            if (!v.is_number()) return Wrong(path, "a number", v);
            if (!InRange(v, range, false, path)) return false;
            *static_cast<double*>(dst) = v.get<double>();
            return true;
        case ValueKind::String:
            if (!v.is_string()) return Wrong(path, "a string", v);
            *static_cast<std::string*>(dst) = v.get<std::string>();
            return true;
        case ValueKind::Vector2: {
            // The numbers go into a local first, so a bad component leaves the old vector whole.
            // The other multi-number kinds below do the same.
            float f[2];
            if (!Numbers(v, 2, f, xyzw, path, "a 2D vector", range)) return false;
            *static_cast<Vector2*>(dst) = Vector2(f[0], f[1]);
            return true;
        }
        case ValueKind::Vector3: {
            float f[3];
            if (!Numbers(v, 3, f, xyzw, path, "a 3D vector", range)) return false;
            *static_cast<Vector3*>(dst) = Vector3(f[0], f[1], f[2]);
            return true;
        }
        case ValueKind::Vector4: {
            float f[4];
            if (!Numbers(v, 4, f, xyzw, path, "a 4D vector", range)) return false;
            *static_cast<Vector4*>(dst) = Vector4(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Quaternion: {
            float f[3];
            // Rotations are written as three Euler angles, [x, y, z] or an object with those keys,
            // and not as four quaternion parts. The field's range is not applied to them.
            if (!Numbers(v, 3, f, xyzw, path, "Euler angles", {})) return false;
            *static_cast<Quaternion*>(dst) = Quaternion::Euler(f[0], f[1], f[2]);
            return true;
        }
        case ValueKind::Color: {
            if (v.is_string()) {
                auto c = Color::FromHex(v.get<std::string>());
                if (!c) {
                    Error(path, "bad colour \"" + v.get<std::string>() +
                                    "\" (expected #RRGGBB or #RRGGBBAA)");
                    return false;
                }
                *static_cast<Color*>(dst) = *c;
                return true;
            }
            // The preset alpha of 1 serves the three-number array: [1, 0, 0] becomes (1, 0, 0, 1).
            // An array of four replaces it, and the object form has to name all of r, g, b and a.
            float f[4] = {0, 0, 0, 1};
            if (v.is_array() && v.size() == 3) {
                if (!Numbers(v, 3, f, nullptr, path, "a colour", range)) return false;
            } else if (!Numbers(v, 4, f, rgba, path, "a colour", range)) {
                return false;
            }
            *static_cast<Color*>(dst) = Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Rect: {
            float f[4];
            if (!Numbers(v, 4, f, rect, path, "a rectangle", range)) return false;
            *static_cast<Rect*>(dst) = Rect{f[0], f[1], f[2], f[3]};
            return true;
        }
        case ValueKind::Enum: {
            const EnumTable& table = *type.enumTable();
            if (!v.is_string()) return Wrong(path, "an enumeration name", v);
            auto value = table.ValueOf(v.get<std::string>());
            if (!value) {
                // The accepted names are joined for the message, "Left, Right" for two entries, so
                // the author of the file can see the choice.
                std::string names;
                for (auto& [n, x] : table.entries)
                    names += (names.empty() ? "" : ", ") + n;
                Error(path, "unknown value \"" + v.get<std::string>() + "\" (expected one of " +
                                names + ")");
                return false;
            }
            type.enumSet(dst, *value);
            return true;
        }
        case ValueKind::Curve:
            return ReadCurve(*static_cast<AnimationCurve*>(dst), v, path, range);
        case ValueKind::ObjectRef:
            return ReadReference(dst, type, v, path);
        case ValueKind::Asset: {
            // Null clears the asset, which lets a node remove one that its template had set.
            if (v.is_null()) {
                type.assetSet(dst, nullptr);
                return true;
            }
            if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0)
                return Wrong(path, "an asset path \"@...\"", v);
            std::string error;
            auto asset =
                Resources::LoadAsset(type.assetType, v.get<std::string>().substr(1), error);
            if (!asset) {
                Error(path, "cannot load asset " + v.get<std::string>() + ": " + error);
                return false;
            }
            type.assetSet(dst, std::move(asset));
            return true;
        }
        case ValueKind::List: {
            if (!v.is_array()) return Wrong(path, "an array", v);
            const ValueType& element = *type.element();
            // The list gets its length before the first element is read, because a "#path"
            // reference in an element keeps that element's address until ResolveReferences runs.
            type.listResize(dst, v.size());
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i)
                ok = ReadValue(type.listAt(dst, i), element, v[i], Join(path, i), range) && ok;
            return ok;
        }
        case ValueKind::Record: {
            const TypeInfo* record = TypeRegistry::Instance().Find(type.recordType);
            if (!record) {
                Error(path, "record type is not registered");
                return false;
            }
            if (!v.is_object()) return Wrong(path, "an object (" + record->name + ")", v);
            bool ok = true;
            for (auto& [key, value] : v.items()) {
                if (IsComment(key)) continue;
                const FieldInfo* field = record->FindField(key);
                if (!field) {
                    Error(Join(path, key), "unknown field \"" + key + "\" of " + record->name);
                    ok = false;
                    continue;
                }
                // WriteField goes back through ReadValue, so records can nest. Keys that are
                // absent keep their values. A bad nested value is not reflected in `ok`; it counts
                // through the recorded error.
                WriteField(dst, *field, value, Join(path, key));
            }
            return ok;
        }
        case ValueKind::Event:
            return ReadEvent(*static_cast<PersistentEvent*>(dst), v, path);
        }
        return false;
    }

    // The result is false in every case, so that a caller can report and fail in one return
    // statement.
    bool Wrong(const std::string& path, const std::string& expected, const json& v) {
        Error(path, "wrong value type: expected " + expected + ", found " + Describe(v));
        return false;
    }

    // Every key is checked, so that all the bad ones of a long curve are listed at once.
    bool ReadCurve(AnimationCurve& curve, const json& v, const std::string& path,
                   const FieldRange& range) {
        // A curve may be a bare array of keys or an object with "keys". The error path follows the
        // form used: the second key is at ".../1" or at ".../keys/1".
        const json* keys = &v;
        std::string kpath = path;
        if (v.is_object()) {
            auto it = v.find("keys");
            if (it == v.end()) return Wrong(path, "a curve {\"keys\": [...]}", v);
            keys = &*it;
            kpath = Join(path, "keys");
        }
        if (!keys->is_array()) return Wrong(kpath, "an array of keys", *keys);
        // The file's keys replace the old ones and are not merged with them.
        curve.keys.clear();
        bool ok = true;
        for (size_t i = 0; i < keys->size(); ++i) {
            Keyframe key;
            if (ReadKey((*keys)[i], Join(kpath, i), range, key))
                curve.keys.push_back(key);
            else
                ok = false;
        }
        // Files may list keys in any order, but the curve is kept sorted by time. The stable sort
        // preserves file order among equal times: [1, 0] followed by [1, 5] stays that way round.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        return ok;
    }

    // Times and tangents are any finite numbers; the field's range is for the values.
    bool ReadKey(const json& k, const std::string& p, const FieldRange& range, Keyframe& key) {
        // Three forms are accepted: [time, value], [time, value, in, out], or an object in which
        // the tangents may be left out and become 0. [0.5, 2] gives time 0.5, value 2 and two
        // tangents of 0.
        static const char* names[] = {"time", "value", "inTangent", "outTangent"};
        float f[4] = {0, 0, 0, 0};
        if (k.is_array() && k.size() == 2) {
            // The empty range lets the time be any number that fits a float. The value then needs
            // its own check against the field's range, with index 1 in the error path.
            if (!Numbers(k, 2, f, nullptr, p, "a key [time, value]", {})) return false;
            if (!InRange(k[1], range, true, Join(p, 1))) return false;
        } else if (k.is_object()) {
            for (int j = 0; j < 4; ++j) {
                auto it = k.find(names[j]);
                if (it == k.end()) {
                    // Only the first two names, time and value, are required.
                    if (j < 2) {
                        Error(Join(p, names[j]), "missing");
                        return false;
                    }
                    continue;
                }
                if (!it->is_number()) return Wrong(Join(p, names[j]), "a number", *it);
                // Index 1 is the value, the one part the field's range applies to.
                if (!Float(*it, j == 1 ? range : FieldRange{}, Join(p, names[j]), f[j]))
                    return false;
            }
        } else if (!Numbers(k, 4, f, nullptr, p, "a key [time, value, in, out]", {})) {
            return false;
        } else if (!InRange(k[1], range, true, Join(p, 1))) {
            return false;
        }
        key.time = f[0];
        key.value = f[1];
        key.inTangent = f[2];
        key.outTangent = f[3];
        return true;
    }

    // Null clears the field, "@..." is looked up at once because the other file can be loaded now,
    // and "#..." is queued. For a queued reference true means well formed; whether the target
    // exists is found out later.
    bool ReadReference(void* dst, const ValueType& type, const json& v, const std::string& path) {
        if (v.is_null()) {
            type.refSet(dst, nullptr);
            return true;
        }
        if (!v.is_string()) return Wrong(path, "a reference \"#path\" or \"@asset\"", v);
        std::string ref = v.get<std::string>();
        if (ref.rfind('#', 0) == 0) {
            // The queued function keeps the address of the field and of its type description, so
            // both must stay in place until ResolveReferences has run.
            m_Refs.push_back({ref, path, "a " + type.name + " of the field's type",
                              [dst, &type](Object* o) { return type.refSet(dst, o); }});
            return true;
        }
        if (ref.rfind('@', 0) == 0) {
            Object* target = ResolveAsset(ref, path);
            if (!target) return false;
            if (!type.refSet(dst, target)) {
                Error(path,
                      "reference " + ref + " does not point to an object of the field's type");
                return false;
            }
            return true;
        }
        Error(path, "bad reference \"" + ref + "\" (expected \"#path\" or \"@asset\")");
        return false;
    }

    // Works in two passes: the first reads and checks the calls, the second binds their targets.
    // The first stops at a malformed call, so the second can take for granted that every entry has
    // a string "target".
    bool ReadEvent(PersistentEvent& event, const json& v, const std::string& path) {
        if (!v.is_array()) return Wrong(path, "an array of calls", v);
        event.calls.clear();
        event.calls.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const json& c = v[i];
            std::string cpath = Join(path, i);
            if (!c.is_object()) return Wrong(cpath, "a call {target, method}", c);
            auto target = c.find("target");
            auto method = c.find("method");
            if (target == c.end() || !target->is_string()) {
                Error(Join(cpath, "target"), "missing call target");
                return false;
            }
            if (method == c.end() || !method->is_string()) {
                Error(Join(cpath, "method"), "missing method name");
                return false;
            }
            PersistentEvent::Call call;
            call.method = method->get<std::string>();
            if (auto arg = c.find("arg"); arg != c.end()) {
                // The JSON type of "arg" decides the type stored, which must later match the
                // method's: 1 is stored as an integer, 1.0 as a float. Integers are tested first
                // because is_number is true for them too.
                if (arg->is_boolean())
                    call.arg = arg->get<bool>();
                else if (arg->is_number_integer())
                    call.arg = arg->get<int32_t>();
                else if (arg->is_number()) {
                    float f = 0;
                    if (!Float(*arg, {}, Join(cpath, "arg"), f)) return false;
                    call.arg = f;
                } else if (arg->is_string())
                    call.arg = arg->get<std::string>();
                else
                    return Wrong(Join(cpath, "arg"), "a boolean, number or string", *arg);
            }
            event.calls.push_back(std::move(call));
        }
        // Targets are resolved once the whole file exists; the calls no longer move by then.
        for (size_t i = 0; i < v.size(); ++i) {
            // The call's address is kept in the queued function, so it may be taken only now that
            // the vector has reached its final size.
            PersistentEvent::Call* call = &event.calls[i];
            std::string ref = v[i]["target"].get<std::string>();
            std::string tpath = Join(Join(path, i), "target");
            // Binds one call to the object found. It reports its own errors and returns true even
            // then, as false would make ResolveReferences add a second message about the wrong
            // kind of target.
            auto assign = [call, this, tpath](Object* o) {
                const TypeInfo* t = TypeRegistry::Instance().FindFor(*o);
                const MethodInfo* m = t ? t->FindMethod(call->method) : nullptr;
                if (!m) {
                    // Wired to an object: the method may be on one of its components.
                    if (auto* go = dynamic_cast<GameObject*>(o)) {
                        for (auto& comp : go->components()) {
                            const TypeInfo* ct = TypeRegistry::Instance().FindFor(*comp);
                            if (ct && ct->FindMethod(call->method)) {
                                // The call is redirected to the component that has the method; the
                                // first one wins if several do. Name a component in the reference,
                                // as in "#Menu:Button", to choose another.
                                o = comp.get();
                                m = ct->FindMethod(call->method);
                                break;
                            }
                        }
                    }
                }
                if (!m) {
                    Error(tpath, "target has no method \"" + call->method + "\"");
                    return true; // reported here; not a type mismatch
                }
                // Compares positions in the variant of argument types, so there is no conversion:
                // a method that takes a float refuses an argument written as 1.
                if (m->argIndex != call->arg.index()) {
                    Error(tpath, "method \"" + call->method + "\" takes another argument type");
                    return true;
                }
                call->target.Reset(o);
                return true;
            };
            if (ref.rfind('#', 0) == 0) {
                m_Refs.push_back({ref, tpath, "an object", assign});
            } else if (ref.rfind('@', 0) == 0) {
                // Bound at once, as its object is already loaded. If the lookup returns null it
                // has reported the problem itself.
                if (Object* o = ResolveAsset(ref, tpath)) assign(o);
            } else {
                Error(tpath, "bad reference \"" + ref + "\"");
            }
        }
        return true;
    }

    // Splits "@file#path:Type" into the template to load and the part to look up inside it.
    // Without either '#' or ':' the template's root object is the target.
    Object* ResolveAsset(const std::string& ref, const std::string& path) {
        std::string body = ref.substr(1);
        std::string inner;
        // '#' is looked for first, since a colon after it belongs to the inner part:
        // "@hud#Bar:Image" gives "hud" and "#Bar:Image".
        if (size_t hash = body.find('#'); hash != std::string::npos) {
            inner = body.substr(hash);
            body = body.substr(0, hash);
        } else if (size_t colon = body.find(':'); colon != std::string::npos) {
            // The short form names a component on the root: "@hud:Canvas" gives "hud" and
            // "#:Canvas", which ResolveIn reads as an empty object path with the type Canvas.
            inner = "#" + body.substr(colon);
            body = body.substr(0, colon);
        }
        GameObject* root = Resources::LoadTemplate(body, m_Errors);
        if (!root) {
            Error(path, "cannot load template @" + body);
            return nullptr;
        }
        if (inner.empty()) return root;
        // The inner path starts below the template's root, so the lookup runs with `scene` false
        // even while a scene is being loaded.
        return ResolveIn(inner.substr(1), {root}, false, path, ref);
    }

    Object* ResolveInner(const std::string& ref, const std::string& path) {
        return ResolveIn(ref.substr(1), m_Roots, m_Scene, path, ref);
    }

    // `body` is "a/b:Type": a path of names from the root (scenes: from a root object named by
    // the first name), and optionally the type of a component on that object.
    Object* ResolveIn(const std::string& body, const std::vector<GameObject*>& roots, bool scene,
                      const std::string& path, const std::string& ref) {
        // Traced for "Canvas/Menu/Play:Button" in a scene: the type is "Button", the first name
        // "Canvas" selects the root, and "Menu/Play" is searched below it. In a template the root
        // is not named, so "Menu/Play:Button" finds the same component there.
        std::string objectPath = body;
        std::string typeName;
        if (size_t colon = body.rfind(':'); colon != std::string::npos) {
            objectPath = body.substr(0, colon);
            typeName = body.substr(colon + 1);
        }
        GameObject* target = nullptr;
        if (scene) {
            std::string first = objectPath.substr(0, objectPath.find('/'));
            // If several roots share the name, the first in file order is used, and later ones
            // cannot be reached by a reference.
            for (GameObject* r : roots)
                if (r->name == first) {
                    target = r;
                    break;
                }
            // Skipped when the path is just the root's name. Otherwise the name and its slash are
            // cut off, the + 1 being the slash.
            if (target && first.size() < objectPath.size()) {
                Transform* t = target->transform().Find(objectPath.substr(first.size() + 1));
                target = t ? &t->gameObject() : nullptr;
            }
        } else if (!roots.empty()) {
            target = roots.front();
            // An empty path, as in "#" or "#:Type", stays at the root.
            if (!objectPath.empty()) {
                Transform* t = target->transform().Find(objectPath);
                target = t ? &t->gameObject() : nullptr;
            }
        }
        if (!target) {
            Error(path, "dangling reference " + ref + ": no object at that path");
            return nullptr;
        }
        if (typeName.empty()) return target;
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) {
            Error(path, "reference " + ref + " names unknown type \"" + typeName + "\"");
            return nullptr;
        }
        // Unlike the merge in ReadComponent this accepts derived types, so a reference may name a
        // base class. The first matching component is returned.
        for (auto& c : target->components()) {
            const TypeInfo* ct = TypeRegistry::Instance().FindFor(*c);
            if (ct && ct->IsA(*type)) return c.get();
        }
        Error(path, "dangling reference " + ref + ": \"" + target->name + "\" has no " + typeName);
        return nullptr;
    }

    std::string m_File;
    std::vector<LoadError>& m_Errors;
    bool m_Scene;
    bool m_Failed = false;
    std::vector<GameObject*> m_Roots;
    std::vector<std::string> m_RootPaths;
    std::vector<PendingRef> m_Refs;
};

// Reads and parses one file. When it returns nothing, one error has been added, either for reading
// or for parsing, so callers can simply stop.
std::optional<json> ReadJson(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::string error;
    auto text = AtomicFile::Read(file, &error);
    if (!text) {
        errors.push_back({file.string(), "", "cannot read: " + error});
        return std::nullopt;
    }
    JsonReader::Problem problem;
    auto doc = JsonReader::Parse(*text, problem);
    if (!doc)
        errors.push_back(
            {file.string(), problem.jsonPath,
             problem.detail.empty() ? problem.message : problem.message + ": " + problem.detail});
    return doc;
}

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots)
        DestroyImmediate(r);
}

} // namespace

// Returns the finished root, or null after destroying what was built. The checks look at this
// loader's own errors, so entries already in `errors` from earlier loads do not make it fail.
GameObject* ContentLoader::LoadTemplate(const std::filesystem::path& file,
                                        const std::string& assetPath,
                                        std::vector<LoadError>& errors) {
    auto doc = ReadJson(file, errors);
    if (!doc) return nullptr;
    Loader loader(file.string(), errors, false);
    GameObject* root = loader.BuildNode(*doc, nullptr, "");
    // Runs even after errors, so that dangling references are listed together with the other
    // problems.
    loader.ResolveReferences();
    if (!root || loader.Failed()) {
        DestroyAll(loader.Roots());
        return nullptr;
    }
    (void)assetPath;
    return root;
}

// What has to survive between calls when a scene is built in steps. `errors` points to the list
// given to Begin, which must live as long as the builder is in use. `firstError` is its length at
// that moment, so that older entries are not counted against this scene.
struct SceneBuilder::State {
    std::string file;
    std::vector<LoadError>* errors = nullptr;
    json doc;
    std::unique_ptr<Loader> loader;
    size_t next = 0;
    size_t firstError = 0;
    std::string settings;
};

SceneBuilder::SceneBuilder() : m_State(std::make_unique<State>()) {}

// Finish drops the loader whether it succeeds or not, so objects are destroyed here only if
// building began and Finish was not reached.
SceneBuilder::~SceneBuilder() {
    // Abandoned half-way: nothing built may linger in the asset scene.
    if (m_State->loader) DestroyAll(m_State->loader->Roots());
}

// Reads and checks the file without building any object. It returns false if this call added an
// error. An unknown top-level key does not stop the checks, so a missing "objects" is reported in
// the same run.
bool SceneBuilder::Begin(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    State& st = *m_State;
    st.file = file.string();
    st.errors = &errors;
    st.firstError = errors.size();
    auto doc = ReadJson(file, errors);
    if (!doc) return false;
    if (!doc->is_object()) {
        errors.push_back({st.file, "", "a scene file is an object with \"objects\""});
        return false;
    }
    for (auto& [key, value] : doc->items()) {
        if (key != "objects" && key != "name" && key != "settings" && !IsComment(key))
            errors.push_back({st.file, "/" + key, "unknown key \"" + key + "\""});
    }
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) {
        errors.push_back({st.file, "/objects", "expected an array of objects"});
        return false;
    }
    // Copied out as text before the document is moved on the next line. It stays available after
    // the build has finished.
    if (auto it = doc->find("settings"); it != doc->end()) st.settings = it->dump();
    st.doc = std::move(*doc);
    st.loader = std::make_unique<Loader>(st.file, errors, true);
    return errors.size() == st.firstError;
}

// Zero until Begin has accepted the "objects" array, and again after Finish, since both cases have
// no loader.
size_t SceneBuilder::TotalRoots() const {
    return m_State->loader ? m_State->doc["objects"].size() : 0;
}

size_t SceneBuilder::BuiltRoots() const {
    return m_State->next;
}

// Builds one root with everything below it, which lets a caller do other work between roots. False
// means that nothing was left to build; a root with errors still returns true and counts as built,
// and its errors come to light in Finish.
bool SceneBuilder::BuildNext() {
    State& st = *m_State;
    if (!st.loader || st.next >= TotalRoots()) return false;
    st.loader->BuildNode(st.doc["objects"][st.next], nullptr,
                         "/objects/" + std::to_string(st.next));
    ++st.next;
    return true;
}

// Completes the scene and hands over its roots, which are not yet part of a scene: the caller must
// adopt or destroy them. `roots` is changed only on success.
bool SceneBuilder::Finish(std::vector<GameObject*>& roots) {
    State& st = *m_State;
    if (!st.loader) return false;
    // Builds whatever BuildNext has not reached, so calling Finish straight after Begin loads the
    // whole scene in one go.
    while (BuildNext()) {
    }
    st.loader->CheckOnePerScene();
    st.loader->ResolveReferences();
    // Copied before the loader that holds the list is destroyed.
    std::vector<GameObject*> built = st.loader->Roots();
    // Failed() covers what the loader itself reported. Comparing the length also catches errors
    // added by Begin, such as an unknown top-level key.
    bool ok = !st.loader->Failed() && st.errors->size() == st.firstError;
    st.loader.reset();
    if (!ok) {
        DestroyAll(built);
        return false;
    }
    roots = std::move(built);
    return true;
}

const std::string& SceneBuilder::Settings() const {
    return m_State->settings;
}

// The one-call form of SceneBuilder. `scene` is touched only at the end, so a file with errors
// leaves it unchanged.
bool ContentLoader::LoadScene(const std::filesystem::path& file, Scene& scene,
                              std::vector<LoadError>& errors) {
    SceneBuilder builder;
    if (!builder.Begin(file, errors)) return false;
    std::vector<GameObject*> roots;
    if (!builder.Finish(roots)) return false;
    World::Current().AdoptRoots(scene, roots);
    return true;
}

// Parses the file without building objects. Problems are collected in a local list and dropped, so
// the caller cannot tell an unreadable file from one without settings: both give an empty string.
std::string ContentLoader::ReadSceneSettings(const std::filesystem::path& file) {
    std::vector<LoadError> errors;
    auto doc = ReadJson(file, errors);
    if (!doc || !doc->is_object() || !doc->contains("settings")) return {};
    return (*doc)["settings"].dump();
}

} // namespace engine
