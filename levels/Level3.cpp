// Level 3: four floors zigzagging down with white guano strips, three elevators, eighteen bats.
#include "levels/LevelLayout.h"

namespace md {

namespace {

using art::Picture;
using L = LevelObjects;

// Each level file defines its own Build inside an unnamed namespace, so the five functions with
// the same name do not clash when linked. Level3Layout is the only way to reach this one.
LevelLayout Build() {
    // The 3 is the level number, which LayoutProblems puts at the start of each message ("level 3:
    // ..."). Every other member starts empty or null and is filled in below.
    LevelLayout l{3, {}, {}, {}, {}, {}, nullptr, {}, {}};

    // Sixteen slabs, each 855 high, make four floors of four slabs. The fifth field of a row is
    // its layer, and across the whole level every layer from 1 to 115 must be used exactly once.
    // Slabs on one floor overlap: at top 3945 they span 0–4455, 2880–7335, 6720–11175 and
    // 9240–13695.
    l.arrays.push_back({"shpGround",
                        &L::shpGround,
                        looks::Ground(),
                        {
                            {2880, 3945, 4455, 855, 9},
                            {6720, 3945, 4455, 855, 10},
                            {4920, 6345, 4455, 855, 11},
                            {10920, 1545, 4455, 855, 12},
                            {9240, 3945, 4455, 855, 13},
                            {10920, 6345, 4455, 855, 14},
                            {4920, 1545, 4455, 855, 15},
                            {0, 3945, 4455, 855, 16},
                            {8520, 6345, 4455, 855, 20},
                            {1680, 6345, 4455, 855, 17},
                            {1680, 1545, 4455, 855, 18},
                            {8160, 1545, 4455, 855, 21},
                            {0, 8745, 4455, 855, 8},
                            {6600, 8745, 4455, 855, 19},
                            {10560, 8745, 4815, 855, 7},
                            {3000, 8745, 4455, 855, 6},
                        },
                        {}});

    // Each strip starts 120 above a floor's top and is 135 high, so it reaches 15 into the slabs:
    // 3825 + 135 = 3960, against a slab top of 3945. A strip's ends meet its floor's outer slab
    // edges. For example, the strip at 3825 runs from 0 to 13695, and the floor at 1545 runs from
    // 1680 to 1680 + 13695 = 15375.
    l.arrays.push_back({"shpPoopground",
                        &L::shpPoopground,
                        looks::PoopStrip(),
                        {
                            {0, 8625, 15375, 135, 2},
                            {1680, 1425, 13695, 135, 5},
                            {0, 3825, 13695, 135, 4},
                            {1680, 6225, 13695, 135, 3},
                        },
                        {}});

    // Ten coins, each 255 square. The 10 stated in counts must match this list.
    l.arrays.push_back({"shpCoin",
                        &L::shpCoin,
                        looks::Coin(),
                        {
                            {3420, 3225, 255, 255, 106},
                            {4980, 5625, 255, 255, 115},
                            {6240, 1305, 255, 255, 107},
                            {7440, 7545, 255, 255, 112},
                            {3420, 5625, 255, 255, 108},
                            {7440, 8505, 255, 255, 109},
                            {7260, 3705, 255, 255, 110},
                            {7260, 6105, 255, 255, 111},
                            {4980, 3225, 255, 255, 113},
                            {6240, 345, 255, 255, 114},
                        },
                        {}});

    // Each row gives Left, Top, Width, Height and the layers of the two wing pictures. The 18 rows
    // therefore add 36 drawn objects, split between shpBat and shpBat1.
    AddBats(l, {
                   {8880, 120, 1455, 375, 26, 24},
                   {10560, 120, 1455, 375, 74, 64},
                   {12240, 120, 1455, 375, 73, 63},
                   {3600, 2520, 1455, 375, 75, 62},
                   {5160, 2520, 1455, 375, 72, 61},
                   {8160, 2520, 1455, 375, 27, 25},
                   {10200, 2520, 1455, 375, 71, 60},
                   {12240, 2520, 1455, 375, 70, 59},
                   {3600, 4920, 1455, 375, 48, 47},
                   {5160, 4920, 1455, 375, 69, 58},
                   {8160, 4920, 1455, 375, 28, 23},
                   {10200, 4920, 1455, 375, 68, 29},
                   {12240, 4920, 1455, 375, 53, 52},
                   {3600, 7320, 1455, 375, 67, 57},
                   {5160, 7320, 1455, 375, 66, 56},
                   {10080, 7320, 1455, 375, 30, 22},
                   {11760, 7320, 1455, 375, 65, 55},
                   {13440, 7320, 1455, 375, 50, 49},
               });

    // The drops follow the bats' order. Each drop's Left is its bat's Left plus 600 (8880 → 9480,
    // 3600 → 4200, 13440 → 14040). LayoutProblems only checks that there are as many drops as
    // bats.
    l.arrays.push_back({"shpPoop",
                        &L::shpPoop,
                        looks::Poop(),
                        {
                            {9480, 600, 255, 135, 34, false},
                            {11160, 1050, 255, 135, 96, false},
                            {12840, 750, 255, 135, 87, false},
                            {4200, 3360, 255, 135, 86, false},
                            {5760, 2760, 255, 135, 85, false},
                            {8760, 3180, 255, 135, 33, false},
                            {10800, 2520, 255, 135, 84, false},
                            {12840, 3000, 255, 135, 83, false},
                            {4200, 5505, 255, 135, 80, false},
                            {5760, 5625, 255, 135, 81, false},
                            {8760, 6000, 255, 135, 32, false},
                            {10800, 5160, 255, 135, 82, false},
                            {12840, 4920, 255, 135, 54, false},
                            {4200, 7800, 255, 135, 79, false},
                            {5760, 7950, 255, 135, 78, false},
                            {10680, 7320, 255, 135, 31, false},
                            {12360, 8250, 255, 135, 77, false},
                            {14040, 8100, 255, 135, 51, false},
                        },
                        {}});

    l.arrays.push_back({"shpElevator",
                        &L::shpElevator,
                        looks::Elevator(),
                        {
                            {480, 1080, 735, 255, 95},
                            {14160, 3480, 735, 255, 40},
                            {480, 5880, 735, 255, 41},
                        },
                        {}});

    // There are two cables per elevator, listed in elevator order. Each cable sits 120 inside an
    // elevator edge and ends at that elevator's top. For example, the elevator at Left 480, width
    // 735 and top 1080 hangs from x 600 and x 1080, between y 0 and y 1080.
    l.arrays.push_back({"linElevator",
                        &L::linElevator,
                        looks::Cable(),
                        {},
                        {
                            {600, 0, 600, 1080, 94},
                            {1080, 0, 1080, 1080, 93},
                            {14280, 2400, 14280, 3480, 37},
                            {14760, 2400, 14760, 3480, 36},
                            {600, 4800, 600, 5880, 39},
                            {1080, 4800, 1080, 5880, 38},
                        }});

    // AddMiner pairs guys[i] with its i-th miner picture: still, still left, move, move left,
    // jump, jump left, death right, death left. Only the first frame has its trailing flag set.
    const Placement guys[8] = {
        {1920, 915, 375, 615, 98, true},   {2400, 915, 375, 615, 103, false},
        {3720, 915, 375, 615, 104, false}, {4080, 915, 375, 615, 99, false},
        {6360, 915, 375, 615, 102, false}, {6840, 915, 375, 615, 105, false},
        {8280, 915, 375, 615, 100, false}, {8760, 915, 375, 615, 101, false},
    };
    AddMiner(l, guys);

    // These are the drawn objects that are not in arrays. imgDoorOpen shows the LockedDoor picture
    // and imgDoorClosed shows OpenDoorway; both use one rectangle, and the handle sits 450 right
    // of its Left. shpAirGauge and shpAir also share a rectangle, but each has its own layer.
    l.objects = {
        {"imgKey", &L::imgKey, looks::Picture(Picture::Key), {14160, 8265, 735, 375, 97}},
        {"imgDoorOpen", &L::imgDoorOpen, looks::Picture(Picture::LockedDoor), {14160, 450, 735, 1095, 44}},
        {"imgDoorClosed",
         &L::imgDoorClosed,
         looks::Picture(Picture::OpenDoorway),
         {14160, 450, 735, 1095, 45}},
        {"shpHandle", &L::shpHandle, looks::Handle(), {14610, 990, 135, 135, 43, false}},
        {"imgAirtank", &L::imgAirtank, looks::Picture(Picture::Airtank), {660, 6420, 375, 735, 35}},
        {"lblAirtank",
         &L::lblAirtank,
         looks::StatusLabel("AIRTANK:", colors::White, 18),
         {120, 10800, 3015, 615, 76}},
        {"shpAirGauge", &L::shpAirGauge, looks::AirGauge(), {2100, 10815, 2775, 375, 91}},
        {"shpAir", &L::shpAir, looks::AirBar(), {2100, 10815, 2775, 375, 90}},
        {"lblAirPercent",
         &L::lblAirPercent,
         looks::StatusLabel("FULL", colors::Yellow, 15.75f, true),
         {2640, 10830, 1695, 375, 1}},
        {"lblLives",
         &L::lblLives,
         looks::StatusLabel("LIVES:", colors::White, 18),
         {7350, 10800, 2295, 375, 92}},
        {"lblPointscaption",
         &L::lblPointscaption,
         looks::StatusLabel("POINTS:", colors::White, 18),
         {11640, 10800, 1575, 495, 89}},
        {"lblPoints",
         &L::lblPoints,
         looks::StatusLabel("", colors::White, 18),
         {13320, 10800, 1935, 495, 88}},
        {"lblCommands", &L::lblCommands, looks::CommandsLabel(), {6030, 9735, 3375, 960, 42}},
        {"lblWin",
         &L::lblWin,
         looks::StatusLabel("", colors::Red, 30, true),
         {4020, 4800, 7455, 1695, 46, false}},
    };

    // The standard lists give the 12 timers and 3 sound players that counts states below.
    l.timers = StandardTimers();
    l.players = StandardPlayers();

    // LaterLevelParams must come first. Any field set before this assignment would be overwritten.
    l.params = LaterLevelParams();
    l.params.startLeft = 1680;
    // There is one set of values per shpElevator row, in the same order. The first value of each
    // set equals its elevator's Top (1080, 3480, 5880). LayoutProblems also requires each floor
    // ground to index one of the 16 grounds.
    l.params.elevators = {{1080, 45, 7, 120}, {3480, 2445, 5, 120}, {5880, 4845, 12, 120}};
    l.params.descentStopsOnlyUnderMiner = true;
    l.params.riseFlag = RiseFlag::None;
    // LayoutProblems accepts only values from 0 to 5 here.
    l.params.nextLevel = 4;
    l.params.music = "MusicC.wav";

    // The first three numbers are 115 drawn objects, 12 timers and 3 sound players; the list gives
    // each array's member count. 115 = 16 grounds + 4 strips + 10 coins + 36 bat pictures + 18
    // drops + 3 elevators + 6 cables + 8 miner frames + 14 objects. Every array pushed above needs
    // an entry here, or LayoutProblems reports it.
    l.counts = {115,
                12,
                3,
                {{&L::shpGround, 16},
                 {&L::shpPoopground, 4},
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

// The layout is a function-local static, so it is built on the first call only, once even if first
// calls run at the same time. Later calls return the same object for the rest of the program.
// FindLevelLayout reaches it for level 3.
const LevelLayout& Level3Layout() {
    static const LevelLayout layout = Build();
    return layout;
}

} // namespace md
