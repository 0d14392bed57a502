// The log keeps every message on one line: values from outside (a cohort name, a path, a key)
// cannot start a forged line or send terminal controls, whatever a caller passes in.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, ControlCharactersAreEscapedAndEverythingElseKept) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"plain text, 中文 and a back\\slash", "plain text, 中文 and a back\\slash"},
        {"A\n[error f0] forged", "A\\n[error f0] forged"},
        {"line\r\nend\ttab", "line\\r\\nend\\ttab"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[2Jcleared\x7f", "\\x1b[2Jcleared\\x7f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Escape(c.text), c.logged);
        LogCapture capture;
        testing::internal::CaptureStderr();
        Log::Warning("cohort \"", c.text, "\"");
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].message, "cohort \"" + c.logged + "\"");
        const std::string line = "] cohort \"" + c.logged + "\"\n";
        EXPECT_EQ(printed.rfind("[warning f", 0), 0u) << printed;
        EXPECT_TRUE(printed.size() > line.size() &&
                    printed.compare(printed.size() - line.size(), line.size(), line) == 0)
            << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
}

} // namespace
