/*
 * Checks the registry that lets debug options be listed, read and changed by name. FakeOptions
 * registers actions and typed properties as callbacks on its own fields; the registry parses text,
 * finds the option and calls its setter, and the tests then look at the fields. Names may be bare
 * or qualified by their set, and a refused edit returns a message where a successful one returns
 * an empty string.
 */
#include "platform/services/debug_panel_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bq {
namespace {

// A stand-in options object: plain fields behind getters and setters, and a log of what the
// setters were called with, so tests see that edits go through the object's own code.
struct FakeOptions {
    bool adFree = false;
    int muscle = 0;
    float size = 1.0f;
    double money = 0;
    int restarts = 0;
    // Only the IsAdFree and Muscle setters write here; edits to the other options show in their
    // fields alone.
    std::vector<std::string> calls;

    // The callbacks capture this, so the object must stay at the same address for as long as the
    // registry may call them.
    DebugOptionSet& RegisterIn(DebugPanelRegistry& registry) {
        DebugOptionSet& set = registry.Register("DebugOptions");
        set.AddAction("RestartGame", "Misc", [this] { ++restarts; },
                      {.displayName = "Restart Game", .description = "Restart the game"});
        set.AddBool(
            "IsAdFree", "Game Settings", [this] { return adFree; },
            [this](bool v) {
                adFree = v;
                calls.push_back("IsAdFree");
            });
        set.AddInt(
            "Muscle", "Game Settings", [this] { return muscle; },
            [this](int v) {
                muscle = v;
                calls.push_back("Muscle");
            });
        set.AddFloat(
            "ObjectSizeMultiplier", "Game Settings", [this] { return size; }, [this](float v) { size = v; },
            {.rangeMin = 0.5, .rangeMax = 4.0});
        set.AddDouble(
            "Currency", "Game Settings", [this] { return money; }, [this](double v) { money = v; });
        // A null setter is what makes the property read-only.
        set.AddBool(
            "UIEnabled", "UI Settings", [] { return true; }, nullptr);
        return set;
    }
};

class DebugPanelRegistryTest : public ::testing::Test {
  protected:
    DebugPanelRegistry registry;
    FakeOptions options;
    DebugOptionSet* set = nullptr;
    void SetUp() override { set = &options.RegisterIn(registry); }
};

TEST_F(DebugPanelRegistryTest, ListsCategoriesInFirstUseOrderAndKeepsLabels) {
    // Actions and properties share one category order: Misc comes first because the action was
    // registered before the properties.
    EXPECT_EQ(set->Categories(), (std::vector<std::string>{"Misc", "Game Settings", "UI Settings"}));
    auto game = set->PropertiesIn("Game Settings");
    ASSERT_EQ(game.size(), 4u);
    EXPECT_EQ(game[0]->name, "IsAdFree");
    EXPECT_EQ(game[3]->name, "Currency");
    ASSERT_EQ(set->ActionsIn("Misc").size(), 1u);
    EXPECT_EQ(set->ActionsIn("Misc")[0]->label(), "Restart Game");
    EXPECT_EQ(game[0]->label(), "IsAdFree");  // no display name: the option's own
    EXPECT_TRUE(set->FindProperty("UIEnabled")->readOnly());
}

TEST_F(DebugPanelRegistryTest, SortPriorityOrdersInsideACategoryAndTiesKeepOrder) {
    DebugOptionSet& s = registry.Register("Sorted");
    // Registered as c, a, b. The -1 puts a ahead of the default priority, and c and b tie, so they
    // keep their order: a, c, b.
    s.AddInt(
        "c", "K", [] { return 0; }, [](int) {});
    s.AddInt(
        "a", "K", [] { return 0; }, [](int) {}, {.sort = -1});
    s.AddInt(
        "b", "K", [] { return 0; }, [](int) {});
    auto list = s.PropertiesIn("K");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "a");
    EXPECT_EQ(list[1]->name, "c");
    EXPECT_EQ(list[2]->name, "b");
}

TEST_F(DebugPanelRegistryTest, SetFromTextGoesThroughTheSetterOfEachType) {
    EXPECT_EQ(registry.SetFromText("IsAdFree", "on"), "");
    EXPECT_TRUE(options.adFree);
    EXPECT_EQ(registry.SetFromText("IsAdFree", "FALSE"), "");
    EXPECT_FALSE(options.adFree);
    EXPECT_EQ(registry.SetFromText("Muscle", "-25"), "");
    EXPECT_EQ(options.muscle, -25);
    EXPECT_EQ(registry.SetFromText("Currency", "1e12"), "");
    EXPECT_DOUBLE_EQ(options.money, 1e12);
    // Names the set before the dot; the bare names above are looked up without one.
    EXPECT_EQ(registry.SetFromText("DebugOptions.ObjectSizeMultiplier", "2.5"), "");
    EXPECT_FLOAT_EQ(options.size, 2.5f);
    EXPECT_EQ(options.calls, (std::vector<std::string>{"IsAdFree", "IsAdFree", "Muscle"}));
}

TEST_F(DebugPanelRegistryTest, SetFromTextClampsIntoTheRange) {
    // A number outside 0.5..4 is not an error: 100 is stored as 4 and 0 as 0.5, both with an empty
    // message.
    EXPECT_EQ(registry.SetFromText("ObjectSizeMultiplier", "100"), "");
    EXPECT_FLOAT_EQ(options.size, 4.0f);
    EXPECT_EQ(registry.SetFromText("ObjectSizeMultiplier", "0"), "");
    EXPECT_FLOAT_EQ(options.size, 0.5f);
}

TEST_F(DebugPanelRegistryTest, BadTextIsRefusedWithAMessageAndChangesNothing) {
    struct Case {
        const char* option;
        const char* value;
        const char* mentions;
    };
    // Numbers are refused rather than bent to fit: 2.9 is not cut to 2, and 99999999999 is beyond
    // a 32-bit int. 1e40 is beyond float, and is refused even though the option has a range that
    // could clamp it.
    const Case cases[] = {
        {"IsAdFree", "maybe", "bool"},       {"Muscle", "2.9", "int"},
        {"Muscle", "99999999999", "int"},    {"Currency", "nan", "double"},
        {"Currency", "", "double"},          {"ObjectSizeMultiplier", "1e40", "float"},
        {"UIEnabled", "false", "read-only"}, {"NoSuchOption", "1", "no debug option"},
    };
    for (const Case& c : cases) {
        std::string error = registry.SetFromText(c.option, c.value);
        // Only a fragment of the message is checked, so the wording may change as long as it still
        // names the type or the reason.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.option << " " << c.value << ": " << error;
    }
    EXPECT_FALSE(options.adFree);
    EXPECT_EQ(options.muscle, 0);
    EXPECT_EQ(options.money, 0);
    EXPECT_TRUE(options.calls.empty());
}

TEST_F(DebugPanelRegistryTest, ActionsRunByNameThroughSetOrInvoke) {
    // For an action, setting it runs it, with an empty value here. With the Invoke below that
    // makes two restarts; the unknown name adds none.
    EXPECT_EQ(registry.SetFromText("RestartGame", ""), "");
    EXPECT_TRUE(registry.Invoke("DebugOptions.RestartGame"));
    EXPECT_FALSE(registry.Invoke("Nothing"));
    EXPECT_EQ(options.restarts, 2);
}

TEST_F(DebugPanelRegistryTest, ValueTextIsShortAndRoundTrips) {
    options.size = 0.1f;
    options.money = 1234567.5;
    options.adFree = true;
    // The nearest float to 0.1 is about 0.1000000015 as a double, so the text must be made at
    // float precision to stay short.
    EXPECT_EQ(DebugPanelRegistry::ValueText(*registry.FindProperty("ObjectSizeMultiplier")), "0.1");
    EXPECT_EQ(DebugPanelRegistry::ValueText(*registry.FindProperty("Currency")), "1234567.5");
    EXPECT_EQ(DebugPanelRegistry::ValueText(*registry.FindProperty("IsAdFree")), "true");
}

TEST_F(DebugPanelRegistryTest, QualifiedNamesReachALaterSetWithTheSameOptionName) {
    int other = 0;
    registry.Register("Other").AddInt(
        "Muscle", "X", [&] { return other; }, [&](int v) { other = v; });
    // Both sets have a Muscle. The bare name goes to the set registered first, and the second is
    // reached only through its qualified name.
    EXPECT_EQ(registry.SetFromText("Muscle", "5"), "");
    EXPECT_EQ(registry.SetFromText("Other.Muscle", "7"), "");
    EXPECT_EQ(options.muscle, 5);
    EXPECT_EQ(other, 7);
}

TEST_F(DebugPanelRegistryTest, UnregisterRemovesOnlyThatSet) {
    DebugOptionSet& other = registry.Register("Other");
    other.AddAction("Ping", "X", [] {});
    // set was obtained before Other was registered and is still used here, so a reference from
    // Register has to survive later registrations.
    registry.Unregister(*set);
    EXPECT_EQ(registry.FindProperty("IsAdFree"), nullptr);
    ASSERT_EQ(registry.sets().size(), 1u);
    EXPECT_EQ(registry.sets()[0]->name(), "Other");
}

}  // namespace
}  // namespace bq
