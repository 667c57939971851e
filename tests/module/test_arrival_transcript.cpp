// Who comes aboard which hangar, and in which order, in a fleet of 1,000 hangars whose crew walk
// out and back into airlocks that five hangars share: the run's whole event stream and the
// crew that changed, compared with the transcript recorded in golden/arrivals-1000.txt.
// KELDRON_REFRESH_ARRIVALS=1 rewrites the transcript after a deliberate change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/hangar_fleet.h"
#include "tests/support/test_tree.h"

namespace {

constexpr char kGolden[] = KELDRON_MODULE_GOLDEN_DIR "/arrivals-1000.txt";

bool WriteText(const char* path, const std::string& text) {
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    return fclose(file) == 0 && written;
}

TEST(ArrivalTranscript, AThousandHangarsTakeTheirWalkersAsRecorded) {
    TestTree tree;
    std::string error;
    const std::string transcript = ArrivalTranscript(tree, 1000, 60, &error);
    ASSERT_FALSE(transcript.empty()) << error;
    if (getenv("KELDRON_REFRESH_ARRIVALS")) {
        ASSERT_TRUE(WriteText(kGolden, transcript)) << kGolden;
        return;
    }
    const std::string golden = ReadWholeFile(kGolden);
    ASSERT_FALSE(golden.empty()) << "no transcript in " << kGolden;
    // Every captain came back in and was taken aboard by one hangar of the group.
    EXPECT_EQ(transcript.find("UMMUSURPLUS"), std::string::npos);
    EXPECT_TRUE(transcript == golden) << "the run's transcript differs from " << kGolden;
}

}  // namespace
