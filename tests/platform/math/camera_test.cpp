/*
 * Checks the mapping between world points and screen pixels in both directions, and that the view
 * and projection matrices agree with it. Screen x and y count pixels from the bottom left, and z
 * carries the depth along the viewing direction, which is what allows a screen point to be turned
 * back into a world point. The tests share a fixture with an 800 by 600 screen and change the
 * camera's pose as needed.
 */
#include "platform/math/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bq {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Each test gets a freshly built fixture, so pose and screen size changes do not leak into the
// next one.
class CameraTest : public testing::Test {
  protected:
    CameraTest() {
        cam.pixelWidth = 800;
        cam.pixelHeight = 600;
    }
    Camera cam;
    // Half of the 60 degree vertical view: at depth d the top edge lies d * tan30 above the axis.
    const float tan30 = std::tan(30.0f * Mathf::Deg2Rad);
};

TEST_F(CameraTest, ProjectsKnownPoints) {
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // In the last case the visible half height at depth 20 is 20 * tan30, so 5 * tan30 is a
    // quarter of it: 300 + 300 / 4 = 375.
    const Case cases[] = {
        {{0, 0, 10}, {400, 300, 10}},                       // straight ahead: the centre
        {{0, 10 * tan30, 10}, {400, 600, 10}},              // top edge of the 60 degree vertical view
        {{0, -5 * tan30, 5}, {400, 0, 5}},                  // bottom edge
        {{10 * tan30 * 800 / 600, 0, 10}, {800, 300, 10}},  // right edge follows the aspect
        {{0, 5 * tan30, 20}, {400, 375, 20}},               // a quarter of the way up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // Depth is measured along the view axis, not as a distance: the point is about 5.9 away but
    // its z is -5.
    EXPECT_NEAR(cam.WorldToScreenPoint({3, 1, -5}).z, -5.0f, 1e-5f);
}

TEST_F(CameraTest, FollowsPositionAndRotation) {
    cam.position = {1, 2, 3};
    cam.rotation = Quaternion::Euler(0, 90, 0);  // looks along +X; its right is -Z
    ExpectNear(cam.WorldToScreenPoint({11, 2, 3}), {400, 300, 10}, 1e-2f);
    // Ten ahead and two towards -Z, which is the camera's right.
    Vector3 offRight = cam.WorldToScreenPoint({11, 2, 1});
    EXPECT_GT(offRight.x, 400.0f);
    EXPECT_NEAR(offRight.y, 300.0f, 1e-2f);
    EXPECT_LT(cam.WorldToScreenPoint({-4, 2, 3}).z, 0.0f);

    cam.rotation = Quaternion::Euler(30, 0, 0);  // pitched down
    ExpectNear(cam.WorldToScreenPoint(cam.position + cam.forward() * 7), {400, 300, 7}, 1e-2f);
    EXPECT_LT(cam.WorldToScreenPoint(cam.position + Vector3{0, -10, 1}).y, 300.0f);
    // This point is lower than the camera, yet only about 6 degrees down against a pitch of 30, so
    // it shows above the centre.
    EXPECT_GT(cam.WorldToScreenPoint(cam.position + Vector3{0, -1, 10}).y, 300.0f);
}

TEST_F(CameraTest, ScreenToWorldInvertsAndMatricesAgree) {
    cam.position = {-2, 5, 1};
    cam.rotation = Quaternion::Euler(20, -35, 5);
    // The view matrix stands on the right because it is applied to the point first.
    Matrix4x4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
    const Vector3 points[] = {{0, 0, 10}, {3, 4, 12}, {-6, 1, 2}, {10, 20, 30}};
    for (Vector3 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        Vector3 s = cam.WorldToScreenPoint(p);
        ExpectNear(cam.ScreenToWorldPoint(s), p, 1e-3f);
        Vector3 v = cam.WorldToViewportPoint(p);
        ExpectNear(cam.ViewportToWorldPoint(v), p, 1e-3f);
        // What the renderer draws lands where the game thinks it does.
        Vector4 clip = viewProj * Vector4(p, 1.0f);
        // For this projection clip w is the view depth, the same number as the screen point's z.
        EXPECT_NEAR(clip.w, s.z, 1e-3f);
        // Dividing by w gives -1 to 1; halving and adding 0.5 maps that to 0 to 1, which is then
        // scaled to pixels.
        EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 800, s.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 600, s.y, 1e-2f);
    }
    // Near and far planes map to the ends of GL's depth range.
    Vector4 nearClip = viewProj * Vector4(cam.position + cam.forward() * cam.nearClipPlane, 1.0f);
    Vector4 farClip = viewProj * Vector4(cam.position + cam.forward() * cam.farClipPlane, 1.0f);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, EmptyScreenStaysFinite) {
    cam.pixelWidth = 0;
    cam.pixelHeight = 0;
    Vector3 s = cam.WorldToScreenPoint({1, 1, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    // This point has zero depth, where the perspective divide has no finite answer. The check
    // rules out NaN but would accept an infinity.
    Vector3 inPlane = cam.WorldToScreenPoint({1, 0, 0});
    EXPECT_FALSE(std::isnan(inPlane.x));
}

}  // namespace
}  // namespace bq
