#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/matrix4x4.h"

namespace bq {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation regardless of the quaternion's sign.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << a.x << "," << a.y << "," << a.z << "," << a.w << " vs " << b.x << "," << b.y << "," << b.z << ","
        << b.w;
}

struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, EulerRotatesKnownVectors) {
    const RotateCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        // Z first, then X, then Y: roll turns right into up, pitch tips up towards forward,
        // then yaw turns forward into right.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

// Euler skips the turns about axes whose angle is exactly zero, and gives a turn about X alone
// without the products; what it gives must still be the product of the three turns to the bit,
// for -0, tiny angles and turns past half a circle too.
TEST(QuaternionTest, EulerIsTheProductOfItsThreeTurnsToTheBit) {
    std::vector<Vector3> cases = {{-20, 0, 0},
                                  {0, 0, 0},
                                  {-0.0f, 0, 0},
                                  {0, -0.0f, 0},
                                  {0, 0, -0.0f},
                                  {0, 90, 0},
                                  {0, 0, 30},
                                  {1e-30f, 0, 0},
                                  {0, -1e-30f, 5},
                                  {-130, -0.0f, -0.0f},
                                  {10, 20, 30},
                                  {-1e-30f, 0, 0},
                                  {1e-45f, 0, 0},
                                  {180, 0, 0},
                                  {-180, 0, 0},
                                  {360, 0, 0},
                                  {-540, 0, 0},
                                  {179.99f, 0, 0},
                                  {-4, -0.0f, 0},
                                  {-4, 0, -0.0f},
                                  {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                                  {std::numeric_limits<float>::infinity(), 0, 0}};
    // The elbows' range and beyond, both ways round, about X alone.
    for (float a = -725.0f; a <= 725.0f; a += 0.37f) cases.push_back({a, 0, 0});
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Quaternion full = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(full.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(full.y));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(full.z));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(full.w));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Canonical angles come back unchanged (pitch kept inside [0,90) or (270,360)).
    const Vector3 canonical[] = {{0, 0, 0},     {10, 20, 30},  {45, 270, 0},   {350, 5, 355},
                                 {30, 359, 90}, {80, 170, 10}, {285, 120, 200}};
    for (Vector3 e : canonical) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    }
    // Others come back as different numbers for the same rotation, always in [0,360).
    const Vector3 others[] = {{-30, -45, -60}, {120, 30, 10}, {90, 45, 0}, {-90, 10, 20}, {720, 400, -370}};
    for (Vector3 e : others) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e));
    }
    ExpectNear(Quaternion::Euler(-30, -45, -60).eulerAngles(), {330, 315, 300}, 2e-3f);
}

TEST(QuaternionTest, LookRotation) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3{0, -1, 1}), Quaternion::Euler(45, 0, 0));
    // Up is honoured: looking forward with right as up rolls by -90 degrees.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(rolled * Vector3::up(), Vector3::right());

    const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}};
    for (Vector3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.Normalized());
        // The rotated up stays in the vertical plane through forward (no roll).
        if (std::fabs(d.Normalized().y) < 0.99f) {
            EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        }
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::Identity());
}

TEST(QuaternionTest, ComposeInverseSlerpAngle) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    Vector3 v{1, 2, 3};
    ExpectNear((b * a) * v, b * (a * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), b), 90.0f, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), b, 0.5f),
                       Quaternion::AngleAxis(45, Vector3::up()));
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), b, 2.0f), b);
    // The short way round even when the target has the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), negB, 0.5f),
                       Quaternion::AngleAxis(45, Vector3::up()));
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
               Vector3::back());
}

TEST(Matrix4x4Test, TrsAndInverse) {
    Vector3 pos{1, 2, 3};
    Quaternion rot = Quaternion::Euler(0, 90, 0);
    Vector3 scale{2, 3, 4};
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    // Scale, then rotate, then translate: local forward (0,0,1) -> (0,0,4) -> (4,0,0) -> (5,2,3).
    ExpectNear(m.MultiplyPoint(Vector3::forward()), {5, 2, 3});
    ExpectNear(m.MultiplyVector(Vector3::forward()), {4, 0, 0});
    ExpectNear(m.GetPosition(), pos);
    Vector3 p{-7, 0.5f, 9};
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    ExpectNear((m.inverse() * m).MultiplyPoint(p), p);
    EXPECT_FLOAT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale(Vector3::zero())).determinant(), 0.0f);

    Matrix4x4 look = Matrix4x4::LookAt({0, 0, 0}, {10, 0, 0});
    ExpectNear(look.MultiplyVector(Vector3::forward()), Vector3::right());
}

// The point transform makes only three rows; each must be what the whole product gives, to the
// bit: poses far from the origin, tiny and huge scales, and zeros of both signs.
TEST(Matrix4x4Test, MultiplyPoint3x4IsTheFullProductToTheBit) {
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4}),
        Matrix4x4::TRS({1e6f, -3e-3f, 7.25f}, Quaternion::Euler(-130, 0, 0), {1e-4f, 1e4f, -0.3f}),
        Matrix4x4::TRS({-0.0f, 0, -0.0f}, Quaternion::Euler(0, 180, 0), {1, -1, 1}),
        Matrix4x4::TRS({0.1f, 0.2f, 0.3f}, Quaternion::Euler(33, 44, 55), {1.1f, 1.1f, 1.1f}) *
            Matrix4x4::TRS({-5, 4, 1e3f}, Quaternion::Euler(1, 2, 3), {0.7f, 0.9f, 1.3f}),
    };
    const Vector3 points[] = {{0, 0, 0},     {-0.0f, -0.0f, -0.0f}, {1, 2, 3},
                              {-7, 0.5f, 9}, {1e5f, -1e-5f, 3.3f},  {0.1f, 0.7f, -0.3f}};
    for (const Matrix4x4& m : matrices) {
        for (const Vector3& p : points) {
            SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
            const glm::vec4 full = m.ToGlm() * glm::vec4(p.x, p.y, p.z, 1.0f);
            const Vector3 q = m.MultiplyPoint3x4(p);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(full.x));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(full.y));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(full.z));
        }
    }
}

}  // namespace
}  // namespace bq
