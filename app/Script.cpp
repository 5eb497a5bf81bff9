#include "app/Script.h"

#include "app/Names.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace md::script {

namespace {

struct ExpectFailed {
    std::string message;
};

long long ParseCount(const std::string& s, long long max) {
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || ptr != s.data() + s.size() || v < 0 || v > max)
        throw ScriptError("bad number " + s);
    return v;
}

// The longest wait a line may ask for.
constexpr long long kMaxWait = std::numeric_limits<std::int32_t>::max();

void NeedArgs(const std::vector<Argument>& args, std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max)
        throw ScriptError("wrong number of arguments to " + args[0].text);
}

// The next line that holds a command, past blank lines and comments, and its number; false at the
// end. A script saved with a byte-order mark reads as if it had none.
bool NextCommand(std::istream& script, std::string& line, int& number) {
    while (std::getline(script, line)) {
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != '#') return true;
    }
    return false;
}

} // namespace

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
                if (c != '\\' || i >= line.size()) {
                    a.text += c;
                    continue;
                }
                const char e = line[i++];
                a.text += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
            }
            if (!closed) throw ScriptError("unterminated string");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                a.text += line[i++];
        }
        args.push_back(std::move(a));
    }
    return args;
}

int KeyCode(const std::string& name) {
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    const std::pair<const char*, int> named[] = {{"Space", 32}, {"Esc", 27},   {"Enter", 13}, {"Left", 37},
                                                 {"Up", 38},    {"Right", 39}, {"Down", 40}};
    for (const auto& [n, code] : named)
        if (name == n) return code;
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') return static_cast<int>(ParseCount(name, 255));
    throw ScriptError("unknown key " + name);
}

Runner::Runner(Game& game, std::ostream& out, std::ostream& err, SnapshotWriter snapshot)
    : game_(game), out_(out), err_(err), snapshot_(std::move(snapshot)) {}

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
    if (script.bad()) {
        out_.flush();
        err_ << "cannot read the script\n";
        return 2;
    }
    return 0;
}

void Runner::RunCommand(const std::vector<Argument>& args) {
    try {
        Execute(args);
    } catch (const ExpectFailed& e) {
        throw ScriptError(e.message);
    }
}

DemoPlayer::DemoPlayer(std::istream& script) : script_(script) {
    ReadAhead();
}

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
            next_ = Line{at_, {}, number_, e.what()};
            return;
        }
    }
    if (script_.bad()) next_ = Line{at_, {}, number_ + 1, "cannot read the script"};
}

std::optional<Millis> DemoPlayer::NextAt() const {
    if (!next_) return std::nullopt;
    return next_->at;
}

void DemoPlayer::RunDue(Game& game, Millis upTo, const SnapshotWriter& snapshot) {
    // Printing belongs to the runner; the window shows the outcome instead.
    std::ostringstream ignored;
    std::optional<Runner> runner;
    while (next_ && next_->at <= upTo && !game.Ended()) {
        game.AdvanceTo(std::max(game.Clock().Now(), next_->at));
        try {
            if (!next_->error.empty()) throw ScriptError(next_->error);
            if (!runner) runner.emplace(game, ignored, ignored, snapshot);
            runner->RunCommand(next_->args);
            ignored.str({});
        } catch (const ScriptError& e) {
            error_ = "line " + std::to_string(next_->number) + ": " + e.what();
            next_.reset();
            return;
        }
        ReadAhead();
    }
}

void Runner::Execute(const std::vector<Argument>& args) {
    const std::string& command = args[0].text;

    if (command == "print") {
        NeedArgs(args, 2, std::numeric_limits<std::size_t>::max());
        for (std::size_t i = 1; i < args.size(); ++i)
            out_ << args[i].text << '=' << Resolve(game_, args[i].text).Format() << '\n';
        return;
    }
    if (command == "expect") {
        NeedArgs(args, 3, 3);
        const Ref ref = Resolve(game_, args[1].text);
        const std::string actual = ref.Format();
        const bool held = args[2].quoted ? ref.Plain() == args[2].text : actual == args[2].text;
        if (!held) {
            const std::string expected = args[2].quoted ? QuoteText(args[2].text) : args[2].text;
            throw ExpectFailed{args[1].text + " is " + actual + ", expected " + expected};
        }
        return;
    }
    if (game_.Ended()) throw ScriptError("the program has ended");

    if (command == "wait") {
        NeedArgs(args, 2, 2);
        game_.AdvanceTo(game_.Clock().Now() +
                        ParseCount(args[1].text, std::numeric_limits<std::int32_t>::max()));
    } else if (command == "tick") {
        NeedArgs(args, 2, 3);
        LevelScreen* level = game_.Level();
        Timer* timer = level ? level->FindTimer(args[1].text) : nullptr;
        if (!timer) throw ScriptError("no timer " + args[1].text + " on a level screen");
        const long long n = args.size() > 2 ? ParseCount(args[2].text, 1'000'000'000) : 1;
        // A handler may unload its own screen; stop once the timer is gone.
        for (long long i = 0; i < n && game_.Level() == level && level->FindTimer(args[1].text); ++i) {
            timer->Fire();
        }
        game_.AdvanceTo(game_.Clock().Now());
    } else if (command == "keydown" || command == "keyup") {
        NeedArgs(args, 2, 3);
        const int shift = args.size() > 2 ? static_cast<int>(ParseCount(args[2].text, 7)) : 0;
        const int pressed = KeyCode(args[1].text);
        const std::optional<int> key = keyRoute_ ? keyRoute_(game_, pressed, shift) : pressed;
        if (key && command == "keydown")
            game_.KeyDown(*key, shift);
        else if (key)
            game_.KeyUp(*key, shift);
    } else if (command == "keypress") {
        NeedArgs(args, 2, 2);
        game_.KeyPress(static_cast<int>(ParseCount(args[1].text, 255)));
    } else if (command == "type") {
        NeedArgs(args, 2, 2);
        for (const char c : args[1].text) game_.KeyPress(static_cast<unsigned char>(c));
    } else if (command == "click" || command == "hover") {
        NeedArgs(args, 2, 2);
        Screen* front = game_.Front();
        if (!front) throw ScriptError("no screen is shown");
        if (command == "hover" && args[1].text == "form") {
            game_.Hover(args[1].text);
            return;
        }
        const DisplayObject* o = front->FindDrawn(args[1].text);
        if (!o || !o->Visible)
            throw ScriptError("no visible object " + args[1].text + " on " + front->Name());
        if (command == "click")
            game_.Click(args[1].text);
        else
            game_.Hover(args[1].text);
    } else if (command == "answer") {
        NeedArgs(args, 2, 2);
        const std::string& a = args[1].text;
        if (a != "yes" && a != "no" && a != "ok") throw ScriptError("answer takes yes, no or ok");
        if (!game_.OpenDialog()) throw ScriptError("no dialog is open");
        if (!game_.AnswerDialog(a == "yes" ? Answer::Yes : a == "no" ? Answer::No : Answer::OK))
            throw ScriptError(std::string("the dialog has no button ") + a);
    } else if (command == "set") {
        NeedArgs(args, 3, 3);
        Resolve(game_, args[1].text).Assign(args[2].text);
    } else if (command == "dialog") {
        NeedArgs(args, 1, 1);
        if (const Dialog* d = game_.OpenDialog())
            out_ << "dialog.Title=" << QuoteText(d->Title) << "\ndialog.Text=" << QuoteText(d->Text)
                 << "\ndialog.Buttons=" << ButtonsName(d->Buttons) << '\n';
        else
            out_ << "dialog=none\n";
    } else if (command == "sounds") {
        NeedArgs(args, 1, 1);
        for (const std::string& line : game_.TakeSoundLog()) out_ << line << '\n';
    } else if (command == "snapshot") {
        NeedArgs(args, 2, 2);
        if (!snapshot_ || !snapshot_(game_, args[1].text)) throw ScriptError("cannot write " + args[1].text);
    } else {
        throw ScriptError("unknown command " + command);
    }
}

} // namespace md::script
