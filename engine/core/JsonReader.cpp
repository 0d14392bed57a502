/*
 * Parses JSON text into a document under a size and a depth limit, and reports failure as a
 * Problem instead of an exception. Parse checks the size, then has the library's SAX parser send
 * its events to CheckedDomBuilder. The builder updates its own stack of open containers and
 * forwards each event to the library's DOM builder, which fills the document. A handler that
 * returns false stops the parse at once, which is how the depth limit cuts it short.
 */
#include "engine/core/JsonReader.h"

#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// Builds the document in the same pass that follows where it is in it, so that a document
// nested too deep is named by the JSON pointer of the container that goes too far, and nothing
// deeper is ever built. (One pass: the content's large meshes are mostly numbers, and reading
// them twice was most of a start.)
class CheckedDomBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The false turns exceptions off in the DOM builder, so a syntax error comes back as a false
    // result. Both references must outlive the builder.
    CheckedDomBuilder(json& doc, JsonReader::Problem& problem)
        : m_Dom(doc, false), m_Problem(problem) {}

    bool null() { return Scalar() && m_Dom.null(); }
    bool boolean(bool value) { return Scalar() && m_Dom.boolean(value); }
    bool number_integer(number_integer_t value) { return Scalar() && m_Dom.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) {
        return Scalar() && m_Dom.number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) {
        return Scalar() && m_Dom.number_float(value, text);
    }
    bool string(string_t& value) { return Scalar() && m_Dom.string(value); }
    bool binary(binary_t& value) { return Scalar() && m_Dom.binary(value); }
    bool start_object(std::size_t size) { return Open(false) && m_Dom.start_object(size); }
    // A key arrives only inside an object, after start_object has pushed its frame, so back() is
    // valid here. The key stays in the frame to name the value that follows.
    bool key(string_t& key) {
        m_Frames.back().key = key;
        return m_Dom.key(key);
    }
    bool end_object() { return Close() && m_Dom.end_object(); }
    bool start_array(std::size_t size) { return Open(true) && m_Dom.start_array(size); }
    bool end_array() { return Close() && m_Dom.end_array(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) {
        m_Problem = {"", "not valid JSON", e.what()};
        m_Dom.parse_error(position, token, e);
        return false;
    }

private:
    // One open container. For an array, index is the position of the element that comes next or is
    // being read; for an object, key is the latest key. Together the frames spell the path to the
    // current value.
    struct Frame {
        bool array;
        size_t index = 0;
        std::string key;
    };

    bool Scalar() {
        Advance();
        return true;
    }
    // Counts a finished value, and only in an array, as object members are told apart by key.
    void Advance() {
        if (!m_Frames.empty() && m_Frames.back().array) ++m_Frames.back().index;
    }
    bool Open(bool array) {
        // Tested before the push, so 128 open containers are accepted and the 129th is refused.
        // The frames then describe the refused container: in {"a":[5,[ the inner array would be at
        // "/a/1", because the 5 has already moved the index to 1.
        if (m_Frames.size() >= JsonReader::MaxDepth) {
            std::string path;
            for (const Frame& f : m_Frames)
                path += "/" +
                        (f.array ? std::to_string(f.index) : JsonReader::EscapePointerToken(f.key));
            m_Problem = {
                path, "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels", {}};
            return false;
        }
        m_Frames.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        // The pop has to come first, so that Advance counts the closed container as one element of
        // its parent.
        m_Frames.pop_back();
        Advance();
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_Dom;
    JsonReader::Problem& m_Problem;
    std::vector<Frame> m_Frames;
};

} // namespace

std::optional<json> JsonReader::Parse(std::string_view text, Problem& problem) {
    // Exactly 16777216 bytes still pass. The shift by 20 turns the limit back into 16 for the
    // message.
    if (text.size() > MaxBytes) {
        problem = {"", "larger than " + std::to_string(MaxBytes >> 20) + " MiB", {}};
        return std::nullopt;
    }
    json doc;
    CheckedDomBuilder builder(doc, problem);
    if (!json::sax_parse(text, &builder) || doc.is_discarded()) {
        // A depth or syntax failure has already filled in the problem, which the general text must
        // not replace.
        if (problem.message.empty()) problem = {"", "not valid JSON", {}};
        return std::nullopt;
    }
    return doc;
}

std::string JsonReader::Problem::ToString() const {
    return jsonPath.empty() ? message : "at " + jsonPath + ": " + message;
}

std::optional<json> JsonReader::Parse(std::string_view text, std::string& error) {
    Problem problem;
    auto doc = Parse(text, problem);
    // On success error is left as it was, so callers should test the returned optional.
    if (!doc) error = problem.ToString();
    return doc;
}

// Goes through the key once, character by character, so the tilde of an escape just written is not
// escaped again: "a/b~c" becomes "a~1b~0c".
std::string JsonReader::EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace engine
