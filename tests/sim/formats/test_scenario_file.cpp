// Scenario files: reading into records, writing back, and the messages for malformed files.
#include "sim/formats/scenario_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/test_tree.h"

namespace {

// A scenario in the layout the writer produces.
const char* const kCanonical =
    "BEGIN_DESC\n"
    "A hangar base and a glider.\n"
    "  Indented text stays as it is.\n"
    "END_DESC\n"
    "\n"
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 51982.5\n"
    "END_ENVIRONMENT\n"
    "\n"
    "BEGIN_FOCUS\n"
    "  Ship GL-01\n"
    "END_FOCUS\n"
    "\n"
    "BEGIN_SHIPS\n"
    "KB-1:KELDRONBASE2\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6750000 28.5220000\n"
    "  HEADING 90.00\n"
    "  DOOR0 0 0.0000\n"
    "  UMMUCREW Capt-Milo_Corvane-41-65-74\n"
    "END\n"
    "GL-01:DeltaGlider\n"
    "  STATUS Landed Earth\n"
    "  RPOS 1.000 2.000 3.000\n"
    "END\n"
    "END_SHIPS\n"
    "; a closing remark\n";

// Shared setup for the tests below. ReadText and WriteText send text through real files in `tree`,
// so reader and writer are tested as a pair, and both leave their message in `error`. GoogleTest
// builds a new fixture for each test, so no file or message passes from one test to another.
class ScenarioFileTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no path is built on an empty root.
    void SetUp() override { ASSERT_FALSE(tree.Root().empty()); }

    // Reads the text as a file; false (and the message in `error`) when it is refused.
    bool ReadText(const std::string& text, sim::ScenarioFile* scenario,
                  const std::string& name = "test.scn") {
        // EXPECT is needed in both helpers: the ASSERT macros return without a value, which does
        // not compile in a function that returns one.
        EXPECT_TRUE(tree.WriteFile(name, text));
        // A test may read many files in a loop. Without the clearing, the message of an earlier
        // refusal could satisfy a later check.
        error.clear();
        return sim::ReadScenarioFile(tree.Path(name), scenario, &error);
    }
    // Each call writes the same out.scn, so a test that wants to read the output back must do so
    // before the next call. A failed write is reported, but the function still goes on to read the
    // file.
    std::string WriteText(const sim::ScenarioFile& scenario) {
        EXPECT_TRUE(sim::WriteScenarioFile(tree.Path("out.scn"), scenario, &error)) << error;
        return tree.ReadFile("out.scn");
    }

    TestTree tree;
    std::string error;
};

TEST_F(ScenarioFileTest, ReadsShipsFocusAndOtherBlocks) {
    sim::ScenarioFile scenario;
    ASSERT_TRUE(ReadText(kCanonical, &scenario)) << error;

    EXPECT_EQ(scenario.focus, "GL-01");
    ASSERT_EQ(scenario.vessels.size(), 2u);
    const sim::ScenarioVessel& base = scenario.vessels[0];
    EXPECT_EQ(base.name, "KB-1");
    EXPECT_EQ(base.className, "KELDRONBASE2");
    EXPECT_EQ(base.firstLine, 16);
    EXPECT_EQ(base.lines, (std::vector<std::string>{
                              "STATUS Landed Earth", "POS -80.6750000 28.5220000", "HEADING 90.00",
                              "DOOR0 0 0.0000", "UMMUCREW Capt-Milo_Corvane-41-65-74"}));
    EXPECT_EQ(scenario.vessels[1].name, "GL-01");
    EXPECT_EQ(scenario.vessels[1].className, "DeltaGlider");
    // The first vessel's five lines are 17 to 21 and its END is 22, which puts the next vessel
    // line at 23.
    EXPECT_EQ(scenario.vessels[1].firstLine, 23);
    EXPECT_EQ(base.lineNumbers, (std::vector<int>{17, 18, 19, 20, 21}));
    EXPECT_EQ(scenario.vessels[1].lineNumbers, (std::vector<int>{24, 25}));

    // desc, free line, environment, free line, focus, free line, ships, free line
    ASSERT_EQ(scenario.blocks.size(), 8u);
    // Both are indexes into `blocks`, counted from 0. The blank lines between blocks form blocks
    // of their own, so the focus is at 4 and not at 2.
    EXPECT_EQ(scenario.focusBlock, 4);
    EXPECT_EQ(scenario.shipsBlock, 6);
    // Description lines keep their indentation and the BEGIN and END lines are part of the block,
    // unlike vessel lines, which are stored trimmed and without their END.
    EXPECT_EQ(scenario.blocks[0].lines,
              (std::vector<std::string>{"BEGIN_DESC", "A hangar base and a glider.",
                                        "  Indented text stays as it is.", "END_DESC"}));
    EXPECT_EQ(scenario.blocks[1].lines, std::vector<std::string>{""});
    EXPECT_EQ(scenario.blocks[7].lines, std::vector<std::string>{"; a closing remark"});
}

TEST_F(ScenarioFileTest, WritingWhatWasReadGivesTheSameText) {
    sim::ScenarioFile scenario;
    ASSERT_TRUE(ReadText(kCanonical, &scenario)) << error;
    EXPECT_EQ(WriteText(scenario), kCanonical);

    // And once more from the written file.
    sim::ScenarioFile again;
    // Reads the out.scn that WriteText has just left, so this must come before the next WriteText
    // call, which replaces that file.
    ASSERT_TRUE(sim::ReadScenarioFile(tree.Path("out.scn"), &again, &error)) << error;
    EXPECT_EQ(WriteText(again), kCanonical);
}

TEST_F(ScenarioFileTest, LineEndingsIndentationAndKeywordCaseDoNotMatter) {
    std::string variant =
        "BEGIN_DESC\r\n"
        "A hangar base and a glider.\r\n"
        "  Indented text stays as it is.\r\n"
        "END_DESC\r\n"
        "\r\n"
        "BEGIN_ENVIRONMENT\r\n"
        "  System Sol\r\n"
        "  Date MJD 51982.5\r\n"
        "END_ENVIRONMENT\r\n"
        "\r\n"
        "begin_focus\r\n"
        "\tship   GL-01  \r\n"
        "end_focus\r\n"
        "\r\n"
        "Begin_Ships\r\n"
        "KB-1 : KELDRONBASE2\r\n"
        "STATUS Landed Earth\r\n"
        "\t\tPOS -80.6750000 28.5220000   \r\n"
        "\r\n"
        "    HEADING 90.00\r\n"
        "  DOOR0 0 0.0000\r\n"
        "  UMMUCREW Capt-Milo_Corvane-41-65-74\r\n"
        "end\r\n"
        "GL-01:DeltaGlider\r\n"
        "  STATUS Landed Earth\r\n"
        "  RPOS 1.000 2.000 3.000\r\n"
        "  End  \r\n"
        "End_Ships\r\n"
        "; a closing remark";  // no final line ending
    sim::ScenarioFile scenario;
    // The variant mixes CR LF endings, tabs, trailing blanks, an empty line inside a vessel,
    // spaces around the ':' and keywords in other cases. The canonical text is read under a second
    // name, and the two records are then compared.
    ASSERT_TRUE(ReadText(variant, &scenario)) << error;
    sim::ScenarioFile canonical;
    ASSERT_TRUE(ReadText(kCanonical, &canonical, "canonical.scn")) << error;

    EXPECT_EQ(scenario.focus, canonical.focus);
    ASSERT_EQ(scenario.vessels.size(), canonical.vessels.size());
    // Line numbers are left out of the comparison on purpose: the empty line before HEADING moves
    // it and what follows down by one. The size check above must stay fatal, since the loop
    // indexes both lists.
    for (size_t i = 0; i < scenario.vessels.size(); ++i) {
        EXPECT_EQ(scenario.vessels[i].name, canonical.vessels[i].name);
        EXPECT_EQ(scenario.vessels[i].className, canonical.vessels[i].className);
        EXPECT_EQ(scenario.vessels[i].lines, canonical.vessels[i].lines);
    }
    // The ship list comes out in the canonical layout; the blocks keep their own spelling.
    std::string written = WriteText(scenario);
    EXPECT_NE(written.find("KB-1:KELDRONBASE2\n  STATUS Landed Earth\n  POS -80.6750000 "
                           "28.5220000\n  HEADING 90.00\n"),
              std::string::npos)
        << written;
    // The markers keep their lower case because they belong to the block, while the line between
    // them is made anew from `focus`: the tab, the small 'ship' and the extra spaces are gone.
    EXPECT_NE(written.find("begin_focus\n  Ship GL-01\nend_focus\n"), std::string::npos) << written;
    EXPECT_EQ(written.find('\r'), std::string::npos);
    // The input had no final line ending; the writer adds one.
    EXPECT_EQ(written.back(), '\n');
}

TEST_F(ScenarioFileTest, KeepsVeryLongLines) {
    // 200005 bytes in one line, so a reader with a fixed line buffer would cut or split it.
    std::string longLine = "NOTE " + std::string(200000, 'x');
    sim::ScenarioFile scenario;
    ASSERT_TRUE(ReadText("BEGIN_SHIPS\nA:B\n  " + longLine + "\nEND\nEND_SHIPS\n", &scenario))
        << error;
    ASSERT_EQ(scenario.vessels.size(), 1u);
    EXPECT_EQ(scenario.vessels[0].lines, std::vector<std::string>{longLine});
}

TEST_F(ScenarioFileTest, TheFocusCanBeChangedInPlace) {
    sim::ScenarioFile scenario;
    ASSERT_TRUE(ReadText(kCanonical, &scenario)) << error;
    // Only the field is changed; the lines kept in the focus block still name GL-01. The writer
    // must therefore take the name from `focus` and leave the rest of the text as it was.
    scenario.focus = "KB-1";
    std::string expected = kCanonical;
    expected.replace(expected.find("Ship GL-01"), strlen("Ship GL-01"), "Ship KB-1");
    EXPECT_EQ(WriteText(scenario), expected);
}

// Covers a record built in memory, which has no blocks at all, and one that was read with ships
// but no focus. In both, the focus block has to come out ahead of the ships.
TEST_F(ScenarioFileTest, FileWithoutFocusOrShipsGetsThemAtTheEnd) {
    sim::ScenarioFile scenario;
    scenario.focus = "KB-1";
    sim::ScenarioVessel base;
    base.name = "KB-1";
    base.className = "KELDRONBASE2";
    base.lines = {"STATUS Landed Earth", "DOOR3 1 1.0000"};
    scenario.vessels.push_back(base);
    EXPECT_EQ(WriteText(scenario),
              "BEGIN_FOCUS\n  Ship KB-1\nEND_FOCUS\n"
              "BEGIN_SHIPS\nKB-1:KELDRONBASE2\n  STATUS Landed Earth\n  DOOR3 1 1.0000\nEND\n"
              "END_SHIPS\n");

    // A read file with ships but no focus block gets its focus block before the ships.
    sim::ScenarioFile read;
    ASSERT_TRUE(ReadText("BEGIN_DESC\nx\nEND_DESC\nBEGIN_SHIPS\nEND_SHIPS\n", &read)) << error;
    // An index of -1 means that the file had no such block. Setting `focus` is enough to have one
    // written; the caller does not add a block.
    EXPECT_EQ(read.focusBlock, -1);
    read.focus = "KB-1";
    read.vessels = scenario.vessels;
    EXPECT_EQ(WriteText(read),
              "BEGIN_DESC\nx\nEND_DESC\nBEGIN_FOCUS\n  Ship KB-1\nEND_FOCUS\n"
              "BEGIN_SHIPS\nKB-1:KELDRONBASE2\n  STATUS Landed Earth\n  DOOR3 1 1.0000\nEND\n"
              "END_SHIPS\n");
}

TEST_F(ScenarioFileTest, AnEmptyFileIsAnEmptyScenario) {
    sim::ScenarioFile scenario;
    // The reader must reset the record it is given. If it only filled in what it finds, an empty
    // file would leave this old focus in place.
    scenario.focus = "stale";
    ASSERT_TRUE(ReadText("", &scenario)) << error;
    EXPECT_TRUE(scenario.blocks.empty());
    EXPECT_TRUE(scenario.vessels.empty());
    EXPECT_TRUE(scenario.focus.empty());
    EXPECT_EQ(scenario.shipsBlock, -1);
    // With neither focus nor vessels, the writer adds no empty focus or ship blocks, so an empty
    // file stays empty.
    EXPECT_EQ(WriteText(scenario), "");
}

TEST_F(ScenarioFileTest, MalformedFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* what;  // part of the message
    };
    const Case cases[] = {
        {"BEGIN_SHIPS\nA:B\nEND\n", 1, "END_SHIPS"},
        {"BEGIN_SHIPS\nA:B\n  STATUS Landed Earth\n", 2, "no END"},
        {"BEGIN_SHIPS\nA:B\n  STATUS Landed Earth\nEND_SHIPS\n", 2, "no END"},
        {"x\nBEGIN_SHIPS\nA:B\nEND\nC:D\n  STATUS Landed Earth\nEND_SHIPS\n", 5, "no END"},
        {"BEGIN_SHIPS\nA:B\nEND\nGL-01 DeltaGlider\nEND\nEND_SHIPS\n", 4, "':'"},
        {"BEGIN_SHIPS\n:DeltaGlider\nEND\nEND_SHIPS\n", 2, "name"},
        {"BEGIN_SHIPS\n  :  \nEND\nEND_SHIPS\n", 2, "name"},
        {"BEGIN_SHIPS\nGL-01:\nEND\nEND_SHIPS\n", 2, "class"},
        {"BEGIN_SHIPS\nKeldron:K\fLDRONBASE2\nEND\nEND_SHIPS\n", 2, "control character"},
        {"BEGIN_DESC\nthe door\r\r\nEND_DESC\n", 2, "carriage return inside the line"},
        {"BEGIN_DESC\nx\nEND_DESC\nEND_SHIPS\n", 4, "without BEGIN_SHIPS"},
        {"BEGIN_SHIPS\nEND_SHIPS\n\nbegin_ships\nEND_SHIPS\n", 4, "second BEGIN_SHIPS"},
        {"BEGIN_FOCUS\nShip A\nEND_FOCUS\nBEGIN_FOCUS\nEND_FOCUS\n", 4, "second BEGIN_FOCUS"},
        {"BEGIN_DESC\ntext\nBEGIN_SHIPS\nEND_SHIPS\n", 1, "END_DESC"},
        {"BEGIN_FOCUS\n  Ship A\n", 1, "END_FOCUS"},
        // A missing END would make the next vessel's lines the first one's.
        {"BEGIN_SHIPS\nKB-1:KELDRONBASE2\n  DOOR0 1 1.0\nKB-2:KELDRONBASE2\n  DOOR0 0 0\nEND\n"
         "END_SHIPS\n",
         4, "vessel block 'KB-1' has no END before the vessel line 'KB-2:KELDRONBASE2'"},
        {"BEGIN_SHIPS\nA:B\n\n  C:D\nEND\nEND_SHIPS\n", 4, "has no END before"},
    };
    for (const Case& c : cases) {
        sim::ScenarioFile scenario;
        EXPECT_FALSE(ReadText(c.text, &scenario)) << c.text;
        std::string where = tree.Path("test.scn") + ":" + std::to_string(c.line) + ":";
        EXPECT_EQ(error.rfind(where, 0), 0u) << c.text << "\n-> " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.text << "\n-> " << error;
    }
}

// A long line is quoted in a message by its start and its size, not whole.
TEST_F(ScenarioFileTest, ALongLineIsQuotedByItsStartAndSize) {
    // 2 + 200 = 202 bytes. The quote keeps the first 80, which are 'B:' and 78 of the letters.
    const std::string header = "B:" + std::string(200, 'C');
    sim::ScenarioFile scenario;
    EXPECT_FALSE(ReadText("BEGIN_SHIPS\nA:B\n" + header + "\nEND\nEND_SHIPS\n", &scenario));
    EXPECT_EQ(error, tree.Path("test.scn") +
                         ":3: vessel block 'A' has no END before the vessel line 'B:" +
                         std::string(78, 'C') + "...' (202 bytes)");
    // Starts again from an empty record, so that nothing left by the refused read reaches the
    // writer.
    scenario = sim::ScenarioFile();
    // The fields are name, class, lines, first line and line numbers. A vessel made in memory has
    // no place in a file, hence 0 and an empty list.
    scenario.vessels.push_back(sim::ScenarioVessel{"A", "B", {header}, 0, {}});
    EXPECT_FALSE(sim::WriteScenarioFile(tree.Path("bad.scn"), scenario, &error));
    EXPECT_EQ(error, tree.Path("bad.scn") + ": cannot write the line 'B:" + std::string(78, 'C') +
                         "...' (202 bytes) of vessel 'A': it would start a vessel");
}

// What the reader could only read some other way is refused, not guessed at.
TEST_F(ScenarioFileTest, BinaryAndUtf16FilesAndZeroBytesAreRefused) {
    // `text` is a std::string here, since a plain C string would end at its first zero byte and
    // the cases would lose what they test.
    struct Case {
        std::string text;
        int line;
        const char* what;
    };
    const std::string ships = "BEGIN_SHIPS\nKel:KELDRONBASE2\nEND\nEND_SHIPS\n";
    std::string utf16 = "\xFF\xFE";
    // Widens each ASCII character to two bytes, low byte first; the loop for the other byte order
    // puts the zero in front.
    for (char c : ships) utf16 += std::string(1, c) + '\0';
    std::string utf16BigEndian = "\xFE\xFF";
    for (char c : ships) utf16BigEndian += std::string(1, '\0') + c;
    std::string utf16NoMark = utf16.substr(2);
    // In the ELF case the byte 0x7F passes and the 2 after the letters is the first one refused.
    // 0x1B in the last case is 27.
    const Case cases[] = {
        {"BEGIN_SHIPS\nKel" + std::string(1, '\0') + "dron:KELDRONBASE2\nEND\nEND_SHIPS\n", 2,
         "zero byte"},
        {"BEGIN_DESC\nx\nEND_DESC\n" + std::string(1, '\0'), 4, "zero byte"},
        {utf16, 1, "UTF-16"},
        {utf16BigEndian, 1, "UTF-16"},
        {utf16NoMark, 1, "zero byte"},
        {"\x7F"
         "ELF\x02\x01\x01",
         1, "control character 2"},
        {"BEGIN_SHIPS\nA:B\n  X \x1B[0m\nEND\nEND_SHIPS\n", 3, "control character 27"},
    };
    for (const Case& c : cases) {
        sim::ScenarioFile scenario;
        EXPECT_FALSE(ReadText(c.text, &scenario)) << c.text;
        std::string where = tree.Path("test.scn") + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

// Every byte value at every place of a line, near and across eight-byte boundaries: only the
// control characters (tab and form feed aside) are refused, each on its own line.
TEST_F(ScenarioFileTest, EveryByteIsCheckedWhereverItStands) {
    for (int offset = 0; offset < 10; ++offset) {
        for (int value = 0; value < 256; ++value) {
            // A line feed would end the line rather than stand in it, giving two valid lines and
            // nothing to refuse.
            if (value == '\n') continue;
            const std::string line =
                std::string(offset, 'd') + std::string(1, static_cast<char>(value)) + "oor text";
            const std::string text = "BEGIN_DESC\n" + line + "\nEND_DESC\n";
            const std::string what = "byte " + std::to_string(value) + " after " +
                                     std::to_string(offset) + " characters";
            sim::ScenarioFile scenario;
            const bool read = ReadText(text, &scenario);
            // Bytes from 0x7F up are accepted too, so text in UTF-8 or an older 8-bit encoding can
            // be read.
            if (value >= 0x20 || value == '\t' || value == '\f') {
                EXPECT_TRUE(read) << what << ": " << error;
                continue;
            }
            EXPECT_FALSE(read) << what;
            const std::string where = tree.Path("test.scn") + ":2: ";
            EXPECT_EQ(error.rfind(where, 0), 0u) << what << ": " << error;
            // The space after the number matters: without it, the expected text for 1 would also
            // be found in a message about 12. The carriage return has its own wording, and here it
            // is always followed by more text, so it is never part of a line ending.
            const std::string expected = value == 0 ? "zero byte"
                                         : value == '\r'
                                             ? "carriage return inside the line"
                                             : "control character " + std::to_string(value) + " ";
            EXPECT_NE(error.find(expected), std::string::npos) << what << ": " << error;
        }
        // Stops after the first offset with a failure, as the other offsets would probably repeat
        // the same messages for up to 255 bytes each.
        if (HasFailure()) break;
    }
}

// Common in files saved on the host's platform; it must not hide the first block.
TEST_F(ScenarioFileTest, ALeadingUtf8MarkIsSkippedAndKept) {
    sim::ScenarioFile scenario;
    ASSERT_TRUE(ReadText(std::string("\xEF\xBB\xBF") + kCanonical, &scenario)) << error;
    EXPECT_EQ(scenario.focus, "GL-01");
    ASSERT_EQ(scenario.vessels.size(), 2u);
    // The mark is not part of the first line, or BEGIN_DESC would not be recognised, yet the
    // record remembers it, as the written text begins with it again.
    EXPECT_EQ(scenario.blocks.front().lines.front(), "BEGIN_DESC");
    EXPECT_EQ(WriteText(scenario), std::string("\xEF\xBB\xBF") + kCanonical);
}

TEST_F(ScenarioFileTest, LinesThatWouldNotReadBackAreNotWritten) {
    // The keywords are matched without regard to case or surrounding blanks, as in reading, so '
    // end_ships ' is refused like 'END'. A ':' inside the first word makes a vessel line even when
    // more words follow.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"END", "it would end the block"},
        {" end_ships ", "it would end the block"},
        {"Other:Class", "it would start a vessel"},
        {"", "it is empty"},
        {"A\x01B", "it holds a control character"},
        {"\tName:Class 2", "it would start a vessel"},
        {"FLAG 1 \r", "it holds a control character"},
        {"DOOR0 1 \x03 1.0000", "it holds a control character"},
        {"UMMUCREW Capt-Milo_Corvane-41-65-74\x1f", "it holds a control character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::UnwritableLineReason(c.line), c.reason) << c.line;
        sim::ScenarioFile scenario;
        // The line under test stands second, after a good one, so a writer that checked just the
        // first line would fail here.
        scenario.vessels.push_back(
            sim::ScenarioVessel{"A", "B", {"STATUS Landed Earth", c.line}, 0, {}});
        EXPECT_FALSE(sim::WriteScenarioFile(tree.Path("bad.scn"), scenario, &error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A ':' first names no vessel, nor does one after the first word.
    for (const char* fine : {"END 1", "ENDX", "ATTACHED 0:1,Parent", "DOOR0 1 1.0000", "\tX",
                             ":Class", " :Name:Class", "NOTE a:b", "FF\fX"})
        EXPECT_EQ(sim::UnwritableLineReason(fine), "") << fine;
}

// Blank lines inside a block are not kept, yet count: each kept line has its own number.
TEST_F(ScenarioFileTest, EachVesselLineKeepsTheNumberItHasInTheFile) {
    sim::ScenarioFile scenario;
    ASSERT_TRUE(
        ReadText("\xEF\xBB\xBF"
                 "BEGIN_SHIPS\r\n"
                 "\r\n"
                 "A:B\r\n"
                 "\r\n"
                 "  STATUS Landed Earth\r\n"
                 "   \t\r\n"
                 "  POS 1 2\r\n"
                 "END\r\n"
                 "END_SHIPS\r\n",
                 &scenario))
        << error;
    ASSERT_EQ(scenario.vessels.size(), 1u);
    EXPECT_EQ(scenario.vessels[0].firstLine, 3);
    EXPECT_EQ(scenario.vessels[0].lines,
              (std::vector<std::string>{"STATUS Landed Earth", "POS 1 2"}));
    EXPECT_EQ(scenario.vessels[0].lineNumbers, (std::vector<int>{5, 7}));
}

TEST_F(ScenarioFileTest, AMissingFileIsNamed) {
    sim::ScenarioFile scenario;
    EXPECT_FALSE(sim::ReadScenarioFile(tree.Path("absent.scn"), &scenario, &error));
    EXPECT_NE(error.find(tree.Path("absent.scn")), std::string::npos) << error;
}

TEST_F(ScenarioFileTest, VesselsThatCouldNotBeReadBackAreNotWritten) {
    // Name and class are joined by ':' in the file, so neither may be empty, and a ':' inside the
    // name would make the split ambiguous.
    const char* names[][2] = {{"", "DeltaGlider"}, {"GL-01", ""}, {"GL:01", "DeltaGlider"}};
    for (const auto& name : names) {
        sim::ScenarioFile scenario;
        sim::ScenarioVessel vessel;
        vessel.name = name[0];
        vessel.className = name[1];
        scenario.vessels.push_back(vessel);
        EXPECT_FALSE(sim::WriteScenarioFile(tree.Path("bad.scn"), scenario, &error))
            << name[0] << ":" << name[1];
        // A refused record must leave no file behind, not even an empty or partial one.
        EXPECT_FALSE(tree.Exists("bad.scn"));
    }
    sim::ScenarioFile empty;
    const std::string missing = tree.Path("no/such/folder.scn");
    EXPECT_FALSE(sim::WriteScenarioFile(missing, empty, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

}  // namespace
