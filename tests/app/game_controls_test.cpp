/*
 * Looks up keys in the table that GameControls returns and compares each binding's command and
 * control with the expected ones. It then checks the same table against its own help rows in both
 * directions, so a key and its explanation have to be changed together.
 */
#include "app/game_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bq {
namespace {

TEST(GameControlsTest, TheKeysDoWhatTheHelpSays) {
    const FrontEndControls& controls = GameControls();
    struct Case {
        const char* key;
        FrontEndCommand command;
        const char* control;
    } cases[] = {
        {"Space", FrontEndCommand::TapView, ""}, {"S", FrontEndCommand::Press, "sell"},
        {"Escape", FrontEndCommand::Close, ""},  {"H", FrontEndCommand::Help, ""},
        {"F1", FrontEndCommand::DebugPanel, ""},
    };
    for (const Case& c : cases) {
        const KeyBinding* binding = controls.Find(c.key);
        // A missing key ends the test before the binding is dereferenced.
        ASSERT_NE(binding, nullptr) << c.key;
        EXPECT_EQ(binding->command, c.command) << c.key;
        EXPECT_EQ(binding->control, c.control) << c.key;
    }
    // A key with no binding gives null.
    EXPECT_EQ(controls.Find("Q"), nullptr);

    // Every help row that names a command has a key doing it, and no key goes unexplained.
    std::set<FrontEndCommand> helped;
    for (const HelpLine& line : controls.help) {
        // Rows without a command describe something that no single key does, so they need no
        // binding.
        if (!line.hasCommand) continue;
        helped.insert(line.command);
        bool bound = false;
        for (const KeyBinding& k : controls.keys) bound = bound || k.command == line.command;
        EXPECT_TRUE(bound) << line.keys;
    }
    // The reverse direction: a binding whose command was not collected from the rows above fails
    // and is named by its key.
    for (const KeyBinding& k : controls.keys) EXPECT_TRUE(helped.contains(k.command)) << k.key;
    EXPECT_FALSE(controls.helpTitle.empty());
    EXPECT_FALSE(controls.helpHint.empty());
}

}  // namespace
}  // namespace bq
