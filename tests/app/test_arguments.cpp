// The command line: what it accepts, and that anything else stops before a run with exit 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "tests/app/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

bool Parse(const std::vector<std::string>& words, app::Arguments* args, std::string* error) {
    std::vector<const char*> argv{"keldron-sim"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return app::ParseArguments(static_cast<int>(argv.size()), argv.data(), args, error);
}

TEST(Arguments, RunTakesEveryOptionInAnyOrder) {
    app::Arguments args;
    std::string error;
    ASSERT_TRUE(Parse({"run", "--dt", "0.05", "base.scn", "--root", "tree", "--script", "s.ksc",
                       "--until", "12.5", "--save", "out.scn", "--picture", "p.svg", "--trace",
                       "t.jsonl", "--seed", "4294967295"},
                      &args, &error))
        << error;
    EXPECT_EQ(args.command, app::Command::Run);
    EXPECT_EQ(args.scenario, "base.scn");
    EXPECT_EQ(args.root, "tree");
    EXPECT_EQ(args.script, "s.ksc");
    EXPECT_DOUBLE_EQ(args.stepSeconds, 0.05);
    EXPECT_TRUE(args.hasUntil);
    EXPECT_DOUBLE_EQ(args.untilSeconds, 12.5);
    EXPECT_EQ(args.savePath, "out.scn");
    EXPECT_EQ(args.picturePath, "p.svg");
    EXPECT_EQ(args.tracePath, "t.jsonl");
    EXPECT_EQ(args.seed, 4294967295u);
}

TEST(Arguments, DefaultsAndTheDemoFilesComeFromTheTree) {
    app::Arguments args;
    std::string error;
    ASSERT_TRUE(Parse({"demo"}, &args, &error)) << error;
    EXPECT_DOUBLE_EQ(args.stepSeconds, 0.02);
    EXPECT_FALSE(args.hasUntil);
    app::CompleteArguments(&args);
    // The tests are built next to the program, so they find the same tree: bin/../addon.
    EXPECT_EQ(args.root, std::filesystem::path(KELDRON_ADDON_DIR).lexically_normal().string());
    EXPECT_EQ(args.scenario, args.root + "/Scenarios/KeldronDemo.scn");
    EXPECT_EQ(args.script, args.root + "/Scenarios/KeldronDemo.ksc");

    ASSERT_TRUE(Parse({"run", "rel/x.scn", "--save", "y.scn"}, &args, &error)) << error;
    app::CompleteArguments(&args);
    EXPECT_EQ(args.scenario.front(), '/');
    EXPECT_EQ(args.savePath.front(), '/');
    EXPECT_EQ(args.scenario.substr(args.scenario.size() - 10), "/rel/x.scn");
}

TEST(Arguments, HelpWinsWherever) {
    for (std::vector<std::string> words :
         {std::vector<std::string>{"--help"}, {"help"}, {"run", "x.scn", "-h"}}) {
        app::Arguments args;
        std::string error;
        ASSERT_TRUE(Parse(words, &args, &error)) << words.back();
        EXPECT_EQ(args.command, app::Command::Help) << words.back();
    }
}

TEST(ProgramArguments, HelpPrintsUsageAndSucceeds) {
    TestTree tree;
    AppRun run = RunKeldronSim({"--help"}, tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("keldron-sim run SCENARIO"), std::string::npos);
    EXPECT_NE(run.out.find("keldron-sim demo"), std::string::npos);
    EXPECT_NE(run.out.find("at T key KEY"), std::string::npos);
}

// Bad arguments: exit 2, a message that says what is wrong, and nothing run.
TEST(ProgramArguments, BadArgumentsStopBeforeTheRun) {
    TestTree tree;
    tree.WriteFile("ok.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;  // part of the error
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"run"}, "scenario"},
        {{"run", "ok.scn", "other.scn"}, "unexpected argument 'other.scn'"},
        {{"demo", "ok.scn"}, "unexpected argument 'ok.scn'"},
        {{"run", "ok.scn", "--speed", "2"}, "unknown option '--speed'"},
        {{"run", "ok.scn", "--dt"}, "--dt wants a value"},
        {{"run", "ok.scn", "--dt", "0"}, "--dt"},
        {{"run", "ok.scn", "--dt", "fast"}, "'fast'"},
        {{"run", "ok.scn", "--dt", "nan"}, "'nan'"},
        {{"run", "ok.scn", "--until", "-1"}, "--until"},
        {{"run", "ok.scn", "--until", "1s"}, "'1s'"},
        {{"run", "ok.scn", "--seed", "-3"}, "--seed"},
        {{"run", "ok.scn", "--seed", "4294967296"}, "--seed"},
        {{"run", "ok.scn", "--root", tree.Path("no-such-tree")}, "no-such-tree"},
        {{"run", "ok.scn", "--script", "no-such.ksc"}, "no-such.ksc"},
        {{"run", "ok.scn", "--trace", tree.Path("no-folder/t.jsonl")}, "t.jsonl"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += " " + arg;
        AppRun run = RunKeldronSim(c.args, tree.Root());
        ASSERT_TRUE(run.exited) << shown;
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
}

}  // namespace
