#include "ui/setting.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(Setting, RuntimeJsonFormIsCompactInDeclarationOrder) {
    EXPECT_EQ(SettingToRuntimeJson(Setting{}), R"({"haptic":true,"sound":true})");
    EXPECT_EQ(SettingToRuntimeJson(Setting{false, true}), R"({"haptic":false,"sound":true})");
    EXPECT_EQ(SettingFromRuntimeJson(R"({"haptic":false,"sound":false})").value_or({}),
              (Setting{false, false}));
    // Missing and null members keep the new record's switches on.
    EXPECT_EQ(SettingFromRuntimeJson(R"({"sound":false,"haptic":null})").value_or({}),
              (Setting{true, false}));
    EXPECT_FALSE(SettingFromRuntimeJson("haptic=1").ok());
}

}  // namespace
}  // namespace bq
