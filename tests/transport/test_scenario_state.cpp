// The transport's scenario lines: its airlock line read by key without regard to case, what
// it does not take passed to the host's parser, and the order a save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/transport/transport_world.h"

namespace {

// Feeds scenario lines to the transport and checks both ends: the lines a save writes back and the
// lines the host's own parser received. An airlock line that is refused leaves the state at its
// default of 1 and turns up at the host instead.
class TransportScenarioState : public TransportWorld {};

struct AirlockLineCase {
    const char* line;
    const char* saved;  // the airlock line a save writes
    bool toHost;        // handed to the host's parser
};

class TransportAirlockLine : public TransportWorld,
                             public ::testing::WithParamInterface<AirlockLineCase> {};

TEST_P(TransportAirlockLine, IsTakenOnlyWhenWellFormed) {
    const AirlockLineCase& c = GetParam();
    // These lines stand in place of the fixture's crew lines, so the airlock line is the only one
    // added to Ferry's block.
    StartWorld(std::string("  ") + c.line + "\n");
    // Comparing the whole vector also proves that a save writes exactly one line starting with
    // AIRLOCK.
    EXPECT_EQ(DumpLines(ferry, "AIRLOCK"), std::vector<std::string>{c.saved});
    const std::vector<std::string> parsed = sim::DefaultParserLines(ferry);
    // The line went in with two spaces of indent but is looked for without them.
    const bool handed = std::find(parsed.begin(), parsed.end(), c.line) != parsed.end();
    EXPECT_EQ(handed, c.toHost);
}

// Since the default is 1, "AIRLOCK 1" saves the same whether taken or refused; only toHost tells
// the two apart. The rows with 0 prove that the value was really read.
INSTANTIATE_TEST_SUITE_P(Lines, TransportAirlockLine,
                         ::testing::Values(AirlockLineCase{"AIRLOCK 0", "AIRLOCK 0", false},
                                           AirlockLineCase{"airlock 0", "AIRLOCK 0", false},
                                           AirlockLineCase{"AIRLOCK\t0", "AIRLOCK 0", false},
                                           AirlockLineCase{"AIRLOCK    0", "AIRLOCK 0", false},
                                           AirlockLineCase{"AIRLOCK 1", "AIRLOCK 1", false},
                                           AirlockLineCase{"AIRLOCK 2", "AIRLOCK 1", true},
                                           AirlockLineCase{"AIRLOCK 0 1", "AIRLOCK 1", true},
                                           AirlockLineCase{"AIRLOCK 01", "AIRLOCK 1", true},
                                           AirlockLineCase{"AIRLOCKS 0", "AIRLOCK 1", true},
                                           AirlockLineCase{"AIRLOCK", "AIRLOCK 1", true}));

TEST_F(TransportScenarioState, ASaveWritesTheAirlockThenTheCrew) {
    StartWorld("  AIRLOCK 0\n  UMMUCREW Sci-Ann_Lee-30-70-60\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(sim::DumpVessel(ferry, &lines));
    const auto airlock = std::find(lines.begin(), lines.end(), "AIRLOCK 0");
    const auto crew = std::find(lines.begin(), lines.end(), "UMMUCREW Sci-Ann_Lee-30-70-60");
    // Both lines must be found before airlock + 1 is formed, as stepping past end() is undefined.
    ASSERT_NE(airlock, lines.end());
    ASSERT_NE(crew, lines.end());
    EXPECT_EQ(crew, airlock + 1);
    EXPECT_EQ(DumpLines(ferry, "UMMUCREW").size(), 1u)
        << "the scenario's crew replaces the default";
}

}  // namespace
