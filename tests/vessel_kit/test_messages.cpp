// The kit's message line, filled and cut, and the arrival message it shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/vessel_kit/kit_world.h"
#include "vessel_kit/arrival_message.h"

namespace {

// Checks how texts get into the message line, plain or formatted, and that each restarts the 15 s
// and is cut at 255 characters. The arrival test then sends a member out and back in, and polls
// AnnounceArrival after each step for the message.
TEST(HudMessageText, EveryTextIsPutUpForFifteenSecondsAndCutToTheLine) {
    const std::string longText(300, 'x');
    HudMessage m{};
    ShowMessage(m, "Hello");
    EXPECT_STREQ(m.text, "Hello");
    EXPECT_EQ(m.remaining, 15.0);

    m.remaining = 3;
    ShowMessage(m, longText.c_str());
    EXPECT_EQ(std::string(m.text), std::string(255, 'x'));
    EXPECT_EQ(m.remaining, 15.0);

    m.remaining = 0;
    // Uncut this would be 6 + 300 + 9 = 315 characters; the first 255 stay, so the closing quote
    // and the age are lost.
    ShowFormattedMessage(m, "%s \"%s\" aged %i", "Capt", longText.c_str(), 30);
    EXPECT_EQ(strlen(m.text), 255u);
    EXPECT_EQ(std::string(m.text, 10), "Capt \"xxxx");
    EXPECT_EQ(m.remaining, 15.0);
}

class ArrivalMessageTest : public KitWorld {};

TEST_F(ArrivalMessageTest, AMemberWhoWalksInIsAnnouncedWithRoleNameAndAge) {
    slot = 1;
    ASSERT_TRUE(Press(0x12));
    OBJHANDLE walker = Vessel("UMmu_Eng-Bo_Lind");
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(sim::PlaceVessel(walker, vessel, _V(0, 0, 0)));  // inside the airlock box

    ShowMessage(message, "before");
    // Entry may take more than one step, so up to four are allowed; stopping at the first change
    // keeps the arrival text.
    for (int i = 0; i < 4 && Message() == "before"; ++i) {
        sim::Step(0.3);
        AnnounceArrival(crew, message);
    }
    EXPECT_EQ(Message(), "Eng \"Bo Lind\" aged 40 entered into our ship");
    EXPECT_EQ(crew.MemberCount(), 3);

    // Nothing more arrives: the line stays as it is.
    ShowMessage(message, "after");
    sim::Step(0.3);
    AnnounceArrival(crew, message);
    EXPECT_EQ(Message(), "after");
}

}  // namespace
