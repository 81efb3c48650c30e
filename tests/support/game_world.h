#pragma once
// The shared game world of the tests: the ad facade, a camera with its rig, the HUD registry
// with a canvas, the money icons and the character creator, and the game manager with a
// "Weight" group of three weights and a "Genetic" group of two genes, over a given store.
// Tests of the game manager, the item groups and the HUD build on it instead of a scene of
// their own; frames run only when a test asks (the manager's first frame spawns the player).

#include <memory>
#include <string>
#include <vector>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "platform/render/camera_component.h"
#include "platform/render/camera_rig.h"
#include "platform/runtime/runtime.h"
#include "platform/services/recording_haptics.h"
#include "platform/store/key_value_store.h"
#include "platform/text/number_culture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/character_template.h"
#include "scene/lift_object_templates.h"
#include "ui/character_creator.h"
#include "ui/ui_manager.h"

namespace bq::testing {

inline std::shared_ptr<Unlockable> MakeWeight(const std::string& id, int cost, int gain) {
    auto item = std::make_shared<LiftObjectData>();
    item->Id = id;
    item->name = id;
    item->Cost = cost;
    item->MuscleGain = gain;
    LiftObjectLook look;
    look.model = "dumbbell";
    item->Prefab = MakeLiftObjectTemplate(look);
    return item;
}

inline std::shared_ptr<Unlockable> MakeGene(const std::string& id, int cost, int capacity) {
    auto item = std::make_shared<GeneticItemData>();
    item->Id = id;
    item->name = id;
    item->Cost = cost;
    item->MaxMuscleCapacity = capacity;
    return item;
}

// A group as the game manager holds it after its first-frame preparation: every item knows its
// group and its authored position (tests that never run a frame rely on this).
inline std::shared_ptr<ItemGroup> MakeGroup(const std::string& name,
                                            std::vector<std::shared_ptr<Unlockable>> items) {
    auto group = std::make_shared<ItemGroup>();
    group->ItemGroupName = name;
    group->items = std::move(items);
    for (std::size_t p = 0; p < group->items.size(); ++p) {
        group->items[p]->ConnectedGroup = group.get();
        group->items[p]->index = static_cast<int>(p);
    }
    return group;
}

inline Gradient FlatGradient(Color color) {
    return Gradient({GradientColorKey{color, 0}, GradientColorKey{color, 1}}, {GradientAlphaKey{1, 0}});
}

struct GameWorldOptions {
    bool withHud = true;                     // the HUD registry exists from the start
    double initialMoney = 0;                 // the designer's starting money
    std::shared_ptr<NumberCulture> culture;  // provided to the run when set
};

class GameWorld {
  public:
    explicit GameWorld(std::shared_ptr<KeyValueStore> savedState, GameWorldOptions options = {})
        : store(std::move(savedState)) {
        runtime.Provide<KeyValueStore>(store);
        runtime.Provide<Haptics>(std::shared_ptr<Haptics>(haptics));
        if (options.culture) runtime.Provide<NumberCulture>(options.culture);
        Scene& scene = runtime.scene();

        sdk = scene.CreateObject("SDKManager")->AddComponent<SDKManager>();

        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetPosition(Vector3{0, 2, -6});
        camera = cameraObject->AddComponent<CameraComponent>();
        rig = cameraObject->AddComponent<CameraRig>();

        if (options.withHud) MakeHud();

        spawnPoint = scene.CreateObject("SpawnPoint");
        spawnPoint->transform().SetPosition(Vector3{1, 0, 2});
        characterTemplate = MakeCharacterTemplate();
        initialMoney = options.initialMoney;
        MakeGameManager();
    }

    // A fresh game manager with fresh groups over the same store: the next start of the game
    // (the first one made by the constructor). Nothing of the old manager's run is kept.
    void MakeGameManager() {
        Scene& scene = runtime.scene();
        if (game != nullptr) scene.DestroyImmediate(&game->gameObject());
        weight = MakeGroup("Weight", {MakeWeight("Dumbbell", 0, 1), MakeWeight("Kettlebell", 10, 3),
                                      MakeWeight("Barbell", 40, 8)});
        genetic = MakeGroup("Genetic", {MakeGene("Gene A", 0, 100), MakeGene("Gene B", 25, 500)});
        game = scene.CreateObject("GameManager")->AddComponentWith<GameManager>([&](GameManager& g) {
            g.itemGroups = {weight, genetic};
            g.CharacterPrefab = characterTemplate;
            g.CharacterSpawnPoint = &spawnPoint->transform();
            g.VirtualCamera = rig;
            g.SkyboxGradients = {FlatGradient(Color::red()), FlatGradient(Color::blue())};
            g._totalCurrency = initialMoney;
        });
    }

    // The HUD: its canvas (switched off, as the scene has it until a character is loaded),
    // the money icon template and the counter icon, the counters and the character creator.
    void MakeHud() {
        Scene& scene = runtime.scene();
        GameObject* canvasObject = scene.CreateObject("IngameCanvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetEnabled(false);
        Transform* root = &canvasObject->transform();

        RectTransform* refRect = RectTransform::Create(scene, "MoneyRef", root);
        moneyRef = refRect->gameObject().AddComponent<Image>();
        refRect->gameObject().transform().SetLocalScale(Vector3{1.5f, 1.5f, 1.5f});
        refRect->gameObject().SetActive(false);

        RectTransform* iconRect = RectTransform::Create(scene, "MoneyIcon", root);
        moneyIcon = iconRect->gameObject().AddComponent<Image>();
        iconRect->SetAnchoredPosition(Vector2{360, 840});  // (900, 1800) on a 1080 x 1920 screen

        muscleText = RectTransform::Create(scene, "MuscleText", root)->gameObject().AddComponent<Text>();
        moneyText = RectTransform::Create(scene, "MoneyText", root)->gameObject().AddComponent<Text>();

        GameObject& creatorObject = RectTransform::Create(scene, "CharacterCreator", root)->gameObject();
        creator = creatorObject.AddComponent<CharacterCreator>();
        nameField = RectTransform::Create(scene, "UsernameField", &creatorObject.transform())
                        ->gameObject()
                        .AddComponent<InputField>();
        creator->UsernameField = nameField;

        ui = scene.CreateObject("UIManager")->AddComponentWith<UIManager>([&](UIManager& u) {
            u.IngameCanvas = canvas;
            u.MoneyRef = moneyRef;
            u.moneyIcon = moneyIcon;
            u.MuscleText = muscleText;
            u.MoneyText = moneyText;
            u.CharacterCreator = creator;
        });
    }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) runtime.Frame(dt);
    }
    CharacterController& character() const { return *game->playerCharacter->characterController; }
    // Live copies of the money icon template (the template itself excluded).
    int FlyingIcons() const {
        int count = 0;
        for (Transform* child : canvas->transform().children()) {
            GameObject& object = child->gameObject();
            if (object.name == "MoneyRef" && &object != &moneyRef->gameObject() && object.activeSelf())
                ++count;
        }
        return count;
    }

    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    Runtime runtime;
    SDKManager* sdk = nullptr;
    CameraComponent* camera = nullptr;
    CameraRig* rig = nullptr;
    Canvas* canvas = nullptr;
    Image* moneyRef = nullptr;
    Image* moneyIcon = nullptr;
    Text* muscleText = nullptr;
    Text* moneyText = nullptr;
    CharacterCreator* creator = nullptr;
    InputField* nameField = nullptr;
    UIManager* ui = nullptr;
    GameObject* spawnPoint = nullptr;
    Template characterTemplate;
    double initialMoney = 0;
    std::shared_ptr<ItemGroup> weight;
    std::shared_ptr<ItemGroup> genetic;
    GameManager* game = nullptr;
};

}  // namespace bq::testing
