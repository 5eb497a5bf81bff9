// How text laid out at full size is placed at a scale: its lines, its columns, its rows.
#include "platform/TextLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace md::platform {
namespace {

TEST(TextLayout, CaptionLinesSplitAtLineBreaks) {
    struct Case {
        const char* caption;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},           {"LIVES:  2", {"LIVES:  2"}},   {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a", "b"}}, {"a\r\n\r\nb", {"a", "", "b"}}, {"a\r\n", {"a", ""}},
        {"a\rb", {"a\rb"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionLines(c.caption), c.lines) << c.caption;
}

TEST(TextLayout, TextThatFitsAtFullSizeKeepsEveryColumn) {
    struct Case {
        int width;
        double scale;
        Room room;
        Columns expected;
    } cases[] = {
        {100, 1.0, {105, 105}, {100, 100}},  // full size: as it is
        {120, 1.0, {105, 105}, {105, 105}},  // wider than its box: cut there
        {103, 0.9115, {105, 95}, {103, 94}}, // scaled, with room to spare
        {105, 0.9115, {105, 95}, {105, 95}}, // rounding would make it a pixel wider than its box
        {104, 0.7890, {105, 82}, {104, 82}}, // the same on a smaller screen
        {120, 0.5, {105, 52}, {105, 52}},    // cut where it is cut at full size
        {30, 0.5, kAnyRoom, {30, 15}},
    };
    for (const Case& c : cases) {
        const Columns got = ScaledColumns(c.width, c.scale, c.room);
        EXPECT_EQ(got.src, c.expected.src) << c.width << " at " << c.scale;
        EXPECT_EQ(got.dst, c.expected.dst) << c.width << " at " << c.scale;
    }
}

TEST(TextLayout, RowsAtFullSizeAreDrawnAsTheyAre) {
    // Five lines of key help: 13 pixels apart, the last 15 high, cut by its 64-pixel box.
    const ScaledRows help = ScaleRows(5, 13, 67, 63, 1.0, {64, 64});
    ASSERT_EQ(help.bands.size(), 6u);
    for (const Band& b : help.bands) {
        EXPECT_EQ(b.srcY, b.dstY);
        EXPECT_EQ(b.srcH, b.dstH);
    }
    EXPECT_EQ(help.bands.back().srcY + help.bands.back().srcH, 67);
    EXPECT_EQ(help.shown, 64);
    // One line of a face whose rows are a line skip apart.
    const ScaledRows lives = ScaleRows(1, 28, 28, 24, 1.0, {33, 33});
    ASSERT_EQ(lives.bands.size(), 1u);
    EXPECT_EQ(lives.shown, 28);
}

// Key help of four and five lines in its box, on screens from the smallest to full size: every
// line stands the same whole number of pixels below the one above, at most a pixel from where the
// exact scale puts it, and the ink that shows at full size shows on the screen.
TEST(TextLayout, ScaledRowsStandEvenlyAndKeepTheirInk) {
    for (const int lines : {4, 5})
        for (double scale = 0.60; scale < 1.0; scale += 0.0037) {
            const int pitch = 13, height = (lines - 1) * pitch + 15, inked = (lines - 1) * pitch + 11;
            // The box as the painter rounds it, 64 pixels high at full size, at a top of 523.
            const int boxH = static_cast<int>(std::lround(587 * scale) - std::lround(523 * scale));
            const ScaledRows rows = ScaleRows(lines, pitch, height, inked, scale, {64, boxH});
            SCOPED_TRACE(std::to_string(lines) + " lines at " + std::to_string(scale));
            ASSERT_GE(rows.bands.size(), static_cast<std::size_t>(lines));
            const int step = rows.bands[1].dstY;
            EXPECT_LE(std::abs(step - pitch * scale), 1.0);
            for (int k = 0; k < lines; ++k) {
                const Band& b = rows.bands[static_cast<std::size_t>(k)];
                EXPECT_EQ(b.dstY, k * step);
                EXPECT_EQ(b.srcY, k * pitch);
                EXPECT_EQ(b.dstH, step);
            }
            EXPECT_LE(rows.shown, boxH);
            // The last row with ink lands inside what is shown, with what it blurs into.
            const Band& last = rows.bands[static_cast<std::size_t>(lines - 1)];
            EXPECT_LE(last.dstY + std::ceil(1.0 * (inked - last.srcY) * last.dstH / last.srcH), rows.shown);
        }
}

} // namespace
} // namespace md::platform
