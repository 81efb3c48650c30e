/*
 * Checks when Ref handles empty, how component lookups and handle conversions answer, and how a
 * single-instance component builds on such a handle. Each test gets its own Runtime with a child
 * under a parent, destroys something through the scene and then reads the handles. Destroy only
 * marks, and the next Frame does the removal, while DestroyImmediate shows its effect without a
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"

namespace bq {
namespace {

// Other shares only Component with Derived, so lookups and casts can be seen to fail as well as
// succeed.
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

class RefTest : public testing::Test {
  protected:
    // Must stay declared before the two pointers, whose initialisers already call into its scene.
    Runtime rt;
    GameObject* parent = rt.scene().CreateObject("parent");
    GameObject* child = rt.scene().CreateObject("child", &parent->transform());
};

TEST_F(RefTest, ObjectHandlesEmptyAtTheEndOfTheFrameOfDestroy) {
    Ref<GameObject> p = parent;
    Ref<GameObject> c = child;
    Ref<Transform> t = &child->transform();
    Ref<Derived> d = child->AddComponent<Derived>();

    rt.scene().Destroy(parent);
    EXPECT_TRUE(p) << "still there until the end of the frame";
    rt.Frame(0.1f);

    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    EXPECT_FALSE(t);
    EXPECT_FALSE(d);
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_TRUE(p == nullptr);
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

TEST_F(RefTest, ComponentHandleEmptiesAloneAndAtOnceOnDestroyImmediate) {
    Ref<Derived> d = child->AddComponent<Derived>();
    Ref<Other> o = child->AddComponent<Other>();
    rt.scene().DestroyImmediate(d.Get());
    EXPECT_FALSE(d);
    EXPECT_TRUE(o);
    // Derived would answer a lookup for Base, so null shows that the object has dropped it too,
    // not just the handle.
    EXPECT_EQ(child->GetComponent<Base>(), nullptr);
    EXPECT_EQ(child->componentCount(), 1u);
}

// Lookups are remembered, misses too, until the component list changes: an added component
// is found after a miss, a removed one is gone, and each type keeps its own answer.
TEST_F(RefTest, ComponentLookupsFollowTheComponentList) {
    // Both misses come first on purpose, so that a remembered miss is in place when the components
    // are added.
    EXPECT_EQ(child->GetComponent<Base>(), nullptr);
    EXPECT_EQ(child->GetComponent<Other>(), nullptr);
    Other* other = child->AddComponent<Other>();
    EXPECT_EQ(child->GetComponent<Base>(), nullptr);
    EXPECT_EQ(child->GetComponent<Other>(), other);
    Derived* derived = child->AddComponent<Derived>();
    EXPECT_EQ(child->GetComponent<Base>(), derived) << "found through its base class after a miss";
    EXPECT_EQ(child->GetComponent<Derived>(), derived);
    rt.scene().DestroyImmediate(other);
    EXPECT_EQ(child->GetComponent<Other>(), nullptr);
    EXPECT_EQ(child->GetComponent<Base>(), derived);
    rt.scene().Destroy(derived);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(child->GetComponent<Base>(), nullptr) << "gone once a frame has removed it";
}

TEST_F(RefTest, ConvertsAndCastsBetweenComponentTypes) {
    Derived* raw = child->AddComponent<Derived>();
    Ref<Derived> derived = raw;
    Ref<Base> base = derived;
    Ref<Component> component = base;
    EXPECT_EQ(base.Get(), raw);
    EXPECT_TRUE(base == derived);
    EXPECT_EQ(component.Cast<Derived>().Get(), raw);
    // Other is a Component but not what the handle points to, so the cast gives an empty handle.
    EXPECT_FALSE(RefCast<Other>(component));

    Ref<Base> unset;
    EXPECT_FALSE(unset);
    rt.scene().DestroyImmediate(child);
    EXPECT_TRUE(base == unset) << "a handle to a destroyed object equals an empty one";
    EXPECT_FALSE(component.Cast<Derived>());
}

// The managers' pattern: a static handle set in Awake; a second copy removes its object.
class Manager : public Component {
  public:
    static Ref<Manager> instance;
    void Awake() override {
        // A later copy is refused while the slot is held. Destroy is deferred, so the refused
        // object lasts until the next Frame.
        if (!RegisterSingleInstance(instance, this)) scene().Destroy(&gameObject());
    }
};
Ref<Manager> Manager::instance;

TEST_F(RefTest, SingleInstanceKeepsTheFirstAndFreesTheSlotWhenItGoes) {
    Manager* first = rt.scene().CreateObject("m1")->AddComponent<Manager>();
    Ref<GameObject> second = rt.scene().CreateObject("m2");
    second->AddComponent<Manager>();
    rt.Frame(0.1f);
    EXPECT_EQ(Manager::instance.Get(), first);
    EXPECT_FALSE(second);

    rt.scene().DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(Manager::instance);
    // No Frame runs before the check, so Awake must already have filled the slot inside
    // AddComponent.
    Manager* third = rt.scene().CreateObject("m3")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.Get(), third);
}

}  // namespace
}  // namespace bq
