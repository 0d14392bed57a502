// The one JSON parse of the game: nesting and size limits before any tree is built, with the
// JSON pointer of the value that goes too deep, and ordinary parse errors.
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonReader;

namespace {

std::string Nested(size_t depth, const std::string& open, const std::string& close,
                   const std::string& inner = "") {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonReader, DocumentsUpToTheDepthLimitParseAndDeeperOnesNameWhereTheyGoTooFar) {
    const size_t limit = JsonReader::MaxDepth;
    struct Case {
        std::string text;
        bool ok;
        std::string path; // of the container one level too deep
    };
    const Case cases[] = {
        {Nested(limit, "[", "]"), true, ""},
        {Nested(limit - 1, R"({"a/b~": )", "}", "[1, 2]"), true, ""},
        {Nested(limit + 1, "[", "]"), false, Nested(limit, "/0", "")},
        // Keys are escaped as JSON pointers want; the index counts earlier siblings.
        {R"({"x": 1, "a/b~": [0, "s", {"k": [)" + Nested(limit - 3, "[", "]") + "]}]}", false,
         "/a~1b~0/2/k" + Nested(limit - 3, "/0", "")},
        // Far past any stack.
        {Nested(90000, "[", "]"), false, Nested(limit, "/0", "")},
        {Nested(90000, R"({"p": )", "}"), false, Nested(limit, "/p", "")},
    };
    for (const Case& c : cases) {
        JsonReader::Problem problem;
        auto doc = JsonReader::Parse(c.text, problem);
        EXPECT_EQ(doc.has_value(), c.ok) << c.text.substr(0, 80);
        if (c.ok) continue;
        EXPECT_EQ(problem.jsonPath, c.path);
        EXPECT_EQ(problem.message, "nested deeper than " + std::to_string(limit) + " levels");
    }
}

TEST(JsonReader, BrokenOrOversizedTextIsAProblemOfTheWholeDocument) {
    const std::string big = "[\"" + std::string(JsonReader::MaxBytes, 'x') + "\"]";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"a": [1, 2})", "not valid JSON"},
        {"[1] [2]", "not valid JSON"},
        {big, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        JsonReader::Problem problem;
        EXPECT_FALSE(JsonReader::Parse(c.text, problem)) << c.text.substr(0, 40);
        EXPECT_EQ(problem.jsonPath, "");
        EXPECT_EQ(problem.message, c.message);
    }
    JsonReader::Problem broken;
    JsonReader::Parse("{\n\"a\": [1, 2}", broken);
    EXPECT_NE(broken.detail.find("line 2"), std::string::npos) << broken.detail;
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(Nested(200, "[", "]"), error));
    EXPECT_EQ(error.rfind("at /0/0/", 0), 0u) << error;
    auto doc = JsonReader::Parse(R"({"a": [1, {"b": null}]})", error);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["a"][1].size(), 1u);
}

} // namespace

// The checked parse builds the tree in the same pass as its checks: every kind of value comes out
// as the library's own parse makes it.
TEST(JsonReader, TheTreeIsTheOneThePlainParseBuilds) {
    const std::string text =
        R"({"n": null, "t": true, "f": false, "i": -7, "u": 18446744073709551615,)"
        R"( "x": 0.1, "e": -2.5e-3, "s": "a\"\u00e9\n", "empty": {}, "none": [],)"
        R"( "deep": [[1, [2, {"k": [3.0, "v"]}]], {"": 0}], "dup": 1, "dup": 2})";
    JsonReader::Problem problem;
    const auto doc = JsonReader::Parse(text, problem);
    ASSERT_TRUE(doc) << problem.ToString();
    const nlohmann::json plain = nlohmann::json::parse(text);
    EXPECT_EQ(*doc, plain);
    EXPECT_EQ(doc->dump(), plain.dump());
    EXPECT_TRUE((*doc)["u"].is_number_unsigned());
    EXPECT_TRUE((*doc)["i"].is_number_integer());
    EXPECT_TRUE((*doc)["deep"][0][1][1]["k"][0].is_number_float());
    EXPECT_EQ((*doc)["dup"], 2);
}
