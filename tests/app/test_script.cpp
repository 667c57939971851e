// Reading scripts: what each command line gives, and that every bad line is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/script/script.h"
#include "host/keys.h"
#include "sim/face/sim.h"
#include "tests/support/test_tree.h"

namespace {

// The name stands at the head of the messages, as in "plan.ksc:2: ...". The script's text reaches
// ParseScript as a string, so these tests need no file of this name.
constexpr const char* kPath = "plan.ksc";

// Each message gets its own newline, so no messages give an empty text and a single one gives a
// text whose one newline comes last. The tests that count messages rely on this.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) text += message + "\n";
    return text;
}

// A script in <tree>/scripts run on <tree>/addon, which has its Scenarios folder.
struct ScriptPlace {
    // The script file itself is not made: SaveFoldersOf gets its path for the folder it lies in,
    // and the text comes through Parse.
    ScriptPlace() {
        tree.MakeFolder("scripts/out");
        tree.MakeFolder("addon/Scenarios/old");
        folders = app::SaveFoldersOf(tree.Path("scripts/plan.ksc"), tree.Path("addon"));
    }
    TestTree tree;
    app::SaveFolders folders;
};

// Reads a script; the messages as lines.
bool Parse(const std::string& text, app::Script* script, std::string* errors,
           const app::SaveFolders& folders = app::SaveFolders()) {
    // The list starts empty on each call and *errors is overwritten, not added to, so a good
    // script leaves it empty. The default folders do for scripts in which no save names a file.
    std::vector<std::string> messages;
    bool good = app::ParseScript(kPath, text, folders, script, &messages);
    *errors = Joined(messages);
    return good;
}

// The checks are EXPECT because an ASSERT cannot be used in a function that returns a value. After
// a failed parse an empty command is returned, so the test goes on without reading past the end of
// the list.
app::ScriptCommand OnlyCommand(const std::string& line) {
    app::Script script;
    std::string errors;
    EXPECT_TRUE(Parse(line + "\n", &script, &errors)) << line << "\n" << errors;
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? app::ScriptCommand() : script.commands[0];
}

TEST(ScriptReading, KeysWithAndWithoutModifiers) {
    app::ScriptCommand plain = OnlyCommand("at 1.5 key G");
    EXPECT_EQ(plain.action, app::ScriptAction::Key);
    EXPECT_DOUBLE_EQ(plain.time, 1.5);
    EXPECT_EQ(plain.key, OAPI_KEY_G);
    EXPECT_EQ(plain.modifiers, 0u);
    // The braces give an unsigned value like the field it is compared with, and would not compile
    // if the conversion could lose the constant's value.
    EXPECT_EQ(OnlyCommand("at 0 key Esc shift").modifiers, unsigned{sim::kShift});
    EXPECT_EQ(OnlyCommand("at 0 key Esc").key, OAPI_KEY_ESCAPE);
    EXPECT_EQ(OnlyCommand("at 0 key 3 ctrl").modifiers, unsigned{sim::kCtrl});
    // A bare digit is the name of a key, not a code; the 0x form in the next line gives the code
    // itself.
    EXPECT_EQ(OnlyCommand("at 0 key 3").key, OAPI_KEY_3);
    EXPECT_EQ(OnlyCommand("at 0 key 0x22").key, 0x22u);
}

TEST(ScriptReading, TypeKeepsTheTextBetweenItsWords) {
    // Blanks before and after the text are dropped, while the three between the words stay, so the
    // text cannot be rebuilt from the split words of the line.
    EXPECT_EQ(OnlyCommand("at 2 type  Jane   Doe  ").text, "Jane   Doe");
    EXPECT_EQ(OnlyCommand("at 2 type Jane # the name").text, "Jane");
    // Unlike key or save, type is complete with nothing after it: an empty answer is valid.
    EXPECT_EQ(OnlyCommand("at 2 type").text, "");
    // A tab separates words as a space does, and the carriage return of a line ended by CR LF does
    // not become part of the text.
    EXPECT_EQ(OnlyCommand("at 2\ttype\tx y\r").text, "x y");
}

TEST(ScriptReading, VesselCommandsCarryNamesAndPoints) {
    app::ScriptCommand create = OnlyCommand("at 0 create Bob UMmu Keldron 1 -2 3.5");
    EXPECT_EQ(create.action, app::ScriptAction::Create);
    EXPECT_EQ(create.vessel, "Bob");
    EXPECT_EQ(create.className, "UMmu");
    EXPECT_EQ(create.reference, "Keldron");
    // The three coordinates differ, and one is negative, so a swapped axis or a lost sign would
    // show.
    EXPECT_DOUBLE_EQ(create.point.x, 1);
    EXPECT_DOUBLE_EQ(create.point.y, -2);
    EXPECT_DOUBLE_EQ(create.point.z, 3.5);

    app::ScriptCommand place = OnlyCommand("at 3 place Bob Keldron -97.7 0.858 -180.7");
    EXPECT_EQ(place.action, app::ScriptAction::Place);
    EXPECT_EQ(place.vessel, "Bob");
    EXPECT_EQ(place.reference, "Keldron");
    EXPECT_DOUBLE_EQ(place.point.z, -180.7);

    EXPECT_EQ(OnlyCommand("at 0 focus Bob").vessel, "Bob");
    EXPECT_EQ(OnlyCommand("at 0 dump Keldron").vessel, "Keldron");
    EXPECT_DOUBLE_EQ(OnlyCommand("at 0 warp 10").factor, 10);
    EXPECT_EQ(OnlyCommand("at 0 areas").action, app::ScriptAction::Areas);
    EXPECT_EQ(OnlyCommand("at 0 cancel").action, app::ScriptAction::Cancel);
}

TEST(ScriptReading, SaveTakesTheRestOfTheLineRelativeToTheScriptsFolder) {
    ScriptPlace place;
    // The blank in the folder's name shows that the path is the rest of the line and not its next
    // word.
    place.tree.MakeFolder("scripts/out dir");
    app::Script script;
    std::string errors;
    ASSERT_TRUE(
        Parse("at 4 save out dir/my base.scn  # keep\n"
              "at 5 save ./out/../late.scn\n"
              "at 6 save ../addon/Scenarios/old/b.scn\n",
              &script, &errors, place.folders))
        << errors;
    ASSERT_EQ(script.commands.size(), 3u);
    // The command holds the full path, without the comment or the blanks before it, so it no
    // longer depends on the folder the program runs in.
    EXPECT_EQ(script.commands[0].text, place.tree.Path("scripts/out dir/my base.scn"));
    // The steps "./" and "out/.." are worked out of the path, which leaves scripts/late.scn.
    EXPECT_EQ(script.commands[1].text, place.tree.Path("scripts/late.scn"));
    // The path climbs out of scripts but ends in the Scenarios folder: where it ends decides, not
    // the ".." in it.
    EXPECT_EQ(script.commands[2].text, place.tree.Path("addon/Scenarios/old/b.scn"));
}

// A script is data that people pass around: it writes only inside its own folder or the
// tree's Scenarios folder, into a folder that exists, whatever the path it names.
TEST(ScriptReading, SavesOutsideTheScriptsFolderAndTheScenariosAreRefused) {
    ScriptPlace place;
    // A plain file, for the case that uses it as if it were a folder.
    ASSERT_TRUE(place.tree.WriteFile("scripts/data.txt", "not a folder"));
    // The text starts with the quote that closes the path, so each case puts the opening quote and
    // the path, as the script wrote it, in front.
    const std::string refused =
        "': a script saves only inside its own folder or the tree's Scenarios folder";
    struct Case {
        std::string file;
        std::string problem;
    };
    // An absolute path is refused even when it lies in the script's folder.
    // "Scenarios/../host.cfg" passes through a permitted folder but ends outside it, and "out/.."
    // is the script's folder itself, which leaves no file to name. Paths that end inside a
    // permitted folder but cannot be written get the system's reason instead.
    const Case cases[] = {
        {place.tree.Path("scripts/x.scn"),
         "cannot save to '" + place.tree.Path("scripts/x.scn") + refused},
        {"/tmp/x.scn", "cannot save to '/tmp/x.scn" + refused},
        {"../x.scn", "cannot save to '../x.scn" + refused},
        {"out/../../x.scn", "cannot save to 'out/../../x.scn" + refused},
        {"../addon/x.scn", "cannot save to '../addon/x.scn" + refused},
        {"../addon/Scenarios/../host.cfg",
         "cannot save to '../addon/Scenarios/../host.cfg" + refused},
        {".", "cannot save to '." + refused},
        {"out/..", "cannot save to 'out/.." + refused},
        {"nowhere/x.scn", "cannot write the scenario nowhere/x.scn: No such file or directory"},
        {"data.txt/x.scn", "cannot write the scenario data.txt/x.scn: Not a directory"},
        {"out", "cannot write the scenario out: Is a directory"},
        {"../addon/Scenarios/old",
         "cannot write the scenario ../addon/Scenarios/old: Is a directory"},
    };
    for (const Case& c : cases) {
        app::Script script;
        std::string errors;
        EXPECT_FALSE(
            Parse("at 0 cancel\nat 1 save " + c.file + "\n", &script, &errors, place.folders))
            << c.file;
        EXPECT_EQ(errors, "plan.ksc:2: " + c.problem + "\n") << c.file;
    }
}

#ifndef _WIN32  // symbolic links of the POSIX kind
// A link inside the script's folder does not lead a save out of it.
TEST(ScriptReading, SavesDoNotFollowLinksOutOfTheirFolder) {
    ScriptPlace place;
    place.tree.MakeFolder("elsewhere");
    // Read letter by letter, link/x.scn lies inside scripts; the folder it reaches, elsewhere,
    // stands beside scripts and addon and is in neither save folder. The refusal therefore needs
    // the link resolved.
    ASSERT_EQ(
        symlink(place.tree.Path("elsewhere").c_str(), place.tree.Path("scripts/link").c_str()), 0);
    app::Script script;
    std::string errors;
    EXPECT_FALSE(Parse("at 1 save link/x.scn\n", &script, &errors, place.folders));
    EXPECT_EQ(errors,
              "plan.ksc:1: cannot save to 'link/x.scn': a script saves only inside its own folder "
              "or the tree's Scenarios folder\n");
}
#endif

TEST(ScriptReading, CommandsRunByTimeThenInFileOrder) {
    app::Script script;
    std::string errors;
    ASSERT_TRUE(
        Parse("# order\n"
              "at 2 dump A\n"
              "\n"
              "at 1 dump B\n"
              "at 2 dump C\n"
              "   # nothing\n"
              "at 1.0 dump D\n",
              &script, &errors))
        << errors;
    ASSERT_EQ(script.commands.size(), 4u);
    const char* order[] = {"B", "D", "A", "C"};
    const int lines[] = {4, 7, 2, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(script.commands[i].vessel, order[i]) << i;
        EXPECT_EQ(script.commands[i].line, lines[i]) << i;
    }
}

// Every bad line is reported as FILE:LINE: what is wrong, and the script is refused.
TEST(ScriptReading, BadLinesAreNamedWithWhatIsWrong) {
    struct Case {
        const char* line;
        // A part of the expected message is enough; some cases give just its beginning.
        const char* problem;
    };
    // The limits are tried from just outside, such as 1000000000.001 for a time and 0.09 for warp.
    // A nan needs its own care, since it compares false with both limits and would pass a test for
    // "too small or too large".
    const Case cases[] = {
        {"key G", "expected 'at TIME COMMAND ...'"},
        {"at 1", "expected 'at TIME COMMAND ...'"},
        {"at soon key G", "'soon' is not a time in seconds from 0 to 1000000000"},
        {"at -1 key G", "'-1' is not a time in seconds from 0 to 1000000000"},
        {"at inf key G", "'inf' is not a time"},
        {"at nan key G", "'nan' is not a time"},
        {"at 1e308 key G", "'1e308' is not a time"},
        {"at 1000000000.001 key G", "'1000000000.001' is not a time"},
        {"at 1 jump", "unknown command 'jump' (did you mean 'dump'?)"},
        {"at 1 Key G", "unknown command 'Key' (did you mean 'key'?)"},
        {"at 1 key", "expected 'at TIME key KEY [shift|ctrl]'"},
        {"at 1 key NOSUCHKEY", "unknown key 'NOSUCHKEY'"},
        {"at 1 key G alt", "unknown modifier 'alt'"},
        {"at 1 key G shift ctrl", "wrong number of arguments"},
        {"at 1 focus", "expected 'at TIME focus VESSEL'"},
        {"at 1 focus A B", "wrong number of arguments"},
        {"at 1 cancel now", "wrong number of arguments"},
        {"at 1 areas all", "wrong number of arguments"},
        {"at 1 create A KELDRONBASE2 B 1 2", "expected 'at TIME create NAME CLASS REF X Y Z'"},
        {"at 1 place A B 1 two 3", "'two' is not a number of metres"},
        {"at 1 place A B 1 2 nan", "'nan' is not a number of metres"},
        {"at 1 warp 0", "'0' is not a time acceleration from 0.1 to 100000"},
        {"at 1 warp 0.09", "'0.09' is not a time acceleration from 0.1 to 100000"},
        {"at 1 warp 100001", "'100001' is not a time acceleration from 0.1 to 100000"},
        {"at 1 warp inf", "'inf' is not a time acceleration from 0.1 to 100000"},
        {"at 1 warp -2", "'-2' is not a time acceleration"},
        {"at 1 dump", "expected 'at TIME dump VESSEL'"},
        {"at 1 save", "expected 'at TIME save FILE'"},
        {"at 1 walk A B 1 2", "expected 'at TIME walk VESSEL REF X Y Z'"},
        {"at 1 action", "expected 'at TIME action VESSEL'"},
        {"at 1 dock A x B 1", "'x' is not a port number"},
        {"at 1 dock A 0 B", "expected 'at TIME dock VESSEL PORT OTHER PORT'"},
        {"at 1 undock A -1", "'-1' is not a port number"},
    };
    for (const Case& c : cases) {
        app::Script script;
        std::string errors;
        // The bad line is the third, after a comment and a good command, and a good line follows
        // it.
        std::string text = std::string("# a script\nat 0 cancel\n") + c.line + "\nat 2 areas\n";
        EXPECT_FALSE(Parse(text, &script, &errors)) << c.line;
        // The 12 characters compared are the whole of "plan.ksc:3: ", its last blank included.
        EXPECT_EQ(errors.compare(0, 12, "plan.ksc:3: "), 0) << c.line << "\n" << errors;
        EXPECT_NE(errors.find(c.problem), std::string::npos) << c.line << "\n" << errors;
        // The first newline must also be the last character, which means one message. An empty
        // text would pass here too, as npos equals 0 - 1 in size_t, but the checks above fail on
        // it.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1)
            << "one message for one bad line: " << errors;
    }
}

// A NUL byte would cut the text of a note or an answer where it stands: its line is refused,
// wherever in the line it is, and the next lines are still read.
TEST(ScriptReading, ALineWithANulByteIsRefused) {
    // The lengths are given because a string made from a bare literal would stop at the first NUL.
    // In the first line, 16 characters, the NUL and 5 more make 22.
    const std::string lines[] = {
        std::string("at 1 note before\0after", 22),
        std::string("at 1 type Ann\0Lee", 17),
        std::string("at 1 cancel # a comment \0", 25),
        std::string("\0", 1),
    };
    for (const std::string& line : lines) {
        app::Script script;
        std::string errors;
        // The third line is bad on purpose: its message proves that reading went on past the
        // refused line.
        EXPECT_FALSE(Parse("at 0 cancel\n" + line + "\nat 2 jump\n", &script, &errors));
        EXPECT_EQ(errors,
                  "plan.ksc:2: a NUL byte in the line (a script is text)\n"
                  "plan.ksc:3: unknown command 'jump' (did you mean 'dump'?)\n")
            << line.size();
    }
}

TEST(ScriptReading, EveryBadLineIsReported) {
    app::Script script;
    std::string errors;
    EXPECT_FALSE(Parse("at 0 jump\nat 1 key G\nat x key G\n", &script, &errors));
    EXPECT_EQ(errors,
              "plan.ksc:1: unknown command 'jump' (did you mean 'dump'?)\n"
              "plan.ksc:3: 'x' is not a time in seconds from 0 to 1000000000\n");
}

TEST(ScriptReading, TimesUpToAThousandMillionSecondsAreTaken) {
    app::Script script;
    std::string errors;
    // The upper limit itself is allowed, in either spelling. The -0 is not below 0, so it is
    // taken, and its command sorts to the front although it stands last in the file.
    ASSERT_TRUE(Parse("at 1000000000 dump A\nat 1e9 dump B\nat -0 dump C\n", &script, &errors))
        << errors;
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_DOUBLE_EQ(script.commands[0].time, 0);
    EXPECT_DOUBLE_EQ(script.commands[2].time, 1e9);
}

TEST(ScriptReading, AnUnreadableFileIsNamed) {
    app::Script script;
    std::vector<std::string> errors;
    // The first path is the one to show and the second the one to open. They differ here, so the
    // message proves which is used; it has no line number, as no line was read.
    EXPECT_FALSE(app::ReadScript("folder/plan.ksc", "/no/such/folder/plan.ksc", "/no/tree", &script,
                                 &errors));
    EXPECT_EQ(Joined(errors),
              "cannot read the script folder/plan.ksc: No such file or directory\n");
}

}  // namespace
