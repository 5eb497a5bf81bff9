// Level 4: thin ledges stepping down, three elevators, two airtanks, eighteen bats.
#include "levels/LevelLayout.h"

namespace md {

namespace {

using art::Picture;
using L = LevelObjects;

// This Build is private to this file through the unnamed namespace. Level4Layout hands out its
// result.
LevelLayout Build() {
    // The 4 becomes the "level 4: " prefix of every LayoutProblems message. The other members
    // start empty or null and are filled in below.
    LevelLayout l{4, {}, {}, {}, {}, {}, nullptr, {}, {}};

    // There are twenty slabs, each 255 high, against 855 in level 3. Four of them form the bottom
    // floor at 9345; the rest are ledges at many heights. The ledges at (8640, 8160), (9840, 7560)
    // and (11040, 6960) each step 1200 right and 600 up from the last.
    l.arrays.push_back(
        {"shpGround",
         &L::shpGround,
         looks::Ground(),
         {
             {7560, 4560, 1575, 255, 27}, {9480, 3960, 855, 255, 28},   {4800, 7560, 855, 255, 29},
             {14400, 1545, 975, 255, 30}, {10680, 3345, 3015, 255, 31}, {12240, 6345, 3135, 255, 32},
             {4920, 1545, 4455, 255, 33}, {4200, 3345, 1815, 255, 34},  {7440, 8760, 855, 255, 38},
             {0, 6345, 3015, 255, 35},    {4200, 1545, 4455, 255, 36},  {8160, 1545, 5535, 255, 39},
             {0, 9345, 4455, 255, 26},    {6600, 9345, 4455, 255, 37},  {10560, 9345, 4815, 255, 25},
             {3000, 9345, 4455, 255, 24}, {8640, 8160, 855, 255, 23},   {9840, 7560, 855, 255, 22},
             {11040, 6960, 855, 255, 21}, {6360, 3960, 855, 255, 20},
         },
         {}});

    l.arrays.push_back({"shpCoin",
                        &L::shpCoin,
                        looks::Coin(),
                        {
                            {8220, 3105, 255, 255, 107},
                            {360, 8385, 255, 255, 116},
                            {4260, 1305, 255, 255, 108},
                            {2460, 6105, 255, 255, 113},
                            {5100, 6600, 255, 255, 109},
                            {7740, 7800, 255, 255, 110},
                            {13140, 3105, 255, 255, 111},
                            {12540, 6105, 255, 255, 112},
                            {5460, 3105, 255, 255, 114},
                            {13140, 1305, 255, 255, 115},
                        },
                        {}});

    // The bat rows are not in floor order: the fifth row sits low, at 12240, 7920. Whatever order
    // is chosen, shpPoop must follow it.
    AddBats(l, {
                   {7680, 120, 1455, 375, 44, 42},
                   {9120, 120, 1455, 375, 86, 76},
                   {10560, 120, 1455, 375, 85, 75},
                   {7560, 1920, 1455, 375, 87, 74},
                   {12240, 7920, 1455, 375, 84, 73},
                   {6000, 1920, 1455, 375, 45, 43},
                   {9120, 1920, 1455, 375, 83, 72},
                   {12240, 1920, 1455, 375, 82, 71},
                   {3000, 4560, 1455, 375, 62, 61},
                   {4680, 4560, 1455, 375, 81, 70},
                   {9360, 6120, 1455, 375, 46, 41},
                   {10800, 5520, 1455, 375, 80, 47},
                   {12240, 4920, 1455, 375, 66, 65},
                   {13920, 7560, 1455, 375, 79, 69},
                   {7920, 6720, 1455, 375, 78, 68},
                   {10680, 1920, 1455, 375, 48, 40},
                   {3600, 7920, 1455, 375, 77, 67},
                   {1920, 7920, 1455, 375, 64, 63},
               });

    // Drop i sits 600 right of bat i's Left. For example, the fifth bat at 12240 gets its drop at
    // 12840, y 8400, below that bat's top of 7920. Reordering one list without the other breaks
    // this pairing.
    l.arrays.push_back({"shpPoop",
                        &L::shpPoop,
                        looks::Poop(),
                        {
                            {8280, 600, 255, 135, 10, false},
                            {9720, 600, 255, 135, 12, false},
                            {11160, 600, 255, 135, 11, false},
                            {8160, 2400, 255, 135, 17, false},
                            {12840, 8400, 255, 135, 89, false},
                            {6600, 2400, 255, 135, 14, false},
                            {9720, 2400, 255, 135, 16, false},
                            {12840, 2400, 255, 135, 15, false},
                            {3600, 5040, 255, 135, 8, false},
                            {5280, 5040, 255, 135, 9, false},
                            {9960, 6600, 255, 135, 2, false},
                            {11400, 6000, 255, 135, 5, false},
                            {12840, 5400, 255, 135, 3, false},
                            {14520, 8040, 255, 135, 18, false},
                            {8520, 7200, 255, 135, 4, false},
                            {11280, 2400, 255, 135, 13, false},
                            {4200, 8400, 255, 135, 7, false},
                            {2520, 8400, 255, 135, 6, false},
                        },
                        {}});

    // The third elevator, at 3360, comes after the right-hand one at 14520. Its cables and its
    // params entry are likewise third in their lists.
    l.arrays.push_back({"shpElevator",
                        &L::shpElevator,
                        looks::Elevator(),
                        {
                            {120, 1560, 735, 255, 97},
                            {14520, 5640, 735, 255, 54},
                            {3360, 2640, 735, 255, 55},
                        },
                        {}});

    // The cables pair up by elevator. 240 and 720 hang from 0 to the first elevator's top of 1560.
    // 14640 and 15120 run from 1800 to 5640. 3480 and 3960 run from 0 to 2640, each 120 inside the
    // edges of the 735-wide elevator at 3360.
    l.arrays.push_back({"linElevator",
                        &L::linElevator,
                        looks::Cable(),
                        {},
                        {
                            {240, 0, 240, 1560, 96},
                            {720, 0, 720, 1560, 95},
                            {14640, 1800, 14640, 5640, 51},
                            {15120, 1800, 15120, 5640, 50},
                            {3480, 0, 3480, 2640, 53},
                            {3960, 0, 3960, 2640, 52},
                        }});

    // As in every level, these are the eight miner frames in AddMiner's picture order; only frame
    // 0 has its flag set.
    const Placement guys[8] = {
        {6000, 915, 375, 615, 99, true},    {6480, 915, 375, 615, 104, false},
        {7800, 915, 375, 615, 105, false},  {8160, 915, 375, 615, 100, false},
        {9480, 915, 375, 615, 103, false},  {9960, 915, 375, 615, 106, false},
        {11400, 915, 375, 615, 101, false}, {11880, 915, 375, 615, 102, false},
    };
    AddMiner(l, guys);

    // Fifteen objects: the usual ones, but with two airtank pictures, imgAirtank1 and imgAirtank2,
    // in place of a single imgAirtank.
    l.objects = {
        {"imgKey", &L::imgKey, looks::Picture(Picture::Key), {120, 8865, 735, 375, 98}},
        {"imgDoorOpen", &L::imgDoorOpen, looks::Picture(Picture::LockedDoor), {14520, 450, 735, 1095, 58}},
        {"imgDoorClosed",
         &L::imgDoorClosed,
         looks::Picture(Picture::OpenDoorway),
         {14520, 450, 735, 1095, 59}},
        {"shpHandle", &L::shpHandle, looks::Handle(), {14970, 990, 135, 135, 57, false}},
        {"imgAirtank1", &L::imgAirtank1, looks::Picture(Picture::Airtank), {14700, 8610, 375, 735, 19}},
        {"imgAirtank2", &L::imgAirtank2, looks::Picture(Picture::Airtank), {8160, 3825, 375, 735, 49}},
        {"lblAirtank",
         &L::lblAirtank,
         looks::StatusLabel("AIRTANK:", colors::White, 18),
         {120, 10800, 3015, 615, 88}},
        {"shpAirGauge", &L::shpAirGauge, looks::AirGauge(), {2100, 10815, 2775, 375, 93}},
        {"shpAir", &L::shpAir, looks::AirBar(), {2100, 10815, 2775, 375, 92}},
        {"lblAirPercent",
         &L::lblAirPercent,
         looks::StatusLabel("FULL", colors::Yellow, 15.75f, true),
         {2640, 10830, 1695, 375, 1}},
        {"lblLives",
         &L::lblLives,
         looks::StatusLabel("LIVES:", colors::White, 18),
         {7350, 10800, 2295, 375, 94}},
        {"lblPointscaption",
         &L::lblPointscaption,
         looks::StatusLabel("POINTS:", colors::White, 18),
         {11640, 10800, 1575, 495, 91}},
        {"lblPoints",
         &L::lblPoints,
         looks::StatusLabel("", colors::White, 18),
         {13320, 10800, 1935, 495, 90}},
        {"lblCommands", &L::lblCommands, looks::CommandsLabel(), {6030, 9735, 3375, 960, 56}},
        {"lblWin",
         &L::lblWin,
         looks::StatusLabel("", colors::Red, 30, true),
         {4020, 5100, 7455, 1695, 60, false}},
    };

    l.timers = StandardTimers();
    l.players = StandardPlayers();

    l.params = LaterLevelParams();
    l.params.startLeft = 300;
    // The first value of each set equals its elevator's Top (1560, 5640, 2640), in the elevator
    // rows' order. The third set's last value is 285, where the others have 120.
    l.params.elevators = {{1560, 45, 9, 120}, {5640, 2490, 5, 120}, {2640, 45, 7, 285}};
    l.params.descentStopsOnlyUnderMiner = true;
    l.params.guanoReset = GuanoReset::NearGroundTopOverlapping;
    l.params.riseFlag = RiseFlag::None;
    // These member pointers name the two airtank objects above. LayoutProblems does not check that
    // they match.
    l.params.airtanks = {&L::imgAirtank1, &L::imgAirtank2};
    l.params.nextLevel = 5;
    l.params.music = "MusicA.wav"; // the same tune as level 1

    // 116 = 20 grounds + 10 coins + 36 bat pictures + 18 drops + 3 elevators + 6 cables + 8 miner
    // frames + 15 objects. There is no shpPoopground entry because this level pushes no such
    // array; a count for an absent array would fail, since Members would report 0.
    l.counts = {116,
                12,
                3,
                {{&L::shpGround, 20},
                 {&L::shpCoin, 10},
                 {&L::shpBat, 18},
                 {&L::shpBat1, 18},
                 {&L::shpPoop, 18},
                 {&L::shpElevator, 3},
                 {&L::linElevator, 6},
                 {&L::imgGuy, 8}}};
    return l;
}

} // namespace

// The layout is built once on the first call through a function-local static, and the same
// reference is returned afterwards.
const LevelLayout& Level4Layout() {
    static const LevelLayout layout = Build();
    return layout;
}

} // namespace md
