/*
 * Checks how a number kept in a KeyValueStore decides whether the keyboard hint shows: Begin
 * answers and counts each start that shows it, and KeyPressed stops it for later starts.
 */
#include "platform/desktop/keyboard_hint.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/store/key_value_store.h"

namespace bq {
namespace {

TEST(KeyboardHintTest, ShowsAtTheFirstFewStartsUntilAKeyIsPressed) {
    struct Case {
        std::optional<int> saved;  // none: a new player
        bool shows;
        int after;
    };
    // A saved -4 is treated like no value, so the count restarts and ends at 1; at kStarts or
    // above the number is left alone.
    const Case cases[] = {
        {std::nullopt, true, 1},
        {1, true, 2},
        {KeyboardHint::kStarts - 1, true, KeyboardHint::kStarts},
        {KeyboardHint::kStarts, false, KeyboardHint::kStarts},  // shown enough, or a key found
        {-4, true, 1},                                          // a value no run writes
        {1000, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or(-100));
        KeyValueStore store;
        // No value means the key is absent, which is not the same input as a stored 0.
        if (c.saved) store.SetInt(KeyboardHint::kKey, *c.saved);
        EXPECT_EQ(KeyboardHint::Begin(store), c.shows);
        EXPECT_EQ(store.GetInt(KeyboardHint::kKey), c.after);
    }
}

TEST(KeyboardHintTest, AKeyEndsItForGood) {
    KeyValueStore store;
    ASSERT_TRUE(KeyboardHint::Begin(store));
    KeyboardHint::KeyPressed(store);
    EXPECT_FALSE(KeyboardHint::Begin(store));
    EXPECT_FALSE(KeyboardHint::Begin(store));
}

}  // namespace
}  // namespace bq
