// Reading scripts: what each command line gives, and that every bad line is named.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"
#include "host/keys.h"
#include "sim/sim.h"

namespace {

constexpr const char* kPath = "plan.ksc";

app::ScriptCommand OnlyCommand(const std::string& line) {
    app::Script script;
    std::string errors;
    EXPECT_TRUE(app::ParseScript(kPath, line + "\n", &script, &errors)) << line << "\n" << errors;
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? app::ScriptCommand() : script.commands[0];
}

TEST(ScriptReading, KeysWithAndWithoutModifiers) {
    app::ScriptCommand plain = OnlyCommand("at 1.5 key G");
    EXPECT_EQ(plain.action, app::ScriptAction::Key);
    EXPECT_DOUBLE_EQ(plain.time, 1.5);
    EXPECT_EQ(plain.key, OAPI_KEY_G);
    EXPECT_EQ(plain.modifiers, 0u);
    EXPECT_EQ(OnlyCommand("at 0 key Esc shift").modifiers, unsigned{sim::kShift});
    EXPECT_EQ(OnlyCommand("at 0 key Esc").key, OAPI_KEY_ESCAPE);
    EXPECT_EQ(OnlyCommand("at 0 key 3 ctrl").modifiers, unsigned{sim::kCtrl});
    EXPECT_EQ(OnlyCommand("at 0 key 3").key, OAPI_KEY_3);
    EXPECT_EQ(OnlyCommand("at 0 key 0x22").key, 0x22u);
}

TEST(ScriptReading, TypeKeepsTheTextBetweenItsWords) {
    EXPECT_EQ(OnlyCommand("at 2 type  Jane   Doe  ").text, "Jane   Doe");
    EXPECT_EQ(OnlyCommand("at 2 type Jane # the name").text, "Jane");
    EXPECT_EQ(OnlyCommand("at 2 type").text, "");
    EXPECT_EQ(OnlyCommand("at 2\ttype\tx y\r").text, "x y");
}

TEST(ScriptReading, VesselCommandsCarryNamesAndPoints) {
    app::ScriptCommand create = OnlyCommand("at 0 create Bob UMmu Keldron 1 -2 3.5");
    EXPECT_EQ(create.action, app::ScriptAction::Create);
    EXPECT_EQ(create.vessel, "Bob");
    EXPECT_EQ(create.className, "UMmu");
    EXPECT_EQ(create.reference, "Keldron");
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

TEST(ScriptReading, SaveTakesTheRestOfTheLineAsAnAbsolutePath) {
    std::string path = OnlyCommand("at 4 save out dir/my base.scn  # keep").text;
    EXPECT_EQ(path.front(), '/');
    const std::string tail = "/out dir/my base.scn";
    ASSERT_GT(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
}

TEST(ScriptReading, CommandsRunByTimeThenInFileOrder) {
    app::Script script;
    std::string errors;
    ASSERT_TRUE(app::ParseScript(kPath,
                                 "# order\n"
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
        const char* problem;
    };
    const Case cases[] = {
        {"key G", "expected 'at TIME COMMAND ...'"},
        {"at 1", "expected 'at TIME COMMAND ...'"},
        {"at soon key G", "'soon' is not a time"},
        {"at -1 key G", "'-1' is not a time"},
        {"at inf key G", "'inf' is not a time"},
        {"at 1 jump", "unknown command 'jump'"},
        {"at 1 Key G", "unknown command 'Key'"},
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
        {"at 1 warp 0", "'0' is not a time acceleration above 0"},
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
        std::string text = std::string("# a script\nat 0 cancel\n") + c.line + "\nat 2 areas\n";
        EXPECT_FALSE(app::ParseScript(kPath, text, &script, &errors)) << c.line;
        EXPECT_EQ(errors.compare(0, 12, "plan.ksc:3: "), 0) << c.line << "\n" << errors;
        EXPECT_NE(errors.find(c.problem), std::string::npos) << c.line << "\n" << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1)
            << "one message for one bad line: " << errors;
    }
}

TEST(ScriptReading, EveryBadLineIsReported) {
    app::Script script;
    std::string errors;
    EXPECT_FALSE(app::ParseScript(kPath, "at 0 jump\nat 1 key G\nat x key G\n", &script, &errors));
    EXPECT_EQ(errors,
              "plan.ksc:1: unknown command 'jump'\n"
              "plan.ksc:3: 'x' is not a time in seconds, 0 or more\n");
}

TEST(ScriptReading, AnUnreadableFileIsNamed) {
    app::Script script;
    std::string errors;
    EXPECT_FALSE(app::ReadScript("/no/such/folder/plan.ksc", &script, &errors));
    EXPECT_NE(errors.find("/no/such/folder/plan.ksc"), std::string::npos) << errors;
}

}  // namespace
