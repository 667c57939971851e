// The command line: what it accepts, and that anything else stops before a run with exit 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/arguments.h"
#include "tests/support/app_runner.h"
#include "tests/support/test_tree.h"

namespace {

// A path as the program completes it, in the platform's own separators.
std::string InPlatformForm(const std::string& path) {
    // Works on the text alone, so the path need not exist. It folds "." and ".." and turns
    // separators into the platform's own: "/a/bin/../addon" becomes "/a/addon" on Linux, and the
    // same with backslashes on Windows. Expected paths go through it so that one literal with "/"
    // serves both.
    return std::filesystem::path(path).lexically_normal().string();
}

// Hands the words to ParseArguments as main would, with a program name in front, so the first word
// lands at argv[1]. It returns the parser's verdict; the tests compare the error text only after a
// refusal.
bool Parse(const std::vector<std::string>& words, app::Arguments* args, std::string* error) {
    std::vector<const char*> argv{"keldron-sim"};
    // The pointers borrow the characters of the caller's strings, which outlive the call. The loop
    // has to go by reference: with a copy per pass, each stored pointer would dangle as soon as
    // its pass ended.
    for (const std::string& word : words) argv.push_back(word.c_str());
    // The count includes the program name, so {"demo"} arrives as 2 arguments. Unlike main's argv,
    // the array has no null pointer at its end, so the parser must go by the count.
    return app::ParseArguments(static_cast<int>(argv.size()), argv.data(), args, error);
}

// Every option of run is given once with a value unlike its default, so an option that was dropped
// or stored in the wrong field shows up below.
TEST(Arguments, RunTakesEveryOptionInAnyOrder) {
    app::Arguments args;
    std::string error;
    // The scenario stands between two options on purpose: the parser must tell a free word from
    // the value of the option before it, here base.scn from 0.05.
    ASSERT_TRUE(Parse({"run", "--dt", "0.05", "base.scn", "--root", "tree", "--script", "s.ksc",
                       "--until", "12.5", "--save", "out.scn", "--picture", "p.svg", "--trace",
                       "t.jsonl", "--seed", "4294967295"},
                      &args, &error))
        << error;
    EXPECT_EQ(args.command, app::Command::Run);
    EXPECT_EQ(args.scenario.given, "base.scn");
    EXPECT_EQ(args.root.given, "tree");
    EXPECT_EQ(args.script.given, "s.ksc");
    EXPECT_DOUBLE_EQ(args.stepSeconds, 0.05);
    // A separate flag is needed because --until 0 is a valid end time: the number alone could not
    // tell "stop at 0" from "no end given".
    EXPECT_TRUE(args.hasUntil);
    EXPECT_DOUBLE_EQ(args.untilSeconds, 12.5);
    EXPECT_EQ(args.save.given, "out.scn");
    EXPECT_EQ(args.picture.given, "p.svg");
    EXPECT_EQ(args.trace.given, "t.jsonl");
    // 4294967295 is 2^32 - 1, the largest seed accepted; one more is refused in
    // BadArgumentsStopBeforeTheRun.
    EXPECT_EQ(args.seed, 4294967295u);
}

// Covers the two stages of reading the command line: ParseArguments keeps each path as typed in
// `given`, then CompleteArguments works out `path` from it or from the default.
TEST(Arguments, DefaultsAndTheDemoFilesComeFromTheTree) {
    app::Arguments args;
    std::string error;
    ASSERT_TRUE(Parse({"demo"}, &args, &error)) << error;
    // These hold before CompleteArguments is called: the step length and the missing end time come
    // from parsing, while the paths are checked only after completion.
    EXPECT_DOUBLE_EQ(args.stepSeconds, 0.02);
    EXPECT_FALSE(args.hasUntil);
    app::CompleteArguments(&args);
    // The tests are built next to the program, so they find the same tree: bin/../addon.
    EXPECT_EQ(args.root.path, std::filesystem::path(KELDRON_ADDON_DIR).lexically_normal().string());
    // The expected path is built on the completed root, which was checked just above, so a failure
    // here points at the part below the root.
    EXPECT_EQ(args.scenario.path, InPlatformForm(args.root.path + "/Scenarios/KeldronDemo.scn"));
    EXPECT_EQ(args.script.path, InPlatformForm(args.root.path + "/Scenarios/KeldronDemo.ksc"));

    // Paths are used absolute, and named in messages as they were given.
    ASSERT_TRUE(Parse({"run", "rel/x.scn", "--save", "y.scn"}, &args, &error)) << error;
    // The same object still held the demo's completed paths. A second parse and completion must
    // replace them, or the scenario would still point at KeldronDemo.scn.
    app::CompleteArguments(&args);
    // Parsing runs inside the test process here, so relative paths are completed against the
    // test's own current folder, not against a TestTree.
    std::string here = std::filesystem::current_path().lexically_normal().string();
    EXPECT_EQ(args.scenario.path, InPlatformForm(here + "/rel/x.scn"));
    // Completion leaves the typed text alone, because messages quote it: the program says "no
    // add-on tree at no-such-tree", not the absolute path.
    EXPECT_EQ(args.scenario.given, "rel/x.scn");
    EXPECT_EQ(args.save.path, InPlatformForm(here + "/y.scn"));
    EXPECT_EQ(args.save.given, "y.scn");
    // A path that was not given has to stay empty through completion. Joined to the current
    // folder, an empty text would name that folder and look like a trace file the user had asked
    // for.
    EXPECT_FALSE(args.trace.IsGiven());
    EXPECT_EQ(args.trace.path, "");
}

// A request for help anywhere in the words beats what would otherwise be an error, and the topic
// is taken from the command that came before it, or after the word help.
TEST(Arguments, HelpWinsWhereverAndTellsOfTheCommandBeforeIt) {
    struct Case {
        std::vector<std::string> words;
        // The command whose help is expected; empty stands for the general help.
        const char* topic;
    };
    // Three rows hold words that are refused without the help request: "--dt 0" before it,
    // "--speed" after it, and the unknown command frobnicate, which falls back to the general
    // help. By contrast "help frobnicate" is an error, tested in BadArgumentsStopBeforeTheRun.
    const Case cases[] = {
        {{"--help"}, ""},
        {{"-h"}, ""},
        {{"help"}, ""},
        {{"help", "run"}, "run"},
        {{"help", "demo"}, "demo"},
        {{"help", "play"}, "play"},
        {{"play", "x.scn", "--help"}, "play"},
        {{"run", "x.scn", "-h"}, "run"},
        {{"run", "--dt", "0", "--help"}, "run"},
        {{"demo", "--help", "--speed"}, "demo"},
        {{"frobnicate", "--help"}, ""},
    };
    for (const Case& c : cases) {
        // Fresh for every row, so a command or topic left by the row before cannot make this one
        // pass.
        app::Arguments args;
        std::string error;
        // A refusal here ends the whole test, so the rows after it are not tried; the two checks
        // below let the loop go on.
        ASSERT_TRUE(Parse(c.words, &args, &error)) << c.words.front() << ": " << error;
        EXPECT_EQ(args.command, app::Command::Help) << c.words.back();
        EXPECT_EQ(args.helpTopic, c.topic) << c.words.front() << " " << c.words.back();
    }
}

TEST(Arguments, ValuesMayBeJoinedAndTheLastOfARepeatedOptionCounts) {
    app::Arguments args;
    std::string error;
    // Both forms are mixed in one line: --dt joined by "=", --seed with its value as the next
    // word. Of the seeds 3 and 7 the later one stands, and the repetition is no error.
    ASSERT_TRUE(Parse({"run", "--dt=0.05", "x.scn", "--seed", "3", "--seed", "7"}, &args, &error))
        << error;
    EXPECT_DOUBLE_EQ(args.stepSeconds, 0.05);
    EXPECT_EQ(args.seed, 7u);
    // A value that looks like an option is still the value, and refused as such.
    EXPECT_FALSE(Parse({"run", "x.scn", "--dt", "--until"}, &args, &error));
    // The parser takes "--until" as the value of --dt and quotes it back; "--dt wants a value" is
    // kept for a line that ends after the option. The text here is bare: the program puts
    // "keldron-sim: " before it and the hint about --help after it.
    EXPECT_EQ(error,
              "--dt wants a step length in seconds above 0 and at most 1000000000, not '--until'");
    // A path from the root folder is a path on every platform, not a "/option".
    ASSERT_TRUE(Parse({"run", "/folder/x.scn", "--save", "/folder/y.scn"}, &args, &error)) << error;
    EXPECT_EQ(args.scenario.given, "/folder/x.scn");
    EXPECT_EQ(args.save.given, "/folder/y.scn");
    ASSERT_TRUE(
        Parse({"play", "x.scn", "--root", "tree", "--save", "s.scn", "--seed", "9"}, &args, &error))
        << error;
    // play shares --root, --save and --seed with run, but --dt and --script are unknown options to
    // it, as the table of bad arguments shows.
    EXPECT_EQ(args.command, app::Command::Play);
    EXPECT_EQ(args.scenario.given, "x.scn");
    EXPECT_EQ(args.root.given, "tree");
    EXPECT_EQ(args.save.given, "s.scn");
    EXPECT_EQ(args.seed, 9u);
    ASSERT_TRUE(Parse({"--version"}, &args, &error)) << error;
    // Here the option itself is the command: no other word has to come with it.
    EXPECT_EQ(args.command, app::Command::Version);
}

TEST(ProgramArguments, HelpListsTheCommands) {
    TestTree tree;
    // Runs the program itself rather than the parser. Help that was asked for belongs on standard
    // output with status 0, so standard error has to stay empty.
    AppRun run = RunKeldronSim({"--help"}, tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The entries with a line break, two blanks and a closing blank match only at the start of a
    // line in the command list, so the word "run" within a sentence does not count.
    for (const char* usage :
         {"keldron-sim run SCENARIO", "keldron-sim demo", "keldron-sim play SCENARIO",
          "keldron-sim help", "keldron-sim --version", "\n  run ", "\n  demo ", "\n  play ",
          "\n  help "})
        EXPECT_NE(run.out.find(usage), std::string::npos) << usage;
    EXPECT_NE(run.out.find("exit status: 0 run completed, 1 the run failed, 2 bad arguments"),
              std::string::npos);
}

// Each command's help: every option the command takes, and every script command it carries
// out; `help COMMAND` says the same.
TEST(ProgramArguments, HelpOfACommandListsItsOptionsAndTheScript) {
    TestTree tree;
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it are then converted to the same vector type.
    for (std::vector<std::string> words :
         {std::vector<std::string>{"run", "--help"}, {"demo", "-h"}, {"help", "run"}}) {
        AppRun run = RunKeldronSim(words, tree.Root());
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The command is the last word after help and the first word otherwise: both {"help",
        // "run"} and {"run", "--help"} give "run".
        std::string command = words.front() == "help" ? words.back() : words.front();
        EXPECT_NE(run.out.find("keldron-sim " + command + " [OPTIONS]"), std::string::npos)
            << run.out;
        // Each option is looked for with its value's name and at the start of an indented line, so
        // a mention in the usage line or in running text is not enough.
        for (const char* option :
             {"--root DIR", "--script FILE", "--dt S", "--until T", "--save FILE",
              "--picture FILE.svg", "--trace FILE.jsonl", "--seed N"})
            EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos)
                << command << " " << option;
        // The "at T " in front is the form a script line has, as in "at 0.1 key E", so the help
        // must show lines a user can copy into a script.
        for (const char* scriptCommand :
             {"key KEY [shift|ctrl]", "focus VESSEL", "type TEXT...", "cancel",
              "create NAME CLASS REF X Y Z", "place VESSEL REF X Y Z", "walk VESSEL REF X Y Z",
              "action VESSEL", "dock VESSEL PORT OTHER PORT", "undock VESSEL PORT", "warp FACTOR",
              "dump VESSEL", "areas", "save FILE"})
            EXPECT_NE(run.out.find("\n  at T " + std::string(scriptCommand)), std::string::npos)
                << command << " " << scriptCommand;
        EXPECT_NE(run.out.find("exit status: 0 run completed, 1 the run failed, 2 bad arguments"),
                  std::string::npos);
    }
    // Looked at for run alone, since demo takes no scenario and refuses one as an unexpected
    // argument.
    AppRun run = RunKeldronSim({"run", "--help"}, tree.Root());
    EXPECT_NE(run.out.find("\n  SCENARIO "), std::string::npos) << run.out;
}

// play's help: its options, its own keys and that letters go to the vessel.
TEST(ProgramArguments, HelpOfPlayListsItsOptionsAndKeys) {
    TestTree tree;
    AppRun run = RunKeldronSim({"play", "--help"}, tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    for (const char* shown :
         {"keldron-sim play [OPTIONS] [SCENARIO]", "\n  --root DIR ", "\n  --save FILE ",
          "\n  --seed N ", "\n  Tab, Shift-Tab ", "\n  arrow keys ", "\n  Enter ", "\n  F5 ",
          "\n  Ctrl-Q ", "Letters, digits and Esc go to the focus vessel"})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    // play refuses --dt, so its help must not offer it; a help text shared with run would fail
    // here.
    EXPECT_EQ(run.out.find("--dt"), std::string::npos);
}

// --version asks the module in the tree: GetModuleVersion gives the host's Date2Int of
// "Aug 30 2010", ModuleDate "Dec 25 2011".
TEST(ProgramArguments, VersionIsTheModulesVersionAndDate) {
    TestTree tree;
    AppRun run = RunKeldronSim({"--version"}, tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    // The version reads as year * 10000 + month * 100 + day: 2010 * 10000 + 8 * 100 + 30 =
    // 20100830. The date is a text of its own and is a different day, so swapping the two sources
    // would show.
    EXPECT_EQ(run.out, "KELDRONBASE2 module version 20100830, date Dec 25 2011\n");
    EXPECT_EQ(run.err, "");
}

// Times of the command line: finite, at most 10^9 s, --dt above 0, --until 0 or more.
TEST(Arguments, TimesAreFiniteAndAtMostAThousandMillionSeconds) {
    struct Case {
        const char* option;
        const char* value;
        // Whether the whole command line is accepted; the time is the only word in it that can be
        // refused.
        bool accepted;
        double seconds;  // when accepted
    };
    // The rows sit on both sides of each limit: 1000000000 passes, 1000000000.5 and 1000000001 do
    // not, and 0 passes for --until only. "-0" equals 0 and is refused for --dt. "1e999" is beyond
    // the range of a double. "nan" compares false with both limits, so a check that merely rejects
    // values below or above them would let it in.
    const Case cases[] = {
        {"--dt", "0.02", true, 0.02},
        {"--dt", "1000000000", true, 1e9},
        {"--dt", "1e9", true, 1e9},
        {"--dt", "1000000000.5", false, 0},
        {"--dt", "1e308", false, 0},
        {"--dt", "1e999", false, 0},
        {"--dt", "inf", false, 0},
        {"--dt", "0", false, 0},
        {"--dt", "-0", false, 0},
        {"--dt", "-0.02", false, 0},
        {"--until", "0", true, 0},
        {"--until", "1000000000", true, 1e9},
        {"--until", "1000000001", false, 0},
        {"--until", "1e308", false, 0},
        {"--until", "-inf", false, 0},
        {"--until", "nan", false, 0},
        {"--until", "-0.5", false, 0},
    };
    for (const Case& c : cases) {
        app::Arguments args;
        std::string error;
        bool accepted = Parse({"run", "x.scn", c.option, c.value}, &args, &error);
        EXPECT_EQ(accepted, c.accepted) << c.option << " " << c.value << ": " << error;
        // A refused row has no time to compare; its 0 in the table only fills the field.
        if (!c.accepted) continue;
        // The option is made a std::string because == between two char pointers would compare
        // addresses instead of texts.
        double got = std::string(c.option) == "--dt" ? args.stepSeconds : args.untilSeconds;
        EXPECT_DOUBLE_EQ(got, c.seconds) << c.option << " " << c.value;
    }
}

// Bad arguments: exit 2, a message that says what is wrong, and nothing run or written.
TEST(ProgramArguments, BadArgumentsStopBeforeTheRun) {
    // One tree serves all rows. ok.scn is there so that a row fails for its own reason and not for
    // a missing scenario, and the folder sub stands in where a file is wanted.
    TestTree tree;
    tree.WriteFile("ok.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    tree.MakeFolder("sub");
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the whole first line of standard error
    };
    // The two prefixes are completed per row by the quoted value or by "an empty text".
    const std::string dtWants =
        "keldron-sim: --dt wants a step length in seconds above 0 and "
        "at most 1000000000, not ";
    const std::string untilWants =
        "keldron-sim: --until wants a simulation time in seconds from 0 to 1000000000, not ";
    // Ends the messages about the words themselves. Rows about files and folders, further down, go
    // without it, since there the command line is well formed and the system's reason is given
    // instead.
    const std::string help = " (see keldron-sim --help)";
    // Order matters to the reader only, as each row is a run of its own. '--speed' is close enough
    // to '--seed' to get a suggestion, '-x' is not. Several late rows pair a good output file with
    // a bad one: a program that created new.scn or new.jsonl before it had checked every output
    // would leave it behind.
    const Case cases[] = {
        {{}, "keldron-sim: no command given (run, demo, play or --help)" + help},
        {{"frobnicate"},
         "keldron-sim: unknown command 'frobnicate' (run, demo, play or --help)" + help},
        {{"run"}, "keldron-sim: run wants a scenario file" + help},
        {{"run", ""}, "keldron-sim: run wants a scenario file, not an empty text" + help},
        {{"run", "ok.scn", "other.scn"}, "keldron-sim: unexpected argument 'other.scn'" + help},
        {{"demo", "ok.scn"}, "keldron-sim: unexpected argument 'ok.scn'" + help},
        {{"--speed"}, "keldron-sim: unknown command '--speed' (run, demo, play or --help)" + help},
        {{"help", "frobnicate"},
         "keldron-sim: no help for 'frobnicate' (run, demo, play or --help)" + help},
        {{"run", "ok.scn", "-x"}, "keldron-sim: unknown option '-x'" + help},
        {{"play"}, "keldron-sim: play wants a scenario file" + help},
        {{"play", "ok.scn", "--dt", "1"}, "keldron-sim: unknown option '--dt'" + help},
        {{"play", "ok.scn", "--script", "s.ksc"}, "keldron-sim: unknown option '--script'" + help},
        {{"play", "ok.scn", "--seed", "x"},
         "keldron-sim: --seed wants a whole number 0..4294967295, not 'x'" + help},
        {{"run", "ok.scn", "--speed", "2"},
         "keldron-sim: unknown option '--speed' (did you mean '--seed'?)" + help},
        {{"run", "ok.scn", "--dt"}, "keldron-sim: --dt wants a value" + help},
        {{"run", "ok.scn", "--dt", "0"}, dtWants + "'0'" + help},
        {{"run", "ok.scn", "--dt", "fast"}, dtWants + "'fast'" + help},
        {{"run", "ok.scn", "--dt", "nan"}, dtWants + "'nan'" + help},
        {{"run", "ok.scn", "--dt", "2e9"}, dtWants + "'2e9'" + help},
        {{"run", "ok.scn", "--until", "-1"}, untilWants + "'-1'" + help},
        {{"run", "ok.scn", "--until", "1s"}, untilWants + "'1s'" + help},
        {{"run", "ok.scn", "--until", "1e308"}, untilWants + "'1e308'" + help},
        {{"run", "ok.scn", "--seed", "-3"},
         "keldron-sim: --seed wants a whole number 0..4294967295, not '-3'" + help},
        {{"run", "ok.scn", "--seed", "4294967296"},
         "keldron-sim: --seed wants a whole number 0..4294967295, not '4294967296'" + help},
        {{"run", "ok.scn", "--save", ""},
         "keldron-sim: --save wants a file name, not an empty text" + help},
        {{"run", "ok.scn", "--trace", ""},
         "keldron-sim: --trace wants a file name, not an empty text" + help},
        {{"run", "ok.scn", "--picture", ""},
         "keldron-sim: --picture wants a file name, not an empty text" + help},
        {{"run", "ok.scn", "--script", ""},
         "keldron-sim: --script wants a file name, not an empty text" + help},
        {{"run", "ok.scn", "--root", ""},
         "keldron-sim: --root wants a folder, not an empty text" + help},
        {{"run", "ok.scn", "--replay", ""},
         "keldron-sim: --replay wants a file name, not an empty text" + help},
        {{"run", "ok.scn", "--until", ""}, untilWants + "an empty text" + help},
        {{"run", "ok.scn", "--picture", "p.svg", "--picture-at", "soon"},
         "keldron-sim: --picture-at wants a simulation time in seconds from 0 to 1000000000, "
         "not 'soon'" +
             help},
        {{"run", "ok.scn", "--trace-every", "0"},
         "keldron-sim: --trace-every wants a whole number of steps from 1 to 1000000, not '0'" +
             help},
        {{"run", "ok.scn", "--trace-every", "1000001"},
         "keldron-sim: --trace-every wants a whole number of steps from 1 to 1000000, not "
         "'1000001'" +
             help},
        {{"run", "ok.scn", "--frame", ""},
         "keldron-sim: --frame wants the name of a vessel of the scenario, not an empty text" +
             help},
        {{"run", "ok.scn", "--root", "no-such-tree"},
         "keldron-sim: no add-on tree at no-such-tree: No such file or directory"},
        {{"run", "ok.scn", "--root", "ok.scn"},
         "keldron-sim: no add-on tree at ok.scn: Not a directory"},
        {{"run", "ok.scn", "--script", "no-such.ksc"},
         "keldron-sim: cannot read the script no-such.ksc: No such file or directory"},
        {{"run", "ok.scn", "--script", "sub"},
         "keldron-sim: cannot read the script sub: Is a directory"},
        {{"run", "ok.scn", "--save", "new.scn", "--trace", "no-folder/t.jsonl"},
         "keldron-sim: cannot write the trace no-folder/t.jsonl: No such file or directory"},
        {{"run", "ok.scn", "--picture", "ok.scn/p.svg", "--save", "new.scn"},
         "keldron-sim: cannot write the picture ok.scn/p.svg: Not a directory"},
        {{"run", "ok.scn", "--trace", "new.jsonl", "--save", "sub"},
         "keldron-sim: cannot write the scenario sub: Is a directory"},
        {{"run", "ok.scn", "--save", tree.Path("gone/x.scn")},
         "keldron-sim: cannot write the scenario " + tree.Path("gone/x.scn") +
             ": No such file or directory"},
    };
    for (const Case& c : cases) {
        // The words joined by blanks, shown with a failed check to tell which row it was; empty
        // for the row without arguments.
        std::string shown;
        for (const std::string& arg : c.args) shown += " " + arg;
        AppRun run = RunKeldronSim(c.args, tree.Root());
        ASSERT_TRUE(run.exited) << shown;
        EXPECT_EQ(run.status, 2) << shown;
        // The whole of standard error is compared, so a second message or a stray warning fails
        // the row as well.
        EXPECT_EQ(run.err, c.message + "\n") << shown;
        EXPECT_EQ(run.out, "") << shown;
        // The tree is shared, so a file left by one row would still be there for the rows after
        // it; the first row reported is the one that wrote it.
        EXPECT_FALSE(tree.Exists("new.scn") || tree.Exists("new.jsonl")) << shown;
    }
}

// play takes the terminal; without one (or in a build without play) it says so and stops.
TEST(ProgramArguments, PlayWithoutATerminalStopsBeforeTheRun) {
    TestTree tree;
    tree.WriteFile("ok.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    // The program's output is captured for the test, so it has no terminal to play on. The
    // scenario is valid and the save file could be written, which leaves the terminal as the only
    // ground for stopping.
    AppRun run = RunKeldronSim({"play", "ok.scn", "--save", "new.scn"}, tree.Root());
    ASSERT_TRUE(run.exited);
    // The status is the same on both platforms; only the reason given differs.
    EXPECT_EQ(run.status, 2);
#ifdef _WIN32
    EXPECT_EQ(run.err,
              "keldron-sim: play is not in this build: it needs ncurses, which the Linux build "
              "has\n");
#else
    EXPECT_EQ(run.err, "keldron-sim: play needs a terminal on standard input and output\n");
#endif
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(tree.Exists("new.scn"));
}

// Every problem with the output files is told before the run, not just the first.
TEST(ProgramArguments, EveryMissingOutputFolderIsNamed) {
    TestTree tree;
    tree.WriteFile("ok.scn", "BEGIN_SHIPS\nEND_SHIPS\n");
    // Three different missing folders, so each message can be matched to its option.
    AppRun run = RunKeldronSim(
        {"run", "ok.scn", "--save", "a/x.scn", "--trace", "b/t.jsonl", "--picture", "c/p.svg"},
        tree.Root());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    // The exact comparison fixes the order too: scenario, trace, picture. The program has to
    // collect all three problems before it stops with a single status 2.
    EXPECT_EQ(run.err,
              "keldron-sim: cannot write the scenario a/x.scn: No such file or directory\n"
              "keldron-sim: cannot write the trace b/t.jsonl: No such file or directory\n"
              "keldron-sim: cannot write the picture c/p.svg: No such file or directory\n");
}

}  // namespace
