// Rules that a small fixture shows better than level 1 can: the later levels' elevators and guano,
// and what a win writes.
#include "app/Game.h"
#include "shell/ProgressFile.h"
#include "tests/LevelFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace md::testing {
namespace {

// Three elevators side by side, each with its own floor, sharing one descent timer; a descent
// stops only for the elevator the miner stands on.
LevelLayout ThreeElevators() {
    LevelLayout l = Level1Copy();
    ArrayLayout& cages = ArrayOf(l, "shpElevator");
    cages.rows = {{120, 2100, 735, 255, 47}, {3000, 3480, 735, 255, 47}, {6000, 5880, 735, 255, 47}};
    ArrayLayout& cables = ArrayOf(l, "linElevator");
    cables.lines.clear();
    for (float x : {120.0f, 3000.0f, 6000.0f}) {
        cables.lines.push_back({x + 120, 0, x + 120, 0, 46});
        cables.lines.push_back({x + 600, 0, x + 600, 0, 45});
    }
    l.params.elevators = {{2100, 45, 12, 120}, {3480, 2445, 12, 120}, {5880, 4845, 12, 285}};
    l.params.descentStopsOnlyUnderMiner = true;
    l.params.riseFlag = RiseFlag::None;
    return l;
}

void StandOn(LevelScreen& l, int elevator) {
    l.imgGuy[1].Left = l.shpElevator[elevator].Left;
    l.imgGuy[1].Top = l.shpElevator[elevator].Top + 15 - l.imgGuy[1].Height;
    l.tmrElevator_Timer();
}

TEST(Elevators, AStopAppliesOnlyToTheElevatorUnderTheMiner) {
    FixtureHost host;
    const LevelLayout layout = ThreeElevators();
    auto l = Load(layout, host);
    StandOn(*l, 1);
    ASSERT_EQ(host.state.OnElevator, (std::vector<std::int16_t>{0, -1, 0}));
    // Elevator 0 sits below its own limit; that does not stop the ride on elevator 1.
    l->shpElevator[0].Top = 7500;
    l->KeyDown(keys::S, 0);
    l->tmrGrav_Timer();
    EXPECT_TRUE(l->tmrElevatorDown->Enabled());
    l->tmrElevatorDown_Timer();
    EXPECT_EQ(l->shpElevator[1].Top, 3495.0f);
    EXPECT_EQ(l->linElevator[3].Y2, 3495.0f);
    EXPECT_EQ(l->shpElevator[0].Top, 7500.0f);
    // Without the flag of levels 1 and 2, W needs only the key test.
    l->KeyDown(keys::W, 0);
    EXPECT_TRUE(l->tmrElevatorUp->Enabled());
}

TEST(Elevators, AWideFloorMarginStopsEarlier) {
    FixtureHost host;
    const LevelLayout layout = ThreeElevators();
    auto l = Load(layout, host);
    // Elevator 2's limit is 7200 - 285 = 6915.
    l->shpElevator[2].Top = 6900;
    StandOn(*l, 2);
    l->KeyDown(keys::Down, 0);
    l->tmrElevatorDown_Timer();
    l->tmrGrav_Timer();
    EXPECT_TRUE(l->tmrElevatorDown->Enabled());
    l->tmrElevatorDown_Timer();
    l->tmrGrav_Timer();
    EXPECT_EQ(l->shpElevator[2].Top, 6930.0f);
    EXPECT_FALSE(l->tmrElevatorDown->Enabled());
}

TEST(Elevators, AFastDescentSlowsNearTheBottom) {
    FixtureHost host;
    LevelLayout layout = Level1Copy();
    layout.params.fastDescentUntil = 2160;
    auto l = Load(layout, host);
    StandOn(*l, 0);
    l->tmrElevatorDown_Timer();
    EXPECT_EQ(l->shpElevator[0].Top, 2130.0f);
    l->tmrElevatorDown_Timer();
    EXPECT_EQ(l->shpElevator[0].Top, 2160.0f);
    l->tmrElevatorDown_Timer();
    EXPECT_EQ(l->shpElevator[0].Top, 2175.0f);
}

TEST(Guano, TheOverlapRuleResetsOnlyOverAGround) {
    FixtureHost host;
    LevelLayout layout = Level1Copy();
    layout.params.guanoReset = GuanoReset::NearGroundTopOverlapping;
    auto l = Load(layout, host);
    // Drop 0 at x 6480, its bottom 5 above the floor at 2400, which spans it: back under its bat.
    l->shpPoop[0].Top = 2260;
    // Drop 4 beside every ground whose top is 4800... none lies at x 500 on that row, so it stays.
    l->shpPoop[4].Left = 500;
    l->shpPoop[4].Top = 4800 - 135 - 5;
    l->tmrGrav_Timer();
    EXPECT_EQ(l->shpPoop[0].Top, 1215.0f);
    EXPECT_EQ(l->shpPoop[4].Top, 4660.0f);
    // Under the plain rule any ground at that height sends it back.
    FixtureHost plainHost;
    const LevelLayout plain = Level1Copy();
    auto p = Load(plain, plainHost);
    p->shpPoop[4].Left = 500;
    p->shpPoop[4].Top = 4660;
    p->tmrGrav_Timer();
    EXPECT_EQ(p->shpPoop[4].Top, 6015.0f);
}

// The guano tick moves the drops one at a time and tests every drop after each move: a drop kills
// where it stood before the tick, unless it is the first (moved before any test), and where it
// stands after it, 10 twips lower.
TEST(Guano, ADropKillsWhereItStoodBeforeTheTickAndWhereItStandsAfter) {
    struct Case {
        int drop;
        float gap; // > 0: the drop's top below the miner's feet; < 0: its bottom above his head
        bool dies;
    };
    const Case cases[] = {
        {1, 0, true},    // touches his feet, then falls clear: the first move's test sees it
        {0, 0, false},   // the same for the first drop, which moves before any test
        {0, 1, false},   // clear of him all along
        {0, -10, true},  // reaches his head with its move
        {1, -10, true},  //
        {1, -11, false}, // and stops short of it
    };
    for (const Case& c : cases) {
        FixtureHost host;
        const LevelLayout layout = Level1Copy();
        auto l = Load(layout, host);
        for (DisplayObject& frame : l->imgGuy) frame.Left = frame.Top = 3000;
        for (DisplayObject& drop : l->shpPoop) drop.Top = 9000;
        const DisplayObject& guy = l->imgGuy[kGuyBox];
        DisplayObject& drop = l->shpPoop[c.drop];
        drop.Left = guy.Left;
        drop.Top = c.gap >= 0 ? guy.Top + guy.Height + c.gap : guy.Top + c.gap - drop.Height;
        l->tmrPoop_Timer();
        EXPECT_EQ(l->tmrDead->Enabled(), c.dies) << "drop " << c.drop << ", gap " << c.gap;
    }
}

TEST(Win, WritesTheProgressFileEvenWhenNothingRose) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("murkdelve-win-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto read = [&] {
        std::ifstream in(dir / "Murkdelve-JERRY.txt", std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    Game game(dir, [](const char* var) { return std::string(var) == "LOGIN" ? "jerry" : nullptr; });
    game.Start();
    game.Click("lblNewGame");
    LevelScreen& l = *game.Level();
    l.imgKey.Visible = false;
    l.imgGuy[1].Left = 13900;
    l.imgGuy[1].Top = 1770;
    l.tmrUpdate->Fire();
    EXPECT_EQ(game.Values().Points, 1000);
    EXPECT_EQ(read(), " 2 \r\n");

    // A replay of a level below the highest keeps the highest, and writes it again.
    fs::remove(dir / "Murkdelve-JERRY.txt");
    game.Values().HighestLevel = 5;
    game.ShowLevel(1);
    game.Level()->imgKey.Visible = false;
    game.Level()->imgGuy[1].Left = 13900;
    game.Level()->imgGuy[1].Top = 1770;
    game.Level()->tmrUpdate->Fire();
    EXPECT_EQ(game.Values().HighestLevel, 5);
    EXPECT_EQ(read(), " 5 \r\n");
    fs::remove_all(dir);
}

TEST(Win, NoSpareLifeGivesNoBonus) {
    FixtureHost host;
    const LevelLayout layout = Level1Copy();
    auto l = Load(layout, host);
    host.values.Lives = 0;
    host.values.Points = 300;
    l->WinLevel();
    EXPECT_EQ(host.values.Points, 300);
    EXPECT_EQ(l->lblPoints.Caption, "300");
    EXPECT_EQ(host.values.CurrentLevel, 2);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(l->lblWin.Layer, 0); // in front of every other object
}

TEST(Air, Readings) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {2775, "FULL"}, {0, "EMPTY"},    {2772, "99.9%"}, {1389, "50.1%"},
        {3, "0.1%"},    {1387, "50.0%"}, {27, "1.0%"},
    };
    for (const auto& [air, reading] : cases) EXPECT_EQ(AirReading(air), reading) << air;
    // Every other reading is printf's, whatever the air.
    for (int air = -32768; air <= 32767; ++air) {
        if (air == 0 || air == 2775) continue;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.1f%%", air / 2775.0 * 100.0);
        ASSERT_EQ(AirReading(static_cast<std::int16_t>(air)), expected) << air;
    }
}

TEST(Death, TheCountStopsAtItsLimitAndTheSequenceStillEnds) {
    FixtureHost host;
    const LevelLayout layout = Level1Copy();
    auto l = Load(layout, host);
    l->tmrDead->SetEnabled(true);
    host.state.DeathTicks = 32766;
    host.state.Paused = -1;
    l->tmrDead_Timer();
    l->tmrDead_Timer();
    EXPECT_EQ(host.state.DeathTicks, 32767);
    host.state.Paused = 0;
    l->tmrDead_Timer();
    EXPECT_EQ(host.values.Lives, 1);
    EXPECT_FALSE(l->tmrDead->Enabled());
}

TEST(Score, StopsAtItsLargestValue) {
    FixtureHost host;
    const LevelLayout layout = Level1Copy();
    auto l = Load(layout, host);
    host.values.Points = std::numeric_limits<std::int32_t>::max() - 50;
    l->CollectCoin(0);
    EXPECT_EQ(host.values.Points, std::numeric_limits<std::int32_t>::max());
    l->CollectCoin(1);
    EXPECT_EQ(host.values.Points, std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace md::testing
