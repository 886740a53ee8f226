/*
 * Checks the closed-form sweep of an upright capsule against distances measured by Bullet.
 * Sequence supplies repeatable numbers, RandomTarget turns them into shapes the sweep accepts, and
 * Judge measures the gap between the capsule and such a shape at a given centre. The main test
 * samples that gap along each motion and at the reported touch, while a second test covers a
 * capsule that starts in contact with a floor.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Math.hpp"
#include "physics/BulletMath.hpp"
#include "physics/UprightSweep.hpp"

namespace {

using namespace engine;

// A small generator with its own state: the same seed gives the same run of numbers, so a failing
// case can be repeated.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    float Next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the quotient runs from 0 up to, but not
        // including, 1. A state of 2^31 gives 0.5, the middle of the range.
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_;
};

// Bullet's GJK distance between the capsule centred at `center` and the target: the judge of every case.
struct Judge {
    // Uses the capsule's sizes for the shape but not its centre, which Distance takes as an
    // argument. One judge can therefore measure many positions of the same capsule.
    Judge(const ShapeGeometry& target, const UprightCapsule& capsule) : target(target), capsule(capsule) {
        if (target.kind == ShapeGeometry::Kind::Box) {
            auto box = std::make_unique<btBoxShape>(ToBullet(target.halfExtents));
            box->setMargin(0.0f);  // exact corners, as the closed form has them
            shape = std::move(box);
        } else if (target.kind == ShapeGeometry::Kind::Sphere) {
            shape = std::make_unique<btSphereShape>(target.radius);
        } else {
            // Bullet wants the full length between the centres of the two end spheres, hence twice
            // the half segment.
            shape = std::make_unique<btCapsuleShape>(target.radius, 2.0f * target.halfSegment);
        }
        mover = std::make_unique<btCapsuleShape>(capsule.radius, 2.0f * capsule.halfSegment);
    }
    // The capsule is never rotated, so it stands along y. When the shapes overlap, the penetration
    // solver makes the result negative, which is how the test notices a motion that goes too far.
    float Distance(const Vec3& center) const {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depth;
        btGjkPairDetector gjk(mover.get(), shape.get(), &simplex, &depth);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBullet(center));
        input.m_transformB = ToBullet(target.center, target.rotation);
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        return result.m_distance;
    }
    ShapeGeometry target;
    UprightCapsule capsule;
    std::unique_ptr<btConvexShape> shape, mover;
};

// Stays within what HasUprightSweep accepts: capsules are vertical and boxes turn about y only. A
// tilted box would fail the assertion in the test.
ShapeGeometry RandomTarget(Sequence& random, int kind) {
    ShapeGeometry g;
    // Near a height of 10000 neighbouring floats are about 0.001 apart, which is half of the 2e-3
    // allowed in the distance checks.
    g.center = Vec3(random.Next(-1, 1), 10000.0f + random.Next(-1, 1), random.Next(-1, 1));
    switch (kind) {
        case 0:
            g.kind = ShapeGeometry::Kind::Sphere;
            g.radius = random.Next(0.1f, 2.0f);
            break;
        case 1:
            g.kind = ShapeGeometry::Kind::Capsule;
            g.radius = random.Next(0.1f, 1.0f);
            g.halfSegment = random.Next(0.0f, 1.5f);
            // Upside down is still vertical.
            if (random.Next(0, 1) < 0.3f) g.rotation = Quaternion::Euler(180, random.Next(0, 360), 0);
            break;
        default:
            g.kind = ShapeGeometry::Kind::Box;
            g.halfExtents = Vec3(random.Next(0.1f, 3), random.Next(0.1f, 1), random.Next(0.1f, 3));
            g.rotation = Quaternion::Euler(0, random.Next(0, 360), 0);
            break;
    }
    return g;
}

// Every answer of the closed form agrees with Bullet's distances: nothing touched before the reported
// fraction, a touch at it, and no penetration anywhere along a motion reported free.
TEST(UprightSweepTest, AgreesWithBulletsDistances) {
    Sequence random(7);
    int hits = 0, misses = 0;
    for (int i = 0; i < 600; ++i) {
        ShapeGeometry target = RandomTarget(random, i % 3);
        UprightCapsule capsule{{}, random.Next(0.0f, 1.0f), random.Next(0.2f, 0.6f)};
        ASSERT_TRUE(HasUprightSweep(target));
        Judge judge(target, capsule);
        // A start clear of the target, and a motion that often but not always runs into it.
        Vec3 aim;
        // Draws again until the gap is at least 0.01, so no case begins in touch. Moving the
        // capsule's centre here leaves the judge valid.
        do {
            capsule.center = target.center + Vec3(random.Next(-5, 5), random.Next(-3, 3), random.Next(-5, 5));
        } while (judge.Distance(capsule.center) < 0.01f);
        aim = target.center + Vec3(random.Next(-2, 2), random.Next(-1.5f, 1.5f), random.Next(-2, 2));
        // A factor of 1 would end at the aim, near the target's centre. Smaller ones may stop
        // short and larger ones run past it, which gives both hits and misses.
        Vec3 motion = (aim - capsule.center) * random.Next(0.2f, 1.5f);
        SCOPED_TRACE("case " + std::to_string(i));

        SweepContact contact;
        bool hit = SweepUprightCapsule(target, capsule, motion, contact);
        float end = hit ? contact.fraction : 1.0f;
        // Samples stop at 39/40 of the way: for a touch at 0.8 the last is at 0.78. The end itself
        // is checked separately below.
        for (int s = 0; s < 40; ++s) {
            float f = end * static_cast<float>(s) / 40.0f;
            ASSERT_GT(judge.Distance(capsule.center + motion * f), -2e-3f)
                << "passes into the target at " << f;
        }
        if (!hit) {
            ++misses;
            EXPECT_GT(judge.Distance(capsule.center + motion), -2e-3f);
            continue;
        }
        ++hits;
        Vec3 at = capsule.center + motion * contact.fraction;
        EXPECT_NEAR(judge.Distance(at), 0.0f, 2e-3f) << "touches where it says";
        EXPECT_LT(Vector3::Dot(contact.normal, motion), 0.0f) << "the normal faces the motion";
        EXPECT_NEAR(Vector3::Magnitude(contact.normal), 1.0f, 1e-4f);
        // The touch point lies on the capsule's surface at the touch.
        float fromAxis = Vector3::Magnitude(Vec3(contact.point.x - at.x, 0, contact.point.z - at.z));
        // Just an upper bound, since a touch on a rounded end can lie anywhere from the axis out
        // to the radius.
        EXPECT_LE(fromAxis, capsule.radius + 2e-3f);
    }
    // Guards the test itself: if nearly all cases went one way, the other branch would hardly be
    // checked.
    EXPECT_GT(hits, 150);
    EXPECT_GT(misses, 150);
}

TEST(UprightSweepTest, StartingInTouchMovesAwayFreely) {
    ShapeGeometry floor;
    floor.kind = ShapeGeometry::Kind::Box;
    floor.center = Vec3(0, -0.5f, 0);
    floor.halfExtents = Vec3(10, 0.5f, 10);
    UprightCapsule capsule{{0, 1.0005f, 0}, 0.5f, 0.5f};  // 0.0005 above the floor
    SweepContact contact;
    EXPECT_FALSE(SweepUprightCapsule(floor, capsule, {1, 0, 0}, contact)) << "along it";
    EXPECT_FALSE(SweepUprightCapsule(floor, capsule, {0, 1, 0}, contact)) << "away from it";
    ASSERT_TRUE(SweepUprightCapsule(floor, capsule, {1, -1, 0}, contact)) << "into it";
    // The gap of 0.0005 counts as touching, so moving into the floor is stopped at once instead of
    // after closing it.
    EXPECT_EQ(contact.fraction, 0.0f);
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-5f);
    // The point lies on the capsule's bottom, 1.0005 - 0.5 - 0.5 = 0.0005. The floor's own surface
    // at y = 0 would be outside the tolerance.
    EXPECT_NEAR(contact.point.y, 0.0005f, 1e-4f);

    ShapeGeometry tilted = floor;
    tilted.rotation = Quaternion::Euler(0, 0, 30);
    EXPECT_FALSE(HasUprightSweep(tilted)) << "left to Bullet";
}

}  // namespace
