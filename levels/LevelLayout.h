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

// How a level sends guano that has reached a ground back under its bat.
enum class GuanoReset {
    NearGroundTop,            // the drop's bottom less than 12 twips from any ground's top
    NearGroundTopOverlapping, // the same, and the drop overlaps that ground sideways
    BelowFirstGround,         // the drop's bottom below the top of shpGround(0)
};

// Who may set ElevatorCanRise when the miner stands in a ground's window.
enum class RiseFlag {
    None,                 // the level has no such flag
    Set,                  // always set
    SetUntilKingDefeated, // set while the Bat King lives
};

// One elevator's constants. Its descent stops once its Top passes floor ground's Top - margin;
// it rises while the miner's Top is greater than `rise`.
struct ElevatorParams {
    float startTop;
    float rise;
    int floorGround;
    float floorMargin = 120;
};

// The values of a level that the engine reads.
struct LevelParams {
    float startLeft = 0, startTop = 60;      // the miner's start and respawn place
    std::vector<ElevatorParams> elevators;   // one per elevator
    bool descentStopsOnlyUnderMiner = false; // a stop applies only to the elevator he stands on
    float fastDescentUntil = 0;              // a descent steps 30 twips while the Top is less than this
    GuanoReset guanoReset = GuanoReset::NearGroundTop;
    bool airRestsWhileDying = true; // the air tick idles during the death sequence
    int guanoFall = 10;             // twips a drop falls each guano tick
    RiseFlag riseFlag = RiseFlag::Set;
    std::vector<std::string> commands; // the lines of lblCommands
    std::string newGameText;           // the question of Ctrl-N
    bool canRestart = false;           // Ctrl-R restarts the level
    std::string winText;               // lblWin's caption after a win
    int nextLevel = 0;                 // shown after a win; 0: the menu
    std::string music;                 // the music file's name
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
