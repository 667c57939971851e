// The demo's whole output, byte for byte, against its golden transcript: any change of what
// the hangar or the host reports shows here, and two runs must print exactly the same.
// After a deliberate change, `make golden` rewrites the transcript.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/lines.h"
#include "tests/support/test_tree.h"

namespace {

// "line N: expected ... got ..." for the first line where the texts differ.
std::string FirstDifference(const std::string& expected, const std::string& got) {
    std::vector<std::string> a = SplitLines(expected), b = SplitLines(got);
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        std::string left = i < a.size() ? a[i] : "<end>", right = i < b.size() ? b[i] : "<end>";
        if (left != right)
            return "line " + std::to_string(i + 1) + ": expected '" + left + "', got '" + right +
                   "'";
    }
    return "the line ends differ";
}

TEST(DemoTranscript, TheDemoPrintsItsGoldenTranscriptEveryTime) {
    std::string golden = ReadWholeFile(KELDRON_GOLDEN_DIR "/demo.txt");
    ASSERT_FALSE(golden.empty()) << "no golden transcript in " KELDRON_GOLDEN_DIR;
    TestTree work;
    AppRun first = RunKeldronSim({"demo"}, work.Root());
    AppRun second = RunKeldronSim({"demo"}, work.Root());
    for (const AppRun* run : {&first, &second}) {
        ASSERT_TRUE(run->exited);
        EXPECT_EQ(run->status, 0);
        EXPECT_EQ(run->err, "");
    }
    EXPECT_TRUE(second.out == first.out)
        << "two runs of the demo differ: " << FirstDifference(first.out, second.out);
    EXPECT_TRUE(first.out == golden)
        << "the demo's output changed: " << FirstDifference(golden, first.out)
        << "\nAfter a deliberate change, run `make golden` and review the difference.";
}

}  // namespace
