/*
 * Builds a level screen from its layout and tears it down. The constructor runs in a fixed order:
 * display objects, then timers, then sound players, then per-object state arrays, then sound
 * callbacks, and finally the optional fight. Each step can rely on what the earlier steps built.
 * Each timer is created here and owned by the screen. It is bound to an engine handler by matching
 * its member pointer, while a fight binds its own timers. Every screen takes a fresh serial from a
 * run-wide counter. Unload detaches the timers before silencing the players.
 */
#include "engine/LevelScreen.h"

#include <algorithm>
#include <utility>

namespace md {

std::string LevelScreenName(int level) {
    return "frmLevel" + std::to_string(level);
}

namespace {

// Counts up from 1 across every screen built in the run, so two loads of the same level never
// share a serial.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// Copies only position, size, layer and visibility; every other field keeps the value from the
// layout's look.
void Place(DisplayObject& o, const Placement& at) {
    o.Left = at.Left;
    o.Top = at.Top;
    o.Width = at.Width;
    o.Height = at.Height;
    o.Layer = at.Layer;
    o.Visible = at.Visible;
}

} // namespace

// Players must exist before the PlayDone hooks dereference TegoSound and TegoSoundDeath. The fight
// is made last, so it sees the finished objects, timers and players.
LevelScreen::LevelScreen(const LevelLayout& layout, Scheduler& clock, LevelState& state, LevelHost& host)
    : Screen(LevelScreenName(layout.number), kWidth, kHeight, colors::Black), layout_(layout),
      p_(layout.params), s_(state), host_(host), serial_(NextSerial()) {
    BuildObjects();
    BuildTimers(clock);
    BuildPlayers();
    // The state arrays have one element per object; the first load makes them, all 0.
    s_.BatPatrol.resize(static_cast<std::size_t>(shpBat.Count()));
    s_.CoinPresent.resize(static_cast<std::size_t>(shpCoin.Count()));
    s_.OnElevator.resize(static_cast<std::size_t>(shpElevator.Count()));
    s_.Fight.resize(layout_.fightVariables.size());

    TegoSound->PlayDone = [this] { TegoSound_PlayDone(); };
    TegoSoundDeath->PlayDone = [this] { TegoSoundDeath_PlayDone(); };
    // An empty factory means no fight; fight_ then stays null, and Tune and WinLevel use the
    // engine's own path.
    if (layout_.fight) fight_ = layout_.fight(*this);
}

LevelScreen::~LevelScreen() = default;

void LevelScreen::BuildObjects() {
    // Fill every array first and register afterwards, so that no member moves once registered.
    // Several tables may fill one array (the miner's frames differ in their pictures).
    std::vector<std::pair<const char*, ObjectArray*>> arrays;
    // A table may name an array already seen; the array is recorded once, under the first table's
    // name, and is registered once.
    for (const ArrayLayout& a : layout_.arrays) {
        ObjectArray& array = this->*a.member;
        if (std::none_of(arrays.begin(), arrays.end(), [&](auto& n) { return n.second == &array; }))
            arrays.emplace_back(a.name, &array);
        for (const Placement& at : a.rows) {
            DisplayObject o = a.look;
            Place(o, at);
            array.Add(o);
        }
        // Line rows take only their endpoints and layer; visibility and size come from the shared
        // look.
        for (const LinePlacement& at : a.lines) {
            DisplayObject o = a.look;
            o.X1 = at.X1;
            o.Y1 = at.Y1;
            o.X2 = at.X2;
            o.Y2 = at.Y2;
            o.Layer = at.Layer;
            array.Add(o);
        }
    }
    for (auto& [name, array] : arrays) Register(name, *array);

    for (const ObjectLayout& ol : layout_.objects) {
        DisplayObject& o = this->*ol.member;
        o = ol.look;
        Place(o, ol.at);
        Register(ol.name, o);
    }
    SortDisplayList();
}

void LevelScreen::BuildTimers(Scheduler& clock) {
    // The engine's own handlers; a fight binds those of its timers itself.
    using T = LevelTimers;
    const std::pair<Timer * T::*, void (LevelScreen::*)()> handlers[] = {
        {&T::tmrGrav, &LevelScreen::tmrGrav_Timer},
        {&T::tmrJump, &LevelScreen::tmrJump_Timer},
        {&T::tmrA, &LevelScreen::tmrA_Timer},
        {&T::tmrD, &LevelScreen::tmrD_Timer},
        {&T::tmrUpdate, &LevelScreen::tmrUpdate_Timer},
        {&T::tmrAirtank, &LevelScreen::tmrAirtank_Timer},
        {&T::tmrPoop, &LevelScreen::tmrPoop_Timer},
        {&T::tmrBatAnimation, &LevelScreen::tmrBatAnimation_Timer},
        {&T::tmrDead, &LevelScreen::tmrDead_Timer},
        {&T::tmrElevator, &LevelScreen::tmrElevator_Timer},
        {&T::tmrElevatorUp, &LevelScreen::tmrElevatorUp_Timer},
        {&T::tmrElevatorDown, &LevelScreen::tmrElevatorDown_Timer},
    };
    // Each timer is held by unique_ptr, so the address stored in the member stays valid as
    // ownedTimers_ grows.
    for (const TimerLayout& t : layout_.timers) {
        auto& timer =
            ownedTimers_.emplace_back(std::make_unique<Timer>(clock, t.name, t.interval, t.enabled));
        RegisterTimer(*timer);
        this->*t.timer = timer.get();
        // A timer absent from the handler table gets no OnTick here.
        for (const auto& [member, handler] : handlers)
            if (member == t.timer) timer->OnTick = [this, h = handler] { (this->*h)(); };
        // The elevator timer only notes who stands on which cage, also while the level is paused.
        timer->Quiet = t.timer == &T::tmrElevator;
    }
}

void LevelScreen::BuildPlayers() {
    for (const PlayerLayout& p : layout_.players)
        this->*p.player = std::make_unique<SoundPlayer>(p.name, host_.Audio(), host_.Log());
}

// Timers are detached first, so no handler can start a sound after the players are silenced.
void LevelScreen::Unload() {
    DetachTimers();
    for (SoundPlayer* player : Players()) player->Silence();
}

} // namespace md
