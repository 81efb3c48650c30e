#include "scene/game_scene.h"

#include "ads/sdk_manager.h"
#include "ads/view/banner_canvas.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "items/view/object_skip_offer.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_component.h"
#include "platform/render/camera_rig.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/services/local_notification_scheduler.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "reengagement/notification_manager.h"
#include "reengagement/view/offline_muscle_ui.h"
#include "scene/character_creator_screen.h"
#include "scene/character_template.h"
#include "scene/game_assets.h"
#include "scene/hud_screen.h"
#include "scene/lift_object_templates.h"
#include "scene/offline_screen.h"
#include "scene/onboarding_screen.h"
#include "scene/powerup_screens.h"
#include "scene/rate_prompt_screen.h"
#include "scene/second_copy_screen.h"
#include "scene/settings_screen.h"
#include "scene/shop_screen.h"
#include "scene/skip_offer_screen.h"
#include "scene/upgrades_screen.h"
#include "scene/versus_screen.h"
#include "ui/onboard_ui.h"
#include "ui/ui_manager.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

// The run-time data assets of one group, as the designer authored them (the game manager
// makes its private copies on its first frame).
std::shared_ptr<ItemGroup> MakeItemGroup(const ItemGroupAsset& asset) {
    auto group = std::make_shared<ItemGroup>();
    group->ItemGroupName = asset.ItemGroupName;
    group->GroupColor = asset.GroupColor;
    for (const ItemAsset& entry : asset.items) {
        std::shared_ptr<Unlockable> item;
        if (asset.liftObjects) {
            auto weight = std::make_shared<LiftObjectData>();
            weight->MuscleGain = entry.MuscleGain;
            item = weight;
        } else {
            auto genetic = std::make_shared<GeneticItemData>();
            genetic->MaxMuscleCapacity = entry.MaxMuscleCapacity;
            item = genetic;
        }
        item->Id = entry.Id;
        item->name = entry.Id;
        item->Cost = entry.Cost;
        item->Unlocked = entry.Unlocked;
        item->Prefab = MakeLiftObjectTemplate(entry.look);
        group->items.push_back(std::move(item));
    }
    return group;
}

// Floor, weights rack and the ground far below: the gym the character stands in.
GameObject* BuildLevelEnvironment(Scene& scene) {
    GameObject* level = scene.CreateObject("LevelEnvironment");
    auto piece = [&](const char* name, std::string_view mesh, Vector3 position, Vector3 size, Color color) {
        GameObject* object = scene.CreateObject(name, &level->transform());
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale(size);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = std::string(mesh);
        renderer->color = color;
    };
    piece("Floor", MeshKind::Cylinder, {0, -0.05f, 0}, {9, 0.1f, 9}, Color{0.86f, 0.82f, 0.76f});
    piece("Mat", MeshKind::Cube, {0, 0.005f, 0}, {2.6f, 0.02f, 1.8f}, Color{0.25f, 0.28f, 0.36f});
    piece("RackBack", MeshKind::Cube, {-2.6f, 0.9f, 2.4f}, {2.2f, 1.8f, 0.2f}, Color{0.36f, 0.4f, 0.48f});
    piece("Bench", MeshKind::Cube, {2.3f, 0.35f, 1.6f}, {0.6f, 0.12f, 1.8f}, Color{0.85f, 0.3f, 0.25f});
    piece("BenchLegs", MeshKind::Cube, {2.3f, 0.15f, 1.6f}, {0.4f, 0.3f, 1.5f}, Color{0.2f, 0.2f, 0.22f});
    return level;
}

// The white strip behind the banner, hidden until the first banner has loaded. Its canvas
// counts real pixels: the strip's height is the banner's physical height.
GameObject* BuildBannerBackdrop(Scene& scene, Transform& sdkManager) {
    // Under the ad facade's object, which survives scene reloads and takes it along.
    GameObject* object = scene.CreateObject("BannerCanvas", &sdkManager);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1;
    canvas->sortingOrder = 90;  // over the HUD, under the ad overlays
    RectTransform* strip = RectTransform::Create(scene, "WhiteArea", &object->transform());
    strip->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    auto* white = strip->gameObject().AddComponent<Image>();
    white->color = Color::white();
    white->raycastTarget = false;
    auto* backdrop = object->AddComponent<BannerCanvas>();
    backdrop->whiteArea = strip;
    object->SetActive(false);
    return object;
}

}  // namespace

void BuildGameScene(Scene& scene, const GameAssets& assets) {
    // Held back until the whole scene exists, so every designer field is in place before any
    // creation work runs, and in this order: the ad facade, the HUD and its windows, the game
    // manager, then the onboarding hints.
    Scene::CreationHold hold(scene);

    // A save another copy holds would make this one a new game that forgets everything.
    if (const KeyValueStore* store = scene.runtime().Find<KeyValueStore>();
        store && store->heldByAnotherCopy()) {
        BuildSecondCopyScreen(scene);
        return;
    }

    GameObject* sdk = scene.CreateObject("SDKManager");
    auto* sdkManager = sdk->AddComponent<SDKManager>();
    sdkManager->BannerCanvas = BuildBannerBackdrop(scene, sdk->transform());
    sdkManager->Music = Ref<MusicLoop>(scene.CreateObject("Music")->AddComponent<MusicLoop>());

    // The reminders: the device's scheduler is the session's.
    GameObject* notifications = scene.CreateObject("NotificationManager");
    notifications->AddComponent<NotificationManager>()->gameNotificationsManager =
        scene.runtime().Find<LocalNotificationScheduler>();

    // The sky: the material's ramps come from the game manager's gradients on its first frame.
    RenderSettings::Of(scene.runtime());

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<CameraComponent>();
    camera->fieldOfView = 50.0f;
    // The character grows to thousands of units; the rig follows points that grow with it,
    // so the planes must cover both the first weight and a planet-sized body.
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 200000.0f;
    auto* rig = cameraObject->AddComponent<CameraRig>();

    GameObject* level = BuildLevelEnvironment(scene);
    GameObject* earth = scene.CreateObject("Earth");
    earth->transform().SetPosition({0, -60, 0});
    earth->transform().SetLocalScale({110, 110, 110});
    auto* earthRenderer = earth->AddComponent<MeshRenderer>();
    earthRenderer->mesh = std::string(MeshKind::Sphere);
    earthRenderer->color = Color{0.35f, 0.62f, 0.38f};

    GameObject* spawn = scene.CreateObject("CharacterSpawnPoint");
    spawn->transform().SetPosition({0, 0, 0});
    spawn->transform().SetRotation(Quaternion::Euler(0, 180, 0));

    GameObject* uiRoot = scene.CreateObject("UIManager");
    auto* ui = uiRoot->AddComponent<UIManager>();
    const HudScreen hud = BuildHudScreen(scene, *ui);
    BuildShopScreen(scene, *ui, hud, assets.itemGroups);
    BuildUpgradesScreen(scene, *ui, hud, assets.character.upgrades);
    BuildSettingsScreen(scene, hud);
    BuildCharacterCreatorScreen(scene, *ui);
    Ref<OfflineMuscleUI> offline = &BuildOfflineScreen(scene, *ui, hud);
    BuildPowerupScreens(scene, *ui, hud);
    ObjectSkipOffer& skipOffer = BuildSkipOfferScreen(scene, *ui, hud);

    // The versus mode; the HUD's battle button reaches it through the manager.
    VersusMatch* versus = &BuildVersusScreen(scene, *ui, *rig, assets.versus);

    GameObject* managerObject = scene.CreateObject("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    for (const ItemGroupAsset& group : assets.itemGroups) manager->itemGroups.push_back(MakeItemGroup(group));
    manager->CharacterPrefab = MakeCharacterTemplate(assets.character);
    manager->CharacterSpawnPoint = &spawn->transform();
    manager->VirtualCamera = rig;
    manager->LevelEnvironment = &level->transform();
    manager->Earth = &earth->transform();
    manager->SkyboxGradients = assets.skyboxGradients;
    manager->_totalCurrency = assets.startingMoney;
    manager->VersusMatch = versus;
    manager->ObjectSkipOffers = assets.skipOffers;
    manager->skipOfferScreen = std::make_shared<ObjectSkipOfferScreen>(&skipOffer);
    manager->OfflineEarningAction += [offline](const OfflineEarn& record, const DateTimeOffset& returnedAt) {
        if (offline) offline->ShowOfflineMuscleUI(record, returnedAt);
    };

    // The rating prompt waits for the game manager's level.
    BuildRatePromptScreen(scene);

    // After the game manager: its first frame finds the player's level loaded.
    BuildPowerupManager(scene, assets.powerups);

    // After the game manager: the hints hook the player's character on their first frame.
    BuildOnboardingScreen(scene, *ui, hud);
    if (const KeyValueStore* store = scene.runtime().Find<KeyValueStore>(); store && store->readOnly()) {
        BuildReadOnlySaveNotice(scene);
    }
    if (ui->OnboardUI) versus->Hud.OnboardUI = &ui->OnboardUI->gameObject();
}

}  // namespace bq
