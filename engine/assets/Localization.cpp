/*
 * Serves texts by key from per-language tables, which are read from JSON on first use and then
 * kept in one process-wide state. A lookup runs from Get through Table, which finds the file and
 * has it read and parsed, to ReplaceTokens, which fills in the tokens. A language whose table
 * fails is remembered too, so it costs one read and one warning until Reset. Nothing here locks
 * the state, so calls must not overlap between threads.
 */
#include "engine/assets/Localization.h"

#include "engine/assets/Resources.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

namespace {

struct Tables {
    std::string language = Localization::kDefaultLanguage;
    std::map<std::string, std::map<std::string, std::string>> byLanguage;
    std::set<std::string> unreadable; // languages whose table failed: not retried every call
    std::set<std::string> warned;     // "language/key" already reported missing
};

Tables& State() {
    static Tables tables;
    return tables;
}

// The name becomes part of a file path, so only ASCII letters, '-' and '_' pass, up to 16
// characters. "pt-BR" passes; "../x" fails on its first dot and "es-419" on its digits.
bool ValidLanguage(std::string_view language) {
    if (language.empty() || language.size() > 16) return false;
    for (char c : language)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
            return false;
    return true;
}

// The table of `language`, read on first use; null when it cannot be read.
const std::map<std::string, std::string>* Table(const std::string& language) {
    Tables& t = State();
    // Map nodes do not move, so a returned pointer stays valid while other languages are added;
    // Reset ends it.
    if (auto it = t.byLanguage.find(language); it != t.byLanguage.end()) return &it->second;
    if (t.unreadable.count(language)) return nullptr;
    std::string error;
    std::map<std::string, std::string> table;
    auto file = ValidLanguage(language) ? Resources::Resolve("localization/" + language, {".json"})
                                        : std::nullopt;
    if (!file) {
        error = "no table localization/" + language + ".json";
    } else if (Localization::ReadTable(*file, table, error)) {
        return &(t.byLanguage[language] = std::move(table));
    }
    Log::Warning("Localization: ", error);
    // A refused name lands here as well as a missing or broken file. A file added later is
    // therefore noticed only after Reset.
    t.unreadable.insert(language);
    return nullptr;
}

} // namespace

const std::string& Localization::Language() {
    return State().language;
}

bool Localization::SetLanguage(std::string_view language) {
    const std::string lang(language);
    // The table is read before any state changes, so a failure leaves the old language fully in
    // place.
    if (!Table(lang)) {
        Log::Warning("Localization: language \"", lang, "\" is not available; keeping \"",
                     State().language, "\"");
        return false;
    }
    if (State().language == lang) return true;
    // Set before the event, so that handlers calling Get or Language already see the new language.
    State().language = lang;
    onLanguageChanged.Invoke();
    return true;
}

std::string Localization::Get(std::string_view key, const Tokens& tokens) {
    Tables& t = State();
    const std::string k(key);
    for (const std::string& lang : {t.language, std::string(kDefaultLanguage)}) {
        if (const auto* table = Table(lang))
            if (auto it = table->find(k); it != table->end())
                return ReplaceTokens(it->second, tokens);
    }
    // insert reports whether the pair is new, which limits the warning to one per language and
    // key, however often a label asks.
    if (t.warned.insert(t.language + "/" + k).second)
        Log::Warning("Localization: no text for key \"", k, "\" in \"", t.language, "\"");
    return ReplaceTokens(k, tokens);
}

// Looks in the current language only. A key found just in the default table gives false here,
// although Get would return its text.
bool Localization::Has(std::string_view key) {
    const auto* table = Table(State().language);
    return table && table->count(std::string(key));
}

std::string Localization::ReplaceTokens(std::string_view text, const Tokens& tokens) {
    if (tokens.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                // With "{a{name}" the first try reads the name "a{name", matches nothing and
                // copies one '{'; the scan then reaches "{name}" and replaces it.
                const std::string_view name = text.substr(i + 1, close - i - 1);
                bool replaced = false;
                for (const auto& [token, value] : tokens) {
                    if (token == name) {
                        // The value goes straight to the output and is not scanned again, so
                        // braces inside a value cannot trigger another replacement.
                        out += value;
                        replaced = true;
                        break;
                    }
                }
                if (replaced) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

bool Localization::ReadTable(const std::filesystem::path& file,
                             std::map<std::string, std::string>& out, std::string& error) {
    std::optional<std::string> text = AtomicFile::Read(file, &error);
    if (!text) return false;
    return ParseTable(*text, file.string(), out, error);
}

bool Localization::ParseTable(std::string_view json, const std::string& name,
                              std::map<std::string, std::string>& out, std::string& error) {
    // The output starts empty and is emptied again on a bad entry, so a failed parse never leaves
    // half a table behind.
    out.clear();
    std::string parseError;
    auto parsed = JsonReader::Parse(json, parseError);
    if (!parsed) {
        error = name + ": " + parseError;
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = name + ": expected an object of key -> text";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        // Tested before the type check, so a comment key may hold a value of any type.
        if (key.rfind("//", 0) == 0) continue; // comments, as in content files
        if (key.empty()) {
            error = name + ": an empty key";
            out.clear();
            return false;
        }
        if (!value.is_string()) {
            // For {"menu": 3} the message ends in "/menu: expected a text, found number".
            error = name + ": /" + key + ": expected a text, found " + value.type_name();
            out.clear();
            return false;
        }
        out[key] = value.get<std::string>();
    }
    return true;
}

// Returns to the default language without raising onLanguageChanged; the next lookup reads its
// table again.
void Localization::Reset() {
    Tables& t = State();
    t.language = kDefaultLanguage;
    t.byLanguage.clear();
    t.unreadable.clear();
    t.warned.clear();
}

} // namespace engine
