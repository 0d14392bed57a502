/*
 * Checks colour arithmetic and the conversion to and from hex text. FromHex comes in two forms,
 * one that logs a warning on bad text and one that fills an error string instead, and both are run
 * on the same bad inputs. ToHex is then fed back through FromHex to show that nothing is lost at
 * byte precision.
 */
#include "MathTestUtil.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::Color;

namespace {

TEST(Color, DefaultsToOpaqueBlack) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
}

TEST(Color, ArithmeticIsComponentWiseIncludingAlpha) {
    // Binary fractions, so that exact comparison is fair.
    const Color a(0.25f, 0.5f, 0.75f, 1.0f), b(0.5f, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(a * b, Color(0.125f, 0.25f, 0.75f, 0.5f));
    // Results are not clamped: 1.75 and, below, an alpha of -0.5 come through as they are.
    EXPECT_EQ(a + b, Color(0.75f, 1.0f, 1.75f, 1.5f));
    EXPECT_EQ(b - a, Color(0.25f, 0.0f, 0.25f, -0.5f));
    EXPECT_EQ(2.0f * b, Color(1.0f, 1.0f, 2.0f, 1.0f));
    EXPECT_EQ(b / 2.0f, Color(0.25f, 0.25f, 0.5f, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    // Lerp limits the factor to 1, while LerpUnclamped runs on past the end, alpha included.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), Color(2, 2, 2, 2));
    Color c = a;
    c[3] = 0.1f;
    EXPECT_EQ(c.a, 0.1f);
    EXPECT_EQ(c[0], 0.25f);
}

TEST(Color, FromHexReadsSixAndEightDigits) {
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    // Six digits imply an alpha of 255, and digits may be of either case: aB is 171.
    const Case cases[] = {
        {"#FF0000", 255, 0, 0, 255},  {"#00ff0080", 0, 255, 0, 128},
        {"#123456", 18, 52, 86, 255}, {"#aBcDeF01", 171, 205, 239, 1},
        {"#00000000", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(*color, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f)) << c.text;
    }
}

TEST(Color, FromHexRejectsMalformedTextWithAWarning) {
    // Wrong lengths, a missing or doubled #, stray spaces and non-hex characters. The last has six
    // characters after the #, with a minus sign that a general number parser might take.
    const char* bad[] = {"",         "FF0000",   "#",       "#12345",   "#1234567",    "#GG0000",
                         "#FF00001", " #FF0000", "#FF 000", "#FF0000 ", "#FF00000000", "##FF0000",
                         "#-10000"};
    for (const char* text : bad) {
        engine::LogCapture capture;
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, std::string("\"") + text + "\""))
            << '"' << text << '"';

        // The quiet form explains instead of logging.
        capture.Clear();
        std::string error;
        EXPECT_FALSE(Color::FromHex(text, error).has_value());
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
        // Clear dropped the warning of the first call, so an entry here could only come from the
        // quiet form.
        EXPECT_TRUE(capture.Entries().empty());
    }
}

TEST(Color, ToHexRoundsClampsAndRoundTrips) {
    EXPECT_EQ(Color(1, 0, 0).ToHex(), "#FF0000FF");
    // 2 and -1 clamp to FF and 00; 0.25 * 255 = 63.75 rounds to 64, which is 40 in hex.
    EXPECT_EQ(Color(2, -1, 0.25f, 0).ToHex(), "#FF004000");
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToHex(), "#336699CC");
    for (int byte : {0, 1, 127, 128, 200, 254, 255}) {
        const Color c(byte / 255.0f, (255 - byte) / 255.0f, 0.5f, byte / 255.0f);
        const std::optional<Color> back = Color::FromHex(c.ToHex());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ToHex(), c.ToHex());
        // Exact equality holds because c was itself built as a byte over 255. Blue is 0.5, or
        // 127.5 of 255, so it is compared only as text.
        EXPECT_EQ(back->r, c.r);
        EXPECT_EQ(back->a, c.a);
    }
}

} // namespace
