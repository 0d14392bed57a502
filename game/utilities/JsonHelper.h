#pragma once

#include "engine/reflect/ValueType.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace OrvanePackages::Tech {

// Plain records (types registered with TypeRegistry::AddRecord) to and from indented JSON text
// and files, field by field as registered. Arrays travel wrapped in an object with one field
// "array". Values that only make sense inside a scene (object references, assets, wired events,
// curves) are not written and are ignored when read. Unknown keys are ignored; a value of the
// wrong type fails the whole read with a message naming the file and the field.
class JsonHelper {
public:
    // Writes (or appends) the item as indented JSON; the file is replaced atomically.
    template <class T>
    static bool Save(const std::filesystem::path& _filePath, const T& _item, bool append = false) {
        return SaveText(_filePath, Write(engine::ValueTypeOf<T>(), &_item), append);
    }
    template <class T>
    static bool SaveArray(const std::filesystem::path& _filePath, const std::vector<T>& _array,
                          bool append = false) {
        return SaveText(_filePath, ToJsonArray(_array), append);
    }
    // None when the file does not exist (or cannot be read as a T, with a warning).
    template <class T> static std::optional<T> Load(const std::filesystem::path& _filePath) {
        auto text = LoadText(_filePath);
        if (!text) return std::nullopt;
        T item{};
        if (!Read(engine::ValueTypeOf<T>(), &item, *text, _filePath.string(), false))
            return std::nullopt;
        return item;
    }
    // Empty when the file does not exist (or cannot be read, with a warning).
    template <class T> static std::vector<T> LoadArray(const std::filesystem::path& _filePath) {
        auto text = LoadText(_filePath);
        if (!text) return {};
        std::vector<T> items;
        if (!Read(engine::ValueTypeOf<std::vector<T>>(), &items, *text, _filePath.string(), true))
            return {};
        return items;
    }

    // A bare JSON array, read as if wrapped as "{ \"array\": " + json + "}".
    template <class T> static std::vector<T> FromJsonArray(const std::string& json) {
        return FromJsonArrayWithWrapper<T>("{ \"array\": " + json + "}");
    }
    template <class T> static std::vector<T> FromJsonArrayWithWrapper(const std::string& json) {
        std::vector<T> items;
        if (!Read(engine::ValueTypeOf<std::vector<T>>(), &items, json, "JSON text", true))
            return {};
        return items;
    }
    template <class T> static std::string ToJsonArray(const std::vector<T>& _array) {
        return WriteWrapped(engine::ValueTypeOf<std::vector<T>>(), &_array);
    }

    template <class T> static std::string ToJson(const T& _item) {
        return Write(engine::ValueTypeOf<T>(), &_item);
    }
    template <class T> static std::optional<T> FromJson(const std::string& json) {
        T item{};
        if (!Read(engine::ValueTypeOf<T>(), &item, json, "JSON text", false)) return std::nullopt;
        return item;
    }

private:
    static std::string Write(const engine::ValueType& type, const void* value);
    static std::string WriteWrapped(const engine::ValueType& type, const void* value);
    // `wrapped`: the value sits in the field "array" of an object.
    static bool Read(const engine::ValueType& type, void* value, const std::string& text,
                     const std::string& source, bool wrapped);
    static bool SaveText(const std::filesystem::path& file, const std::string& text, bool append);
    static std::optional<std::string> LoadText(const std::filesystem::path& file);
};

} // namespace OrvanePackages::Tech
