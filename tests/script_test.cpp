/*
 * Tests for the script Runner, which drives a Game through text commands such as set, print,
 * expect, click, keydown, answer, wait and tick. Values are printed as name=value on the output
 * stream, and problems are reported on the error stream as "line N: message". The status is 0 when
 * every line passes, 1 when an expect does not hold and 2 for a script error. The helpers
 * SplitArguments, KeyCode and FormatFloat are tested on their own, and the last test plays back a
 * recorded demo.
 */
#include "app/Names.h"
#include "app/Script.h"

#include <gtest/gtest.h>
#include <sstream>

namespace md::script {
namespace {

// The Runner's exit status and everything it wrote to its two streams.
struct Result {
    int status;
    std::string out, err;
};

// The folder does not exist and the environment reader answers nullptr for every name, so the game
// finds no stored progress and has an empty Username. Start and the click on lblNewGame put the
// game on frmLevel1 before the script's first line runs.
Result RunScript(const std::string& script) {
    Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    game.Click("lblNewGame");
    std::ostringstream out, err;
    std::istringstream in(script);
    Runner runner(game, out, err);
    const int status = runner.Run(in);
    return {status, out.str(), err.str()};
}

// Floats print as their shortest decimal, colours as &H plus eight hex digits plus &, booleans as
// True, and strings quoted with the same escapes that set accepts. Username, Lives and screen are
// names that belong to no object.
TEST(Runner, PrintsValuesInTheirFormats) {
    const Result r = RunScript("set imgGuy(1).Left 547.5\n"
                               "set lblWin.Caption \"a\\r\\nb \\\"c\\\" \\\\\"\n"
                               "print imgGuy(1).Left imgGuy(1).Top shpCoin(0).FillColor imgGuy(1).Visible\n"
                               "print lblWin.Caption Username Lives screen\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "imgGuy(1).Left=547.5\nimgGuy(1).Top=60\nshpCoin(0).FillColor=&H0000FFFF&\n"
                     "imgGuy(1).Visible=True\nlblWin.Caption=\"a\\r\\nb \\\"c\\\" \\\\\"\nUsername=\"\"\n"
                     "Lives=2\nscreen=frmLevel1\n");
}

// The number that precedes each message is the script line that failed. As the cases show, after
// keydown X 2 a dialog is open that offers yes and no but no ok, and answering yes ends the
// program, so any later command is an error.
TEST(Runner, ExitStatusAndMessages) {
    struct Case {
        const char* script;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {"# nothing\n\nexpect Lives 2\nexpect lblAirPercent.Caption \"FULL\"\n", 0, ""},
        {"expect Lives 2\nexpect imgGuy(1).Top 61\nprint Lives\n", 1,
         "line 2: imgGuy(1).Top is 60, expected 61\n"},
        {"expect lblLives.Caption \"LIVES:  2\"\n", 1,
         "line 1: lblLives.Caption is \"LIVES:\", expected \"LIVES:  2\"\n"},
        {"jump 3\n", 2, "line 1: unknown command jump\n"},
        {"print NoSuchThing\n", 2, "line 1: unknown name NoSuchThing\n"},
        {"print shpGround(17).Top\n", 2, "line 1: no member shpGround(17)\n"},
        {"wait ten\n", 2, "line 1: bad number ten\n"},
        {"answer yes\n", 2, "line 1: no dialog is open\n"},
        {"print dialog.Title\n", 2, "line 1: no dialog is open\n"},
        {"keydown X 2\nanswer ok\n", 2, "line 2: the dialog has no button ok\n"},
        {"keydown X 2\nanswer maybe\n", 2, "line 2: answer takes yes, no or ok\n"},
        {"keydown X 2\nanswer yes\nwait 10\n", 2, "line 3: the program has ended\n"},
        {"click shpPoop(0)\n", 2, "line 1: no visible object shpPoop(0) on frmLevel1\n"},
        {"click imgNothing\n", 2, "line 1: no visible object imgNothing on frmLevel1\n"},
        {"keydown Tab\n", 2, "line 1: unknown key Tab\n"},
        {"set Lives many\n", 2, "line 1: bad number many\n"},
        {"set Lives 40000\n", 2, "line 1: bad number 40000\n"},
        {"tick tmrNothing\n", 2, "line 1: no timer tmrNothing on a level screen\n"},
        {"print \"open\n", 2, "line 1: unterminated string\n"},
    };
    // The printed script names the case that failed; only the status and the error stream are
    // compared.
    for (const Case& c : cases) {
        const Result r = RunScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// The command word counts as argument 0. Inside quotes a backslash escapes the quote that follows
// it. A run of spaces separates arguments, and "" gives an empty argument whose quoted flag tells
// it from no argument at all.
TEST(Runner, SplitsQuotedArguments) {
    const auto args = SplitArguments("type \"a b\\\"c\" plain  \"\"");
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[1].text, "a b\"c");
    EXPECT_TRUE(args[1].quoted);
    EXPECT_EQ(args[2].text, "plain");
    EXPECT_EQ(args[3].text, "");
    EXPECT_TRUE(args[3].quoted);
}

// Letters and digits give their ASCII codes, named keys give fixed codes, and a plain number
// passes through as it is.
TEST(Runner, KeyNames) {
    EXPECT_EQ(KeyCode("A"), 65);
    EXPECT_EQ(KeyCode("Z"), 90);
    EXPECT_EQ(KeyCode("0"), 48);
    EXPECT_EQ(KeyCode("Space"), 32);
    EXPECT_EQ(KeyCode("Esc"), 27);
    EXPECT_EQ(KeyCode("Enter"), 13);
    EXPECT_EQ(KeyCode("Left"), 37);
    EXPECT_EQ(KeyCode("Down"), 40);
    EXPECT_EQ(KeyCode("68"), 68);
}

// Whole values print with no ".0" and no exponent, even 100000.
TEST(Runner, FloatsPrintAsTheShortestDecimal) {
    EXPECT_EQ(FormatFloat(1770.0f), "1770");
    EXPECT_EQ(FormatFloat(547.5f), "547.5");
    EXPECT_EQ(FormatFloat(-30.0f), "-30");
    EXPECT_EQ(FormatFloat(15360.0f), "15360");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(100000.0f), "100000");
}

// The UTF-8 byte order mark before the first command is skipped, so the first line still reads as
// print.
TEST(Runner, AByteOrderMarkIsNoPartOfTheScript) {
    const Result r = RunScript("\xEF\xBB\xBFprint Lives\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Lives=2\n");
}

// Each name comes from LOGIN while recording. The game that plays the demo back reads nullptr for
// every name, so only the demo's header can set its Username.
TEST(Runner, ADemoRecordsAnyNameSoThatItPlaysBack) {
    // Names from the environment with quotes, backslashes and line breaks: the recording's
    // header sets each back exactly.
    for (const std::string name : {"JERRY", "A\"B", "\"", "C:\\MINERS\\", "TWO WORDS", "LINE\r\nBREAK", ""}) {
        Game recorded("/nonexistent-murkdelve-folder", [&](const char* var) {
            return std::string_view(var) == "LOGIN" ? name.c_str() : nullptr;
        });
        recorded.Start();
        std::ostringstream demo;
        recorded.RecordDemo(&demo);
        recorded.Click("lblNewGame");
        recorded.End();
        ASSERT_EQ(recorded.Values().Username, name);

        Game played("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
        played.Start();
        std::ostringstream out, err;
        std::istringstream in(demo.str());
        Runner runner(played, out, err);
        EXPECT_EQ(runner.Run(in), 0) << demo.str() << err.str();
        EXPECT_EQ(played.Values().Username, name) << demo.str();
    }
}

} // namespace
} // namespace md::script
