// Every level's layout against its own stated counts and the rules the engine relies on.
#include "LevelFixture.h"

#include <gtest/gtest.h>

namespace md {
namespace {

using testing::ArrayOf;
using testing::FixtureHost;

// Each test takes a level number as its parameter; the instantiation below runs it for every
// level.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, LayoutHoldsTogether) {
    const LevelLayout& layout = FindLevelLayout(GetParam());
    EXPECT_EQ(layout.number, GetParam());
    // An empty list of problems means the layout passes every check LayoutProblems makes.
    EXPECT_EQ(LayoutProblems(layout), std::vector<std::string>{});
}

TEST_P(EveryLevel, ScreenIsBuiltAsLaidOut) {
    const LevelLayout& layout = FindLevelLayout(GetParam());
    FixtureHost host;
    host.values.CurrentLevel = static_cast<std::int16_t>(GetParam());
    auto screen = testing::Load(layout, host);
    EXPECT_EQ(static_cast<int>(screen->DisplayList().size()), layout.counts.drawn);
    EXPECT_EQ(static_cast<int>(screen->Timers().size()), layout.counts.timers);
    EXPECT_EQ(static_cast<int>(screen->Players().size()), layout.counts.players);
    // Each entry pairs a pointer to one of the screen's control arrays with its stated count, and
    // `.*` picks that array out of the loaded screen.
    for (const auto& [member, count] : layout.counts.arrays) EXPECT_EQ(((*screen).*member).Count(), count);
    // Every timer and player the layout lists is reachable by the engine's own members.
    for (const TimerLayout& t : layout.timers) EXPECT_NE((*screen).*t.timer, nullptr) << t.name;
    // The level start: the miner at his start place, every elevator at its start top.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(screen->imgGuy[i].Left, layout.params.startLeft);
    for (int i = 0; i < screen->shpElevator.Count(); ++i) {
        EXPECT_EQ(screen->shpElevator[i].Top, layout.params.elevators[static_cast<std::size_t>(i)].startTop);
        EXPECT_EQ(screen->linElevator[2 * i + 1].Y2, screen->shpElevator[i].Top);
    }
}

// Range is half-open, so this covers levels 1 to 5.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 6));

TEST(Layout, ProblemsNameTheLevelAndTheTable) {
    LevelLayout l = FindLevelLayout(3);
    // One bat drop fewer gives shpPoop 17 members instead of 18 and 114 drawn objects instead of
    // 115, and the drops then no longer match the bats.
    ArrayOf(l, "shpPoop").rows.pop_back();
    l.params.elevators[2].floorGround = 16;
    // Moving a coin onto layer 1 leaves two objects on layer 1; with the dropped row, layers 51
    // and 106 are left empty.
    ArrayOf(l, "shpCoin").rows[0].Layer = 1;
    const std::vector<std::string> problems = LayoutProblems(l);
    const std::vector<std::string> expected{
        "level 3: shpPoop has 17 members, not 18", "level 3: 114 drawn objects, not 115",
        "level 3: layer 1 is held by 2 objects",   "level 3: layer 51 is held by 0 objects",
        "level 3: layer 106 is held by 0 objects", "level 3: the drops do not match the bats",
        "level 3: floor ground 16 does not exist",
    };
    // The vectors are compared whole, so the messages must come in this order.
    EXPECT_EQ(problems, expected);
}

TEST(Layout, ThereAreFiveLevels) {
    // Any number outside 1 to 5, on either side, throws instead of returning a layout.
    EXPECT_THROW(FindLevelLayout(0), std::out_of_range);
    EXPECT_THROW(FindLevelLayout(6), std::out_of_range);
}

} // namespace
} // namespace md
