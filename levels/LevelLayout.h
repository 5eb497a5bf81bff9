// A level screen's design as data: every object with its place, size, look, starting visibility
// and layer, its timers, and the values of the level that the engine reads.
#pragma once

#include "ui/DisplayObject.h"

#include <string>
#include <vector>

namespace md {

// The display objects of a level screen. A level has the members its layout fills; the others
// stay empty.
struct LevelObjects {
    ObjectArray shpGround;
    ObjectArray shpCoin;
    ObjectArray shpBat;  // first wing picture (level 5: the bats' shapes)
    ObjectArray shpBat1; // second wing picture
    ObjectArray shpPoop;
    ObjectArray shpElevator;
    ObjectArray linElevator;
    ObjectArray imgGuy{1}; // the miner's frames 1 to 8; imgGuy(1) is his box
    DisplayObject imgKey;
    DisplayObject imgDoorOpen;   // shows the locked door
    DisplayObject imgDoorClosed; // shows the open doorway, behind imgDoorOpen
    DisplayObject shpHandle;
    DisplayObject imgAirtank;
    DisplayObject lblAirtank;
    DisplayObject shpAirGauge;
    DisplayObject shpAir;
    DisplayObject lblAirPercent;
    DisplayObject lblLives;
    DisplayObject lblPointscaption;
    DisplayObject lblPoints;
    DisplayObject lblCommands;
    DisplayObject lblWin;
};

// Where one object stands, as the layout tables give it.
struct Placement {
    float Left, Top, Width, Height;
    int Layer;
    bool Visible = true;
};

struct LinePlacement {
    float X1, Y1, X2, Y2;
    int Layer;
};

// One control array: its look, then one row a member.
struct ArrayLayout {
    const char* name;
    ObjectArray LevelObjects::*member;
    DisplayObject look;
    std::vector<Placement> rows;      // shapes, images, labels
    std::vector<LinePlacement> lines; // lines
};

// One single object.
struct ObjectLayout {
    const char* name;
    DisplayObject LevelObjects::*member;
    DisplayObject look;
    Placement at;
};

struct TimerLayout {
    const char* name; // `tmrGrav`, `tmrElevator(0)`
    int interval;     // milliseconds
    bool enabled;
};

// The values of a level that the engine reads.
struct LevelParams {
    float startLeft = 0, startTop = 0;   // the miner's start and respawn place
    std::vector<float> elevatorStartTop; // one per elevator: the cage's Top at the start
    std::vector<int> shaftFloor;         // one per elevator: the ground its descent stops above
    int nextLevel = 0;                   // shown after a win; 0: the menu
    std::string music;                   // the music file's name
};

struct LevelLayout {
    int number;
    std::vector<ArrayLayout> arrays;
    std::vector<ObjectLayout> objects;
    std::vector<TimerLayout> timers; // in the order the screen creates them
    LevelParams params;
};

// The layouts of the levels that exist; nullptr for another number.
const LevelLayout* FindLevelLayout(int level);

// Looks that every level shares.
namespace looks {
DisplayObject Ground();
DisplayObject Coin();
DisplayObject BatPicture(art::Picture picture);
DisplayObject Poop();
DisplayObject Elevator();
DisplayObject Cable();
DisplayObject Picture(art::Picture picture);
DisplayObject Handle();
DisplayObject AirGauge();
DisplayObject AirBar();
DisplayObject StatusLabel(const char* caption, Color color, float size, bool centred = false);
DisplayObject CommandsLabel();
} // namespace looks

} // namespace md
