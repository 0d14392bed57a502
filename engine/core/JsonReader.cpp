#include "engine/core/JsonReader.h"

#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// A first pass that builds nothing: it follows where it is in the document so that a
// document nested too deep is named by the JSON pointer of the container that goes too far.
class DepthCheck final : public nlohmann::json_sax<json> {
public:
    explicit DepthCheck(JsonReader::Problem& problem) : m_Problem(problem) {}

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        m_Frames.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        m_Problem = {"", "not valid JSON", e.what()};
        return false;
    }

private:
    struct Frame {
        bool array;
        size_t index = 0;
        std::string key;
    };

    bool Scalar() {
        Advance();
        return true;
    }
    void Advance() {
        if (!m_Frames.empty() && m_Frames.back().array) ++m_Frames.back().index;
    }
    bool Open(bool array) {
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
        m_Frames.pop_back();
        Advance();
        return true;
    }

    JsonReader::Problem& m_Problem;
    std::vector<Frame> m_Frames;
};

} // namespace

std::optional<json> JsonReader::Parse(std::string_view text, Problem& problem) {
    if (text.size() > MaxBytes) {
        problem = {"", "larger than " + std::to_string(MaxBytes >> 20) + " MiB", {}};
        return std::nullopt;
    }
    DepthCheck check(problem);
    if (!json::sax_parse(text, &check)) {
        if (problem.message.empty()) problem = {"", "not valid JSON", {}};
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = {"", "not valid JSON", {}};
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
    if (!doc) error = problem.ToString();
    return doc;
}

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
