// Vector and frame arithmetic of the headless host: the body's surface frame, rotation
// matrices and the orientation angles that vessel states carry.
#pragma once

#include <cmath>

#include "host/host_types.h"

namespace sim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;  // radians per degree

// The small operations are inline: a walker's step and a vessel's frame use them many times
// over. Each is written as the same IEEE operations in the same order wherever it is compiled
// in, and the builds neither fuse a multiply with an add (ISO mode) nor compute in wider
// registers (SSE2 on 32-bit Windows too), so inlining changes no result.
inline VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline VECTOR3 Scale(const VECTOR3& v, double f) {
    return {v.x * f, v.y * f, v.z * f};
}
inline double Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double Length(const VECTOR3& v) {
    return std::sqrt(Dot(v, v));
}
inline VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// m * v
inline VECTOR3 Mul(const MATRIX3& m, const VECTOR3& v) {
    return {m.m11 * v.x + m.m12 * v.y + m.m13 * v.z, m.m21 * v.x + m.m22 * v.y + m.m23 * v.z,
            m.m31 * v.x + m.m32 * v.y + m.m33 * v.z};
}
// transpose(m) * v
inline VECTOR3 TMul(const MATRIX3& m, const VECTOR3& v) {
    return {m.m11 * v.x + m.m21 * v.y + m.m31 * v.z, m.m12 * v.x + m.m22 * v.y + m.m32 * v.z,
            m.m13 * v.x + m.m23 * v.y + m.m33 * v.z};
}
inline MATRIX3 Identity() {
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}
// Matrix whose columns are the three vectors.
inline MATRIX3 FromColumns(const VECTOR3& c1, const VECTOR3& c2, const VECTOR3& c3) {
    return {c1.x, c2.x, c3.x, c1.y, c2.y, c3.y, c1.z, c2.z, c3.z};
}
// index 0..2
inline VECTOR3 Column(const MATRIX3& m, int index) {
    if (index == 0) return {m.m11, m.m21, m.m31};
    if (index == 1) return {m.m12, m.m22, m.m32};
    return {m.m13, m.m23, m.m33};
}

// Global frame: centred on the body, y towards the north pole, x towards longitude 0 on the
// equator, z towards longitude 90 degrees east. Angles in radians.
VECTOR3 SurfaceUp(double longitude, double latitude);
VECTOR3 SurfaceNorth(double longitude, double latitude);
VECTOR3 SurfaceEast(double longitude);
// A vessel standing on the surface: y axis radially up, z axis along the heading (0 = north,
// pi/2 = east), x axis to its right.
MATRIX3 SurfaceRotation(double longitude, double latitude, double heading);
// Longitude and latitude (radians) and distance from the centre of a global position.
void EquatorialPosition(const VECTOR3& pos, double* longitude, double* latitude, double* radius);
// Heading (radians, 0..2 pi) of a vessel's z axis at a global position.
double HeadingAt(const VECTOR3& pos, const MATRIX3& rotation);

// Orientation angles (radians): R = Rz(gamma) * Ry(beta) * Rx(alpha), right-handed rotations
// about the global axes.
MATRIX3 RotationFromAngles(const VECTOR3& angles);
VECTOR3 AnglesFromRotation(const MATRIX3& rotation);

}  // namespace sim
