/*
 * Runs scenario scripts line by line and plays demos made of the same lines. Each line is split
 * into words, matched against the command table, checked for argument count and for whether it may
 * run after the game ended, then dispatched to a handler that reads and writes the game through
 * Resolve. Runner::Run reports the first failure with its line number and returns 1 for a failed
 * expectation and 2 for any other error. DemoPlayer reads ahead, folding wait lines into a virtual
 * due time so the loop can ask when the next command is due, and RunDue executes every command due
 * by a given time through a Runner whose output is discarded.
 */
#include "app/Script.h"

#include "app/Names.h"
#include "ui/Keys.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

namespace md::script {

namespace {

// Kept apart from ScriptError so Run can tell a failed expectation, exit code 1, from a broken
// script, exit code 2.
struct ExpectFailed {
    std::string message;
};

// Unlike ParseInteger, no sign is accepted; the value must lie in 0..max.
long long ParseCount(const std::string& s, long long max) {
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || ptr != s.data() + s.size() || v < 0 || v > max)
        throw ScriptError("bad number " + s);
    return v;
}

// The longest wait a line may ask for.
constexpr long long kMaxWait = std::numeric_limits<std::int32_t>::max();

// The counts include the command's own name, so "wait 100" has two words.
void NeedArgs(const std::vector<Argument>& args, std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max)
        throw ScriptError("wrong number of arguments to " + args[0].text);
}

// The next line that holds a command, past blank lines and comments, and its number; false at the
// end. A script saved with a byte-order mark reads as if it had none.
bool NextCommand(std::istream& script, std::string& line, int& number) {
    // The number counts every line read, blank and comment lines too, so reports point at the line
    // as it stands in the file.
    while (std::getline(script, line)) {
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != '#') return true;
    }
    return false;
}

} // namespace

// Words are split on spaces, tabs and carriage returns. A word starting with a double quote runs
// to the next unescaped quote and may hold spaces; inside it \r and \n become control characters
// and any other escaped character, such as \" or \\, stands for itself.
std::vector<Argument> SplitArguments(const std::string& line) {
    std::vector<Argument> args;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        Argument a;
        if (line[i] == '"') {
            a.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line is kept as is; the missing closing quote then
                // fails below.
                if (c != '\\' || i >= line.size()) {
                    a.text += c;
                    continue;
                }
                const char e = line[i++];
                a.text += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
            }
            if (!closed) throw ScriptError("unterminated string");
        } else {
            // In a bare word a quote is an ordinary character, so only a word's first character
            // decides whether it is quoted.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                a.text += line[i++];
        }
        args.push_back(std::move(a));
    }
    return args;
}

// A single capital letter or digit is its own character code, so "5" gives 53; the named keys come
// next; any other word starting with a digit is a raw code from 0 to 255, so "13" gives 13.
// Lowercase letters are unknown keys.
int KeyCode(const std::string& name) {
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    const std::pair<const char*, int> named[] = {
        {"Space", keys::Space}, {"Esc", keys::Esc},     {"Enter", keys::Enter}, {"Left", keys::Left},
        {"Up", keys::Up},       {"Right", keys::Right}, {"Down", keys::Down}};
    for (const auto& [n, code] : named)
        if (name == n) return code;
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') return static_cast<int>(ParseCount(name, 255));
    throw ScriptError("unknown key " + name);
}

Runner::Runner(Game& game, std::ostream& out, std::ostream& err, SnapshotWriter snapshot)
    : game_(game), out_(out), err_(err), snapshot_(std::move(snapshot)) {}

// Stops at the first failing line; the output is flushed first so everything printed before it
// comes out ahead of the error message.
int Runner::Run(std::istream& script) {
    std::string line;
    for (int number = 0; NextCommand(script, line, number);) {
        try {
            Execute(SplitArguments(line));
        } catch (const ExpectFailed& e) {
            out_.flush();
            err_ << "line " << number << ": " << e.message << '\n';
            return 1;
        } catch (const ScriptError& e) {
            out_.flush();
            err_ << "line " << number << ": " << e.what() << '\n';
            return 2;
        }
    }
    // getline ends both at the end of the script and on a read error; only the latter is a
    // failure.
    if (script.bad()) {
        out_.flush();
        err_ << "cannot read the script\n";
        return 2;
    }
    return 0;
}

// A failed expectation becomes a plain ScriptError, so a demo treats it like any other bad line
// and stops there.
void Runner::RunCommand(const std::vector<Argument>& args) {
    try {
        Execute(args);
    } catch (const ExpectFailed& e) {
        throw ScriptError(e.message);
    }
}

DemoPlayer::DemoPlayer(std::istream& script) : script_(script) {
    // Reading ahead at once lets NextAt give the first command's due time before anything runs.
    ReadAhead();
}

// Wait lines are consumed here and only add to the due time at_, so next_ is always a command
// other than wait, or an error, or empty at the end of the script.
void DemoPlayer::ReadAhead() {
    next_.reset();
    std::string line;
    while (NextCommand(script_, line, number_)) {
        try {
            auto args = SplitArguments(line);
            if (args[0].text != "wait") {
                next_ = Line{at_, std::move(args), number_, {}};
                return;
            }
            // The runner's own checks of a wait, which it runs as it reaches the line.
            NeedArgs(args, 2, 2);
            at_ += ParseCount(args[1].text, kMaxWait);
        } catch (const ScriptError& e) {
            // A bad line is kept with its message and reported only when its due time comes, after
            // every line before it has run.
            next_ = Line{at_, {}, number_, e.what()};
            return;
        }
    }
    // The error is placed one past the last line read, where reading failed.
    if (script_.bad()) next_ = Line{at_, {}, number_ + 1, "cannot read the script"};
}

std::optional<Millis> DemoPlayer::NextAt() const {
    if (!next_) return std::nullopt;
    return next_->at;
}

// Before each line the clock advances to that line's due time, never backwards, so the game sees
// the command at the virtual moment the script gives it. The first error is recorded with its line
// number and ends the demo, since next_ is dropped and NextAt gives nothing from then on.
void DemoPlayer::RunDue(Game& game, Millis upTo, const SnapshotWriter& snapshot) {
    // Printing belongs to the runner; the window shows the outcome instead.
    std::ostringstream ignored;
    std::optional<Runner> runner;
    while (next_ && next_->at <= upTo && !game.Ended()) {
        game.AdvanceTo(std::max(game.Clock().Now(), next_->at));
        try {
            if (!next_->error.empty()) throw ScriptError(next_->error);
            // One Runner serves every line due in this call and is made only when a line actually
            // runs.
            if (!runner) runner.emplace(game, ignored, ignored, snapshot);
            runner->RunCommand(next_->args);
            // Emptied after each line so discarded output does not pile up.
            ignored.str({});
        } catch (const ScriptError& e) {
            error_ = "line " + std::to_string(next_->number) + ": " + e.what();
            next_.reset();
            return;
        }
        ReadAhead();
    }
}

namespace {

// What a command is given: the game, the runner's output, its snapshot writer, and the line's
// words, the command's name first.
struct Call {
    Game& game;
    std::ostream& out;
    const SnapshotWriter& snapshot;
    const Runner::KeyRoute& keyRoute;
    const std::vector<Argument>& args;
};

// Writes one name=value line per argument, e.g. "print Lives Points" writes Lives=3 and Points=0
// on two lines.
void Print(const Call& c) {
    for (std::size_t i = 1; i < c.args.size(); ++i)
        c.out << c.args[i].text << '=' << Resolve(c.game, c.args[i].text).Format() << '\n';
}

void Expect(const Call& c) {
    const Ref ref = Resolve(c.game, c.args[1].text);
    const std::string actual = ref.Format();
    // A quoted expectation is compared with the plain value, an unquoted one with the printed
    // form; so a text needs quotes, and a number matches either way: "3" and 3 both hold for Lives
    // at 3.
    const bool held = c.args[2].quoted ? ref.Plain() == c.args[2].text : actual == c.args[2].text;
    if (held) return;
    const std::string expected = c.args[2].quoted ? QuoteText(c.args[2].text) : c.args[2].text;
    throw ExpectFailed{c.args[1].text + " is " + actual + ", expected " + expected};
}

void Wait(const Call& c) {
    // Moves virtual time on from now by up to kMaxWait milliseconds, with everything due in
    // between running.
    c.game.AdvanceTo(c.game.Clock().Now() + ParseCount(c.args[1].text, kMaxWait));
}

void Tick(const Call& c) {
    const std::string& name = c.args[1].text;
    LevelScreen* level = c.game.Level();
    Timer* timer = level ? level->FindTimer(name) : nullptr;
    // Only the loaded level screen's timers can be ticked.
    if (!timer) throw ScriptError("no timer " + name + " on a level screen");
    const long long n = c.args.size() > 2 ? ParseCount(c.args[2].text, 1'000'000'000) : 1;
    // A handler may unload its own screen; stop once the timer is gone.
    for (long long i = 0; i < n && c.game.Level() == level && level->FindTimer(name); ++i) timer->Fire();
    // Afterwards the game advances to its current time, which leaves the clock where it is.
    c.game.AdvanceTo(c.game.Clock().Now());
}

// The shift state, then the key: a bad shift state is reported before a bad key.
// The key the game receives for the one pressed: through the player's bindings where the runner
// has them.
std::optional<int> RoutedKey(const Call& c, int shift) {
    const int pressed = KeyCode(c.args[1].text);
    // A route may map the key to another or give nothing, in which case the key is not sent at
    // all.
    return c.keyRoute ? c.keyRoute(c.game, pressed, shift) : pressed;
}

void KeyDown(const Call& c) {
    // The shift state is a number from 0 to 7, 0 when it is not given.
    const int shift = c.args.size() > 2 ? static_cast<int>(ParseCount(c.args[2].text, 7)) : 0;
    if (const auto key = RoutedKey(c, shift)) c.game.KeyDown(*key, shift);
}

void KeyUp(const Call& c) {
    const int shift = c.args.size() > 2 ? static_cast<int>(ParseCount(c.args[2].text, 7)) : 0;
    if (const auto key = RoutedKey(c, shift)) c.game.KeyUp(*key, shift);
}

void KeyPress(const Call& c) {
    // A typed character code from 0 to 255, sent as given: no key names and no routing.
    c.game.KeyPress(static_cast<int>(ParseCount(c.args[1].text, 255)));
}

void Type(const Call& c) {
    // Each byte is sent as unsigned, so a byte above 127 arrives as 128..255 rather than negative.
    for (const char ch : c.args[1].text) c.game.KeyPress(static_cast<unsigned char>(ch));
}

// The named object, visible on the frontmost screen; throws when there is none.
void RequireVisible(const Call& c) {
    Screen* front = c.game.Front();
    if (!front) throw ScriptError("no screen is shown");
    const DisplayObject* o = front->FindDrawn(c.args[1].text);
    if (!o || !o->Visible) throw ScriptError("no visible object " + c.args[1].text + " on " + front->Name());
}

void Click(const Call& c) {
    RequireVisible(c);
    c.game.Click(c.args[1].text);
}

// `hover form` moves the pointer over the window itself.
void Hover(const Call& c) {
    if (c.args[1].text == "form") {
        if (!c.game.Front()) throw ScriptError("no screen is shown");
    } else {
        RequireVisible(c);
    }
    c.game.Hover(c.args[1].text);
}

// The answer word is checked before whether a dialog is open, and a dialog without that button is
// an error, not a no-op.
void AnswerDialog(const Call& c) {
    const std::string& a = c.args[1].text;
    if (a != "yes" && a != "no" && a != "ok") throw ScriptError("answer takes yes, no or ok");
    if (!c.game.OpenDialog()) throw ScriptError("no dialog is open");
    if (!c.game.AnswerDialog(a == "yes" ? Answer::Yes : a == "no" ? Answer::No : Answer::OK))
        throw ScriptError(std::string("the dialog has no button ") + a);
}

// Computed values such as screen or a Count throw "cannot be set" from Assign.
void Set(const Call& c) {
    Resolve(c.game, c.args[1].text).Assign(c.args[2].text);
}

void PrintDialog(const Call& c) {
    if (const Dialog* d = c.game.OpenDialog())
        c.out << "dialog.Title=" << QuoteText(d->Title) << "\ndialog.Text=" << QuoteText(d->Text)
              << "\ndialog.Buttons=" << ButtonsName(d->Buttons) << '\n';
    else
        c.out << "dialog=none\n";
}

void Sounds(const Call& c) {
    for (const std::string& line : c.game.TakeSoundLog()) c.out << line << '\n';
}

void Snapshot(const Call& c) {
    // With no snapshot writer, or one that reports failure, the command fails.
    if (!c.snapshot || !c.snapshot(c.game, c.args[1].text))
        throw ScriptError("cannot write " + c.args[1].text);
}

// No upper bound on the word count.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

struct Command {
    std::string_view name;
    std::size_t minWords, maxWords; // the line's words, the command's name included
    // Only print and expect are marked to run after the program has ended.
    bool afterEnd;                  // runs also once the program has ended
    void (*run)(const Call&);
};

// Every command of the runner. A new command is a row here and a handler above.
constexpr Command kCommands[] = {
    {"print", 2, kAny, true, Print},       {"expect", 3, 3, true, Expect},
    {"wait", 2, 2, false, Wait},           {"tick", 2, 3, false, Tick},
    {"keydown", 2, 3, false, KeyDown},     {"keyup", 2, 3, false, KeyUp},
    {"keypress", 2, 2, false, KeyPress},   {"type", 2, 2, false, Type},
    {"click", 2, 2, false, Click},         {"hover", 2, 2, false, Hover},
    {"answer", 2, 2, false, AnswerDialog}, {"set", 3, 3, false, Set},
    {"dialog", 1, 1, false, PrintDialog},  {"sounds", 1, 1, false, Sounds},
    {"snapshot", 2, 2, false, Snapshot},
};

} // namespace

void Runner::Execute(const std::vector<Argument>& args) {
    const std::string& name = args[0].text;
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return c.name == name; });
    const bool known = command != std::end(kCommands);
    // The end is checked before the name, so after the end an unknown command reports that the
    // program has ended rather than that it is unknown.
    if (game_.Ended() && !(known && command->afterEnd)) throw ScriptError("the program has ended");
    if (!known) throw ScriptError("unknown command " + name);
    // The argument count is checked here, so handlers index their words without checking.
    NeedArgs(args, command->minWords, command->maxWords);
    command->run({game_, out_, snapshot_, keyRoute_, args});
}

} // namespace md::script
