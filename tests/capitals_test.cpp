/*
 * Tests Capital, which upper-cases a single char32_t. One test checks a fixed table: plain
 * letters, non-letters, letters with no single-character capital (ß stays ß), and the highest code
 * point. The other test runs only under glibc. It compares Capital with towupper_l in the C.UTF-8
 * locale on every code point except surrogates. It reports at most ten mismatches but counts them
 * all.
 */
#include "shell/Capitals.h"

#include <gtest/gtest.h>
#include <utility>

#ifdef __GLIBC__
#include <locale.h>
#include <wctype.h>
#endif

namespace md {
namespace {

TEST(Capitals, OfLettersWithOneCapital) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'a', U'A'}, {U'z', U'Z'},   {U'A', U'A'}, {U'1', U'1'},   {U'é', U'É'},         {U'ÿ', U'Ÿ'},
        {U'µ', U'Μ'}, {U'ß', U'ß'},   {U'α', U'Α'}, {U'ж', U'Ж'},   {U'ǆ', U'Ǆ'},         {U'ı', U'I'},
        {U'ⓐ', U'Ⓐ'}, {U'ａ', U'Ａ'}, {U'𐐨', U'𐐀'}, {U'中', U'中'}, {0x10FFFF, 0x10FFFF},
    };
    for (const auto& [letter, capital] : cases)
        EXPECT_EQ(static_cast<unsigned>(Capital(letter)), static_cast<unsigned>(capital))
            << std::hex << static_cast<unsigned>(letter);
}

#ifdef __GLIBC__
// The table is glibc's own mapping: a name keeps the file it had when glibc upper-cased it.
TEST(Capitals, AreGlibcsOnEveryCodePoint) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // A missing locale skips the test rather than failing it.
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
    int differ = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogate halves are not characters, so they are left out of the comparison.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const auto glibc = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
        // The count rises on every mismatch, and only the first ten add a failure message.
        if (Capital(c) != glibc && ++differ <= 10)
            ADD_FAILURE() << std::hex << static_cast<unsigned>(c) << ": ours "
                          << static_cast<unsigned>(Capital(c)) << ", glibc's "
                          << static_cast<unsigned>(glibc);
    }
    EXPECT_EQ(differ, 0);
    freelocale(utf8);
}
#endif

} // namespace
} // namespace md
