/*
 * Turns the scenario protocol's names into Ref handles that read, format and write the value
 * behind them. Resolve picks the scope from the name's shape: the words screen and levels, a
 * dialog.* name, a frm-qualified name, or an unqualified name looked up in the loaded level, then
 * the level select, then the menu. The helpers narrow that down to a level state variable, a game
 * value, a timer, a sound player's mode or an object property. A Ref is a type tag plus an untyped
 * pointer into the game, or a computed string for values not stored anywhere. Format, Plain and
 * Assign switch on that tag and act through the pointer, not on a copy.
 */
#include "app/Names.h"

#include "app/FloatText.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>

namespace md::script {

namespace {

// Every lookup that cannot be satisfied ends here, so all unknown names give the same message.
[[noreturn]] void Unknown(const std::string& name) {
    throw ScriptError("unknown name " + name);
}

// Accepts one optional leading '+' (from_chars would reject it) and requires every character to be
// consumed, so "12x", "" and "+" give nothing rather than a partial value.
std::optional<long long> ParseInteger(const std::string& s) {
    long long v = 0;
    const char* first = s.data();
    if (!s.empty() && s[0] == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Range-checks against T before narrowing, so "40000" for an int16 is a bad number instead of
// wrapping; for uint32 the lower bound 0 rejects any negative.
template <typename T> T ParseWhole(const std::string& s) {
    const auto v = ParseInteger(s);
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
        throw ScriptError("bad number " + s);
    return static_cast<T>(*v);
}

// Case-sensitive; -1 counts as true beside True, and 0 as false beside False.
bool ParseBool(const std::string& s) {
    if (s == "True" || s == "-1") return true;
    if (s == "False" || s == "0") return false;
    throw ScriptError("bad truth value " + s);
}

// `name(3)` splits into "name" and 3; a plain name has no index.
struct Indexed {
    std::string base;
    std::optional<int> index;
};

// For "BatPatrol(3)", open is 9 and the size 12, so the index text is substr(10, 1), "3". A '('
// without a closing ')' at the very end, or an empty or non-numeric index such as "x()", is an
// unknown name.
Indexed SplitIndex(const std::string& s) {
    const auto open = s.find('(');
    if (open == std::string::npos) return {s, std::nullopt};
    if (s.back() != ')') Unknown(s);
    const auto v = ParseInteger(s.substr(open + 1, s.size() - open - 2));
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) Unknown(s);
    return {s.substr(0, open), static_cast<int>(*v)};
}

// The game-wide values, reachable only through the menu's scope.
std::optional<Ref> GameValue(Game& game, const std::string& name) {
    GameValues& v = game.Values();
    if (name == "Username") return Ref::Of(v.Username);
    if (name == "Lives") return Ref::Of(v.Lives);
    if (name == "Points") return Ref::Of(v.Points);
    if (name == "CurrentLevel") return Ref::Of(v.CurrentLevel);
    if (name == "HighestLevel") return Ref::Of(v.HighestLevel);
    if (name == "SoundOn") return Ref::Of(v.SoundOn);
    return std::nullopt;
}

// A dotted name is an object's property, never a state variable. Unindexed names try the layout's
// fight variables before the engine's scalars, so a fight variable shadows a scalar with the same
// name.
std::optional<Ref> StateVariable(LevelState& s, const LevelLayout& layout, const std::string& name) {
    if (name.find('.') != std::string::npos) return std::nullopt;
    const Indexed n = SplitIndex(name);
    if (!n.index) {
        // A fight's own variables, there from the start like the engine's.
        const auto& fight = layout.fightVariables;
        for (std::size_t i = 0; i < fight.size(); ++i) {
            if (name != fight[i]) continue;
            // Fight storage is grown on first access to match the layout's list, so a level state
            // that never held it still reads zeros.
            if (s.Fight.size() < fight.size()) s.Fight.resize(fight.size());
            return Ref::Of(s.Fight[i]);
        }
        const std::pair<const char*, std::int16_t LevelState::*> scalars[] = {
            {"Paused", &LevelState::Paused},
            {"LevelWon", &LevelState::LevelWon},
            {"Dying", &LevelState::Dying},
            {"DeathTicks", &LevelState::DeathTicks},
            {"Air", &LevelState::Air},
            {"OnGround", &LevelState::OnGround},
            {"FallTicks", &LevelState::FallTicks},
            {"ElevatorCanRise", &LevelState::ElevatorCanRise},
            {"Jetting", &LevelState::Jetting},
            {"JetTicks", &LevelState::JetTicks},
            {"BurstCount", &LevelState::BurstCount},
            {"WalkFrame", &LevelState::WalkFrame},
            {"BatFrame", &LevelState::BatFrame},
            {"KingDefeated", &LevelState::KingDefeated},
            {"GuanoSpeed", &LevelState::GuanoSpeed},
        };
        // Linear match of the name against the table of int16 members; the Ref aims at the member
        // inside this level's state.
        for (const auto& [varName, member] : scalars)
            if (name == varName) return Ref::Of(s.*member);
        return std::nullopt;
    }
    const std::pair<const char*, std::vector<std::int16_t> LevelState::*> arrays[] = {
        {"BatPatrol", &LevelState::BatPatrol},
        {"CoinPresent", &LevelState::CoinPresent},
        {"OnElevator", &LevelState::OnElevator},
    };
    for (const auto& [varName, member] : arrays) {
        if (n.base != varName) continue;
        std::vector<std::int16_t>& values = s.*member;
        // A known array with a bad index throws at once, whereas an unknown indexed name gives
        // nothing and is tried in the next scope.
        if (*n.index < 0 || *n.index >= static_cast<int>(values.size()))
            throw ScriptError("no element " + name);
        return Ref::Of(values[static_cast<std::size_t>(*n.index)]);
    }
    return std::nullopt;
}

// What a property means depends on the object's kind: Visible exists on all kinds, the box
// properties on every kind but lines, the end points only on lines. A property the kind lacks
// gives nothing.
std::optional<Ref> ObjectProperty(DisplayObject& o, const std::string& prop) {
    const bool line = o.kind == Kind::Line;
    if (prop == "Visible") return Ref::Of(o.Visible);
    if (!line) {
        if (prop == "Left") return Ref::Of(o.Left);
        if (prop == "Top") return Ref::Of(o.Top);
        if (prop == "Width") return Ref::Of(o.Width);
        if (prop == "Height") return Ref::Of(o.Height);
    } else {
        if (prop == "X1") return Ref::Of(o.X1);
        if (prop == "Y1") return Ref::Of(o.Y1);
        if (prop == "X2") return Ref::Of(o.X2);
        if (prop == "Y2") return Ref::Of(o.Y2);
    }
    if (o.kind == Kind::Label || o.kind == Kind::Button) {
        if (prop == "Caption") return Ref::Of(o.Caption);
        if (prop == "FontSize") return Ref::Of(o.Font.Size);
    }
    // A text box's Text is stored in the same Caption field that labels and buttons use.
    if (o.kind == Kind::TextBox && prop == "Text") return Ref::Of(o.Caption);
    if (o.kind == Kind::Shape && prop == "FillColor") return Ref::OfColor(o.FillColor);
    return std::nullopt;
}

// NAME.PROPERTY on one screen: an object, an array's Count, or a timer.
std::optional<Ref> ScreenMember(Screen& screen, const std::string& object, const std::string& prop) {
    // On a level screen a sound player's name wins over a timer or object of the same name; only
    // Mode is exposed, as a read-only computed number.
    if (auto* level = dynamic_cast<LevelScreen*>(&screen))
        for (SoundPlayer* player : level->Players())
            if (player->Name() == object) {
                if (prop == "Mode") return Ref::Computed(std::to_string(player->Mode()));
                return std::nullopt;
            }
    if (Timer* t = screen.FindTimer(object)) {
        if (prop == "Enabled") return Ref::Enabled(*t);
        if (prop == "Interval") return Ref::Interval(*t);
        return std::nullopt;
    }
    const Indexed n = SplitIndex(object);
    if (n.base == "tmrElevator" && !n.index && prop == "Count") {
        int count = 0;
        // The elevator timers are separate timers named tmrElevator(i), so their count is taken by
        // name prefix; a name without "(" is a single timer found just above.
        for (Timer* t : screen.Timers()) count += t->Name().starts_with("tmrElevator(");
        return Ref::Computed(std::to_string(count));
    }
    const NamedObject* named = screen.FindObject(n.base);
    if (!named) return std::nullopt;
    // An object array needs an index except for Count; a missing member throws rather than falling
    // through to another scope.
    if (named->array) {
        if (!n.index) {
            if (prop == "Count") return Ref::Computed(std::to_string(named->array->Count()));
            throw ScriptError(object + " is an array: name a member");
        }
        if (!named->array->Has(*n.index)) throw ScriptError("no member " + object);
        return ObjectProperty((*named->array)[*n.index], prop);
    }
    // An index on a plain object is no match.
    if (n.index) return std::nullopt;
    return ObjectProperty(*named->object, prop);
}

// "frmLevel12" reads 12 from the text after the first eight characters; "frmLevel" alone,
// "frmLevel0" or a number above Game::kLevels name no level.
std::optional<int> LevelOfScreenName(const std::string& screen) {
    if (!screen.starts_with("frmLevel")) return std::nullopt;
    const auto v = ParseInteger(screen.substr(8));
    if (!v || *v < 1 || *v > Game::kLevels) return std::nullopt;
    return static_cast<int>(*v);
}

// OBJECT.PROPERTY on a screen that is loaded.
std::optional<Ref> InScreen(Screen* screen, const std::string& name) {
    if (!screen) return std::nullopt;
    // The last dot splits object from property, so an object part may itself hold dots.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return ScreenMember(*screen, name.substr(0, dot), name.substr(dot + 1));
}

// A level's state variables resolve even while another level, or none, is loaded; its screen's
// objects only while that very level is the loaded one.
std::optional<Ref> InLevel(Game& game, int level, const std::string& name) {
    if (auto r = StateVariable(game.StateOf(level), FindLevelLayout(level), name)) return r;
    LevelScreen* screen = game.Level();
    if (!screen || screen->Layout().number != level) return std::nullopt;
    return InScreen(screen, name);
}

} // namespace

// A computed Ref has no target: Text marks a value printed in quotes, Word a bare one. Neither can
// be assigned.
Ref Ref::Computed(std::string value, bool text) {
    Ref r(text ? Type::Text : Type::Word, nullptr);
    r.computed_ = std::move(value);
    return r;
}

// Example: a"b becomes "a\"b". Other control characters pass through unchanged.
std::string QuoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::string FormatFloat(float value) {
    return FormatFixed(value);
}

// Text without quotes or escapes; every other type is its formatted form, so a number's plain text
// is the same as what print shows.
std::string Ref::Plain() const {
    switch (type_) {
    case Type::Text:
        return target_ ? *static_cast<std::string*>(target_) : computed_;
    case Type::Word:
        return computed_;
    default:
        return Format();
    }
}

std::string Ref::Format() const {
    switch (type_) {
    case Type::Int16:
        return std::to_string(*static_cast<std::int16_t*>(target_));
    case Type::Int32:
        return std::to_string(*static_cast<std::int32_t*>(target_));
    case Type::Float:
        return FormatFloat(*static_cast<float*>(target_));
    case Type::Bool:
        return *static_cast<bool*>(target_) ? "True" : "False";
    case Type::Color:
        return FormatColor(*static_cast<Color*>(target_));
    case Type::Text:
        // Quoting is applied to the plain text, whether stored or computed.
        return QuoteText(Plain());
    case Type::Word:
        return computed_;
    case Type::TimerEnabled:
        return static_cast<Timer*>(target_)->Enabled() ? "True" : "False";
    case Type::TimerInterval:
        return std::to_string(static_cast<Timer*>(target_)->Interval());
    }
    return {};
}

// Each type parses the script text with its own rule and throws ScriptError before writing
// anything when the text does not fit.
void Ref::Assign(const std::string& value) const {
    switch (type_) {
    case Type::Int16:
        *static_cast<std::int16_t*>(target_) = ParseWhole<std::int16_t>(value);
        return;
    case Type::Int32:
        *static_cast<std::int32_t*>(target_) = ParseWhole<std::int32_t>(value);
        return;
    case Type::Float: {
        const std::optional<float> f = ParseFloat(value);
        if (!f) throw ScriptError("bad number " + value);
        *static_cast<float*>(target_) = *f;
        return;
    }
    case Type::Bool:
        *static_cast<bool*>(target_) = ParseBool(value);
        return;
    case Type::Color: {
        // Colours take either a hex literal like &HFF& (giving 255) or a decimal number; requiring
        // more than three characters keeps "&H&", which has no digits, out of the hex path and it
        // then fails as a decimal.
        if (value.size() > 3 && value.starts_with("&H") && value.back() == '&') {
            const std::string hex = value.substr(2, value.size() - 3);
            std::uint32_t c = 0;
            const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), c, 16);
            if (ec != std::errc{} || ptr != hex.data() + hex.size()) throw ScriptError("bad colour " + value);
            *static_cast<Color*>(target_) = c;
        } else {
            *static_cast<Color*>(target_) = ParseWhole<std::uint32_t>(value);
        }
        return;
    }
    case Type::Text:
        // A computed text has no storage behind it.
        if (!target_) throw ScriptError("cannot be set");
        *static_cast<std::string*>(target_) = value;
        return;
    case Type::Word:
        throw ScriptError("cannot be set");
    case Type::TimerEnabled:
        static_cast<Timer*>(target_)->SetEnabled(ParseBool(value));
        return;
    case Type::TimerInterval:
        // The interval is parsed as an int32 before the timer takes it.
        static_cast<Timer*>(target_)->SetInterval(ParseWhole<std::int32_t>(value));
        return;
    }
}

// HoverActive is the menu's own flag, checked before the game values and the menu's objects.
std::optional<Ref> InMenu(Game& game, const std::string& name) {
    if (name == "HoverActive") return Ref::Of(game.Menu().HoverActive);
    if (auto r = GameValue(game, name)) return r;
    return InScreen(&game.Menu(), name);
}

Ref Resolve(Game& game, const std::string& name) {
    // Once the game has ended this reads "ended", even if a screen is still in front; with no
    // front screen it is empty.
    if (name == "screen")
        return Ref::Computed(game.Ended() ? "ended" : (game.Front() ? game.Front()->Name() : ""));
    if (name == "levels") return Ref::Computed(game.Level() ? game.Level()->Name() : "");
    // The dialog names need an open dialog; Title and Text print quoted, Buttons bare.
    if (name.starts_with("dialog.")) {
        const Dialog* d = game.OpenDialog();
        if (!d) throw ScriptError("no dialog is open");
        if (name == "dialog.Title") return Ref::Computed(d->Title, true);
        if (name == "dialog.Text") return Ref::Computed(d->Text, true);
        if (name == "dialog.Buttons") return Ref::Computed(ButtonsName(d->Buttons));
        Unknown(name);
    }

    // A name qualified with its screen.
    if (name.starts_with("frm")) {
        const auto dot = name.find('.');
        if (dot == std::string::npos) Unknown(name);
        const std::string screen = name.substr(0, dot), rest = name.substr(dot + 1);
        std::optional<Ref> r;
        // At most one of the screen tests matches; an unknown screen name leaves r empty and ends
        // as an unknown name.
        if (screen == "frmMenu") r = InMenu(game, rest);
        // The level select may not be loaded, in which case InScreen gives nothing.
        if (screen == "frmLoad") r = InScreen(game.LevelSelect(), rest);
        if (const auto level = LevelOfScreenName(screen)) r = InLevel(game, *level, rest);
        if (r) return *r;
        Unknown(name);
    }

    // Unqualified: the loaded level screen, then the level select, then the menu.
    if (LevelScreen* level = game.Level())
        if (auto r = InLevel(game, level->Layout().number, name)) return *r;
    if (auto r = InScreen(game.LevelSelect(), name)) return *r;
    if (auto r = InMenu(game, name)) return *r;
    Unknown(name);
}

} // namespace md::script
