/*
 * Builds the versus mode in code: a 3D arena, a second camera rig, the match, battle and result
 * screens, and one controller that all of it is wired to. The top object is switched off before
 * anything goes under it, so the tree below stays hidden until that object is activated. The
 * helpers each make one part and return a reference to it or fill in a component, and
 * BuildVersusScreen stores the results in the controller's fields. Clicks run the other way, from
 * the button handlers into the controller's methods. Only the starting state is set here; the
 * controller receives the screens to switch between them later.
 */
#include "scene/versus_screen.h"

#include <string>

#include "ads/view/rewarded_button.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_rig.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "powerups/view/powerup_button.h"
#include "scene/game_assets.h"
#include "scene/ui_builder.h"
#include "ui/current_item_ui.h"
#include "ui/onboard_ui.h"
#include "ui/ui_manager.h"
#include "versus/lift_battle_player_info.h"
#include "versus/versus_match.h"
#include "versus/view/rematch_powerup_button.h"

namespace bq {

namespace {

// The arena stands beside the gym, far enough that neither sees the other; the two lifters
// face the camera side by side (the player on the left, as on the card), close enough that
// growing bodies touch and push apart.
struct VersusStyle {
    // A world position. The arena's pieces, spawn points and camera points are children placed
    // relative to it, so changing this one value moves them together.
    Vector3 arena{40, 0, 0};
    // Used as minus for the player and plus for the enemy, so the lifters start 1.9 apart, at x
    // 39.05 and 40.95 in the world.
    float spawnGap = 0.95f;  // each lifter's distance from the arena's middle
    // Both offsets are local to the arena: the camera point ends up at (40, 2.1, -9.5) and looks
    // at (40, 0.55, 0), slightly downwards and towards the backdrop.
    Vector3 cameraOffset{0, 2.1f, -9.5f};
    Vector3 lookOffset{0, 0.55f, 0};

    // Also the colour of the mat, so the ring reads as a thin band on the floor.
    Color floor{0.22f, 0.24f, 0.32f};
    Color ring{0.95f, 0.75f, 0.2f};
    Color backdrop{0.16f, 0.2f, 0.42f};
    Color backdropStripe{0.95f, 0.3f, 0.35f};

    Color panel{0.1f, 0.12f, 0.2f, 0.88f};
    Color playerSide{0.2f, 0.5f, 0.95f};
    Color enemySide{0.9f, 0.27f, 0.3f};
    Color fight{0.95f, 0.55f, 0.15f};
    Color home{0.22f, 0.72f, 0.33f};
    // Shared by the win screen's doubling button, the rematch button and its AD badge.
    Color doubleColor{0.58f, 0.3f, 0.9f};
    Color title = Color::white();
    Color muted{0.75f, 0.78f, 0.88f};
    Color silhouette{0.05f, 0.06f, 0.1f, 0.9f};
    // This colour and the next two paint nothing here; they are handed to the controller at the
    // end of the build.
    Color advantage{0.35f, 0.9f, 0.45f};
    Color disadvantage{1.0f, 0.38f, 0.38f};
    Color medium{1.0f, 0.85f, 0.3f};
    Color gain{1.0f, 0.62f, 0.2f};
    Color close{0.28f, 0.3f, 0.4f};
};

// Position and size are local to the parent, so a piece moves and scales with it. The mesh name is
// copied into the renderer's own string, so the view passed in need not outlive the call.
MeshRenderer& Piece(Scene& scene, Transform& parent, const char* name, std::string_view mesh,
                    Vector3 position, Vector3 size, Color color) {
    GameObject* object = scene.CreateObject(name, &parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(size);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = std::string(mesh);
    renderer->color = color;
    return *renderer;
}

// A handful of coloured flakes falling around the winner, over and over until the mode closes.
Template MakeConfettiTemplate() {
    // Nothing is created until the returned function is called, and each call builds a fresh set
    // with new random values. The function captures nothing, so it can be kept after this builder
    // has returned.
    return [](Scene& scene, Transform* parent) {
        GameObject* root = scene.CreateObject("Confetti", parent);
        // The set is returned switched off, so whoever calls the template has to activate it.
        root->SetActive(false);
        const Color colours[] = {{1.0f, 0.3f, 0.35f},
                                 {0.3f, 0.75f, 1.0f},
                                 {1.0f, 0.85f, 0.25f},
                                 {0.45f, 0.9f, 0.4f},
                                 {0.85f, 0.45f, 1.0f}};
        Random& random = scene.runtime().random();
        // With 28 flakes and i % 5 over five colours, the first three colours get six flakes each
        // and the last two get five.
        for (int i = 0; i < 28; ++i) {
            const Vector3 start{random.Range(-1.1f, 1.1f), random.Range(2.6f, 3.6f),
                                random.Range(-0.6f, 0.6f)};
            MeshRenderer& flake = Piece(scene, root->transform(), "Flake", MeshKind::Cube, start,
                                        {0.07f, 0.07f, 0.015f}, colours[i % 5]);
            Transform& t = flake.transform();
            t.SetLocalRotation(Quaternion::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0));
            // A flake falls from its start height to just below the root while drifting outwards:
            // one starting at x 1.0 ends at 1.3, one at -1.0 ends at -1.3. The random durations
            // and delays keep the flakes from falling as one sheet, and -1 repeats the fall
            // without end.
            Tween::MoveLocal(t, Vector3{start.x * 1.3f, -0.2f, start.z}, random.Range(1.6f, 2.6f))
                .SetDelay(random.Range(0.0f, 1.2f))
                .SetEase(Ease::Linear)
                .SetLoops(-1);
        }
        return root;
    };
}

// One side of the match card: who, the weight preview, muscle per lift and seconds per lift.
void BuildCardSide(Scene& scene, Transform& card, bool player, const VersusStyle& style,
                   LiftBattlePlayerInfo& info) {
    // Each side is 492 wide, so the player's spans 24 to 516 and the rival's 540 to 1032, with a
    // gap of 24 between them. BuildSilhouette repeats the rival's rectangle, so the two have to
    // change together.
    const float x = player ? 24 : 540;
    RectTransform& side =
        ui::Panel(scene, card, player ? "PlayerSide" : "EnemySide", UIPlace::BottomLeft(x, 150, {492, 430}));
    Transform& t = side.transform();
    ui::MakeImage(scene, t, "Back", UIPlace::Fill(), Color{1, 1, 1, 0.08f});
    ui::MakeImage(scene, t, "Header", UIPlace::TopStrip(0, 70), player ? style.playerSide : style.enemySide);
    ui::MakeText(scene, t, "Who", UIPlace::TopStrip(0, 70), player ? "YOU" : "RIVAL", 44, Color::white(),
                 TextAnchor::MiddleCenter, true);
    // The preview and the two texts start without content; they are made here and handed over
    // through info. The conditionals at the end choose the field itself rather than its value, so
    // one body can fill either the player's three fields or the enemy's.
    Preview3D& view = ui::MakePreview(scene, t, "ItemView", UIPlace::TopCentre(86, {170, 170}));
    ui::MakeIcon(scene, t, "MuscleIcon", UIPlace::TopLeft(40, 276, {56, 56}), style.gain, "muscle");
    Text& muscle = ui::MakeText(scene, t, "MuscleText", UIPlace::TopLeft(110, 272, {360, 64}), "", 46,
                                Color::white(), TextAnchor::MiddleLeft, true);
    ui::MakeIcon(scene, t, "SpeedIcon", UIPlace::TopLeft(40, 352, {56, 56}), style.muted, "clock");
    Text& speed = ui::MakeText(scene, t, "ClickSpeedText", UIPlace::TopLeft(110, 348, {360, 64}), "", 42,
                               Color::white(), TextAnchor::MiddleLeft, true);
    (player ? info.PlayerItemView : info.EnemyItemView) = &view;
    (player ? info.PlayerMuscleText : info.EnemyMuscleText) = &muscle;
    (player ? info.PlayerClickSpeedText : info.EnemyClickSpeedText) = &speed;
}

// The dark figure on the opponent's half while one is searched for.
GameObject& BuildSilhouette(Scene& scene, Transform& card, const VersusStyle& style) {
    // The same rectangle as the rival's card side, with a back of its own, so that it covers that
    // side while it is active.
    GameObject& holder =
        ui::MakeHolder(scene, card, "MatchingSilhouette", UIPlace::BottomLeft(540, 150, {492, 430}));
    Transform& t = holder.transform();
    ui::MakeImage(scene, t, "Back", UIPlace::Fill(), style.panel);
    ui::MakeIcon(scene, t, "Head", UIPlace::TopCentre(60, {120, 120}), style.silhouette, "circle");
    ui::MakeIcon(scene, t, "Body", UIPlace::TopCentre(176, {200, 150}), style.silhouette, "rounded");
    Image& spinner =
        ui::MakeIcon(scene, t, "Spinner", UIPlace::TopCentre(86, {70, 70}), style.muted, "spinner");
    // The lambdas capture the image itself, not the local reference to it, so they stay valid
    // after this function returns for as long as the image exists. Going to -360 is one whole
    // turn, so a restart of the loop begins at the angle where the last one ended and shows no
    // jump.
    Tween::To(
        spinner, [&spinner] { return spinner.transform().localRotation().eulerAngles().z; },
        [&spinner](float z) { spinner.transform().SetLocalRotation(Quaternion::Euler(0, 0, z)); }, -360.0f,
        1.2f)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    ui::MakeText(scene, t, "Searching", UIPlace::BottomCentre(30, {460, 60}), "SEARCHING...", 40, style.muted,
                 TextAnchor::MiddleCenter, true);
    // Starts hidden; the controller gets its transform and can switch it on for a search.
    holder.SetActive(false);
    return holder;
}

// The lose screen's rematch button: a powerup button (the powerup's icon, name and duration on
// its colour, a FREE or AD badge) that fights the same opponent again with that powerup.
RematchPowerupButton& BuildRematchButton(Scene& scene, Transform& panel, VersusMatch& versus,
                                         const VersusStyle& style) {
    Image& back = ui::MakeImage(scene, panel, "RematchPowerup", UIPlace::BottomCentre(150, {700, 130}),
                                style.doubleColor);
    GameObject& object = back.gameObject();
    // Starts hidden separately from the lose screen, so showing that screen does not by itself
    // bring up the button.
    object.SetActive(false);
    Transform& t = back.transform();
    auto* button = object.AddComponent<Button>();
    button->targetGraphic = &back;
    GameObject& visual = ui::MakeHolder(scene, t, "PowerupVisual", UIPlace::At({0, 0.5f}, {70, 0}, {90, 90}));
    // The duration shares the top row with the caption, so the name below has the width up to
    // the badge (FREE or AD, at the right end) and nothing runs under it.
    ui::MakeText(scene, t, "Rematch", UIPlace::TopLeft(140, 10, {280, 50}), "REMATCH WITH", 34, style.muted,
                 TextAnchor::MiddleLeft, true);
    Text& timer = ui::MakeText(scene, t, "TimerText", UIPlace::TopLeft(425, 10, {120, 50}), "", 32,
                               style.muted, TextAnchor::MiddleRight, true);
    // The name runs from 140 to 545. The badge is 120 wide and ends 20 short of the right edge of
    // a 700 wide button, so it begins at 560 and leaves 15 between them.
    Text& name = ui::MakeText(scene, t, "PowerupName", UIPlace::TopLeft(140, 58, {405, 60}), "", 44,
                              Color::white(), TextAnchor::MiddleLeft, true);
    // The FREE and AD badges take the same rectangle, and the loading spinner is centred on the
    // same spot (20 + 60 and 50 + 30 are both 80 from the right edge). They are alternatives,
    // passed to the powerup button as separate objects so it can switch each one.
    Image& free =
        ui::MakeIcon(scene, t, "Free", UIPlace::At({1, 0.5f}, {-20, 0}, {120, 64}), style.home, "pill");
    ui::MakeText(scene, free.transform(), "Label", UIPlace::Fill(), "FREE", 32, Color::white(),
                 TextAnchor::MiddleCenter, true);
    Image& withAd = ui::MakeIcon(scene, t, "WithAd", UIPlace::At({1, 0.5f}, {-20, 0}, {120, 64}),
                                 style.doubleColor, "pill");
    ui::MakeIcon(scene, withAd.transform(), "Play", UIPlace::At({0, 0.5f}, {14, 0}, {30, 30}),
                 style.doubleColor, "play");
    ui::MakeText(scene, withAd.transform(), "Label", UIPlace::Inset(46, 6, 0, 0), "AD", 32, Color::white(),
                 TextAnchor::MiddleCenter, true);
    Image& loading = ui::MakeIcon(scene, t, "ADSLoading", UIPlace::At({1, 0.5f}, {-50, 0}, {60, 60}),
                                  Color::white(), "spinner");
    // Three components sit on this object, each pointing at the one before: the plain button, the
    // powerup button that uses it, and the rematch button that links the powerup button to the
    // controller. That fixes the order in which they are created.
    auto* powerupButton = object.AddComponentWith<PowerupButton>([&](PowerupButton& b) {
        b.button = button;
        b.PowerupVisual = &visual.transform();
        b.PowerupName = &name;
        b.TimerText = &timer;
        b.Free = &free.gameObject();
        b.WithAd = &withAd.gameObject();
        b.ADSLoading = &loading.gameObject();
        b.background = &back;
    });
    // After the powerup button, so the mode hears of a press after the button has handled it.
    return *object.AddComponentWith<RematchPowerupButton>([&](RematchPowerupButton& r) {
        r.button = powerupButton;
        r.versus = &versus;
    });
}

}  // namespace

VersusMatch& BuildVersusScreen(Scene& scene, UIManager& ui, CameraRig& mainRig, const VersusAssets& assets) {
    // Lives only as long as this call. The building lambdas below may capture it by reference
    // because they run in here; the click handlers outlive it and so must not use it.
    const VersusStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    GameObject* object = scene.CreateObject("VersusMatch");
    object->SetActive(false);
    auto* versus = object->AddComponent<VersusMatch>();
    Transform& root = object->transform();

    // The arena: floor, ring, and the backdrop shown behind the match card.
    GameObject* arena = scene.CreateObject("Arena", &root);
    arena->transform().SetPosition(style.arena);
    Transform& a = arena->transform();
    Piece(scene, a, "Floor", MeshKind::Cylinder, {0, -0.05f, 0}, {7, 0.1f, 7}, style.floor);
    // Ring and mat are equally thick, but the mat is narrower and sits 0.01 higher. Its top
    // therefore covers the ring's middle and leaves a coloured rim, without two surfaces at the
    // same height flickering against each other.
    Piece(scene, a, "Ring", MeshKind::Cylinder, {0, 0.0f, 0}, {3.6f, 0.02f, 3.6f}, style.ring);
    Piece(scene, a, "Mat", MeshKind::Cylinder, {0, 0.01f, 0}, {3.3f, 0.02f, 3.3f}, style.floor);
    GameObject* backdrop = scene.CreateObject("Background", &a);
    Piece(scene, backdrop->transform(), "Wall", MeshKind::Cube, {0, 2.2f, 2.2f}, {9, 6, 0.2f},
          style.backdrop);
    // The wall's front face is at z 2.1 (2.2 less half of 0.2) and the stripe's back face at
    // 2.075, so the stripe stands just in front of the wall on the camera's side.
    Piece(scene, backdrop->transform(), "Stripe", MeshKind::Cube, {0, 1.4f, 2.05f}, {9, 0.35f, 0.05f},
          style.backdropStripe);
    versus->Background = &backdrop->transform();

    GameObject* playerSpawn = scene.CreateObject("SpawnPointPlayer", &a);
    playerSpawn->transform().SetLocalPosition({-style.spawnGap, 0, 0});
    // A half turn about the vertical axis, so that a lifter placed here faces the camera, which
    // stands at negative z.
    playerSpawn->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    GameObject* enemySpawn = scene.CreateObject("SpawnPointEnemy", &a);
    enemySpawn->transform().SetLocalPosition({style.spawnGap, 0, 0});
    enemySpawn->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    versus->SpawnPointPlayer = &playerSpawn->transform();
    versus->SpawnPointEnemy = &enemySpawn->transform();

    // The versus camera: a second rig on the main camera, after the main one so it wins while on.
    GameObject* cameraPoint = scene.CreateObject("VersusCameraPoint", &a);
    cameraPoint->transform().SetLocalPosition(style.cameraOffset);
    GameObject* lookPoint = scene.CreateObject("VersusLookPoint", &a);
    lookPoint->transform().SetLocalPosition(style.lookOffset);
    // This rig sits on the main camera's object and not under the versus root, so deactivating the
    // root does not turn it off. The controller gets it as vcam and has to enable and disable it
    // separately.
    auto* vcam = mainRig.gameObject().AddComponent<CameraRig>();
    vcam->Follow = &cameraPoint->transform();
    vcam->LookAt = &lookPoint->transform();
    vcam->SetEnabled(false);
    versus->vcam = vcam;

    // The screens, over the HUD.
    Canvas& canvas = ui::MakeCanvas(scene, "VersusCanvas", 30);
    // Under the root, the canvas and its screens go on and off together with the versus object.
    canvas.transform().SetParent(&root, false);
    Transform& c = canvas.transform();

    // The match card.
    GameObject& match = ui::MakeHolder(scene, c, "MatchScreen", UIPlace::Fill());
    // The match screen is the one screen not switched off in this build. The battle, win and lose
    // screens are, so activating the root shows the card first.
    Transform& m = match.transform();
    ui::MakeImage(scene, m, "CardBack", UIPlace::BottomLeft(0, 0, {1080, 760}), style.panel, "panel");
    ui::MakeText(scene, m, "Title", UIPlace::TopCentre(190, {900, 120}), "VERSUS", 96, style.title,
                 TextAnchor::MiddleCenter, true);
    // Has to exist before the two sides are built, since each of them writes its preview and texts
    // into it.
    auto* info = match.AddComponent<LiftBattlePlayerInfo>();
    BuildCardSide(scene, m, true, style, *info);
    BuildCardSide(scene, m, false, style, *info);
    Image& vs = ui::MakeIcon(scene, m, "VS", UIPlace::BottomCentre(420, {130, 130}), style.fight, "circle");
    ui::MakeText(scene, vs.transform(), "Label", UIPlace::Fill(), "VS", 56, Color::white(),
                 TextAnchor::MiddleCenter, true);
    versus->PlayerInfo = info;
    // Built after both card sides, as it is meant to lie over the rival's one.
    versus->MatchingSilhouette = &BuildSilhouette(scene, m, style).transform();
    Button& fight = ui::MakeButton(scene, m, "FightButton", UIPlace::BottomCentre(30, {560, 104}),
                                   style.fight, "FIGHT!", 60);
    versus->FightButton = &fight;
    // Captured by copy in the click handlers below, because the locals of this function are gone
    // by the time a click arrives. Each handler tests it before calling the controller.
    Ref<VersusMatch> self = versus;
    fight.onClick += [self] {
        if (self) self->StartBattle();
    };
    controls.Register("versus.fight", fight);
    versus->MatchScreen = &match;

    // The battle screen: both counters, the clock, the weight in hand and the start prompt.
    GameObject& battle = ui::MakeHolder(scene, c, "BattleScreen", UIPlace::Fill());
    Transform& b = battle.transform();
    Image& clock = ui::MakeImage(scene, b, "Clock", UIPlace::TopCentre(180, {220, 150}), style.panel);
    ui::MakeIcon(scene, clock.transform(), "ClockIcon", UIPlace::At({0.5f, 1}, {0, -10}, {44, 44}),
                 style.muted, "clock");
    versus->timerText = &ui::MakeText(scene, clock.transform(), "TimerText", UIPlace::Inset(0, 0, 40, 4),
                                      "45", 78, Color::white(), TextAnchor::MiddleCenter, true);
    // Builds one counter, the player's at the top left or the enemy's mirrored at the top right.
    // The text it returns belongs to the scene, so the pointer stays good after the lambda ends.
    auto counter = [&](bool player) {
        Image& back = ui::MakeImage(
            scene, b, player ? "PlayerCounter" : "EnemyCounter",
            player ? UIPlace::TopLeft(24, 200, {300, 110}) : UIPlace::TopRight(24, 200, {300, 110}),
            player ? style.playerSide : style.enemySide);
        ui::MakeIcon(scene, back.transform(), "Icon", UIPlace::At({0, 0.5f}, {14, 0}, {64, 64}),
                     Color::white(), "muscle");
        return &ui::MakeText(scene, back.transform(), player ? "PlayerMuscleText" : "EnemyMuscleText",
                             UIPlace::Inset(86, 12, 4, 4), "1", 60, Color::white(), TextAnchor::MiddleCenter,
                             true);
    };
    versus->PlayerMuscleText = counter(true);
    versus->EnemyMuscleText = counter(false);
    Image& held = ui::MakeImage(scene, b, "CurrentItemUI", UIPlace::BottomCentre(170, {620, 130}),
                                Color{1, 1, 1, 0.92f});
    Transform& h = held.transform();
    // The panel's children are made inside the callback, so its fields are filled where the
    // widgets are created. The callback uses locals by reference and must therefore run before
    // this function returns.
    auto* current = held.gameObject().AddComponentWith<CurrentItemUI>([&](CurrentItemUI& panel) {
        panel.itemPreview =
            &ui::MakePreview(scene, h, "Preview", UIPlace::At({0, 0.5f}, {10, 0}, {110, 110}));
        panel.itemName = &ui::MakeText(scene, h, "ItemName", UIPlace::TopLeft(135, 8, {470, 50}), "", 36,
                                       Color{0.15f, 0.17f, 0.25f}, TextAnchor::MiddleLeft, true);
        ui::MakeIcon(scene, h, "GainIcon", UIPlace::TopLeft(135, 58, {40, 40}), style.gain, "muscle");
        panel.itemMuscleGain = &ui::MakeText(scene, h, "ItemMuscleGain", UIPlace::TopLeft(182, 54, {420, 48}),
                                             "", 34, style.gain, TextAnchor::MiddleLeft, true);
        Image& fillBack = ui::MakeIcon(scene, h, "FillBack", UIPlace::BottomLeft(135, 12, {470, 22}),
                                       Color{0.85f, 0.86f, 0.9f}, "pill");
        Image& fill = ui::MakeIcon(scene, fillBack.transform(), "Fill", UIPlace::Fill(), style.gain, "pill");
        // Filled makes the image draw only the share given by its fill amount; 0 starts the bar
        // empty.
        fill.type = Image::Type::Filled;
        fill.SetFillAmount(0);
        panel.FillImage = &fill;
    });
    Ref<CurrentItemUI> heldPanel = current;
    // The link from the controller to the held item panel: the controller raises the event with an
    // item and the panel shows it, so the controller needs no pointer to the panel.
    versus->BattleItemShown += [heldPanel](const Ref<LiftObject>& item) {
        if (heldPanel) heldPanel->SetItem(item);
    };
    GameObject& prompt = ui::MakeHolder(scene, b, "ClickToStart", UIPlace::Centre({0, -120}, {800, 300}));
    ui::MakeImage(scene, prompt.transform(), "Back", UIPlace::Fill(), style.panel, "pill");
    ui::MakeIcon(scene, prompt.transform(), "Finger", UIPlace::At({0.5f, 1}, {0, -70}, {110, 110}),
                 Color::white(), "finger");
    Text& tap = ui::MakeText(scene, prompt.transform(), "Label", UIPlace::BottomCentre(24, {760, 110}),
                             "TAP TO START", 76, Color::white(), TextAnchor::MiddleCenter, true);
    // Yoyo plays the growth to 1.08 and then back, so one full pulse takes 1.2 seconds.
    Tween::Scale(tap.transform(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // The prompt takes no touches: the tap that starts the battle is also the first lift.
    for (Image* image : prompt.GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
    // A text is not an Image, so the loop above does not reach it. The loop's true argument takes
    // in inactive objects too, which matters because the whole tree is still switched off at this
    // point.
    tap.raycastTarget = false;
    versus->ClickToStart = &prompt;
    battle.SetActive(false);
    versus->BattleScreen = &battle;

    // The result screens: a banner, the reward, and their buttons.
    auto result = [&](const char* name, const char* title, const char* caption, Color colour,
                      const char* icon) -> GameObject& {
        // Makes the shell shared by the win and lose screens. The panel has to stay the screen's
        // first child: the code below finds it with children().front() to put the buttons on it.
        GameObject& screen = ui::MakeHolder(scene, c, name, UIPlace::Fill());
        Transform& s = screen.transform();
        Image& panel =
            ui::MakeImage(scene, s, "Panel", UIPlace::BottomCentre(130, {900, 860}), style.panel, "panel");
        Transform& p = panel.transform();
        // The negative offset lets the icon stick out over the panel: it reaches from 60 above the
        // top edge to 110 below it, just clear of the title at 120.
        ui::MakeIcon(scene, p, "Icon", UIPlace::TopCentre(-60, {170, 170}), colour, icon);
        ui::MakeText(scene, p, "Title", UIPlace::TopCentre(120, {860, 120}), title, 96, colour,
                     TextAnchor::MiddleCenter, true);
        ui::MakeText(scene, p, "Caption", UIPlace::TopCentre(240, {860, 60}), caption, 40, style.muted,
                     TextAnchor::MiddleCenter, true);
        ui::MakeIcon(scene, p, "GainIcon", UIPlace::TopCentre(318, {86, 86}), style.gain, "muscle");
        Text& gain = ui::MakeText(scene, p, "GainingText", UIPlace::TopCentre(400, {700, 110}), "0", 96,
                                  Color::white(), TextAnchor::MiddleCenter, true);
        // Both result screens add their amount to one list, the win text first and the lose text
        // second, following the order of the two calls below.
        versus->GainingTexts.push_back(&gain);
        screen.SetActive(false);
        return screen;
    };
    GameObject& win = result("WinScreen", "YOU WIN!", "MUSCLE WON", Color{1.0f, 0.84f, 0.3f}, "trophy");
    // This is the panel, not the screen, so the button offsets below are measured from the panel's
    // edges.
    Transform& w = *win.transform().children().front();
    RewardedButton& doubling =
        ui::MakeRewardedButton(scene, w, "WinMultiplierButton", UIPlace::BottomCentre(150, {620, 110}),
                               style.doubleColor, "", 48, false);
    versus->WinMultiplierText =
        &ui::MakeText(scene, doubling.transform(), "WinMultiplierText", UIPlace::Inset(90, 20, 4, 4), "", 50,
                      Color::white(), TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, doubling.transform(), "Times", UIPlace::At({1, 0.5f}, {-60, 0}, {100, 90}), "x2", 52,
                 Color{1.0f, 0.9f, 0.35f}, TextAnchor::MiddleCenter, true);
    versus->WinMultiplierButton = doubling.button;
    // The doubling hangs on the rewarded button's own OnClick, not on the inner button's onClick.
    // The inner button is what the controller and the control registry receive.
    doubling.OnClick += [self] {
        if (self) self->MultiplyWinMuscle();
    };
    controls.Register("versus.double", *doubling.button);
    // Spans 30 to 130 from the panel's bottom, which leaves 20 below the doubling button that
    // starts at 150. Only the win screen has a home button; the lose screen is left through the
    // close button.
    Button& homeButton = ui::MakeButton(scene, w, "ReturnHomeButton", UIPlace::BottomCentre(30, {420, 100}),
                                        style.home, "HOME", 50);
    homeButton.onClick += [self] {
        if (self) self->CloseVersusMatch();
    };
    versus->winReturnHomeButton = &homeButton;
    controls.Register("versus.home", homeButton);
    versus->WinScreen = &win;

    GameObject& lose = result("LoseScreen", "YOU LOSE", "MUSCLE AT STAKE", Color{1.0f, 0.4f, 0.4f}, "heart");
    // Takes the place the doubling button has on the win screen. Its top is 280 above the bottom
    // of the 860 high panel, so 580 from the top, clear of the amount, which ends at 510.
    RematchPowerupButton& rematch =
        BuildRematchButton(scene, *lose.transform().children().front(), *versus, style);
    versus->RematchPowerup = &rematch;
    // Follows the chain from the rematch button through the powerup button to the plain button,
    // and registers the control only if both links are set.
    if (rematch.button && rematch.button->button)
        controls.Register("versus.rematch", *rematch.button->button);
    versus->LoseScreen = &lose;

    // Leaving: from the match card and from the lose screen.
    Button& close =
        ui::MakeButton(scene, c, "CloseButton", UIPlace::TopLeft(24, 180, {120, 120}), style.close, "");
    ui::MakeIcon(scene, close.transform(), "X", UIPlace::Fill(26), Color::white(), "close");
    close.onClick += [self] {
        if (self) self->CloseVersusMatch();
    };
    controls.Register("versus.close", close);
    // The button hangs directly on the canvas and belongs to no screen, so hiding a screen does
    // not hide it. The controller gets the object to switch it separately.
    versus->CloseButton = &close.gameObject();

    versus->EnemyColors = assets.enemyColors;
    versus->fakeUsernames = assets.fakeUsernames;
    // The chances of a missed click, one per difficulty, come from the assets along with the
    // names, enemy colours and battle length; the text colours come from the style above.
    versus->easyPlayerMissClickChance = assets.easyMissClickChance;
    versus->mediumPlayerMissClickChance = assets.mediumMissClickChance;
    versus->hardPlayerMissClickChance = assets.hardMissClickChance;
    versus->defaultBattleLength = assets.battleLength;
    versus->AdvantageColor = style.advantage;
    versus->DisadvantageColor = style.disadvantage;
    versus->MediumColor = style.medium;
    // Stores the function that builds confetti, not a confetti object; flakes appear in the scene
    // only after it is called.
    versus->winconfetti = MakeConfettiTemplate();
    // Both HUD pieces are read from the UI manager at this moment, so they have to be set there
    // before this function is called.
    versus->Hud.IdleCanvas = ui.IdleCanvas;
    versus->Hud.PowerupButtonHolder = ui.PowerupButtonHolder;
    return *versus;
}

}  // namespace bq
