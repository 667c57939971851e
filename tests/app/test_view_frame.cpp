// One frame for every picture and the replay page: the scenario's first vessel with doors by
// default, --frame VESSEL to choose, whichever vessel has the focus meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/app_runner.h"

namespace {

// A transport turned by 90 degrees first, so that it is the first vessel; the hangar after it
// is the first vessel with doors.
const char* const kTurnedTransport = R"(BEGIN_FOCUS
  Ship Ferry
END_FOCUS

BEGIN_SHIPS
Ferry:KELDRONTRANSPORT
  STATUS Landed Earth
  POS -80.6690000 28.5200000
  HEADING 90.00
  ALT 0.000
END
Base:KELDRONBASE2
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.00
  ALT 0.000
END
END_SHIPS
)";

// The hangar's own drawing in a picture: its group of parts.
std::string HangarParts(const std::string& svg) {
    const std::string start = "<g class=\"vessel-parts\" data-name=\"Base\">";
    size_t begin = svg.find(start);
    if (begin == std::string::npos) return "";
    size_t end = svg.find("</g>", begin);
    return end == std::string::npos ? "" : svg.substr(begin, end - begin);
}

std::string PageFrame(const std::string& page) {
    const std::string key = "{\"frame\":\"";
    size_t at = page.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    return page.substr(at, page.find('"', at) - at);
}

class ViewFrame : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        tree.WriteFile("turned.scn", kTurnedTransport);
        tree.WriteFile("still.ksc", "at 0.5 note nothing moves\n");
        tree.WriteFile("focus.ksc", "at 0.2 focus Base\nat 0.5 focus Ferry\n");
    }
};

TEST_F(ViewFrame, PictureAndReplayDrawTheHangarAlikeWhereverTheFocusGoes) {
    RunCompleted({"run", "turned.scn", "--script", "still.ksc", "--picture", "still.svg"});
    RunCompleted({"run", "turned.scn", "--script", "focus.ksc", "--picture", "moved.svg",
                  "--picture-at", "0.3", "--replay", "moved.html"});
    const std::string still = HangarParts(tree.ReadFile("still.svg"));
    ASSERT_FALSE(still.empty()) << tree.ReadFile("still.svg");
    EXPECT_TRUE(HangarParts(tree.ReadFile("moved.svg")) == still)
        << "the hangar is drawn otherwise once the focus is on the turned transport";
    EXPECT_TRUE(HangarParts(tree.ReadFile("moved-0.3s.svg")) == still)
        << "the hangar is drawn otherwise while the focus is on it";
    EXPECT_EQ(PageFrame(tree.ReadFile("moved.html")), "Base");
    EXPECT_NE(tree.ReadFile("moved.svg").find("seen from above Base"), std::string::npos);
}

TEST_F(ViewFrame, FrameChoosesTheVesselAndAnUnknownOneIsRefused) {
    RunCompleted({"run", "turned.scn", "--script", "still.ksc", "--picture", "base.svg"});
    RunCompleted({"run", "turned.scn", "--script", "still.ksc", "--picture", "ferry.svg",
                  "--replay", "ferry.html", "--frame", "Ferry"});
    const std::string fromBase = HangarParts(tree.ReadFile("base.svg"));
    const std::string fromFerry = HangarParts(tree.ReadFile("ferry.svg"));
    ASSERT_FALSE(fromFerry.empty());
    EXPECT_FALSE(fromFerry == fromBase) << "the hangar is not turned in the transport's frame";
    EXPECT_EQ(PageFrame(tree.ReadFile("ferry.html")), "Ferry");
    AppRun run = Run({"run", "turned.scn", "--picture", "none.svg", "--frame", "Nobody"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "keldron-sim: --frame names no vessel of the scenario: 'Nobody'\n");
    EXPECT_FALSE(tree.Exists("none.svg"));
}

}  // namespace
