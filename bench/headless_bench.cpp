// The runner's long headless run, as murkdelve-sim plays it: level 1 from the menu for 6000
// virtual seconds, with lives enough that the game never ends. The miner either stays where he
// lands (the air runs out, he dies and starts again) or walks, jets and rides at random.
// "x_realtime" is the virtual time played over the CPU time it took, start-up excluded; the goal is
// 50,000 times real time.
#include "app/Game.h"
#include "platform/ProgramFolder.h"
#include "ui/Keys.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace md {
namespace {

constexpr Millis kRun = 6'000'000;

// The game on level 1, its sound files beside the benchmark as beside the runner.
std::unique_ptr<Game> OnLevel1() {
    auto game =
        std::make_unique<Game>(platform::ProgramFolder(), [](const char*) -> const char* { return nullptr; });
    game->Start();
    game->Click("lblNewGame");
    game->Values().Lives = 30000;
    return game;
}

// Keys down and up at random moments, each held from 13 ms to 3 s: the same run every time.
void PlayAtRandom(Game& game) {
    constexpr std::array<int, 5> kKeys{keys::Left, keys::Right, keys::Up, keys::Down, keys::Space};
    constexpr std::array<Millis, 6> kWaits{13, 40, 100, 300, 1000, 3000};
    std::mt19937 rng(1);
    std::array<bool, kKeys.size()> held{};
    while (game.Clock().Now() < kRun) {
        const std::size_t k = rng() % kKeys.size();
        if (held[k])
            game.KeyUp(kKeys[k], 0);
        else
            game.KeyDown(kKeys[k], 0);
        held[k] = !held[k];
        game.AdvanceTo(game.Clock().Now() + kWaits[rng() % kWaits.size()]);
    }
}

void BM_HeadlessLevel1(benchmark::State& state) {
    const bool walking = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Game> game = OnLevel1();
        state.ResumeTiming();
        if (walking)
            PlayAtRandom(*game);
        else
            game->AdvanceTo(kRun);
        benchmark::DoNotOptimize(game->Values().Lives);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(kRun) / 1000 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLevel1)->ArgName("walking")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace md
