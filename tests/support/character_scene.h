#pragma once
// A small game scene for the character tests: a runtime with an in-memory store, input and
// recording haptics, a game manager whose character template is the real one and whose
// "Weight" group holds real lift-object models, driven frame by frame.

#include <memory>
#include <string>
#include <vector>

#include "character/character_controller.h"
#include "character/lift_object.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/remote_config.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/character_template.h"
#include "scene/lift_object_templates.h"
#include "ui/ui_manager.h"

namespace bq::testing_support {

// Frame time in an exact binary fraction, so timers add up exactly.
inline constexpr float kFrame = 1.0f / 64.0f;

struct CharacterSceneOptions {
    bool returningPlayer = true;                   // "PlayerInfo" is stored, so CharacterLoaded is true
    std::string remoteConfig;                      // JSON text of the remote settings; empty for none
    std::vector<std::int32_t> weightGains{3, 10};  // MuscleGain of each weight item
    CharacterTemplateData characterData = CharacterTemplateData::Defaults();
    // Runs on the store before the first frame (saved state of an earlier run).
    std::function<void(KeyValueStore&)> saved;
    // A HUD canvas with the gain text template and a button at kButtonPoint.
    bool withHud = false;
};

// A screen point over the HUD's button (the screen is 1080 x 1920, the canvas at scale 1).
inline constexpr Vector2 kButtonPoint{540, 260};

class CharacterScene {
  public:
    explicit CharacterScene(CharacterSceneOptions options = {}) : runtime(1234) {
        RemoteConfig::Reset();
        if (!options.remoteConfig.empty()) RemoteConfig::LoadFromText(options.remoteConfig, "test");
        store = std::make_shared<KeyValueStore>();
        runtime.Provide(store);
        haptics = std::make_shared<RecordingHaptics>();
        runtime.Provide<Haptics>(haptics);
        input = &Input::Install(runtime);
        if (options.returningPlayer)
            store->SetString("PlayerInfo", R"({"playerName":"Ada","characterGender":0})");
        if (options.saved) options.saved(*store);

        characterTemplate = MakeCharacterTemplate(options.characterData);
        auto weights = std::make_shared<ItemGroup>();
        weights->ItemGroupName = "Weight";
        for (std::size_t i = 0; i < options.weightGains.size(); ++i) {
            auto item = std::make_shared<LiftObjectData>();
            item->Id = "Weight " + std::to_string(i);
            item->MuscleGain = options.weightGains[i];
            item->Cost = 10 * static_cast<std::int32_t>(i);
            item->Prefab = MakeLiftObjectTemplate({i == 0 ? "dumbbell" : "kettlebell", {}, 1.0f, {}});
            weights->items.push_back(item);
        }
        auto genetics = std::make_shared<ItemGroup>();
        genetics->ItemGroupName = "Genetic";
        genetics->items.push_back(std::make_shared<GeneticItemData>());

        if (options.withHud) MakeHud();
        GameObject* managerObject = runtime.scene().CreateObject("GameManager");
        manager = managerObject->AddComponentWith<GameManager>([&](GameManager& gm) {
            gm.itemGroups = {weights, genetics};
            gm.CharacterPrefab = characterTemplate;
            gm.SkyboxGradients.resize(2);
        });
        Frame();  // the manager's first frame spawns the player's character
        player = manager->playerCharacter ? manager->playerCharacter->characterController.Get() : nullptr;
    }

    ~CharacterScene() { RemoteConfig::Reset(); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    Animator& animator() const { return *player->animator; }
    // A fresh copy of the template prepared as the versus opponent is: not the player.
    CharacterController* MakeOpponent(const PlayerInfo& profile = {"Bot", 1}) {
        GameObject* copy = runtime.scene().Instantiate(characterTemplate);
        auto* opponent = copy->GetComponent<CharacterController>();
        opponent->LoadPlayer(profile);
        return opponent;
    }

    void MakeHud() {
        Scene& scene = runtime.scene();
        GameObject* canvasObject = scene.CreateObject("HUD");
        canvasObject->AddComponent<Canvas>();
        RectTransform* pop = RectTransform::Create(scene, "MuscleGainPop", &canvasObject->transform());
        pop->SetSizeDelta({300, 80});
        gainPop = pop->gameObject().AddComponent<Text>();
        gainPop->fontSize = 60;
        pop->gameObject().SetActive(false);
        RectTransform* sell = RectTransform::Create(scene, "SellButton", &canvasObject->transform());
        sell->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -700}, {400, 200});
        sell->gameObject().AddComponent<Image>();
        button = sell->gameObject().AddComponent<Button>();
        hud = &canvasObject->transform();
        GameObject* uiObject = scene.CreateObject("UIManager");
        uiObject->AddComponentWith<UIManager>([this](UIManager& ui) { ui.MuscleGainPop = gainPop; });
    }

    Runtime runtime;
    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<RecordingHaptics> haptics;
    Input* input = nullptr;
    Template characterTemplate;
    GameManager* manager = nullptr;
    CharacterController* player = nullptr;
    // With a HUD only.
    Transform* hud = nullptr;
    Text* gainPop = nullptr;
    Button* button = nullptr;
};

}  // namespace bq::testing_support
