/*
 * Converts reflected values to JSON text and back by walking their ValueType descriptions, and
 * keeps that text in files. Writing recurses between ToJsonValue and RecordToJson; Reader mirrors
 * this for reading, checks each JSON value against the expected kind and carries a slash-separated
 * path for its warnings. Both directions must agree on key names, kinds and the Serializable
 * filter, so a new kind needs a case in each. A failed read stops at the first problem and can
 * leave the target partly filled, so callers read into a fresh object and drop it on failure.
 */
#include "game/utilities/JsonHelper.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>

namespace OrvanePackages::Tech {

using json = nlohmann::ordered_json;
using engine::ValueKind;
using engine::ValueType;

namespace {

// Shared by both directions: RecordToJson leaves such fields out, and Reader::Record skips them
// even if the text has a key for them.
bool Serializable(ValueKind kind) {
    return kind != ValueKind::ObjectRef && kind != ValueKind::Asset && kind != ValueKind::Event &&
           kind != ValueKind::Curve;
}

// Declared ahead because this function and RecordToJson call each other for nested records.
json ToJsonValue(const ValueType& type, const void* v);

json RecordToJson(const ValueType& type, const void* v) {
    // The ordered JSON type keeps insertion order, so keys appear in the order the fields are
    // registered.
    json out = json::object();
    const engine::TypeInfo* record = engine::TypeRegistry::Instance().Find(type.recordType);
    // An unregistered record type is written as an empty object without a message, while
    // Reader::Record refuses it with a warning.
    if (!record) return out;
    for (const engine::FieldInfo& field : record->fields) {
        if (!Serializable(field.type->kind)) continue;
        if (field.IsProperty()) {
            // A property is read through its getter, so its value needs a temporary of the right
            // type to land in.
            auto scratch = field.makeValue();
            field.get(v, scratch.get());
            out[field.name] = ToJsonValue(*field.type, scratch.get());
        } else {
            // The cast only satisfies address; ToJsonValue takes a const pointer and just reads.
            out[field.name] = ToJsonValue(*field.type, field.address(const_cast<void*>(v)));
        }
    }
    return out;
}

json ToJsonValue(const ValueType& type, const void* v) {
    switch (type.kind) {
    case ValueKind::Bool:
        return *static_cast<const bool*>(v);
    case ValueKind::Int:
        return *static_cast<const int32_t*>(v);
    case ValueKind::Float:
        // The library dumps NaN and infinity as null, which Reader then refuses as not being a
        // number. The same holds for doubles below.
        return *static_cast<const float*>(v);
    case ValueKind::Double:
        return *static_cast<const double*>(v);
    case ValueKind::String:
        return *static_cast<const std::string*>(v);
    case ValueKind::Vector2: {
        auto& p = *static_cast<const engine::Vector2*>(v);
        // A brace list whose entries are all pairs starting with a string becomes a JSON object,
        // not an array.
        return json{{"x", p.x}, {"y", p.y}};
    }
    case ValueKind::Vector3: {
        auto& p = *static_cast<const engine::Vector3*>(v);
        return json{{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
    case ValueKind::Vector4: {
        auto& p = *static_cast<const engine::Vector4*>(v);
        return json{{"x", p.x}, {"y", p.y}, {"z", p.z}, {"w", p.w}};
    }
    case ValueKind::Quaternion: {
        auto& q = *static_cast<const engine::Quaternion*>(v);
        return json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
    }
    case ValueKind::Color: {
        auto& c = *static_cast<const engine::Color*>(v);
        return json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    }
    case ValueKind::Rect: {
        auto& r = *static_cast<const engine::Rect*>(v);
        return json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    }
    case ValueKind::Enum: {
        // Enumerations are saved by name, so renumbering them keeps old text readable but renaming
        // does not. A value the table has no name for is written as a plain number.
        const int64_t value = type.enumGet(v);
        const char* name = type.enumTable()->NameOf(value);
        return name ? json(name) : json(value);
    }
    case ValueKind::List: {
        json out = json::array();
        const ValueType& element = *type.element();
        const size_t n = type.listSize(v);
        for (size_t i = 0; i < n; ++i)
            out.push_back(ToJsonValue(element, type.listAt(const_cast<void*>(v), i)));
        return out;
    }
    case ValueKind::Record:
        return RecordToJson(type, v);
    default:
        // A kind without a case above becomes null; inside a list this still keeps one entry per
        // element.
        return nullptr;
    }
}

// Fills a value from parsed JSON by recursion. A method that fails has already logged its warning,
// and callers pass the false straight up, so one read reports only its first problem.
class Reader {
public:
    explicit Reader(std::string source) : m_Source(std::move(source)) {}

    // dst must point to a live object of exactly the kind that type describes, since the casts
    // below check nothing. Parts stored before a failure keep their new values.
    bool Value(const ValueType& type, void* dst, const json& v, const std::string& path) {
        switch (type.kind) {
        case ValueKind::Bool:
            if (!v.is_boolean()) return Wrong(path, "a boolean");
            *static_cast<bool*>(dst) = v.get<bool>();
            return true;
        case ValueKind::Int:
            // The kind is tested first so that get cannot throw. 3.0 is refused because the
            // library parses it as a floating-point number, and 3000000000 because it is above
            // 2147483647.
            if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                v.get<int64_t>() > std::numeric_limits<int32_t>::max())
                return Wrong(path, "a 32-bit integer");
            *static_cast<int32_t*>(dst) = v.get<int32_t>();
            return true;
        case ValueKind::Float:
            return Float(v, *static_cast<float*>(dst), path);
        case ValueKind::Double:
            // is_number accepts integers too, so 5 reads as 5.0.
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return Wrong(path, "a finite number");
            *static_cast<double*>(dst) = v.get<double>();
            return true;
        case ValueKind::String:
            if (!v.is_string()) return Wrong(path, "a string");
            *static_cast<std::string*>(dst) = v.get<std::string>();
            return true;
        case ValueKind::Vector2: {
            float f[2];
            // Numbers fills f by position, so the names must stand in the order the constructor
            // takes its arguments. dst is touched only after all parts have been read.
            if (!Numbers(v, {"x", "y"}, f, path)) return false;
            *static_cast<engine::Vector2*>(dst) = engine::Vector2(f[0], f[1]);
            return true;
        }
        case ValueKind::Vector3: {
            float f[3];
            if (!Numbers(v, {"x", "y", "z"}, f, path)) return false;
            *static_cast<engine::Vector3*>(dst) = engine::Vector3(f[0], f[1], f[2]);
            return true;
        }
        case ValueKind::Vector4: {
            float f[4];
            if (!Numbers(v, {"x", "y", "z", "w"}, f, path)) return false;
            *static_cast<engine::Vector4*>(dst) = engine::Vector4(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Quaternion: {
            float f[4];
            if (!Numbers(v, {"x", "y", "z", "w"}, f, path)) return false;
            *static_cast<engine::Quaternion*>(dst) = engine::Quaternion(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Color: {
            float f[4];
            if (!Numbers(v, {"r", "g", "b", "a"}, f, path)) return false;
            *static_cast<engine::Color*>(dst) = engine::Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Rect: {
            float f[4];
            if (!Numbers(v, {"x", "y", "width", "height"}, f, path)) return false;
            *static_cast<engine::Rect*>(dst) = engine::Rect(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Enum: {
            // A string must be a name in the table, and a number counts only if the table has a
            // name for it. Otherwise value stays empty and the read fails.
            std::optional<int64_t> value;
            if (v.is_string()) value = type.enumTable()->ValueOf(v.get<std::string>());
            if (v.is_number_integer() && type.enumTable()->NameOf(v.get<int64_t>()))
                value = v.get<int64_t>();
            if (!value) return Wrong(path, "one of the enumeration's names");
            type.enumSet(dst, *value);
            return true;
        }
        case ValueKind::List: {
            if (!v.is_array()) return Wrong(path, "an array");
            const ValueType& element = *type.element();
            // Sizing comes first so that listAt has an element to hand out for each index.
            type.listResize(dst, v.size());
            // The index joins the path: a bad field "hp" in the third entry of a wrapped array is
            // reported as /array/2/hp.
            for (size_t i = 0; i < v.size(); ++i)
                if (!Value(element, type.listAt(dst, i), v[i], path + "/" + std::to_string(i)))
                    return false;
            return true;
        }
        case ValueKind::Record:
            return Record(type, dst, v, path);
        default:
            return true; // scene-only values are not carried by these files
        }
    }

private:
    // Walks the registered fields rather than the JSON keys. A field missing from the text keeps
    // the value dst already has, so text saved before a field was added still reads.
    bool Record(const ValueType& type, void* dst, const json& v, const std::string& path) {
        const engine::TypeInfo* record = engine::TypeRegistry::Instance().Find(type.recordType);
        if (!record) {
            Problem(path, "the record type is not registered");
            return false;
        }
        if (!v.is_object()) return Wrong(path, "an object (" + record->name + ")");
        for (const engine::FieldInfo& field : record->fields) {
            auto it = v.find(field.name);
            if (it == v.end() || !Serializable(field.type->kind)) continue;
            const std::string fpath = path + "/" + field.name;
            if (field.IsProperty()) {
                auto scratch = field.makeValue();
                // The temporary starts from the property's current value, so parts of a nested
                // record that the text leaves out survive the set below.
                field.get(dst, scratch.get());
                if (!Value(*field.type, scratch.get(), *it, fpath)) return false;
                // The setter runs only once the value has been read in full, so it is not handed a
                // half-filled one.
                field.set(dst, scratch.get());
            } else if (!Value(*field.type, field.address(dst), *it, fpath)) {
                return false;
            }
        }
        return true;
    }

    // out needs room for one float per name. Unlike a missing field in Record, a missing component
    // is an error here; extra keys are ignored.
    bool Numbers(const json& v, std::initializer_list<const char*> names, float* out,
                 const std::string& path) {
        if (!v.is_object()) return Wrong(path, "an object");
        size_t i = 0;
        for (const char* name : names) {
            auto it = v.find(name);
            if (it == v.end()) return Wrong(path + "/" + name, "a number");
            if (!Float(*it, out[i++], path + "/" + name)) return false;
        }
        return true;
    }

    // A number a float can hold: 1e39 would come back as infinity, which is saved as null and
    // then no longer reads, losing the whole record.
    bool Float(const json& v, float& out, const std::string& path) {
        if (!v.is_number()) return Wrong(path, "a number");
        const double d = v.get<double>();
        // The limit is tested on the double, because converting an out-of-range value to float is
        // undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Wrong(path, "a number a float can hold");
        out = static_cast<float>(d);
        return true;
    }

    // Returns false in every case, so that a caller can report and fail in one statement.
    bool Wrong(const std::string& path, const std::string& expected) {
        Problem(path, "expected " + expected);
        return false;
    }

    void Problem(const std::string& path, const std::string& message) {
        // An empty path stands for the whole document and is shown as "/".
        engine::Log::Warning(m_Source, ": field ", path.empty() ? "/" : path, ": ", message);
    }

    std::string m_Source;
};

} // namespace

std::string JsonHelper::Write(const ValueType& type, const void* value) {
    // The replace handler puts a replacement character where a string holds invalid UTF-8; the
    // default handler would throw instead.
    return ToJsonValue(type, value).dump(4, ' ', false, json::error_handler_t::replace);
}

std::string JsonHelper::WriteWrapped(const ValueType& type, const void* value) {
    json wrapper = json::object();
    wrapper["array"] = ToJsonValue(type, value);
    return wrapper.dump(4, ' ', false, json::error_handler_t::replace);
}

bool JsonHelper::Read(const ValueType& type, void* value, const std::string& text,
                      const std::string& source, bool wrapped) {
    std::string parseError;
    auto parsed = engine::JsonReader::Parse(text, parseError);
    if (!parsed) {
        engine::Log::Warning(source, ": ", parseError);
        return false;
    }
    const json& doc = *parsed;
    Reader reader(source);
    // An unwrapped value is the document root, hence the empty path.
    if (!wrapped) return reader.Value(type, value, doc, "");
    if (!doc.is_object() || !doc.contains("array")) {
        engine::Log::Warning(source, ": field /array: missing");
        return false;
    }
    return reader.Value(type, value, doc["array"], "/array");
}

bool JsonHelper::SaveText(const std::filesystem::path& file, const std::string& text, bool append) {
    std::string bytes = text;
    if (append) {
        std::error_code ec;
        // If the existence check itself fails, the file is still treated as present. The read then
        // decides, so old content that cannot be read makes the append fail instead of being
        // overwritten by the new text alone.
        if (std::filesystem::exists(file, ec) || ec) {
            std::string error;
            auto old = engine::AtomicFile::Read(file, &error);
            if (!old) {
                engine::Log::Warning("JsonHelper cannot append: ", error);
                return false;
            }
            // Appending rewrites the old and new bytes together, so the replacement of the file
            // stays atomic.
            bytes = *old + text;
        }
    }
    std::string error;
    if (!engine::AtomicFile::Write(file, bytes, &error)) {
        engine::Log::Warning("JsonHelper cannot save: ", error);
        return false;
    }
    return true;
}

std::optional<std::string> JsonHelper::LoadText(const std::filesystem::path& file) {
    // Missing is normal (nothing saved yet); a name that cannot be looked at is reported.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
    std::string error;
    auto text = engine::AtomicFile::Read(file, &error);
    if (!text) engine::Log::Warning("JsonHelper cannot load: ", error);
    // Empty after a failed read, so the caller gets the same result as for a missing file and only
    // the warning tells them apart.
    return text;
}

} // namespace OrvanePackages::Tech
