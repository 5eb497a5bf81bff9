// Level 5: the Bat King's lair. One floor under the Bat King, his ten hidden minions and their
// guano, three stalactites and the two floor buttons that drop them.
#include "levels/BatKingFight.h"
#include "levels/LevelLayout.h"

namespace md {

namespace {

using art::Picture;
using L = LevelObjects;

// Unlike the other level files, this Build also sets the fight and its variables from
// BatKingFight.h.
LevelLayout Build() {
    // The 5 is the level number in LayoutProblems messages. The null slot and empty members are
    // filled in below.
    LevelLayout l{5, {}, {}, {}, {}, {}, nullptr, {}, {}};

    // All fifteen slabs share top 9720. Several rows repeat one rectangle, such as 5160 or 5280
    // with width 4455, yet each still needs a distinct layer for the layer check.
    l.arrays.push_back({"shpGround",
                        &L::shpGround,
                        looks::Ground(),
                        {
                            {5280, 9720, 4455, 855, 33},
                            {0, 9720, 4455, 855, 34},
                            {5160, 9720, 4455, 855, 35},
                            {5280, 9720, 4455, 855, 36},
                            {10440, 9720, 4455, 855, 6},
                            {5160, 9720, 4455, 855, 37},
                            {5160, 9720, 4455, 855, 38},
                            {10920, 9720, 4455, 855, 39},
                            {5160, 9720, 4455, 855, 31},
                            {5280, 9720, 4455, 855, 30},
                            {0, 9720, 4455, 855, 32},
                            {5280, 9720, 4455, 855, 29},
                            {5280, 9720, 4455, 855, 28},
                            {4440, 9720, 6015, 855, 5},
                            {0, 9720, 4455, 855, 4},
                        },
                        {}});

    l.arrays.push_back({"shpCoin",
                        &L::shpCoin,
                        looks::Coin(),
                        {
                            {2460, 9480, 255, 255, 48},
                            {7200, 9480, 255, 255, 49},
                            {435, 9480, 255, 255, 50},
                            {14670, 9480, 255, 255, 51},
                            {9600, 9480, 255, 255, 52},
                            {5385, 9480, 255, 255, 53},
                            {3630, 8760, 255, 255, 54},
                            {11775, 9480, 255, 255, 55},
                            {8400, 8760, 255, 255, 56},
                            {13515, 8760, 255, 255, 57},
                        },
                        {}});

    // The ten minions use the Minion look and are pushed directly, not through AddBats, so no
    // shpBat1 array exists. LayoutProblems allows this, because the wing check passes when the
    // shpBat1 count is 0. All ten rows share one rectangle, and each has its trailing flag false.
    l.arrays.push_back({"shpBat",
                        &L::shpBat,
                        looks::Minion(),
                        {
                            {3120, 2040, 1095, 255, 76, false},
                            {3120, 2040, 1095, 255, 77, false},
                            {3120, 2040, 1095, 255, 75, false},
                            {3120, 2040, 1095, 255, 74, false},
                            {3120, 2040, 1095, 255, 73, false},
                            {3120, 2040, 1095, 255, 72, false},
                            {3120, 2040, 1095, 255, 71, false},
                            {3120, 2040, 1095, 255, 70, false},
                            {3120, 2040, 1095, 255, 69, false},
                            {3120, 2040, 1095, 255, 68, false},
                        },
                        {}});

    // The ten drops match the ten minions, as the drop check requires. Here they are 735 wide,
    // against 255 in levels 3 and 4.
    l.arrays.push_back({"shpPoop",
                        &L::shpPoop,
                        looks::Poop(),
                        {
                            {4800, 4320, 735, 135, 7, false},
                            {3480, 3600, 735, 135, 9, false},
                            {2400, 6840, 735, 135, 16, false},
                            {5640, 7200, 735, 135, 15, false},
                            {7200, 8400, 735, 135, 14, false},
                            {6840, 3720, 735, 135, 8, false},
                            {9120, 6120, 735, 135, 12, false},
                            {10800, 5520, 735, 135, 11, false},
                            {11760, 8400, 735, 135, 13, false},
                            {12480, 3960, 735, 135, 10, false},
                        },
                        {}});

    // The three stalactites keep their picture's own size through Unstretched. They hang from y 0,
    // spaced 3120 apart: 5160, 8280, 11400.
    l.arrays.push_back({"imgStag",
                        &L::imgStag,
                        looks::Unstretched(Picture::Stalactite),
                        {
                            {5160, 0, 555, 660, 27},
                            {8280, 0, 555, 660, 26},
                            {11400, 0, 555, 660, 25},
                        },
                        {}});

    // The two buttons are separate arrays with one name and one member, each with its own colour.
    // Members adds 1 + 1 = 2 to meet the stated count, and ArrayName reports the first of the two.
    l.arrays.push_back(
        {"shpButton", &L::shpButton, looks::Button(colors::Red), {{2760, 9600, 855, 135, 18}}, {}});
    l.arrays.push_back(
        {"shpButton", &L::shpButton, looks::Button(colors::Green), {{13800, 9600, 855, 135, 17}}, {}});

    l.arrays.push_back({"shpElevator",
                        &L::shpElevator,
                        looks::Elevator(),
                        {
                            {1200, 2010, 855, 255, 47},
                        },
                        {}});

    // The single elevator is 855 wide at Left 1200. Its cables sit at 1200 + 120 = 1320 and 1200 +
    // 720 = 1920, and run down to its top of 2010.
    l.arrays.push_back({"linElevator",
                        &L::linElevator,
                        looks::Cable(),
                        {},
                        {
                            {1320, 0, 1320, 2010, 46},
                            {1920, 0, 1920, 2010, 45},
                        }});

    const Placement guys[8] = {
        {2280, 7560, 375, 615, 58, true},  {2760, 7560, 375, 615, 63, false},
        {4080, 7560, 375, 615, 64, false}, {4440, 7560, 375, 615, 59, false},
        {6720, 7560, 375, 615, 62, false}, {7200, 7560, 375, 615, 65, false},
        {8640, 7560, 375, 615, 60, false}, {9120, 7560, 375, 615, 61, false},
    };
    AddMiner(l, guys);

    // There are seventeen objects, including the crown and the two Bat King pictures. Those two
    // pictures share one rectangle, 11175 wide, and differ only in their layer.
    l.objects = {
        {"imgKey", &L::imgKey, looks::Picture(Picture::Key), {8160, 2790, 735, 375, 78}},
        {"imgDoorOpen", &L::imgDoorOpen, looks::Picture(Picture::LockedDoor), {10440, 8625, 735, 1095, 20}},
        {"imgDoorClosed",
         &L::imgDoorClosed,
         looks::Picture(Picture::OpenDoorway),
         {10440, 8625, 735, 1095, 21}},
        {"shpHandle", &L::shpHandle, looks::Handle(), {10890, 9165, 135, 135, 19, false}},
        {"imgAirtank", &L::imgAirtank, looks::Picture(Picture::Airtank), {6240, 8990, 375, 735, 22}},
        {"imgCrown", &L::imgCrown, looks::Picture(Picture::Crown), {8100, 1350, 780, 735, 2}},
        {"imgBatKing1", &L::imgBatKing1, looks::Picture(Picture::BatKing1), {3120, 1680, 11175, 1095, 67}},
        {"imgBatKing2", &L::imgBatKing2, looks::Picture(Picture::BatKing2), {3120, 1680, 11175, 1095, 66}},
        {"lblAirtank",
         &L::lblAirtank,
         looks::StatusLabel("AIRTANK:", colors::White, 18),
         {120, 10800, 3015, 615, 24}},
        {"shpAirGauge", &L::shpAirGauge, looks::AirGauge(), {2100, 10815, 2775, 375, 43}},
        {"shpAir", &L::shpAir, looks::AirBar(), {2100, 10815, 2775, 375, 42}},
        {"lblAirPercent",
         &L::lblAirPercent,
         looks::StatusLabel("FULL", colors::Yellow, 15.75f, true),
         {2640, 10830, 1695, 375, 1}},
        {"lblLives",
         &L::lblLives,
         looks::StatusLabel("LIVES:", colors::White, 18),
         {7350, 10800, 2055, 375, 44}},
        {"lblPointscaption",
         &L::lblPointscaption,
         looks::StatusLabel("POINTS:", colors::White, 18),
         {11640, 10800, 1575, 495, 41}},
        {"lblPoints",
         &L::lblPoints,
         looks::StatusLabel("", colors::White, 18),
         {13320, 10800, 1935, 495, 40}},
        {"lblCommands", &L::lblCommands, looks::CommandsLabel(), {2100, 675, 3375, 960, 3}},
        {"lblWin",
         &L::lblWin,
         looks::StatusLabel("", colors::Red, 30, true),
         {4020, 4140, 7455, 1695, 23, false}},
    };

    // The fight's two timers first, then those of the other levels but the wing flap.
    using T = LevelTimers;
    // tmrBatKingSwap takes the 500 and true that tmrBatAnimation has in StandardTimers.
    // params.animationTimer points to it below. This list gives 2 + 11 = 13 timers.
    l.timers = {{"tmrDrop", &T::tmrDrop, 50, false}, {"tmrBatKingSwap", &T::tmrBatKingSwap, 500, true}};
    // Every standard timer except the bat animation is copied, keeping StandardTimers' order after
    // the two fight timers.
    for (const TimerLayout& t : StandardTimers())
        if (t.timer != &T::tmrBatAnimation) l.timers.push_back(t);
    using P = LevelPlayers;
    // Five players are set directly in place of StandardPlayers, adding TegoSound2 and
    // TegoSoundHurt. counts states 5 to match.
    l.players = {
        {"TegoSound", &P::TegoSound},           {"TegoSound2", &P::TegoSound2},
        {"TegoSoundDeath", &P::TegoSoundDeath}, {"TegoSoundCoin", &P::TegoSoundCoin},
        {"TegoSoundHurt", &P::TegoSoundHurt},
    };

    l.params = LaterLevelParams();
    l.params.startLeft = 1440;
    // A single set of values for the single elevator; its first value equals the elevator's Top of
    // 2010.
    l.params.elevators = {{2010, 45, 14, 120}};
    l.params.fastDescentUntil = 9300;
    // LayoutProblems rejects BelowFirstGround when the level has no grounds; this level has 15.
    l.params.guanoReset = GuanoReset::BelowFirstGround;
    l.params.guanoFallsAtGuanoSpeed = true;
    l.params.airRestsWhileDying = false;
    l.params.riseFlag = RiseFlag::SetUntilKingDefeated;
    l.params.wonFlag = WonFlag::KingDefeated;
    l.params.wonStopsWalking = false;
    l.params.animationTimer = &T::tmrBatKingSwap;
    l.params.crownLocksDoor = true;
    l.params.doorWaitsForWinLabel = true;
    // This replaces the kNextLevelText that LaterLevelParams put in winText.
    l.params.winText = "YOU WIN!!!  Press Space to return to the Menu.";
    // 0 passes LayoutProblems' range check of 0 to 5.
    l.params.nextLevel = 0;
    l.params.music = "MusicD.wav";
    // This fills the fight slot that was left null at construction. Of the levels here, only this
    // one sets it.
    l.fight = MakeBatKingFight;
    l.fightVariables = BatKingVariables();

    // 78 = 15 grounds + 10 coins + 10 minions + 10 drops + 3 stalactites + 2 buttons + 1 elevator
    // + 2 cables + 8 miner frames + 17 objects. The 13 timers and 5 players match the lists above.
    l.counts = {78,
                13,
                5,
                {{&L::shpGround, 15},
                 {&L::shpCoin, 10},
                 {&L::shpBat, 10},
                 {&L::shpPoop, 10},
                 {&L::imgStag, 3},
                 {&L::shpButton, 2},
                 {&L::shpElevator, 1},
                 {&L::linElevator, 2},
                 {&L::imgGuy, 8}}};
    return l;
}

} // namespace

// The layout is built on the first call and kept for the program's life through a function-local
// static.
const LevelLayout& Level5Layout() {
    static const LevelLayout layout = Build();
    return layout;
}

} // namespace md
