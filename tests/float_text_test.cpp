// The runner's floats without std::to_chars and std::from_chars (as the browser build has them)
// write and read exactly what those do.
#include "app/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace md::script {
namespace {

TEST(FloatText, TheSearchWritesWhatToCharsWrites) {
    // Hand-picked values: both signed zeros, values no decimal fraction holds exactly, 16777217
    // (which rounds to 2^24 as a float), the float limits and both infinities.
    const float table[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           0.1f,
                           0.5f,
                           2.5f,
                           15.0f,
                           1234.5f,
                           0.001f,
                           123456789.0f,
                           1e10f,
                           3e38f,
                           1e-7f,
                           1e-30f,
                           7.0f / 3.0f,
                           16777216.0f,
                           16777217.0f,
                           480.0f / 7.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (const float f : table) EXPECT_EQ(detail::FormatFixedBySearch(f), FormatFixed(f)) << f;
    // A fixed seed draws the same 20000 bit patterns on every run, so a failure reproduces; ASSERT
    // stops at the first mismatch and prints its bits.
    std::mt19937 random(19);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f;
        // memcpy reinterprets the random bits as a float without breaking aliasing rules, reaching
        // subnormals, huge exponents and infinities.
        std::memcpy(&f, &bits, sizeof f);
        // NaN patterns are left out of the comparison.
        if (std::isnan(f)) continue;
        ASSERT_EQ(detail::FormatFixedBySearch(f), FormatFixed(f)) << bits;
    }
}

TEST(FloatText, StrtofReadsWhatFromCharsReads) {
    // Inputs with whitespace, hex, a sign alone, junk after a number, inf and nan, and values
    // beyond float range: each reader must accept or refuse each one alike.
    const char* table[] = {"0",     "-0",        "1",   "1.5",   "-2.25", ".5",          "5.",   "1e3",
                           "1E3",   "12345.678", "",    "-",     "+1",    " 1",          "1 ",   "0x10",
                           "-0x1",  "1e",        "abc", "1.2.3", "inf",   "nan",         "1e39", "-1e39",
                           "00012", "1e-3",      "--1", ".",     "e5",    "3.4028235e38"};
    for (const char* text : table) {
        const auto fallback = detail::ParseFloatByStrtof(text);
        const auto standard = ParseFloat(text);
        // Agreement on acceptance is checked first, so the value comparison below only runs when
        // both readers hold a value.
        ASSERT_EQ(fallback.has_value(), standard.has_value()) << '"' << text << '"';
        // NaN never compares equal to itself, so a parsed "nan" is checked only for acceptance.
        if (standard && !std::isnan(*standard)) {
            EXPECT_EQ(*fallback, *standard) << text;
        }
    }
}

} // namespace
} // namespace md::script
