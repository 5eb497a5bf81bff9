// Level 1: three floors under a ceiling, one elevator in the shaft on the left, six bats.
#include "levels/LevelLayout.h"

namespace md {

namespace {

using art::Picture;
using L = LevelObjects;

// Builds the whole level description: the arrays of grounds, coins, bats, guano, elevator and
// cables, the miner's eight frames, the single objects, timers, sound players, level parameters
// and counts. Placements read left, top, width, height, as the coin rows show: a coin with top
// 2160 and height 255 reaches 2415, just past the floor row whose top is 2400.
LevelLayout Build() {
    // The leading number differs per level (Level 2 starts with 2); the other members start empty
    // and are filled in below.
    LevelLayout l{1, {}, {}, {}, {}, {}, nullptr, {}, {}};

    // Seventeen slabs of one size in four rows, with tops 0, 2400, 4800 and 7200. Row order mostly
    // does not matter, because the world tick tests every ground. It does matter where the guano
    // rule tests only the first ground, which is the slab at top 0.
    l.arrays.push_back({"shpGround",
                        &L::shpGround,
                        looks::Ground(),
                        {
                            {2280, 0, 4455, 855, 15},
                            {4200, 0, 4455, 855, 53},
                            {10920, 0, 4455, 855, 14},
                            {1080, 2400, 4455, 855, 13},
                            {4440, 2400, 4455, 855, 12},
                            {8880, 2400, 4455, 855, 52},
                            {10920, 4800, 4455, 855, 11},
                            {8280, 4800, 4455, 855, 51},
                            {7080, 0, 4455, 855, 10},
                            {5760, 4800, 4455, 855, 9},
                            {2880, 4800, 4455, 855, 50},
                            {1800, 4800, 4455, 855, 8},
                            {0, 7200, 4455, 855, 7},
                            {4200, 7200, 4455, 855, 6},
                            {8280, 7200, 4455, 855, 5},
                            {10920, 7200, 4455, 855, 4},
                            {10920, 2400, 4455, 855, 3},
                        },
                        {}});

    // Coin i is collected through CoinPresent[i] in the status tick, so the ten rows here must
    // match the coin count given below.
    l.arrays.push_back({"shpCoin",
                        &L::shpCoin,
                        looks::Coin(),
                        {
                            {2880, 2160, 255, 255, 70},
                            {12360, 2160, 255, 255, 69},
                            {2400, 4560, 255, 255, 68},
                            {4440, 4560, 255, 255, 67},
                            {420, 180, 255, 255, 66},
                            {7620, 2160, 255, 255, 65},
                            {4140, 6960, 255, 255, 64},
                            {11220, 6960, 255, 255, 63},
                            {12960, 4560, 255, 255, 62},
                            {10920, 4560, 255, 255, 61},
                        },
                        {}});

    // Both shpBat and shpBat1 are counted at six below. The world tick moves shpBat1[b] together
    // with shpBat[b] on each patrol step.
    AddBats(l, {
                   {6000, 960, 1095, 255, 35, 31},
                   {8400, 960, 1095, 255, 34, 28},
                   {3000, 3360, 1095, 255, 33, 29},
                   {11520, 3360, 1095, 255, 32, 30},
                   {3720, 5760, 1095, 255, 20, 19},
                   {10800, 5760, 1095, 255, 17, 16},
               });

    // The drops start hidden. Drop b goes back under bat b by index, so these rows keep the order
    // of the bats above.
    l.arrays.push_back({"shpPoop",
                        &L::shpPoop,
                        looks::Poop(),
                        {
                            {6480, 960, 135, 135, 42, false},
                            {8880, 960, 135, 135, 41, false},
                            {3480, 3360, 135, 135, 40, false},
                            {12000, 3360, 135, 135, 39, false},
                            {4200, 5760, 135, 135, 21, false},
                            {11280, 5760, 135, 135, 18, false},
                        },
                        {}});

    // The elevator's top, 2100, is also where both cables end, and it is the first value of its
    // elevator parameters.
    l.arrays.push_back({"shpElevator", &L::shpElevator, looks::Elevator(), {{120, 2100, 855, 255, 47}}, {}});
    // The cables are lines from top 0 down to 2100, at x 240 and 840, both inside the elevator's
    // span from 120 to 975.
    l.arrays.push_back({"linElevator",
                        &L::linElevator,
                        looks::Cable(),
                        {},
                        {
                            {240, 0, 240, 2100, 46},
                            {840, 0, 840, 2100, 45},
                        }});

    // The miner's frames, parked where the level start will not leave them.
    const Placement guys[8] = {
        {1680, 1770, 375, 615, 60, true},  {2160, 1770, 375, 615, 55, false},
        {3480, 1770, 375, 615, 54, false}, {3840, 1770, 375, 615, 59, false},
        {6120, 1770, 375, 615, 56, false}, {6600, 1770, 375, 615, 27, false},
        {8040, 1770, 375, 615, 58, false}, {8520, 1770, 375, 615, 57, false},
    };
    // Only the first frame starts visible. With top 1770 and height 615 the feet are at 2385,
    // inside the world tick's window around the 2400 floor (above 2370, below 2440), so this frame
    // counts as standing.
    AddMiner(l, guys);

    // imgDoorOpen carries the locked-door picture and imgDoorClosed the open doorway, on the same
    // rectangle. Taking the key hides the first and shows the second together with the handle,
    // which is why the handle starts hidden. The air bar lies over its gauge on one rectangle
    // below the playfield, and the win label stays hidden until a win shows it.
    l.objects = {
        {"imgKey", &L::imgKey, looks::Picture(Picture::Key), {13800, 6720, 735, 375, 36}},
        {"imgDoorOpen", &L::imgDoorOpen, looks::Picture(Picture::LockedDoor), {13800, 1305, 735, 1095, 23}},
        {"imgDoorClosed",
         &L::imgDoorClosed,
         looks::Picture(Picture::OpenDoorway),
         {13800, 1305, 735, 1095, 24}},
        {"shpHandle", &L::shpHandle, looks::Handle(), {14250, 1845, 135, 135, 22, false}},
        {"imgAirtank", &L::imgAirtank, looks::Picture(Picture::Airtank), {13980, 4065, 375, 735, 25}},
        {"lblAirtank",
         &L::lblAirtank,
         looks::StatusLabel("AIRTANK:", colors::White, 18),
         {120, 10800, 3015, 615, 37}},
        {"shpAirGauge", &L::shpAirGauge, looks::AirGauge(), {2100, 10815, 2775, 375, 49}},
        {"shpAir", &L::shpAir, looks::AirBar(), {2100, 10815, 2775, 375, 48}},
        {"lblAirPercent",
         &L::lblAirPercent,
         looks::StatusLabel("FULL", colors::Yellow, 15.75f, true),
         {2640, 10830, 1695, 375, 1}},
        {"lblLives",
         &L::lblLives,
         looks::StatusLabel("LIVES:", colors::White, 18),
         {7350, 10800, 1575, 495, 38}},
        {"lblPointscaption",
         &L::lblPointscaption,
         looks::StatusLabel("POINTS:", colors::White, 18),
         {11640, 10800, 1575, 495, 44}},
        {"lblPoints",
         &L::lblPoints,
         looks::StatusLabel("", colors::White, 18),
         {13320, 10800, 1935, 495, 43}},
        {"lblCommands", &L::lblCommands, looks::CommandsLabel(), {6030, 8700, 3375, 960, 2}},
        {"lblWin",
         &L::lblWin,
         looks::StatusLabel("", colors::Red, 30, true),
         {4020, 8400, 7455, 1695, 26, false}},
    };

    l.timers = StandardTimers();
    l.players = StandardPlayers();

    // Only the start's left is set here. This level sets its own commands and new-game text, where
    // Level 2 takes its defaults from LaterLevelParams.
    l.params.startLeft = 1440;
    l.params.startSetsWalkFrame = true;
    l.params.startClearsDeathTicks = false;
    l.params.elevators = {{2100, 45, 12, 120}};
    l.params.commands = {"Ctrl-S = Toggle Sound On/Off", "Ctrl-N = Start a New Game",
                         "Ctrl-X = Quit This Program", "Ctrl-P = Pause Your Game"};
    l.params.newGameText = "Do you want to begin a new game?";
    l.params.winText = kNextLevelText;
    l.params.nextLevel = 2;
    l.params.music = "MusicA.wav";

    // The per-array counts repeat the row counts above: 17 grounds, 10 coins, six bats and drops,
    // one elevator, two cables and eight frames. The 70 matches the largest fifth value among this
    // level's placements.
    l.counts = {70,
                12,
                3,
                {{&L::shpGround, 17},
                 {&L::shpCoin, 10},
                 {&L::shpBat, 6},
                 {&L::shpBat1, 6},
                 {&L::shpPoop, 6},
                 {&L::shpElevator, 1},
                 {&L::linElevator, 2},
                 {&L::imgGuy, 8}}};
    return l;
}

} // namespace

// The function-local static builds the layout on the first call and keeps it for the rest of the
// program. C++ runs that first initialisation only once, even when several callers arrive
// together.
const LevelLayout& Level1Layout() {
    static const LevelLayout layout = Build();
    return layout;
}

} // namespace md
