#include "app/Game.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace md {
namespace {

Game StartedGame() {
    return Game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
}

int PositionInDisplayList(const Screen& s, const DisplayObject& o) {
    const auto& list = s.DisplayList();
    return static_cast<int>(std::find(list.begin(), list.end(), &o) - list.begin());
}

TEST(LevelScreen, PaintsBackToFrontByLayer) {
    Game game = StartedGame();
    game.Start();
    game.Click("lblNewGame");
    LevelScreen& l = *game.Level();
    EXPECT_EQ(l.DisplayList().size(), 70u);
    // Each object is painted after every object with a higher layer number.
    for (std::size_t i = 1; i < l.DisplayList().size(); ++i)
        EXPECT_GE(l.DisplayList()[i - 1]->Layer, l.DisplayList()[i]->Layer);
    // The locked door hides the open doorway; the air reading lies on the bar; guano falls out
    // from under its bat.
    EXPECT_GT(PositionInDisplayList(l, l.imgDoorOpen), PositionInDisplayList(l, l.imgDoorClosed));
    EXPECT_GT(PositionInDisplayList(l, l.lblAirPercent), PositionInDisplayList(l, l.shpAir));
    EXPECT_GT(PositionInDisplayList(l, l.shpBat1[0]), PositionInDisplayList(l, l.shpPoop[0]));
    EXPECT_GT(PositionInDisplayList(l, l.shpBat1[0]), PositionInDisplayList(l, l.shpBat[0]));
}

TEST(LevelScreen, ZOrderBringsAnObjectToTheFront) {
    Game game = StartedGame();
    game.Start();
    game.Click("lblNewGame");
    LevelScreen& l = *game.Level();
    l.lblWin.Visible = true;
    l.ZOrder(l.lblWin);
    EXPECT_EQ(l.DisplayList().back(), &l.lblWin);
    EXPECT_LT(l.lblWin.Layer, l.lblAirPercent.Layer);
}

TEST(LevelScreen, ALoadedAgainScreenHasItsDesignValuesAndKeepsItsState) {
    Game game = StartedGame();
    game.Start();
    game.Click("lblNewGame");
    LevelScreen* first = game.Level();
    first->imgGuy[2].Left = 5000;
    first->shpCoin[3].Visible = false;
    first->lblPoints.Caption = "300";
    first->tmrGrav->SetEnabled(false);
    first->State().BatFrame = 1;
    first->State().CoinPresent[3] = 0;

    // With a life lost the coins keep their state; the screen itself comes back as designed.
    game.Values().Lives = 1;
    game.ShowLevel(1);
    LevelScreen& again = *game.Level();
    EXPECT_EQ(again.imgGuy[2].Top, 60.0f); // the level start's place
    EXPECT_EQ(again.imgGuy[2].Left, 1440.0f);
    EXPECT_TRUE(again.shpCoin[3].Visible);
    EXPECT_EQ(again.lblPoints.Caption, "");
    EXPECT_TRUE(again.tmrGrav->Enabled());
    EXPECT_EQ(again.State().BatFrame, 1);
    EXPECT_EQ(again.State().CoinPresent[3], 0);
    EXPECT_EQ(again.State().CoinPresent.size(), 10u);
}

TEST(LevelScreen, AnUnloadedScreensTimersStop) {
    Game game = StartedGame();
    game.Start();
    game.Click("lblNewGame");
    int ticks = 0;
    game.Level()->tmrGrav->OnTick = [&] { ++ticks; };
    game.AdvanceTo(130);
    EXPECT_EQ(ticks, 10);
    game.UnloadLevel();
    game.AdvanceTo(1000);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(game.Level(), nullptr);
}

TEST(LevelScreen, PositionsAreFloatSums) {
    // Every compared sum is rounded to 32-bit floating point: a miner 615 high at 1785 has his
    // feet at exactly 2400, the floor's top.
    Game game = StartedGame();
    game.Start();
    game.Click("lblNewGame");
    const LevelScreen& l = *game.Level();
    const float feet = 1785.0f + l.imgGuy[1].Height;
    EXPECT_EQ(feet, l.shpGround[3].Top);
    static_assert(std::is_same_v<decltype(l.imgGuy[1].Top + l.imgGuy[1].Height), float>);
}

} // namespace
} // namespace md
