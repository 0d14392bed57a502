// A web page's URL parameters become command-line options: decoding, flags, names the page
// does not accept, and values that try to pass for options.
#include "engine/platform/UrlArguments.h"

#include <gtest/gtest.h>

namespace {

using engine::UrlArguments;

const std::set<std::string, std::less<>> kAllowed = {"lang", "seed", "cohort", "autoplay",
                                                     "verbose"};

TEST(UrlArguments, ParametersBecomeOptionsWithTheirValuesAttached) {
    struct Case {
        const char* query;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?lang=en&seed=7", {"--lang=en", "--seed=7"}},
        {"lang=en", {"--lang=en"}},                       // without the leading '?'
        {"?lang=en&&seed=7&", {"--lang=en", "--seed=7"}}, // empty parts are skipped
        {"?cohort=Scrape%20Again", {"--cohort=Scrape Again"}},
        {"?cohort=a+b", {"--cohort=a b"}},
        {"?cohort=%E4%B8%AD", {"--cohort=\xE4\xB8\xAD"}}, // UTF-8 kept byte for byte
        {"?cohort=a%3Db%26c", {"--cohort=a=b&c"}},        // escaped separators are data
        {"?seed=", {"--seed="}},                          // the parser says the value is bad
        {"?verbose", {"--verbose"}},                      // no '=': a flag
        {"?lang=--headless", {"--lang=--headless"}},      // only ever a value
        {"?seed=1&seed=2", {"--seed=1", "--seed=2"}},     // repeated as on a command line
        {"?l%61ng=en", {"--lang=en"}},                    // names are decoded too
    };
    for (const Case& c : cases) {
        std::string error;
        auto arguments = UrlArguments::FromQuery(c.query, kAllowed, &error);
        ASSERT_TRUE(arguments) << c.query << ": " << error;
        EXPECT_EQ(*arguments, c.arguments) << c.query;
    }
}

TEST(UrlArguments, RefusesWhatNoOptionCanBe) {
    struct Case {
        const char* query;
        const char* error;
    };
    const Case cases[] = {
        {"?headless", "unknown URL parameter 'headless'"},
        {"?data-dir=/tmp", "unknown URL parameter 'data-dir'"},
        {"?lang=en&screenshot=x.png", "unknown URL parameter 'screenshot'"},
        {"?=en", "unknown URL parameter ''"},
        {"?LANG=en", "unknown URL parameter 'LANG'"},
        {"?lang=e%", "bad URL parameter 'lang=e%'"},
        {"?lang=e%4", "bad URL parameter 'lang=e%4'"},
        {"?lang=%zz", "bad URL parameter 'lang=%zz'"},
        {"?cohort=a%0Ab", "bad URL parameter 'cohort=a%0Ab'"}, // a newline would forge a log line
        {"?cohort=a%00b", "bad URL parameter 'cohort=a%00b'"},
        {"?cohort=a%7Fb", "bad URL parameter 'cohort=a%7Fb'"},
        {"?la%0ng=en", "bad URL parameter 'la%0ng=en'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UrlArguments::FromQuery(c.query, kAllowed, &error)) << c.query;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.query << ": " << error;
    }
}

} // namespace
