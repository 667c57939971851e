// Reading crew vessel names: the member a name carries, and whom a transfer vessel goes to.
#include <gtest/gtest.h>

#include <string>

#include "crew/crew_vessel_name.h"

namespace {

TEST(CrewVesselNameReading, TheTagAfterThePrefixGivesRoleAndName) {
    const std::string longName(40, 'x');
    const struct {
        std::string vesselName;  // as the arrival scan leaves it: '_' already turned to ' '
        const char* role;
        std::string name;
    } cases[] = {
        {"UMmu Capt-Milo Corvane1", "Capt", "Milo Corvane1"},  // the suffix stays in the name
        {"UMmu_Capt-Milo Corvane", "Capt", "Milo Corvane"},
        {"UMmu Ruben Jr Corvane", "", "Ruben Jr Corvane"},  // no '-': no role
        {"UMmu Eng-Ann-Marie", "Eng", "Ann-Marie"},         // split at the first '-'
        {"UMmu -Nobody", "", "Nobody"},
        {"UMmu " + longName, "", std::string(25, 'x')},
        // The tag is read to 32 characters: "Doc-" and 28 of the name, cut to 25.
        {"UMmu Doc-" + longName, "Doc", std::string(25, 'x')},
        {"UMmu Captain-Ida", "Captain", "Ida"},  // the roster keeps four of the role
        {"UMmu_", "", ""},
        {"UMmu", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TaggedMember member = MemberOfCrewVesselName(c.vesselName.c_str());
        EXPECT_STREQ(member.role, c.role) << c.vesselName;
        EXPECT_EQ(member.name, c.name) << c.vesselName;
    }
}

TEST(CrewVesselNameReading, ATransferGoesToTheWholeNameAfterItsPrefixCaseAsWritten) {
    EXPECT_TRUE(IsTransferVesselName("UMmuTBase"));
    EXPECT_TRUE(IsTransferVesselName("UMmuT"));
    EXPECT_FALSE(IsTransferVesselName("ummuTBase"));
    EXPECT_FALSE(IsTransferVesselName("UMmu_Capt-Milo_Corvane"));
    EXPECT_FALSE(IsTransferVesselName("UMmu"));

    EXPECT_TRUE(TransferAddressedTo("UMmuTBase", "Base"));
    EXPECT_FALSE(TransferAddressedTo("UMmuTBase1", "Base"));
    EXPECT_FALSE(TransferAddressedTo("UMmuTBase", "Base1"));
    EXPECT_FALSE(TransferAddressedTo("UMmuTbase", "Base"));
    EXPECT_FALSE(TransferAddressedTo("UMmuTBase", nullptr));
}

}  // namespace
