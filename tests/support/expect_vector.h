// Exact comparison of a vector's three components, each failure labelled with `what`.
#pragma once

#include <gtest/gtest.h>

#include "host/host_types.h"

inline void ExpectVector(const VECTOR3& v, double x, double y, double z, const char* what) {
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, z) << what;
}
