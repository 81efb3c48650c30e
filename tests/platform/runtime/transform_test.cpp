/*
 * Checks how transforms in a parent chain turn local values into world ones and back, and how
 * reparenting, path lookup, sibling order and enabling follow the hierarchy. The fixture puts a
 * child under a turned and scaled parent in a Runtime's scene, and the tests change that pose.
 * World values can be kept between reads, so two tests read them, apply a change and compare with
 * worked numbers or with values rebuilt from the local ones up the chain.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world rotation by a walk up the chain, nothing kept.
Quaternion ChainRotation(const Transform& t) {
    // The ancestors' turn stands on the left, so it is applied after the local one. The recursion
    // ends at a transform without a parent.
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Compares by component, so q and -q, though the same rotation, count as different. Expected
// values need the same sign, which ChainRotation gets by multiplying the stored local rotations.
void ExpectNear(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

// A parent turned 90 degrees about Y (forward becomes right), scaled by 2 and moved to
// (10, 0, 0): a child at local (0, 0, 1) sits at world (12, 0, 0).
class TransformTest : public testing::Test {
  protected:
    TransformTest() {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        // With false the child's local values stay as they are. Keeping the world pose would solve
        // a local scale of 0.5 against the parent, and the world scale of 2 expected below would
        // be lost.
        child.SetParent(&parent, false);
        child.SetLocalPosition({0, 0, 1});
    }

    // Must stay above the references: members are initialised in this order, and those refer to
    // objects created in this runtime's scene.
    Runtime rt;
    Transform& parent = rt.scene().CreateObject("parent")->transform();
    Transform& child = rt.scene().CreateObject("child")->transform();
    Transform& other = rt.scene().CreateObject("other")->transform();
};

TEST_F(TransformTest, WorldPoseComposesTheParentChain) {
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.TransformPoint({0, 0, 1}), {14, 0, 0});
    ExpectNear(child.InverseTransformPoint({14, 0, 0}), {0, 0, 1});
    // A direction is only turned and stays 1 long, while a vector is also scaled, to 2. Neither
    // takes in the parent's position.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // The offset from the parent is (0, 0, -4). Undoing the turn gives (4, 0, 0), and dividing by
    // the scale of 2 gives (2, 0, 0).
    child.SetPosition({10, 0, -4});
    ExpectNear(child.localPosition(), {2, 0, 0});
    // To face forward in the world the child must undo the parent's 90 degrees; -90 reads back as
    // 270.
    child.SetRotation(Quaternion::Identity());
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    other.SetLocalPosition({0, 5, 0});
    other.SetLocalScale({0.5f, 0.5f, 0.5f});

    // The local values are solved against the new parent: position (12 / 0.5, (0 - 5) / 0.5, 0) =
    // (24, -10, 0) and scale 2 / 0.5 = 4.
    child.SetParent(&other, true);
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.localPosition(), {24, -10, 0});
    ExpectNear(child.localScale(), {4, 4, 4});

    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {24, -10, 0});
    ExpectNear(child.localScale(), {4, 4, 4});
    ExpectNear(child.position(), parent.TransformPoint({24, -10, 0}));

    child.SetParent(nullptr, true);
    ExpectNear(child.position(), parent.TransformPoint({24, -10, 0}));
    EXPECT_EQ(child.parent(), nullptr);
}

// World values are kept between changes: every change to a pose above, made after the world
// values were read, must still reach a grandchild, as a fresh walk up the chain would give.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    Transform& grandchild = rt.scene().CreateObject("grandchild")->transform();
    grandchild.SetParent(&child, false);
    grandchild.SetLocalPosition({0, 1, 0});
    // Each row starts from the pose the previous one left, so moving or dropping a row changes the
    // positions expected after it. At the start the grandchild is one local unit above the child,
    // which the scale of 2 makes (12, 2, 0).
    const struct {
        const char* change;
        std::function<void()> apply;
        Vector3 expected;  // the grandchild's world position afterwards
    } cases[] = {
        {"nothing", [] {}, {12, 2, 0}},
        {"parent moved",
         [&] {
             parent.SetLocalPosition({0, 0, 0});
         },
         {2, 2, 0}},
        {"parent turned",
         [&] {
             parent.SetLocalEulerAngles({0, 0, 0});
         },
         {0, 2, 2}},
        {"parent scaled",
         [&] {
             parent.SetLocalScale({1, 1, 1});
         },
         {0, 1, 1}},
        {"parent turned by quaternion",
         [&] { parent.SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
         {1, 1, 0}},
        {"child placed in world",
         [&] {
             child.SetPosition({0, 0, 0});
         },
         {0, 1, 0}},
        {"child turned in world", [&] { child.SetRotation(Quaternion::Euler(0, 0, 90)); }, {-1, 0, 0}},
        // Under other the child keeps its local turn, a quarter back about Y after the one about Z.
        {"child moved to other", [&] { child.SetParent(&other, false); }, {0, 0, -1}},
        {"other moved",
         [&] {
             other.SetLocalPosition({0, 5, 0});
         },
         {0, 5, -1}},
        {"child back, world pose kept", [&] { child.SetParent(&parent, true); }, {0, 5, -1}},
        {"parent moved again",
         [&] {
             parent.SetLocalPosition({0, 1, 0});
         },
         {0, 6, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        (void)grandchild.localToWorldMatrix();  // read, so the values are kept
        (void)grandchild.rotation();
        (void)grandchild.worldToLocalMatrix();
        c.apply();
        ExpectNear(grandchild.rotation(), ChainRotation(grandchild));
        // Checks the way from world to local, which could be stale while the position checked next
        // is right.
        ExpectNear(grandchild.InverseTransformPoint(c.expected), {0, 0, 0});
        ExpectNear(grandchild.position(), c.expected);
        ExpectNear(grandchild.localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), c.expected);
    }
}

// A world rotation is kept through moves and scales above it, which make only the matrices
// stale: a turn above a transform whose matrix is stale already must still reach the rotations
// below it. Each transform's local matrix is kept too. Both must follow every change, as a fresh
// walk up the chain gives.
TEST_F(TransformTest, KeptRotationsFollowTurnsAboveStaleMatrices) {
    Transform& grandchild = rt.scene().CreateObject("grandchild")->transform();
    grandchild.SetParent(&child, false);
    grandchild.SetLocalPosition({0, 1, 0});
    other.SetLocalRotation(Quaternion::Euler(0, 0, 45));
    // Rebuilds the world matrix from local values alone. It is a std::function captured by
    // reference because the lambda has to call itself.
    const std::function<Matrix4x4(const Transform&)> chainMatrix = [&](const Transform& t) {
        const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        return t.parent() ? chainMatrix(*t.parent()) * local : local;
    };
    const struct {
        const char* changes;
        std::function<void()> apply;
    } cases[] = {
        {"parent moved, then turned",
         [&] {
             parent.SetLocalPosition({1, 2, 3});
             parent.SetLocalEulerAngles({0, 30, 0});
         }},
        {"child scaled, the rotation read, parent turned",
         [&] {
             // After the read the grandchild's rotation is fresh while its matrix is still stale
             // from the scaling, so one stale mark can't stand for both.
             child.SetLocalScale({1, 3, 1});
             (void)grandchild.rotation();
             parent.SetLocalRotation(Quaternion::Euler(20, 0, 0));
         }},
        {"parent moved, child moved under a turned parent",
         [&] {
             parent.SetLocalPosition({0, 0, 0});
             child.SetParent(&other, false);
         }},
        {"grandchild moved, then turned",
         [&] {
             grandchild.SetLocalPosition({0, 2, 0});
             grandchild.SetLocalEulerAngles({0, 0, 10});
         }},
        // Only the solved scale changes, so no setter sees the child's local values change.
        {"child moved, world pose kept, under a bigger parent in the same place",
         [&] {
             // Both parents end unturned at (3, 0, 0), with scales 1 and 2. The child's scale is
             // solved as 1 / 2 = 0.5, so the grandchild at local (0, 2, 0) stays at world (3, 2,
             // 0). With the child's old local matrix it would land at (3, 4, 0).
             child.SetParent(&parent, false);
             for (Transform* t : {&parent, &other, &child}) t->SetLocalRotation(Quaternion::Identity());
             parent.SetLocalPosition({3, 0, 0});
             parent.SetLocalScale({1, 1, 1});
             other.SetLocalPosition({3, 0, 0});
             other.SetLocalScale({2, 2, 2});
             child.SetLocalPosition({0, 0, 0});
             child.SetLocalScale({1, 1, 1});
             (void)grandchild.localToWorldMatrix();
             child.SetParent(&other, true);
         }},
        {"other moved, the rotation read, child turned in world",
         [&] {
             other.SetLocalPosition({0, 5, 0});
             (void)grandchild.rotation();
             child.SetRotation(Quaternion::Euler(0, 60, 0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changes);
        (void)grandchild.localToWorldMatrix();  // read, so the values are kept
        (void)grandchild.rotation();
        c.apply();
        ExpectNear(grandchild.rotation(), ChainRotation(grandchild));
        ExpectNear(child.rotation(), ChainRotation(child));
        ExpectNear(grandchild.position(), chainMatrix(grandchild).MultiplyPoint3x4({0, 0, 0}));
        ExpectNear(grandchild.forward(), ChainRotation(grandchild) * Vector3::forward());
    }
}

// lossyScale makes only the diagonal of the product that undoes the world rotation: the same
// numbers to the bit as the whole product, for uneven scales under turned parents too.
TEST_F(TransformTest, LossyScaleIsTheDiagonalOfTheUnrotatedMatrixToTheBit) {
    // An uneven scale above a turn gives more than a product of scales. In the second row the
    // child is pitched 30 degrees under scales 3 and 0.5, so y is 3 * 0.75 + 0.5 * 0.25 = 2.375
    // and z is 3 * 0.25 + 0.5 * 0.75 = 1.125.
    const struct {
        Vector3 parentScale;
        Vector3 childEuler;
        Vector3 childScale;
    } cases[] = {
        {{2, 2, 2}, {0, 0, 0}, {1, 1, 1}},
        {{1, 3, 0.5f}, {30, 0, 0}, {1, 1, 1}},
        {{0.25f, 1, 7}, {10, 20, 30}, {2, -1, 0.1f}},
    };
    for (const auto& c : cases) {
        parent.SetLocalScale(c.parentScale);
        child.SetLocalEulerAngles(c.childEuler);
        child.SetLocalScale(c.childScale);
        const Matrix4x4 whole =
            Matrix4x4::Rotate(Quaternion::Inverse(child.rotation())) * child.localToWorldMatrix();
        const Vector3 lossy = child.lossyScale();
        // Bits are stricter than float equality, which takes 0 and -0 as equal. Even adding the
        // terms in another order could change the last bit.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lossy.x), std::bit_cast<std::uint32_t>(whole(0, 0)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lossy.y), std::bit_cast<std::uint32_t>(whole(1, 1)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lossy.z), std::bit_cast<std::uint32_t>(whole(2, 2)));
    }
}

TEST_F(TransformTest, RefusesToBecomeItsOwnDescendant) {
    // Log state is shared by the whole process: the recent entries are cleared so that the count
    // of 1 below covers this call alone, and the stderr threshold is set again at the end.
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetThreshold(LogLevel::Info);
    Log::ClearRecent();
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(Log::Recent().size(), 1u);
    Log::SetStderrThreshold(LogLevel::Info);
}

TEST_F(TransformTest, FindsByPathAndOrdersSiblings) {
    Transform& grandchild = rt.scene().CreateObject("leaf", &child)->transform();
    Transform& second = rt.scene().CreateObject("second", &parent)->transform();
    // A transform's path starts at its children. The scene's starts at a root object, though a
    // bare name is also found deep in the tree.
    EXPECT_EQ(parent.Find("child/leaf"), &grandchild);
    EXPECT_EQ(parent.Find("child/none"), nullptr);
    EXPECT_EQ(rt.scene().Find("parent/child/leaf"), &grandchild.gameObject());
    EXPECT_EQ(rt.scene().Find("leaf"), &grandchild.gameObject());
    EXPECT_EQ(grandchild.root(), &parent);
    EXPECT_TRUE(grandchild.IsChildOf(parent));

    // second takes index 0 and pushes child to 1. With two children, index 2 is one past the end
    // and gives null.
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.GetChild(2), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDisablesTheMovedTree) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Counter* counter = rt.scene().CreateObject("leaf", &child)->AddComponent<Counter>();
    other.gameObject().SetActive(false);
    child.SetParent(&other);
    EXPECT_FALSE(counter->gameObject().activeInHierarchy());
    EXPECT_EQ(counter->disables, 1);
    child.SetParent(&parent);
    // One enable came when the component was added under active objects, the other with the move
    // back.
    EXPECT_EQ(counter->enables, 2);
}

}  // namespace
}  // namespace bq
