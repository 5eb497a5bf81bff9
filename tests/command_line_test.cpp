// The game's command line, as the parser reads it.
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace md::platform {
namespace {

using Action = CommandLine::Action;

// One expected parse. Fields after the action have defaults, so a case spells out only as many as
// it needs.
struct Case {
    std::vector<std::string> args;
    Action action;
    bool windowed = false;
    // nullopt means the option was absent. An empty file name never appears here, because the
    // parser turns it into an error.
    std::optional<std::string> record = {}, demo = {};
    std::string error = {};
};

TEST(CommandLine, ReadsEachOptionAndRefusesWhatItDoesNotKnow) {
    // The cases fix these rules. The later of --window and --fullscreen wins. A value may follow
    // as the next argument or after '=', even when it looks like an option. --help beats --version
    // in either order. Any unknown option gives Wrong, even after --help. A lone "-" is refused as
    // an argument but accepted as a value.
    const Case cases[] = {
        {{}, Action::Play},
        {{"--window"}, Action::Play, true},
        {{"--window", "--fullscreen"}, Action::Play, false},
        {{"--fullscreen", "--window"}, Action::Play, true},
        {{"--record", "a.txt"}, Action::Play, false, "a.txt"},
        {{"--record=a b.txt", "--window"}, Action::Play, true, "a b.txt"},
        {{"--demo", "d.txt", "--record", "r.txt"}, Action::Play, false, "r.txt", "d.txt"},
        {{"--demo=--window"}, Action::Play, false, std::nullopt, "--window"},
        {{"--record", "-"}, Action::Play, false, "-"},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--version", "--help"}, Action::Help},
        {{"--window", "--version"}, Action::Version, true},
        {{"--bogus"}, Action::Wrong, false, std::nullopt, std::nullopt, "unknown option '--bogus'"},
        {{"--help", "--bogus"}, Action::Wrong, false, std::nullopt, std::nullopt, "unknown option '--bogus'"},
        {{"-x"}, Action::Wrong, false, std::nullopt, std::nullopt, "unknown option '-x'"},
        {{"--windows"}, Action::Wrong, false, std::nullopt, std::nullopt, "unknown option '--windows'"},
        {{"--bogus=1"}, Action::Wrong, false, std::nullopt, std::nullopt, "unknown option '--bogus'"},
        {{"level3"}, Action::Wrong, false, std::nullopt, std::nullopt, "unexpected argument 'level3'"},
        {{"-"}, Action::Wrong, false, std::nullopt, std::nullopt, "unexpected argument '-'"},
        {{""}, Action::Wrong, false, std::nullopt, std::nullopt, "unexpected argument ''"},
        {{"--window", "x"}, Action::Wrong, true, std::nullopt, std::nullopt, "unexpected argument 'x'"},
        {{"--record"}, Action::Wrong, false, std::nullopt, std::nullopt, "option --record needs a file name"},
        {{"--demo="}, Action::Wrong, false, std::nullopt, std::nullopt, "option --demo needs a file name"},
        {{"--record", ""},
         Action::Wrong,
         false,
         std::nullopt,
         std::nullopt,
         "option --record needs a file name"},
        {{"--window=1"}, Action::Wrong, false, std::nullopt, std::nullopt, "option --window takes no value"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " [" + a + "]";
        // The brackets make empty and space-holding arguments visible in a failure message.
        SCOPED_TRACE(shown);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
        // For Wrong only the action and the error are compared. The windowed value given in such
        // cases is not checked.
        if (c.action == Action::Wrong) continue;
        EXPECT_EQ(line.windowed, c.windowed);
        EXPECT_EQ(line.record, c.record);
        EXPECT_EQ(line.demo, c.demo);
    }
}

TEST(CommandLine, SettingsFirstAndAWindowModeThatWinsOverTheSettings) {
    const CommandLine none = ParseCommandLine({});
    EXPECT_FALSE(none.settings);
    // modeChosen records whether --window or --fullscreen appeared at all, so a chosen fullscreen
    // can be told apart from no choice.
    EXPECT_FALSE(none.modeChosen);
    const CommandLine settings = ParseCommandLine({"--settings", "--fullscreen"});
    EXPECT_EQ(settings.action, Action::Play);
    EXPECT_TRUE(settings.settings);
    EXPECT_TRUE(settings.modeChosen);
    EXPECT_FALSE(settings.windowed);
    EXPECT_EQ(ParseCommandLine({"--settings=x"}).error, "option --settings takes no value");
    // The help text must name the option and the F10 key.
    EXPECT_NE(Help().find("--settings"), std::string::npos);
    EXPECT_NE(Help().find("F10"), std::string::npos);
}

} // namespace
} // namespace md::platform
