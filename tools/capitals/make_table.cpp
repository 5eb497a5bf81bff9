// Writes shell/Capitals.cpp: the capital of every letter beyond ASCII that has a single one, as
// glibc's C.UTF-8 locale gives it (towupper_l), in ranges. The game upper-cases names with this
// table on every system, so that a name maps to the same progress file everywhere; the unit test
// Capitals.AreGlibcsOnEveryCodePoint checks the table against glibc on Linux.
//   g++ -std=c++20 tools/capitals/make_table.cpp -o /tmp/make_table && /tmp/make_table > shell/Capitals.cpp
//   clang-format -i shell/Capitals.cpp
#include <cstdio>
#include <locale.h>
#include <vector>
#include <wctype.h>

int main() {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (!utf8) {
        std::fprintf(stderr, "make_table: no C.UTF-8 locale\n");
        return 1;
    }
    struct Range {
        unsigned first, last;
        long delta;
        unsigned step;
    };
    std::vector<Range> ranges;
    for (unsigned c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const unsigned upper = static_cast<unsigned>(towupper_l(static_cast<wint_t>(c), utf8));
        if (upper == c) continue;
        const long delta = static_cast<long>(upper) - static_cast<long>(c);
        if (!ranges.empty()) {
            Range& r = ranges.back();
            const unsigned gap = c - r.last;
            if (r.delta == delta && (r.first == r.last ? gap <= 2 : gap == r.step)) {
                r.step = gap;
                r.last = c;
                continue;
            }
        }
        ranges.push_back({c, c, delta, 1});
    }
    std::printf("// Made by tools/capitals/make_table.cpp from glibc's C.UTF-8 locale; not edited by hand.\n"
                "#include \"shell/Capitals.h\"\n\n"
                "#include <algorithm>\n#include <iterator>\n\n"
                "namespace md {\n\nnamespace {\n\n"
                "// Code points first to last, every step-th of them, have their capital delta away.\n"
                "struct Range {\n    char32_t first, last;\n    int delta;\n    int step;\n};\n\n"
                "constexpr Range kRanges[] = {\n");
    for (const Range& r : ranges)
        std::printf("    {0x%04X, 0x%04X, %ld, %u},\n", r.first, r.last, r.delta, r.step);
    std::printf(
        "};\n\n} // namespace\n\n"
        "char32_t Capital(char32_t c) {\n"
        "    if (c >= 'a' && c <= 'z') return c - ('a' - 'A');\n"
        "    const Range* r = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,\n"
        "                                      [](char32_t v, const Range& x) { return v < x.first; });\n"
        "    if (r == std::begin(kRanges)) return c;\n"
        "    --r;\n"
        "    if (c > r->last || (c - r->first) %% static_cast<char32_t>(r->step) != 0) return c;\n"
        "    return static_cast<char32_t>(static_cast<int>(c) + r->delta);\n"
        "}\n\n} // namespace md\n");
    return 0;
}
