// Vector and frame arithmetic of the headless host: the body's surface frame, rotation
// matrices and the orientation angles that vessel states carry.
#pragma once

#include "host/host_types.h"

namespace sim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;  // radians per degree

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Scale(const VECTOR3& v, double f);
double Dot(const VECTOR3& a, const VECTOR3& b);
double Length(const VECTOR3& v);
VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Mul(const MATRIX3& m, const VECTOR3& v);   // m * v
VECTOR3 TMul(const MATRIX3& m, const VECTOR3& v);  // transpose(m) * v
MATRIX3 Identity();
// Matrix whose columns are the three vectors.
MATRIX3 FromColumns(const VECTOR3& c1, const VECTOR3& c2, const VECTOR3& c3);
VECTOR3 Column(const MATRIX3& m, int index);  // index 0..2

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
