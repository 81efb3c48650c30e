/*
 * Runs a small scene frame by frame and checks what a component on one object writes into the
 * depth-of-field settings of a shared profile. The fixture wires camera, volume, profile and
 * target together. Each test then moves objects or changes fields, calls Frame and reads the
 * outcome from the profile, mostly through dof().
 */
#include "util/dof_focus_on_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/runtime.h"

namespace bq {
namespace {

// A camera at (0, 0, -10) looking down +Z with a depth-of-field volume, and a focus object.
class DOFFocusOnObjectTest : public ::testing::Test {
  protected:
    DOFFocusOnObjectTest() {
        camera->transform().SetPosition({0, 0, -10});
        volume = camera->AddComponent<PostProcessVolume>();
        volume->profile = profile;
        profile->depthOfField.emplace();
        focus = target->AddComponentWith<DOFFocusOnObject>([this](DOFFocusOnObject& f) {
            f.cam = &camera->transform();
            f.postProcessingVolume = volume;
            f.aperture = 2.8f;
        });
    }
    // Valid only while the effect is present, so the test that removes it asks has_value()
    // instead.
    const DepthOfField& dof() const { return *profile->depthOfField; }

    // Declared before the two objects below because their initializers create them from its scene.
    Runtime rt;
    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();
    GameObject* camera = rt.scene().CreateObject("Camera");
    GameObject* target = rt.scene().CreateObject("Character");
    PostProcessVolume* volume = nullptr;
    DOFFocusOnObject* focus = nullptr;
};

TEST_F(DOFFocusOnObjectTest, FocusesAtTheObjectsDepthAlongTheViewAxis) {
    // Sideways offset does not count, only depth.
    target->transform().SetPosition({3, 4, 5});
    // The depth is 5 - (-10) = 15; the straight-line distance would be about 15.8.
    rt.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(dof().focusDistance, 15.0f);
    EXPECT_FLOAT_EQ(dof().aperture, 2.8f);
    EXPECT_FLOAT_EQ(dof().focalLength, 20.0f);

    // Turned to look down +X, the object now sits 3 units ahead.
    camera->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    rt.Frame(1 / 60.0f);
    EXPECT_NEAR(dof().focusDistance, 3.0f, 1e-4f);

    // Behind the camera: negative.
    camera->transform().SetRotation(Quaternion::Identity());
    target->transform().SetPosition({0, 0, -12});
    rt.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(dof().focusDistance, -2.0f);
}

TEST_F(DOFFocusOnObjectTest, DoesNothingWithoutProfileEffectOrCamera) {
    EXPECT_EQ(focus->PostProfile(), profile);
    target->transform().SetPosition({0, 0, 5});

    profile->depthOfField.reset();
    rt.Frame(1 / 60.0f);
    EXPECT_FALSE(profile->depthOfField.has_value());

    // A fresh effect holds default values, so a write from the component would show as the depth
    // of 15.
    profile->depthOfField.emplace();
    focus->cam = nullptr;
    rt.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(dof().focusDistance, DepthOfField().focusDistance);

    // The camera comes back first, so that the missing volume is the only reason left for doing
    // nothing.
    focus->cam = &camera->transform();
    rt.scene().DestroyImmediate(volume);
    EXPECT_EQ(focus->PostProfile(), nullptr);
    rt.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(dof().focusDistance, DepthOfField().focusDistance);
}

TEST_F(DOFFocusOnObjectTest, ClampsLensValuesIntoTheirRanges) {
    focus->aperture = 0.0f;
    focus->focalLength = 1000;
    rt.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(dof().aperture, 0.1f);
    EXPECT_FLOAT_EQ(dof().focalLength, 300.0f);
}

}  // namespace
}  // namespace bq
