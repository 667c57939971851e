// The hangar record's life as the host runs it: ovcInit builds it, ovcExit destroys exactly
// that one, and a hangar that goes lets go of its airlock link record.
#include <gtest/gtest.h>

#include "crew/airlock_link.h"
#include "host/keys.h"
#include "host/oapi.h"
#include "tests/hangar/hangar_fixture.h"

namespace {

class HangarRecordTest : public HangarFixture {};

TEST_F(HangarRecordTest, ADeletedHangarReleasesItsLinkRecordAndTheOtherKeepsItsOwn) {
    StartWorld();
    OBJHANDLE first = CreateHangar("Base");
    OBJHANDLE second = CreateHangar("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(State(first).crew.linkHandle.index, 0);
    ASSERT_EQ(State(second).crew.linkHandle.index, 1);
    ASSERT_EQ(AirlockLinkAt(0)->vessel, first);
    VESSEL* secondInterface = sim::Interface(second);

    ASSERT_TRUE(oapiDeleteVessel(first));
    StepOnce();
    ASSERT_EQ(Vessel("Base"), nullptr);
    // The host's ovcExit destroyed the record, whose going released the link.
    EXPECT_EQ(AirlockLinkAt(0)->vessel, nullptr);
    EXPECT_EQ(AirlockLinkAt(0)->vesselInterface, nullptr);
    EXPECT_EQ(AirlockLinkAt(0)->airlockAttachment, nullptr);
    EXPECT_EQ(AirlockLinkAt(1)->vessel, second);
    EXPECT_EQ(AirlockLinkAt(1)->vesselInterface, secondInterface);
    EXPECT_NE(AirlockLinkAt(1)->airlockAttachment, nullptr);

    sim::SetFocus(second);
    PressKey(OAPI_KEY_G);
    StepOnce(1.0);
    EXPECT_DOUBLE_EQ(State(second).door0Position, 0.25);
}

TEST_F(HangarRecordTest, EndingTheWorldReleasesEveryHangarsLinkRecord) {
    StartWorld();
    ASSERT_NE(CreateHangar("Base"), nullptr);
    ASSERT_NE(CreateHangar("Second"), nullptr);
    sim::Stop();
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(AirlockLinkAt(index)->vessel, nullptr) << index;
        EXPECT_EQ(AirlockLinkAt(index)->vesselInterface, nullptr) << index;
    }
}

// The 100th and 101st hangars share the last link record; the newest owner's going leaves the
// older sharer with nothing to publish on, and the older one's going leaves the record alone.
TEST_F(HangarRecordTest, TheHundredAndFirstHangarHasARecordOfItsOwn) {
    StartWorld();
    std::vector<OBJHANDLE> hangars;
    for (int i = 0; i < 101; ++i) {
        hangars.push_back(CreateHangar(("Base" + std::to_string(i)).c_str()));
        ASSERT_NE(hangars.back(), nullptr);
    }
    ASSERT_EQ(State(hangars[99]).crew.linkHandle.index, 99);
    ASSERT_EQ(State(hangars[100]).crew.linkHandle.index, 100);
    ASSERT_TRUE(oapiDeleteVessel(hangars[99]));
    StepOnce();
    EXPECT_EQ(AirlockLinkAt(99)->vessel, nullptr);
    EXPECT_EQ(AirlockLinkAt(100)->vessel, hangars[100]) << "untouched by the other's going";
    OBJHANDLE late = CreateHangar("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(State(late).crew.linkHandle.index, 99) << "the free record is taken again";
    ASSERT_TRUE(oapiDeleteVessel(hangars[100]));
    StepOnce();
    EXPECT_EQ(AirlockLinkAt(100)->vessel, nullptr);
    EXPECT_EQ(AirlockLinkAt(100)->vesselInterface, nullptr);
    EXPECT_EQ(AirlockLinkAt(99)->vessel, late);
}

}  // namespace
