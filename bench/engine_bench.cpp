// The level engine's ticks, per tick: on level 1, and on a layout as busy as the largest levels
// (20 grounds, 18 bats and their drops).
#include "tests/LevelFixture.h"

#include <benchmark/benchmark.h>

namespace md::testing {
namespace {

LevelLayout Crowded() {
    LevelLayout l = Level1Copy();
    ArrayLayout& grounds = ArrayOf(l, "shpGround");
    while (grounds.rows.size() < 20) grounds.rows.push_back({0, 9600, 4455, 855, 80});
    ArrayLayout& bats = ArrayOf(l, "shpBat");
    ArrayLayout& bats1 = ArrayOf(l, "shpBat1");
    ArrayLayout& drops = ArrayOf(l, "shpPoop");
    for (int i = 6; i < 18; ++i) {
        const float x = 600.0f * static_cast<float>(i);
        bats.rows.push_back({x, 8500, 1455, 375, 81});
        bats1.rows.push_back({x, 8500, 1455, 375, 81});
        drops.rows.push_back({x + 480, 8500, 255, 135, 82, false});
    }
    return l;
}

// A miner standing on the first floor, the level running.
std::unique_ptr<LevelScreen> Standing(const LevelLayout& layout, FixtureHost& host) {
    auto l = Load(layout, host);
    for (int i = 0; i < 58; ++i) l->tmrGrav_Timer();
    return l;
}

void BM_WorldTickLevel1(benchmark::State& state) {
    FixtureHost host;
    const LevelLayout layout = Level1Copy();
    auto l = Standing(layout, host);
    for (auto _ : state) l->tmrGrav_Timer();
}
BENCHMARK(BM_WorldTickLevel1);

void BM_StatusTickLevel1(benchmark::State& state) {
    FixtureHost host;
    const LevelLayout layout = Level1Copy();
    auto l = Standing(layout, host);
    for (auto _ : state) l->tmrUpdate_Timer();
}
BENCHMARK(BM_StatusTickLevel1);

void BM_WorldTick20Grounds18Bats(benchmark::State& state) {
    FixtureHost host;
    const LevelLayout layout = Crowded();
    auto l = Standing(layout, host);
    for (auto _ : state) l->tmrGrav_Timer();
}
BENCHMARK(BM_WorldTick20Grounds18Bats);

void BM_GuanoTick18Bats(benchmark::State& state) {
    FixtureHost host;
    const LevelLayout layout = Crowded();
    auto l = Standing(layout, host);
    for (auto _ : state) {
        l->tmrPoop_Timer();
        // Keep the drops in the air without a world tick.
        if (l->shpPoop[0].Top > 9000)
            for (DisplayObject& drop : l->shpPoop) drop.Top = 1000;
    }
}
BENCHMARK(BM_GuanoTick18Bats);

} // namespace
} // namespace md::testing
