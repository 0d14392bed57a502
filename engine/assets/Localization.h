#pragma once

#include "engine/core/Event.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's texts by key, per language, from assets/localization/<language>.json: one JSON
// object of key -> text. Simplified Chinese ("zh", the game's language) is the default; the
// app sets the language from --lang. A text may hold tokens "{name}" that Get replaces.
class Localization {
public:
    using Tokens = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kDefaultLanguage = "zh";

    static const std::string& Language();
    // Switches the language (its table is read now). False, with a warning, when there is no
    // readable table for it; the language then stays as it was.
    static bool SetLanguage(std::string_view language);

    // The text of `key` in the current language, falling back to the default language and
    // then to the key itself (a warning names a key once). Every "{token}" of `tokens` is
    // replaced by its value; other braces stay as they are.
    static std::string Get(std::string_view key, const Tokens& tokens = {});
    static bool Has(std::string_view key);

    // Replaces "{name}" by value for each token, in one pass over the text.
    static std::string ReplaceTokens(std::string_view text, const Tokens& tokens);
    // Reads a table file; false with `error` naming the file and the bad key.
    static bool ReadTable(const std::filesystem::path& file,
                          std::map<std::string, std::string>& out, std::string& error);
    static bool ParseTable(std::string_view json, const std::string& name,
                           std::map<std::string, std::string>& out, std::string& error);

    // Forgets loaded tables and returns to the default language (tests, a new asset root).
    static void Reset();

    // Raised after the language changed (labels refresh themselves).
    static inline Event<> onLanguageChanged;
};

} // namespace engine
