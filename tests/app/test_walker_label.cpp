// A walker's label: the crew vessel's name as a person reads it.
#include <gtest/gtest.h>

#include "app/scene/top_view.h"

namespace {

// Strips the "UMmu_" prefix from a crew vessel name, parts the role from the name at the first
// hyphen and turns underscores into spaces; a vessel name without that prefix, or without a
// person's name after it, comes back unchanged.
TEST(WalkerLabel, ReadsRoleAndNameOutOfTheCrewVesselName) {
    struct Case {
        const char* vessel;
        const char* label;
    } cases[] = {
        {"UMmu_Doc-Oskar_Mendwelle", "Doc Oskar Mendwelle"},
        {"UMmu_Capt-Ada_Stone", "Capt Ada Stone"},
        {"UMmu_-Ann_Lee", "Ann Lee"},
        {"UMmu_Ann_Lee", "Ann Lee"},
        {"UMmu_Sci-Ann-Marie_Lee", "Sci Ann-Marie Lee"},
        {"UMmu_", "UMmu_"},
        {"UMmu_Doc-", "UMmu_Doc-"},
        {"Keldron", "Keldron"},
        {"UMmuTKeldron", "UMmuTKeldron"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::WalkerLabel(c.vessel), c.label) << c.vessel;
}

}  // namespace
