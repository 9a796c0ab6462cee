#pragma once
// Rotations as unit quaternions. Euler angles are in degrees and apply as the game's content
// expects: first about z, then about x, then about y.

#include "platform/math/Vector.h"

namespace platform {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    friend constexpr bool operator==(Quaternion, Quaternion) = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A turn of angle degrees about axis (any length but zero; zero gives the identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward is forward and whose up is as close to up as it can be.
    // A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation that turns direction from into direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);
    // Normalised linear interpolation along the shorter arc, t clamped to 0..1; cheaper than Slerp.
    static Quaternion Lerp(Quaternion from, Quaternion to, float t);
    // Turns from toward to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Inverse(Quaternion q);
    // The angle between two rotations in degrees, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // The Euler angles of this rotation, each in 0..360.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    // a * b rotates by b first, then by a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
};

}  // namespace platform
