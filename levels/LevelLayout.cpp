/*
 * Looks up the five level layouts by number and checks each one with LayoutProblems the first time
 * it is asked for. The same file holds the shared pieces that every level's Build uses: the
 * standard timer and sound-player lists, the later-level parameter defaults, and helpers that turn
 * bat rows and miner frames into arrays. The looks namespace provides the DisplayObject templates
 * that those arrays and objects start from. A level file builds its layout from these pieces, and
 * FindLevelLayout rejects any layout whose members, layers, bats, elevators or next level do not
 * agree with its stated counts.
 */
#include "levels/LevelLayout.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace md {

// Each of these is defined in its level's own file. FindLevelLayout calls them through its table.
const LevelLayout& Level1Layout();
const LevelLayout& Level2Layout();
const LevelLayout& Level3Layout();
const LevelLayout& Level4Layout();
const LevelLayout& Level5Layout();

// Level n maps to table entry n - 1. For example, level 3 calls Level3Layout.
const LevelLayout& FindLevelLayout(int level) {
    static const std::array<const LevelLayout& (*)(), 5> levels{
        Level1Layout, Level2Layout, Level3Layout, Level4Layout, Level5Layout,
    };
    // Anything outside 1 to 5 throws out_of_range, before any layout is built.
    if (level < 1 || level > static_cast<int>(levels.size()))
        throw std::out_of_range("there is no level " + std::to_string(level));
    const LevelLayout& layout = levels[static_cast<std::size_t>(level - 1)]();
    // One flag per level, set only after that level passes its check. If the check throws, the
    // flag stays false, so every later call checks again and throws again.
    static std::array<bool, 5> checked{};
    if (!checked[static_cast<std::size_t>(level - 1)]) {
        const std::vector<std::string> problems = LayoutProblems(layout);
        // Only the first problem becomes the exception message. LayoutProblems returns them all.
        if (!problems.empty()) throw std::logic_error(problems.front());
        checked[static_cast<std::size_t>(level - 1)] = true;
    }
    return layout;
}

namespace {

// Sums rows and lines over every array with this member. Split arrays therefore add up: level 5's
// two shpButton arrays give 1 + 1 = 2, and AddMiner's eight imgGuy arrays give 8. An absent member
// gives 0.
int Members(const LevelLayout& l, ObjectArray LevelObjects::*member) {
    int n = 0;
    for (const ArrayLayout& a : l.arrays)
        if (a.member == member) n += static_cast<int>(a.rows.size() + a.lines.size());
    return n;
}

// Returns the first matching array's name. When counts names a member that no array has, it falls
// back to "an array".
const char* ArrayName(const LevelLayout& l, ObjectArray LevelObjects::*member) {
    for (const ArrayLayout& a : l.arrays)
        if (a.member == member) return a.name;
    return "an array";
}

} // namespace

// Collects every problem instead of stopping at the first. An empty result means the layout
// passes.
std::vector<std::string> LayoutProblems(const LevelLayout& l) {
    std::vector<std::string> problems;
    const std::string level = "level " + std::to_string(l.number) + ": ";
    auto problem = [&](const std::string& what) { problems.push_back(level + what); };

    // Counts.
    for (const auto& [member, count] : l.counts.arrays) {
        // A stated count must equal the summed rows and lines. For example, 16 stated against 15
        // listed gives "shpGround has 15 members, not 16".
        const int n = Members(l, member);
        if (n != count)
            problem(std::string(ArrayName(l, member)) + " has " + std::to_string(n) + " members, not " +
                    std::to_string(count));
    }
    // The reverse check: every pushed array needs a matching entry in counts. An array with a
    // repeated member passes through the entry it shares.
    for (const ArrayLayout& a : l.arrays)
        if (std::none_of(l.counts.arrays.begin(), l.counts.arrays.end(),
                         [&](const auto& c) { return c.first == a.member; }))
            problem(std::string(a.name) + " has no stated count");
    // Timers and sound players are compared against the counts' own figures, not against the
    // standard lists.
    if (static_cast<int>(l.timers.size()) != l.counts.timers)
        problem(std::to_string(l.timers.size()) + " timers, not " + std::to_string(l.counts.timers));
    if (static_cast<int>(l.players.size()) != l.counts.players)
        problem(std::to_string(l.players.size()) + " sound players, not " + std::to_string(l.counts.players));

    // Layers: every drawn object has its own, from 1 to the number of drawn objects.
    std::multiset<int> layers;
    // Rows and lines of every array, then the single objects, all go into one multiset, so
    // repeated layers are kept and counted.
    for (const ArrayLayout& a : l.arrays) {
        for (const Placement& p : a.rows) layers.insert(p.Layer);
        for (const LinePlacement& p : a.lines) layers.insert(p.Layer);
    }
    for (const ObjectLayout& o : l.objects) layers.insert(o.at.Layer);
    // Together with the check of each layer from 1 to drawn, this makes the layers exactly 1 to
    // drawn with no gaps or repeats. For level 3, all 115 layers from 1 to 115 must each appear
    // once.
    if (static_cast<int>(layers.size()) != l.counts.drawn)
        problem(std::to_string(layers.size()) + " drawn objects, not " + std::to_string(l.counts.drawn));
    for (int layer = 1; layer <= l.counts.drawn; ++layer)
        if (layers.count(layer) != 1)
            problem("layer " + std::to_string(layer) + " is held by " + std::to_string(layers.count(layer)) +
                    " objects");

    // Bats, wing pictures and drops line up.
    const int bats = Members(l, &LevelObjects::shpBat);
    // shpBat1 may be empty, as in level 5. Otherwise it must have as many members as shpBat.
    const int wings = Members(l, &LevelObjects::shpBat1);
    if (Members(l, &LevelObjects::shpPoop) != bats) problem("the drops do not match the bats");
    if (wings != 0 && wings != bats) problem("the second wing pictures do not match the bats");

    // Elevators: two cables and one set of values each, floor grounds that exist.
    const int elevators = Members(l, &LevelObjects::shpElevator);
    // Cables are counted as lines of linElevator, so 3 elevators need exactly 6 cables.
    if (Members(l, &LevelObjects::linElevator) != 2 * elevators) problem("an elevator without two cables");
    if (static_cast<int>(l.params.elevators.size()) != elevators)
        problem(std::to_string(l.params.elevators.size()) + " sets of elevator values for " +
                std::to_string(elevators) + " elevators");
    // floorGround is an index into the ground members: with 16 grounds, 0 to 15 is accepted.
    const int grounds = Members(l, &LevelObjects::shpGround);
    for (const ElevatorParams& e : l.params.elevators)
        if (e.floorGround < 0 || e.floorGround >= grounds)
            problem("floor ground " + std::to_string(e.floorGround) + " does not exist");
    if (l.params.guanoReset == GuanoReset::BelowFirstGround && grounds == 0)
        problem("no ground to reset guano");
    // 0 is accepted here; level 5 uses it.
    if (l.params.nextLevel < 0 || l.params.nextLevel > 5) problem("no level to go on to");
    return problems;
}

// Twelve timers in a fixed order. Level 5 copies all but tmrBatAnimation, so removing or renaming
// that member here changes level 5 as well.
std::vector<TimerLayout> StandardTimers() {
    using T = LevelTimers;
    return {
        {"tmrBatAnimation", &T::tmrBatAnimation, 500, true},
        {"tmrPoop", &T::tmrPoop, 16, false},
        {"tmrUpdate", &T::tmrUpdate, 30, true},
        {"tmrJump", &T::tmrJump, 15, false},
        {"tmrElevatorDown", &T::tmrElevatorDown, 15, false},
        {"tmrElevatorUp", &T::tmrElevatorUp, 15, false},
        {"tmrElevator(0)", &T::tmrElevator, 16, true},
        {"tmrAirtank", &T::tmrAirtank, 50, true},
        {"tmrDead", &T::tmrDead, 100, false},
        {"tmrD", &T::tmrD, 20, false},
        {"tmrA", &T::tmrA, 20, false},
        {"tmrGrav", &T::tmrGrav, 13, true},
    };
}

// Three players. A level that needs more, like level 5, sets its own list and count.
std::vector<PlayerLayout> StandardPlayers() {
    using P = LevelPlayers;
    return {{"TegoSound", &P::TegoSound},
            {"TegoSoundDeath", &P::TegoSoundDeath},
            {"TegoSoundCoin", &P::TegoSoundCoin}};
}

// Defaults for levels from 3 on: five command lines, restart allowed and kNextLevelText as the win
// text. Each level overrides fields after calling this.
LevelParams LaterLevelParams() {
    LevelParams p;
    p.commands = {"Ctrl-S = Toggle Sound On/Off", "Ctrl-N = Start a New Game", "Ctrl-R = Restart This Level",
                  "Ctrl-X = Quit This Program", "Ctrl-P = Pause Your Game"};
    p.newGameText = "Do you want to begin a new game on level 1?";
    p.canRestart = true;
    p.winText = kNextLevelText;
    return p;
}

// Each row yields two pictures on one rectangle, with separate layers. The two arrays therefore
// always have equal counts and pass the wing check. An empty list still pushes two empty arrays,
// which then need zero counts in the level's counts.
void AddBats(LevelLayout& l, const std::vector<BatRow>& bats) {
    ArrayLayout first{"shpBat", &LevelObjects::shpBat, looks::Picture(art::Picture::Bat1), {}, {}};
    ArrayLayout second{"shpBat1", &LevelObjects::shpBat1, looks::Picture(art::Picture::Bat2), {}, {}};
    for (const BatRow& b : bats) {
        first.rows.push_back({b.Left, b.Top, b.Width, b.Height, b.layerBat});
        second.rows.push_back({b.Left, b.Top, b.Width, b.Height, b.layerBat1});
    }
    // shpBat is pushed before shpBat1, so ArrayName and the count checks find them in that order.
    l.arrays.push_back(std::move(first));
    l.arrays.push_back(std::move(second));
}

// The parameter is a reference to an array of exactly 8, so a level passing a different number of
// frames fails to compile.
void AddMiner(LevelLayout& l, const Placement (&frames)[8]) {
    using art::Picture;
    // frames[i] gets pictures[i], so each level's guys array must list its frames in this order.
    const Picture pictures[8] = {Picture::MinerStill,      Picture::MinerStillLeft, Picture::MinerMove,
                                 Picture::MinerMoveLeft,   Picture::MinerJump,      Picture::MinerJumpLeft,
                                 Picture::MinerDeathRight, Picture::MinerDeathLeft};
    // The frames differ in their picture, so each is a table of its own look; the screen gathers
    // them into imgGuy in index order.
    for (int i = 0; i < 8; ++i)
        l.arrays.push_back({"imgGuy", &LevelObjects::imgGuy, looks::Picture(pictures[i]), {frames[i]}, {}});
}

namespace looks {

namespace {

// The common base of the solid shapes: a Shape kind with a form, solid fill and the given fill and
// border colours.
DisplayObject SolidShape(int form, Color fill, Color border) {
    DisplayObject o;
    o.kind = Kind::Shape;
    o.Shape = form;
    o.FillStyle = fill::Solid;
    o.FillColor = fill;
    o.BorderColor = border;
    return o;
}

} // namespace

DisplayObject Ground() {
    return SolidShape(shape::Rectangle, colors::GroundBrown, colors::GroundBrown);
}
DisplayObject Coin() {
    return SolidShape(shape::Circle, colors::Yellow, colors::Black);
}
DisplayObject Poop() {
    return SolidShape(shape::Rectangle, colors::White, colors::Black);
}
DisplayObject Elevator() {
    return SolidShape(shape::Rectangle, colors::Red, colors::LightBlue);
}
DisplayObject Handle() {
    return SolidShape(shape::Circle, colors::Red, colors::Black);
}
DisplayObject AirBar() {
    return SolidShape(shape::Rectangle, colors::Red, colors::White);
}

// Besides the white solid fill and border, the strip sets BackStyle 1 and a white BackColor.
DisplayObject PoopStrip() {
    DisplayObject o = SolidShape(shape::Rectangle, colors::White, colors::White);
    o.BackStyle = 1;
    o.BackColor = colors::White;
    return o;
}

// Sets no fill style, shape form or fill colour; only BackStyle 1 with a black back and a white
// border.
DisplayObject Minion() {
    DisplayObject o;
    o.kind = Kind::Shape;
    o.BackStyle = 1;
    o.BackColor = colors::Black;
    o.BorderColor = colors::White;
    return o;
}

// A solid rectangle with BorderStyle 0 and ColorSign set. Level 5 passes red and green.
DisplayObject Button(Color fill) {
    DisplayObject o = SolidShape(shape::Rectangle, fill, colors::Black);
    o.BorderStyle = 0;
    o.ColorSign = true;
    return o;
}

// Sets only a Shape kind and a white border. The air bar, which shares its rectangle, carries the
// red fill.
DisplayObject AirGauge() {
    DisplayObject o;
    o.kind = Kind::Shape;
    o.BorderColor = colors::White;
    return o;
}

// A Line kind with a red BorderColor. Its geometry comes from the LinePlacement rows, not from
// Placement rows.
DisplayObject Cable() {
    DisplayObject o;
    o.kind = Kind::Line;
    o.BorderColor = colors::Red;
    return o;
}

// Turns the art enum into a PictureId by a plain cast, with Stretch set to true.
DisplayObject Picture(art::Picture picture) {
    DisplayObject o;
    o.kind = Kind::Image;
    o.Picture = static_cast<PictureId>(picture);
    o.Stretch = true;
    return o;
}

// The same as Picture, but with Stretch turned off. Level 5's stalactites use it.
DisplayObject Unstretched(art::Picture picture) {
    DisplayObject o = Picture(picture);
    o.Stretch = false;
    return o;
}

// Arial at the given size with the font's third field true. centred picks align::Center; otherwise
// the text is left-aligned.
DisplayObject StatusLabel(const char* caption, Color color, float size, bool centred) {
    DisplayObject o;
    o.kind = Kind::Label;
    o.Caption = caption;
    o.ForeColor = color;
    o.Font = {FontFace::Arial, size, true};
    o.Alignment = centred ? align::Center : align::Left;
    return o;
}

// Sets no Caption, unlike StatusLabel. It uses Courier at 9.75 with the font's third field false.
DisplayObject CommandsLabel() {
    DisplayObject o;
    o.kind = Kind::Label;
    o.ForeColor = colors::LightBlue;
    o.Font = {FontFace::Courier, 9.75f, false};
    return o;
}

} // namespace looks

} // namespace md
