/*
 * Converts between positions and rotations in the global frame and the surface terms longitude,
 * latitude and heading, and between rotation matrices and three angles. The up, north and east
 * vectors are the base: SurfaceRotation builds a matrix from them, and HeadingAt projects a
 * matrix's third column back onto north and east. The functions keep no state, and all angles are
 * in radians.
 */
#include "sim/formats/geometry.h"

#include <cmath>

namespace sim {

VECTOR3 SurfaceUp(double longitude, double latitude) {
    return {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
            std::cos(latitude) * std::sin(longitude)};
}

VECTOR3 SurfaceNorth(double longitude, double latitude) {
    return {-std::sin(latitude) * std::cos(longitude), std::cos(latitude),
            -std::sin(latitude) * std::sin(longitude)};
}

VECTOR3 SurfaceEast(double longitude) {
    return {-std::sin(longitude), 0.0, std::cos(longitude)};
}

// At longitude 0, latitude 0 and heading pi/2, forward is east (0, 0, 1), up is (1, 0, 0) and
// right is minus north, (0, -1, 0).
MATRIX3 SurfaceRotation(double longitude, double latitude, double heading) {
    VECTOR3 up = SurfaceUp(longitude, latitude);
    VECTOR3 north = SurfaceNorth(longitude, latitude);
    VECTOR3 east = SurfaceEast(longitude);
    VECTOR3 forward = Add(Scale(north, std::cos(heading)), Scale(east, std::sin(heading)));
    VECTOR3 right = Sub(Scale(east, std::cos(heading)), Scale(north, std::sin(heading)));
    return FromColumns(right, up, forward);
}

void EquatorialPosition(const VECTOR3& pos, double* longitude, double* latitude, double* radius) {
    // At the centre itself the latitude is set to 0, since dividing by r would give NaN.
    double r = Length(pos);
    *radius = r;
    *longitude = std::atan2(pos.z, pos.x);
    *latitude = r > 0.0 ? std::asin(pos.y / r) : 0.0;
}

double HeadingAt(const VECTOR3& pos, const MATRIX3& rotation) {
    double longitude, latitude, radius;
    EquatorialPosition(pos, &longitude, &latitude, &radius);
    VECTOR3 forward = Column(rotation, 2);
    double heading = std::atan2(Dot(forward, SurfaceEast(longitude)),
                                Dot(forward, SurfaceNorth(longitude, latitude)));
    // atan2 gives -pi to pi: due west comes out as -pi/2 and becomes 3/2 pi.
    if (heading < 0.0) heading += 2.0 * kPi;
    return heading >= 2.0 * kPi ? 0.0 : heading;  // a rounded -0 is north, not 360 degrees
}

MATRIX3 RotationFromAngles(const VECTOR3& angles) {
    double ca = std::cos(angles.x), sa = std::sin(angles.x);
    double cb = std::cos(angles.y), sb = std::sin(angles.y);
    double cg = std::cos(angles.z), sg = std::sin(angles.z);
    return {cg * cb,
            cg * sb * sa - sg * ca,
            cg * sb * ca + sg * sa,
            sg * cb,
            sg * sb * sa + cg * ca,
            sg * sb * ca - cg * sa,
            -sb,
            cb * sa,
            cb * ca};
}

VECTOR3 AnglesFromRotation(const MATRIX3& r) {
    double sb = -r.m31;
    // Rounding can carry the element slightly past 1, where asin would return NaN.
    if (sb > 1.0) sb = 1.0;
    if (sb < -1.0) sb = -1.0;
    double beta = std::asin(sb);
    constexpr double kGimbalLimit = 1e-12;  // cos(beta) below this: alpha and gamma coincide
    // Here only the sum or difference of alpha and gamma is determined, so alpha is set to 0 and
    // gamma takes the whole turn: with alpha 0, m12 is -sin(gamma) and m22 is cos(gamma).
    if (std::sqrt(r.m32 * r.m32 + r.m33 * r.m33) < kGimbalLimit)
        return {0.0, beta, std::atan2(-r.m12, r.m22)};
    return {std::atan2(r.m32, r.m33), beta, std::atan2(r.m21, r.m11)};
}

}  // namespace sim
