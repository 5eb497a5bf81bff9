#include "app/Game.h"

#include "levels/LevelLayout.h"
#include "shell/ProgressFile.h"

namespace md {

Game::Game(std::filesystem::path folder, EnvReader env) : folder_(std::move(folder)), env_(std::move(env)) {}

Game::~Game() = default;

void Game::Start() {
    values_.Username = GetUsername(env_);
    values_.HighestLevel = LoadLevel(folder_, values_.Username);
    values_.SoundOn = True;
    values_.Lives = 2;
    values_.Points = 0;
    values_.CurrentLevel = 0;
    // Until the menu exists, the game opens on the first level.
    values_.CurrentLevel = 1;
    ShowLevel(1);
}

Screen* Game::Front() {
    if (ended_) return nullptr;
    return level_.get();
}

void Game::ShowLevel(int level) {
    const LevelLayout* layout = FindLevelLayout(level);
    if (!layout) return;
    UnloadLevel();
    level_ = std::make_unique<LevelScreen>(*layout, clock_, StateOf(level), values_);
}

void Game::UnloadLevel() {
    if (level_) Bury(std::move(level_));
}

void Game::Bury(std::unique_ptr<LevelScreen> screen) {
    screen->DetachTimers();
    graveyard_.push_back(std::move(screen));
}

void Game::End() {
    UnloadLevel();
    ended_ = true;
}

void Game::KeyDown(int keyCode, int shift) {
    if (Screen* s = Front()) s->KeyDown(keyCode, shift);
    clock_.CountDispatch();
    ClearGraveyard();
}

void Game::KeyUp(int keyCode, int shift) {
    if (Screen* s = Front()) s->KeyUp(keyCode, shift);
    clock_.CountDispatch();
    ClearGraveyard();
}

void Game::KeyPress(int charCode) {
    if (Screen* s = Front()) s->KeyPress(charCode);
    clock_.CountDispatch();
    ClearGraveyard();
}

void Game::Click(const std::string& objectName) {
    if (Screen* s = Front()) s->Click(objectName);
    clock_.CountDispatch();
    ClearGraveyard();
}

void Game::AdvanceTo(Millis time) {
    clock_.AdvanceTo(time);
    ClearGraveyard();
}

} // namespace md
