// A level screen on its own, for tests and benchmarks: a host that records what the level asks of
// the game, and layouts made from level 1's by changing its data.
#pragma once

#include "engine/LevelScreen.h"
#include "sound/VirtualAudio.h"

#include <memory>
#include <string>
#include <vector>

namespace md::testing {

class FixtureHost : public LevelHost {
  public:
    explicit FixtureHost(std::filesystem::path folder = "/nonexistent-murkdelve-folder")
        : folder_(std::move(folder)), audio_(clock) {}

    GameValues& Values() override { return values; }
    const std::filesystem::path& Folder() const override { return folder_; }
    AudioOutput& Audio() override { return audio_; }
    SoundLog* Log() override { return nullptr; }
    void SaveProgress() override { ++saves; }
    void Ask(Dialog dialog) override { asked.push_back(std::move(dialog)); }
    void NewGame() override { moves.push_back("NewGame"); }
    void ReturnToMenu() override { moves.push_back("ReturnToMenu"); }
    void GameOver() override { moves.push_back("GameOver"); }
    void ShowNextLevel(int level) override { moves.push_back("ShowNextLevel " + std::to_string(level)); }
    void RestartLevel(int level) override { moves.push_back("RestartLevel " + std::to_string(level)); }
    void ExitProgram() override { moves.push_back("ExitProgram"); }

    Scheduler clock;
    GameValues values{"", 2, 0, 1, 0, -1};
    LevelState state;
    int saves = 0;
    std::vector<Dialog> asked;
    std::vector<std::string> moves;

  private:
    std::filesystem::path folder_;
    VirtualAudio audio_;
};

// Level 1's layout, to be changed by a test.
inline LevelLayout Level1Copy() {
    return FindLevelLayout(1);
}

inline ArrayLayout& ArrayOf(LevelLayout& l, const char* name) {
    for (ArrayLayout& a : l.arrays)
        if (std::string(a.name) == name) return a;
    throw std::logic_error(std::string("no array ") + name);
}

// A loaded level screen on a layout; the layout must outlive it.
inline std::unique_ptr<LevelScreen> Load(const LevelLayout& layout, FixtureHost& host) {
    auto screen = std::make_unique<LevelScreen>(layout, host.clock, host.state, host);
    screen->Form_Load();
    return screen;
}

} // namespace md::testing
