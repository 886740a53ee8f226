/*
 * Implements the vector, quaternion, scalar and color helpers of the engine on top of glm. Angles
 * go in and come out in degrees and are turned into radians only for the trigonometric calls.
 * Degenerate input is mostly answered with a fixed value: Normalize gives Zero for a vector too
 * short to have a direction, and the rotation builders test for that Zero and return Identity. The
 * interpolations clamp t to the range 0 to 1, so they do not overshoot.
 */
#include "engine/Math.hpp"

#include "engine/Color.hpp"

namespace engine {

namespace Vector3 {

float Magnitude(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float SqrMagnitude(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }

Vec3 Normalize(const Vec3& v) {
    float length = Magnitude(v);
    if (length < kEpsilon) return Zero;
    return v / length;
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 step = target - current;
    float distance = Magnitude(step);
    // The second test matters when maxDelta is negative: the first then fails even at distance 0,
    // and the division below would be by zero.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + step / distance * maxDelta;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    if (sqr < kEpsilon * kEpsilon) return Zero;
    // Dividing by the squared length means onNormal need not be of unit length: (2, 3, 0) on (0,
    // 2, 0) gives 6 / 4 = 1.5 times the normal, which is (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

float Angle(const Vec3& from, const Vec3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

// Turns the direction along the arc and blends the length separately: halfway from (1, 0, 0) to
// (0, 3, 0) points at 45 degrees with length 2.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = Magnitude(a), lengthB = Magnitude(b);
    if (lengthA < kEpsilon || lengthB < kEpsilon) return Lerp(a, b, t);
    Vec3 dirA = a / lengthA, dirB = b / lengthB;
    float angle = std::acos(Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
    float length = lengthA + (lengthB - lengthA) * t;
    // The sine of so small an angle is too close to zero to divide by, and a straight blend is as
    // good there.
    if (angle < 1e-4f) return Normalize(Lerp(dirA, dirB, t)) * length;
    Vec3 dir = (std::sin((1 - t) * angle) * dirA + std::sin(t * angle) * dirB) / std::sin(angle);
    return dir * length;
}

}  // namespace Vector3

namespace Quaternion {

Quat Euler(float x, float y, float z) {
    Quat qx = glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
    // ToEuler takes the matrix apart on the assumption of this order, so the two must change
    // together.
    return qy * qx * qz;  // z first, then x, then y
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative angle can round
    // up to 360 itself, which the last test turns into 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
    // With R = Ry * Rx * Rz: m[1][2] = -sin x, m[0][2] = sin y cos x, m[2][2] = cos y cos x,
    // m[1][0] = cos x sin z, m[1][1] = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int column) { return m[column][row]; };
    float sinX = -at(1, 2);
    float x, y, z;
    // Looking straight up or down, y and z turn about the same axis and cannot be told apart. So z
    // is set to 0 and y takes the whole turn, read from the first column, which is then (cos y, 0,
    // -sin y).
    if (sinX >= 0.99999f || sinX <= -0.99999f) {
        x = sinX > 0 ? 90.0f : -90.0f;
        z = 0.0f;
        y = std::atan2(-at(2, 0), at(0, 0)) * kRad2Deg;
    } else {
        x = std::asin(Mathf::Clamp(sinX, -1.0f, 1.0f)) * kRad2Deg;
        // Both arguments carry the factor cos x, which is positive here and so does not affect the
        // angle.
        y = std::atan2(at(0, 2), at(2, 2)) * kRad2Deg;
        z = std::atan2(at(1, 0), at(1, 1)) * kRad2Deg;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 unit = Vector3::Normalize(axis);
    if (unit == Vector3::Zero) return Identity;
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Vector3::Normalize(forward);
    if (z == Vector3::Zero) return Identity;
    Vec3 x = Vector3::Normalize(glm::cross(up, z));
    if (x == Vector3::Zero) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        x = Vector3::Normalize(glm::cross(std::fabs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z));
    }
    // Recomputed from the other two, so up need not be perpendicular to forward. This order of the
    // products gives a proper rotation, which quat_cast requires.
    Vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Vector3::Normalize(from), b = Vector3::Normalize(to);
    if (a == Vector3::Zero || b == Vector3::Zero) return Identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Identity;
    // For opposite vectors the cross product vanishes and s below goes to zero. A half turn about
    // any perpendicular axis does the job; the second candidate serves when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (Vector3::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(kPi, Vector3::Normalize(axis));
    }
    Vec3 axis = glm::cross(a, b);
    // With d the cosine of the angle, s is twice the cosine of half of it, so no trigonometric
    // call is needed. At 90 degrees d = 0, s = 1.414 and w = 0.707.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t))); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign picks the shorter way round.
    Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                               a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

}  // namespace Quaternion

namespace Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor makes negative values wrap upward: -1 with length 3 gives -1 + 3 = 2. The clamp
    // catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: 4 with length 3 gives 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way, within -180 to 180: from 10 to 350 the raw 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace Mathf

Color32 ToColor32(const Color& c) {
    // The cast truncates, so adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 gives
    // 255.5, which still ends as 255.
    auto channel = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color ToColor(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
