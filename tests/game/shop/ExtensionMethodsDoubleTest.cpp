#include "game/shop/ExtensionMethodsDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using OrvanePackages::Tool::Collectible::ExtensionMethodsDouble;

TEST(ShortNumberText, FormatsEachMagnitude) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0"},          {0.999, "0"},
        {-20, "0"},          {1, "1"},
        {1.5, "2"}, // halves away from zero
        {2.5, "3"},          {100, "100"},
        {999, "999"},        {999.4, "999"},
        {999.5, "1.00k"},    {1000, "1.00k"},
        {1500, "1.50k"},     {12345, "12.3k"},
        {123456, "123k"},    {1234567, "1.23m"},
        {1e9, "1.00b"},      {1999.9, "2.00k"},   // rounded before it is cut
        {19999, "19.9k"},                         // cut, not rounded      {1e15, "1.00q"},
        {1.5e45, "1.50n"},   {1.556e87, "1.55n"}, // the table holds "n" and "N" twice
        {1.556e90, "1.55N"}, {1.5e120, "1.50Z"},
        {1.5e123, "1.50aa"}, // beyond the table: two letters
        {1.5e126, "1.50ab"}, {std::numeric_limits<double>::infinity(), "Inf"},
        {std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionMethodsDouble::ToShortString(c.value), c.text) << c.value;
}
