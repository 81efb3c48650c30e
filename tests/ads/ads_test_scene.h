#pragma once
// A small game scene for the advertising tests: the ad facade over the simulated network, then
// a game manager (no character, its first-frame work switched off) with a "Weight" group whose
// level the test sets, over an in-memory store, with analytics and log lines recorded.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/remote_config.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/services/social_sdk.h"
#include "platform/store/key_value_store.h"

namespace bq {

class AdsTestScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kAppKey = "a1b2c3d4e";

    void SetUp() override {
        RemoteConfig::Reset();
        SocialSdk::Instance().Reset();
        AnalyticsClient::AddSink(analytics);
        Log::SetListener(
            [this](LogLevel, std::string_view, std::string_view text) { logLines.emplace_back(text); });
        runtime.Provide<KeyValueStore>(store);
    }
    void TearDown() override {
        Log::SetListener({});
        AnalyticsClient::ClearSinks();
        RemoteConfig::Reset();
        SocialSdk::Instance().Reset();
        AdServiceClient::Install(nullptr);
    }

    // Short service delays, so the facade is ready within a few frames.
    static SimulatedAdSettings Quick() {
        SimulatedAdSettings s;
        s.initDelay = 0.05f;
        s.rewardedLoadDelay = 0.05f;
        s.bannerLoadDelay = 0.05f;
        return s;
    }

    // The facade first (as the scene builds it), then the game manager at LEVEL.
    void Build(int level = 2, const std::string& remote = "", std::string appKey = kAppKey) {
        if (!remote.empty()) {
            EXPECT_TRUE(RemoteConfig::LoadFromText(remote));
        }
        network = &SimulatedAdNetwork::Install(runtime, Quick());
        bannerBackdrop = runtime.scene().CreateObject("BannerCanvas");
        bannerBackdrop->SetActive(false);
        sdk = runtime.scene().CreateObject("SDKManager")->AddComponentWith<SDKManager>([&](SDKManager& s) {
            s._appKey = appKey;
            s.BannerCanvas = Ref<GameObject>(bannerBackdrop);
        });
        weight = std::make_shared<ItemGroup>();
        weight->ItemGroupName = "Weight";
        for (const char* id : {"Dumbbell", "Kettlebell", "Barbell", "Anvil"}) {
            auto item = std::make_shared<LiftObjectData>();
            item->Id = id;
            item->Cost = 10;
            item->ConnectedGroup = weight.get();
            item->index = static_cast<int>(weight->items.size());
            weight->items.push_back(item);
        }
        auto genetic = std::make_shared<ItemGroup>();
        genetic->ItemGroupName = "Genetic";
        game =
            runtime.scene().CreateObject("GameManager")->AddComponentWith<GameManager>([&](GameManager& g) {
                g.itemGroups = {weight, genetic};
            });
        // No character, no save: the tests need the level and the game manager's callbacks only.
        game->SetEnabled(false);
        SetLevel(level);
    }
    // The level as a selection would leave it: the weight at that index owned and selected.
    void SetLevel(int level) {
        weight->LastUnlocked = level;
        for (int i = 0; i <= level && i < static_cast<int>(weight->items.size()); ++i)
            weight->items[i]->Unlocked = true;
        if (level >= 0 && level < static_cast<int>(weight->items.size()))
            weight->SellectedItem = weight->items[level];
    }
    // Until the facade has heard that the service is ready.
    void UntilReady() {
        for (int i = 0; i < 120 && !sdk->isQuandleSDKInit; ++i) runtime.Frame(kFrame);
        ASSERT_TRUE(sdk->isQuandleSDKInit);
        for (int i = 0; i < 120 && !network->isRewardedVideoAvailable(); ++i) runtime.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    int LogCount(std::string_view text) const {
        int n = 0;
        for (const std::string& line : logLines) n += line == text ? 1 : 0;
        return n;
    }
    // "name level" for every Event since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics->Take()) {
            if (e.call == AnalyticsCall::Event) out.push_back(e.name + " " + std::to_string(e.level));
        }
        return out;
    }

    Runtime runtime;
    std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>();
    std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
    std::vector<std::string> logLines;
    SimulatedAdNetwork* network = nullptr;
    GameObject* bannerBackdrop = nullptr;
    SDKManager* sdk = nullptr;
    GameManager* game = nullptr;
    std::shared_ptr<ItemGroup> weight;
};

}  // namespace bq
