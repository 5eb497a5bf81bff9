// Level 2: three floors, the lowest with a gap, one elevator at the right beyond the upper two,
// fourteen bats in three rows.
#include "levels/LevelLayout.h"

namespace md {

namespace {

using art::Picture;
using L = LevelObjects;

// Builds Level 2's description in the same order of arrays as Level 1. For the level parameters it
// starts from LaterLevelParams and then overrides a few of them.
LevelLayout Build() {
    LevelLayout l{2, {}, {}, {}, {}, {}, nullptr, {}, {}};

    // Twelve slabs in three rows, with tops 1545, 3945 and 6345. In the lowest row the slab at
    // 1320 ends at 5775 and the next one starts at 6960, which leaves the gap. The first row here,
    // at left 0 and top 1545, is the ground the first-ground guano rule tests.
    l.arrays.push_back({"shpGround",
                        &L::shpGround,
                        looks::Ground(),
                        {
                            {0, 1545, 4455, 855, 13},
                            {3360, 1545, 4455, 855, 12},
                            {7320, 1545, 4455, 855, 11},
                            {8760, 1545, 4455, 855, 10},
                            {8760, 3945, 4455, 855, 9},
                            {4680, 3945, 4455, 855, 8},
                            {960, 3945, 4455, 855, 69},
                            {0, 3945, 4455, 855, 7},
                            {10920, 6345, 4455, 855, 6},
                            {6960, 6345, 4455, 855, 5},
                            {1320, 6345, 4455, 855, 4},
                            {0, 6345, 4455, 855, 3},
                        },
                        {}});

    // Most coins sit 240 above a row top: 3705 is 3945 minus 240, and 6105 is 6345 minus 240. The
    // coins at 5385 and 5745 hang higher over the lowest row. Coin i matches CoinPresent[i] in the
    // status tick.
    l.arrays.push_back({"shpCoin",
                        &L::shpCoin,
                        looks::Coin(),
                        {
                            {4920, 3705, 255, 255, 86},
                            {6660, 3705, 255, 255, 85},
                            {2400, 5385, 255, 255, 84},
                            {6240, 5745, 255, 255, 89},
                            {8400, 6105, 255, 255, 88},
                            {8640, 585, 255, 255, 83},
                            {4080, 6105, 255, 255, 82},
                            {8520, 3705, 255, 255, 81},
                            {12480, 585, 255, 255, 80},
                            {11520, 5385, 255, 255, 87},
                        },
                        {}});

    // Fourteen bats in rows with tops 240, 2640 and 5040. Each is 1215 wide, against 1095 on Level
    // 1.
    AddBats(l, {
                   {4320, 240, 1215, 255, 36, 23},
                   {6360, 240, 1215, 255, 35, 22},
                   {9960, 240, 1215, 255, 34, 21},
                   {12000, 240, 1215, 255, 33, 27},
                   {3600, 2640, 1215, 255, 41, 19},
                   {5280, 2640, 1215, 255, 40, 24},
                   {7080, 2640, 1215, 255, 39, 25},
                   {9000, 2640, 1215, 255, 38, 26},
                   {11040, 2640, 1215, 255, 37, 20},
                   {1920, 5040, 1215, 255, 42, 28},
                   {3600, 5040, 1215, 255, 43, 29},
                   {5760, 5040, 1215, 255, 44, 30},
                   {7920, 5040, 1215, 255, 45, 31},
                   {11040, 5040, 1215, 255, 46, 32},
               });

    // Drop b pairs with bat b by index, so the rows follow the bat order. Their tops are staggered
    // here, but once a drop lands the world tick puts it at its bat's bottom and middle. For bat 0
    // that is top 240+255=495 and left 4320+607.5=4927.5.
    l.arrays.push_back({"shpPoop",
                        &L::shpPoop,
                        looks::Poop(),
                        {
                            {4860, 960, 135, 135, 49, false},
                            {6900, 1200, 135, 135, 50, false},
                            {10500, 720, 135, 135, 51, false},
                            {12540, 1320, 135, 135, 48, false},
                            {4140, 3000, 135, 135, 70, false},
                            {5820, 2640, 135, 135, 59, false},
                            {7620, 2880, 135, 135, 58, false},
                            {9540, 3120, 135, 135, 57, false},
                            {11580, 2760, 135, 135, 53, false},
                            {2400, 5160, 135, 135, 54, false},
                            {4140, 5280, 135, 135, 56, false},
                            {6300, 5520, 135, 135, 60, false},
                            {8460, 5700, 135, 135, 55, false},
                            {11580, 6030, 135, 135, 52, false},
                        },
                        {}});

    // The elevator's left edge, 13920, lies past the right end of the upper slabs, which is
    // 8760+4455=13215. Its top, 1920, is where the cables end.
    l.arrays.push_back({"shpElevator",
                        &L::shpElevator,
                        looks::Elevator(),
                        {
                            {13920, 1920, 855, 255, 61},
                        },
                        {}});

    // The cables run from top 0 down to 1920, at x 14040 and 14640, both inside the elevator's
    // span from 13920 to 14775.
    l.arrays.push_back({"linElevator",
                        &L::linElevator,
                        looks::Cable(),
                        {},
                        {
                            {14040, 0, 14040, 1920, 62},
                            {14640, 0, 14640, 1920, 63},
                        }});

    const Placement guys[8] = {
        {120, 915, 375, 615, 72, true},   {600, 915, 375, 615, 77, false},  {1920, 915, 375, 615, 78, false},
        {2280, 915, 375, 615, 73, false}, {4560, 915, 375, 615, 76, false}, {5040, 915, 375, 615, 79, false},
        {6480, 915, 375, 615, 74, false}, {6960, 915, 375, 615, 75, false},
    };
    // The feet are at 915+615=1530, inside the world tick's window around the 1545 floor (above
    // 1515, below 1585), so the first frame stands on the top row.
    AddMiner(l, guys);

    // The door rectangle's bottom, 2850+1095, is 3945, the middle row's top. The lives label here
    // is 2775 by 375, unlike Level 1's 1575 by 495.
    l.objects = {
        {"imgKey", &L::imgKey, looks::Picture(Picture::Key), {600, 5865, 735, 375, 71}},
        {"imgDoorOpen", &L::imgDoorOpen, looks::Picture(Picture::LockedDoor), {600, 2850, 735, 1095, 15}},
        {"imgDoorClosed",
         &L::imgDoorClosed,
         looks::Picture(Picture::OpenDoorway),
         {600, 2850, 735, 1095, 16}},
        {"shpHandle", &L::shpHandle, looks::Handle(), {1050, 3390, 135, 135, 14, false}},
        {"imgAirtank", &L::imgAirtank, looks::Picture(Picture::Airtank), {12240, 3210, 375, 735, 17}},
        {"lblAirtank",
         &L::lblAirtank,
         looks::StatusLabel("AIRTANK:", colors::White, 18),
         {120, 10800, 3015, 615, 47}},
        {"shpAirGauge", &L::shpAirGauge, looks::AirGauge(), {2100, 10815, 2775, 375, 65}},
        {"shpAir", &L::shpAir, looks::AirBar(), {2100, 10815, 2775, 375, 66}},
        {"lblAirPercent",
         &L::lblAirPercent,
         looks::StatusLabel("FULL", colors::Yellow, 15.75f, true),
         {2640, 10830, 1695, 375, 1}},
        {"lblLives",
         &L::lblLives,
         looks::StatusLabel("LIVES:", colors::White, 18),
         {7350, 10800, 2775, 375, 64}},
        {"lblPointscaption",
         &L::lblPointscaption,
         looks::StatusLabel("POINTS:", colors::White, 18),
         {11640, 10800, 1575, 495, 67}},
        {"lblPoints",
         &L::lblPoints,
         looks::StatusLabel("", colors::White, 18),
         {13320, 10800, 1935, 495, 68}},
        {"lblCommands", &L::lblCommands, looks::CommandsLabel(), {6030, 7845, 3375, 960, 2}},
        {"lblWin",
         &L::lblWin,
         looks::StatusLabel("", colors::Red, 30, true),
         {4020, 7545, 7455, 1695, 18, false}},
    };

    l.timers = StandardTimers();
    l.players = StandardPlayers();

    // The defaults are assigned first, so the fields set on the lines after them replace those
    // defaults.
    l.params = LaterLevelParams();
    l.params.startLeft = 1440;
    // The first value, 1920, is the elevator's top. The third value is 8 here, where Level 1 has
    // 12.
    l.params.elevators = {{1920, 45, 8, 120}};
    l.params.nextLevel = 3;
    l.params.music = "MusicB.wav";

    // The per-array counts match the rows above: 12 grounds, 10 coins, 14 bats and drops, one
    // elevator, two cables and eight frames. The 89 matches the largest fifth value among this
    // level's placements.
    l.counts = {89,
                12,
                3,
                {{&L::shpGround, 12},
                 {&L::shpCoin, 10},
                 {&L::shpBat, 14},
                 {&L::shpBat1, 14},
                 {&L::shpPoop, 14},
                 {&L::shpElevator, 1},
                 {&L::linElevator, 2},
                 {&L::imgGuy, 8}}};
    return l;
}

} // namespace

// The same one-time static build as Level1Layout, so every caller shares one layout.
const LevelLayout& Level2Layout() {
    static const LevelLayout layout = Build();
    return layout;
}

} // namespace md
