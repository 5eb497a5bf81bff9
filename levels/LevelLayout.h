// A level screen's design as data: every object with its place, size, look, starting visibility
// and layer, its timers, and the values of the level that the engine reads.
#pragma once

#include "art/Pictures.h"
#include "ui/DisplayObject.h"

#include <memory>
#include <string>
#include <vector>

namespace md {

class FightSite;
class LevelFight;
class SoundPlayer;
class Timer;

// The miner's eight frames in imgGuy, named for what each shows; the game numbers them 1 to 8.
// All eight move together, and the first is also his box: every test of where he stands reads it.
enum GuyFrame : int {
    kGuyStillRight = 1,
    kGuyStillLeft = 2,
    kGuyWalkRight = 3,
    kGuyWalkLeft = 4,
    kGuyJumpRight = 5,
    kGuyJumpLeft = 6,
    kGuyDeadRight = 7,
    kGuyDeadLeft = 8,
};
constexpr int kGuyBox = kGuyStillRight;

// The display objects of a level screen. A level has the members its layout fills; the others
// stay empty.
struct LevelObjects {
    ObjectArray shpGround;
    ObjectArray shpCoin;
    ObjectArray shpBat;  // first wing picture (level 5: the Bat King's hidden minions)
    ObjectArray shpBat1; // second wing picture
    ObjectArray shpPoop;
    ObjectArray shpPoopground; // guano strips along the floors, scenery only
    ObjectArray shpElevator;
    ObjectArray linElevator;
    ObjectArray imgGuy{1}; // the miner's frames 1 to 8 (GuyFrame); imgGuy(1) is his box
    ObjectArray imgStag;   // the stalactites over the Bat King
    ObjectArray shpButton; // the floor buttons that drop them
    DisplayObject imgKey;
    // The game's names say the opposite of what the door pictures show: imgDoorOpen is the locked
    // door (art::Picture::LockedDoor), which the key hides; imgDoorClosed, behind it, is the open
    // doorway (art::Picture::OpenDoorway), which the miner walks into to win.
    DisplayObject imgDoorOpen;
    DisplayObject imgDoorClosed;
    DisplayObject shpHandle;
    DisplayObject imgAirtank;
    DisplayObject imgAirtank1;
    DisplayObject imgAirtank2;
    DisplayObject imgCrown;
    DisplayObject imgBatKing1;
    DisplayObject imgBatKing2;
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

// The timers of a level screen; a level has those its layout lists.
struct LevelTimers {
    Timer* tmrGrav = nullptr;
    Timer* tmrJump = nullptr;
    Timer* tmrA = nullptr;
    Timer* tmrD = nullptr;
    Timer* tmrUpdate = nullptr;
    Timer* tmrAirtank = nullptr;
    Timer* tmrPoop = nullptr;
    Timer* tmrBatAnimation = nullptr;
    Timer* tmrDead = nullptr;
    Timer* tmrElevator = nullptr; // tmrElevator(0), the only member of its array
    Timer* tmrElevatorUp = nullptr;
    Timer* tmrElevatorDown = nullptr;
    Timer* tmrBatKingSwap = nullptr;
    Timer* tmrDrop = nullptr;
};

struct TimerLayout {
    const char* name; // `tmrGrav`, `tmrElevator(0)`
    Timer* LevelTimers::*timer;
    int interval; // milliseconds
    bool enabled;
};

// The sound players of a level screen; a level has those its layout lists.
struct LevelPlayers {
    std::unique_ptr<SoundPlayer> TegoSound;      // the music
    std::unique_ptr<SoundPlayer> TegoSound2;     // the victory tune
    std::unique_ptr<SoundPlayer> TegoSoundCoin;  // a coin taken
    std::unique_ptr<SoundPlayer> TegoSoundDeath; // a death
    std::unique_ptr<SoundPlayer> TegoSoundHurt;  // the Bat King hit
};

struct PlayerLayout {
    const char* name;
    std::unique_ptr<SoundPlayer> LevelPlayers::*player;
};

// How a level sends guano that has reached a ground back under its bat.
enum class GuanoReset {
    NearGroundTop,            // the drop's bottom less than 12 twips from any ground's top
    NearGroundTopOverlapping, // the same, and the drop overlaps that ground sideways
    BelowFirstGround,         // the drop's bottom below the top of shpGround(0)
};

// The flag the keyboard reads as "the level is won".
enum class WonFlag {
    LevelWon,
    KingDefeated,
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
    bool startSetsWalkFrame = false;         // the level start puts the walking phase at 1
    bool startClearsDeathTicks = true;       // the level start sets DeathTicks to 0
    std::vector<ElevatorParams> elevators;   // one per elevator
    bool descentStopsOnlyUnderMiner = false; // a stop applies only to the elevator he stands on
    float fastDescentUntil = 0;              // a descent steps 30 twips while the Top is less than this
    GuanoReset guanoReset = GuanoReset::NearGroundTop;
    bool airRestsWhileDying = true;      // the air tick idles during the death sequence
    int guanoFall = 10;                  // twips a drop falls each guano tick
    bool guanoFallsAtGuanoSpeed = false; // a drop falls GuanoSpeed twips instead
    RiseFlag riseFlag = RiseFlag::Set;
    WonFlag wonFlag = WonFlag::LevelWon; // what the keyboard reads as won
    bool wonStopsWalking = true;         // no walking once that flag is set
    // The fifth world timer, which a pause stops and a resume starts with the other four: the
    // bats' wing flap, or level 5's own animation.
    Timer* LevelTimers::*animationTimer = &LevelTimers::tmrBatAnimation;
    bool crownLocksDoor = false;       // the key opens, and the door lets through, only once imgCrown is gone
    bool doorWaitsForWinLabel = false; // the door reads lblWin hidden in place of LevelWon clear
    std::vector<DisplayObject LevelObjects::*> airtanks{&LevelObjects::imgAirtank}; // in refill order
    std::vector<std::string> commands; // the lines of lblCommands
    std::string newGameText;           // the question of Ctrl-N
    bool canRestart = false;           // Ctrl-R restarts the level
    std::string winText;               // lblWin's caption after a win
    int nextLevel = 0;                 // shown after a win; 0: the menu
    std::string music;                 // the music file's name
};

// What a level's design says it holds, checked against its tables when it is built.
struct LayoutCounts {
    int drawn; // drawn objects, one layer each, numbered 1 to drawn
    int timers;
    int players;
    std::vector<std::pair<ObjectArray LevelObjects::*, int>> arrays; // members of each array
};

struct LevelLayout {
    int number;
    std::vector<ArrayLayout> arrays;
    std::vector<ObjectLayout> objects;
    std::vector<TimerLayout> timers;   // in the order the screen creates them
    std::vector<PlayerLayout> players; // in the order a pause stops them
    LevelParams params;
    // Level 5's fight: made with the screen, and its own state variables by name.
    std::unique_ptr<LevelFight> (*fight)(FightSite& level) = nullptr;
    std::vector<const char*> fightVariables;
    LayoutCounts counts;
};

// The layout of a level, 1 to 5. Throws std::out_of_range for any other number, and
// std::logic_error naming the level and the table when a layout disagrees with its own counts.
const LevelLayout& FindLevelLayout(int level);

// The problems of a layout, one line each: counts that disagree, layers that are not 1 to the
// number of drawn objects, bats, wing pictures and drops that do not line up, elevators without
// two cables or their values, floor grounds out of range. Empty when there are none.
std::vector<std::string> LayoutProblems(const LevelLayout& layout);

// What the levels share.
std::vector<TimerLayout> StandardTimers();   // the twelve timers of levels 1 to 4
std::vector<PlayerLayout> StandardPlayers(); // music, death and coin
inline constexpr const char* kNextLevelText = "YOU WIN!!!  Press Space to go to the Next Level.";
// What levels 2 to 5 share: the key help with Ctrl-R, the restart, the new game's question that
// names level 1, and the win text of a level that leads on.
LevelParams LaterLevelParams();
// A bat is two pictures in one box, one per wing pose; the table gives the box once with the
// layer of each picture.
struct BatRow {
    float Left, Top, Width, Height;
    int layerBat, layerBat1;
};
void AddBats(LevelLayout& layout, const std::vector<BatRow>& bats);
// The miner's eight frames, each with its own picture.
void AddMiner(LevelLayout& layout, const Placement (&frames)[8]);

// Looks that every level shares.
namespace looks {
DisplayObject Ground();
DisplayObject Coin();
DisplayObject Poop();
DisplayObject Elevator();
DisplayObject Cable();
DisplayObject Picture(art::Picture picture);
DisplayObject Handle();
DisplayObject AirGauge();
DisplayObject AirBar();
DisplayObject StatusLabel(const char* caption, Color color, float size, bool centred = false);
DisplayObject CommandsLabel();
DisplayObject PoopStrip();
DisplayObject Minion();
DisplayObject Button(Color fill);
DisplayObject Unstretched(art::Picture picture);
} // namespace looks

} // namespace md
