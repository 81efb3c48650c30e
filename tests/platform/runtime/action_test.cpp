/*
 * Checks that an Action calls its handlers in the order they were added, and that a running Invoke
 * works on the handlers it began with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/action.h"

namespace bq {
namespace {

TEST(ActionTest, StartsAsANoOpAndRunsHandlersInOrder) {
    Action<int> action;
    action(1);  // safe with no handler
    EXPECT_TRUE(action.empty());

    std::vector<std::string> calls;
    action += [&](int v) { calls.push_back("a" + std::to_string(v)); };
    // Add returns the id that Remove takes, so b can be dropped while a and c keep their order.
    const int id = action.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    action += [&](int v) { calls.push_back("c" + std::to_string(v)); };
    action.Invoke(2);
    action.Remove(id);
    action(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "c2", "a3", "c3"}));

    action.Set([&](int) { calls.push_back("only"); });
    calls.clear();
    action(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

// The first call still reaches "second" after Clear. Clear also drops the handler added just
// before it, so the next call runs nothing.
TEST(ActionTest, ChangesDuringAnInvokeTakeEffectFromTheNextOne) {
    Action<> action;
    std::vector<std::string> calls;
    action += [&] {
        calls.push_back("first");
        action += [&] { calls.push_back("added"); };
        action.Clear();  // also drops this very handler, which must finish safely
        calls.push_back("first done");
    };
    action += [&] { calls.push_back("second"); };
    action();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first done", "second"}));
    calls.clear();
    action();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace bq
