// The level engine's ticks, per tick: on level 1, on level 4, the busiest (20 grounds, 18 bats and
// their drops), and level 5's status tick with the fight's steps.
#include "LevelFixture.h"

#include <benchmark/benchmark.h>

namespace md::testing {
namespace {

// A level running, the miner at his start place.
std::unique_ptr<LevelScreen> Running(int level, FixtureHost& host) {
    host.values.CurrentLevel = static_cast<std::int16_t>(level);
    return Load(FindLevelLayout(level), host);
}

void BM_WorldTick(benchmark::State& state) {
    FixtureHost host;
    auto l = Running(static_cast<int>(state.range(0)), host);
    for (auto _ : state) {
        l->tmrGrav_Timer();
        // Keep the miner in the air above the first floor, so every tick does the same work.
        if (l->imgGuy[kGuyBox].Top > 1000)
            for (DisplayObject& frame : l->imgGuy) frame.Top = 60;
    }
}
BENCHMARK(BM_WorldTick)->Arg(1)->Arg(4);

void BM_StatusTick(benchmark::State& state) {
    FixtureHost host;
    auto l = Running(static_cast<int>(state.range(0)), host);
    for (auto _ : state) l->tmrUpdate_Timer();
}
BENCHMARK(BM_StatusTick)->Arg(1)->Arg(5);

void BM_GuanoTick(benchmark::State& state) {
    FixtureHost host;
    auto l = Running(static_cast<int>(state.range(0)), host);
    for (auto _ : state) {
        l->tmrPoop_Timer();
        // Keep the drops in the air without a world tick.
        if (l->shpPoop[0].Top > 9000)
            for (DisplayObject& drop : l->shpPoop) drop.Top = 1000;
    }
}
BENCHMARK(BM_GuanoTick)->Arg(1)->Arg(4);

} // namespace
} // namespace md::testing
