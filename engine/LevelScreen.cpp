#include "engine/LevelScreen.h"

#include <algorithm>
#include <utility>

namespace md {

std::string LevelScreenName(int level) {
    return "frmLevel" + std::to_string(level);
}

LevelScreen::LevelScreen(const LevelLayout& layout, Scheduler& scheduler, LevelState& state,
                         GameValues& values)
    : Screen(LevelScreenName(layout.number), kWidth, kHeight, colors::Black), layout_(layout), state_(state),
      values_(values) {
    BuildObjects();
    BuildTimers(scheduler);
    // The state arrays have one element per object; the first load makes them, all 0.
    state_.BatPatrol.resize(static_cast<std::size_t>(shpBat.Count()));
    state_.CoinPresent.resize(static_cast<std::size_t>(shpCoin.Count()));
    state_.OnElevator.resize(static_cast<std::size_t>(shpElevator.Count()));
}

namespace {

void Place(DisplayObject& o, const Placement& at) {
    o.Left = at.Left;
    o.Top = at.Top;
    o.Width = at.Width;
    o.Height = at.Height;
    o.Layer = at.Layer;
    o.Visible = at.Visible;
}

} // namespace

void LevelScreen::BuildObjects() {
    // Fill every array first and register afterwards, so that no member moves once registered.
    // Several tables may fill one array (the miner's frames differ in their pictures).
    std::vector<std::pair<const char*, ObjectArray*>> arrays;
    for (const ArrayLayout& a : layout_.arrays) {
        ObjectArray& array = this->*a.member;
        if (std::none_of(arrays.begin(), arrays.end(), [&](auto& n) { return n.second == &array; }))
            arrays.emplace_back(a.name, &array);
        for (const Placement& at : a.rows) {
            DisplayObject o = a.look;
            Place(o, at);
            array.Add(o);
        }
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

void LevelScreen::BuildTimers(Scheduler& scheduler) {
    const std::pair<const char*, Timer * LevelScreen::*> slots[] = {
        {"tmrGrav", &LevelScreen::tmrGrav},
        {"tmrJump", &LevelScreen::tmrJump},
        {"tmrA", &LevelScreen::tmrA},
        {"tmrD", &LevelScreen::tmrD},
        {"tmrUpdate", &LevelScreen::tmrUpdate},
        {"tmrAirtank", &LevelScreen::tmrAirtank},
        {"tmrPoop", &LevelScreen::tmrPoop},
        {"tmrBatAnimation", &LevelScreen::tmrBatAnimation},
        {"tmrDead", &LevelScreen::tmrDead},
        {"tmrElevator(0)", &LevelScreen::tmrElevator},
        {"tmrElevatorUp", &LevelScreen::tmrElevatorUp},
        {"tmrElevatorDown", &LevelScreen::tmrElevatorDown},
    };
    for (const TimerLayout& t : layout_.timers) {
        auto& timer =
            ownedTimers_.emplace_back(std::make_unique<Timer>(scheduler, t.name, t.interval, t.enabled));
        RegisterTimer(*timer);
        for (const auto& [name, slot] : slots)
            if (timer->Name() == name) this->*slot = timer.get();
    }
}

} // namespace md
