/*
 * Puts the debug panel's switches and values into effect on the running game. StartUp makes the
 * single options object and hands the registry's option set to Describe, which ties each entry to
 * a getter and setter pair or an action. A change in the panel then runs a setter, which looks up
 * the game, HUD, ad or player object at that moment and skips what is absent. Hider and ad
 * switches show a flag kept here, while currency, muscle, sizes and the canvas state are read from
 * the live objects. Only the green sky needs memory of what it replaced.
 */
#include "debug/view/debug_options.h"

#include <cmath>
#include <memory>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "debug/test_manager.h"
#include "platform/math/material.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui/next_item_ui.h"
#include "ui/ui_manager.h"
#include "util/gradient_util.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "debug";

// Returned by reference so that StartUp can fill the pointer. It is created empty on first use,
// which is why Current gives nullptr before StartUp.
std::unique_ptr<DebugOptions>& Instance() {
    static std::unique_ptr<DebugOptions> instance;
    return instance;
}

// Null both when no game manager runs and when the manager has no player controller, so callers
// need a single test. The getters built on it then show 0 and the setters do nothing.
CharacterController* Player() {
    GameManager* game = GameManager::instance.Get();
    return game != nullptr ? game->PlayerController() : nullptr;
}

// Accepts null so that callers can pass on an optional object. It covers only the pointer itself:
// a caller that takes the address of a component's game object must test the component first.
void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The sky's two ramps from the gradients given (the second may repeat the first).
void SetSkyRamps(const Gradient& first, const Gradient& second) {
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr) return;
    if (Material* sky = RenderSettings::Of(game->runtime()).skybox.get()) {
        sky->SetTexture("_Ramp", GradientUtil::GradientToTexture(first));
        sky->SetTexture("_Ramp2", GradientUtil::GradientToTexture(second));
    }
}

}  // namespace

DebugOptions* DebugOptions::Current() {
    return Instance().get();
}

void DebugOptions::StartUp(DebugPanelRegistry& registry) {
    // A second object would destroy the first one, while the callbacks already registered still
    // hold its `this`.
    if (Instance()) return;
    Instance() = std::make_unique<DebugOptions>();
    // Runs after the object is stored, because Describe captures its address in each callback. The
    // object lives on the heap, so that address stays the same.
    Instance()->Describe(registry.Register("DebugOptions"));
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
    // Calling an empty std::function throws, so the host's callback is tested first.
    if (PropertyChanged) PropertyChanged(*this, propertyName);
    InterfacePropertyChangedEventHandler(*this, propertyName);
}

// Each lambda captures `this`, so this object must live as long as the panel can call the set. The
// getters run when called, so values changed by the game itself show up too.
void DebugOptions::Describe(DebugOptionSet& set) {
    const std::string misc = "Misc";
    const std::string game = "Game Settings";
    const std::string ui = "UI Settings";
    set.AddBool(
        "greenScreenEnabled", misc, [this] { return greenScreenEnabled(); },
        [this](bool v) { SetGreenScreenEnabled(v); });
    set.AddAction(
        "RestartGame", misc, [this] { RestartGame(); },
        DebugOptionAttributes{.displayName = "Restart Game",
                              .description = "Restart the game, with vantrel window"});
    set.AddBool(
        "IsAdFree", game, [this] { return IsAdFree(); }, [this](bool v) { SetIsAdFree(v); });
    set.AddBool(
        "PassRewarded", game, [this] { return PassRewarded(); }, [this](bool v) { SetPassRewarded(v); });
    set.AddBool(
        "UIEnabled", ui, [this] { return UIEnabled(); }, [this](bool v) { SetUIEnabled(v); });
    set.AddBool(
        "ButtonsEnabled", ui, [this] { return ButtonsEnabled(); }, [this](bool v) { SetButtonsEnabled(v); });
    set.AddBool(
        "HideTopBarUI", ui, [this] { return HideTopBarUI(); }, [this](bool v) { SetHideTopBarUI(v); });
    set.AddBool(
        "HideBottomBarExceptCurrentItemUIElements", ui,
        [this] { return HideBottomBarExceptCurrentItemUIElements(); },
        [this](bool v) { SetHideBottomBarExceptCurrentItemUIElements(v); });
    set.AddBool(
        "HideEnvironments", game, [this] { return HideEnvironments(); },
        [this](bool v) { SetHideEnvironments(v); });
    set.AddBool(
        "HideEarthUI", game, [this] { return HideEarthUI(); }, [this](bool v) { SetHideEarthUI(v); });
    set.AddDouble(
        "Currency", game, [this] { return Currency(); }, [this](double v) { SetCurrency(v); });
    set.AddInt(
        "Muscle", game, [this] { return Muscle(); }, [this](int v) { SetMuscle(v); });
    set.AddFloat(
        "ObjectSizeMultiplier", game, [this] { return ObjectSizeMultiplier(); },
        [this](float v) { SetObjectSizeMultiplier(v); });
    set.AddFloat(
        "MaxObjectSizeWithGrow", game, [this] { return MaxObjectSizeWithGrow(); },
        [this](float v) { SetMaxObjectSizeWithGrow(v); });
}

void DebugOptions::SetGreenScreenEnabled(bool value) {
    // The flag changes even when no game manager runs, so the panel shows the last choice although
    // no sky was touched.
    greenScreen = value;
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr) return;
    if (value) {
        // The game's own sky is remembered once: a second "on" must not remember the green.
        if (defaultGradients.empty()) defaultGradients = game->SkyboxGradients;
        // The same opaque green at both ends, positions 0 and 1, makes the ramp one flat colour.
        const Color green{0, 1, 0, 1};
        Gradient plain({{green, 0}, {green, 1}}, {{1, 0}, {1, 1}});
        // The game's list is replaced along with the ramps, so a sky built from the list later is
        // green as well.
        game->SkyboxGradients = {plain};
        SetSkyRamps(plain, plain);
        return;
    }
    // Never on: there is no sky to give back, and the game's stays as it is.
    if (defaultGradients.empty()) return;
    // Copied rather than moved, so the remembered list stays filled and a later on and off gives
    // back the same sky.
    game->SkyboxGradients = defaultGradients;
    const auto& sky = game->SkyboxGradients;
    // The remembered list was not empty, so index 0 exists. With one gradient both ramps use it;
    // with two or more, the first two are used.
    SetSkyRamps(sky[0], sky.size() > 1 ? sky[1] : sky[0]);
}

// The options object belongs to a static and not to the scene, so its flags keep their values
// across the reload.
void DebugOptions::RestartGame() {
    if (GameManager* game = GameManager::instance.Get()) game->runtime().ReloadScene();
}

void DebugOptions::SetIsAdFree(bool value) {
    noIntersitial = value;
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->isAdsEnabled = value;
}

void DebugOptions::SetPassRewarded(bool value) {
    passRewarded = value;
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->skipRewarded = value;
}

// Asks the canvas itself instead of a stored flag, so a change made elsewhere is shown. Without a
// HUD or canvas the answer is false.
bool DebugOptions::UIEnabled() const {
    const UIManager* hud = UIManager::instance.Get();
    return hud != nullptr && hud->IdleCanvas && hud->IdleCanvas->enabled();
}

void DebugOptions::SetUIEnabled(bool value) {
    UIManager* hud = UIManager::instance.Get();
    if (hud != nullptr && hud->IdleCanvas) hud->IdleCanvas->SetEnabled(value);
}

void DebugOptions::SetButtonsEnabled(bool value) {
    HideButtons = value;
    UIManager* hud = UIManager::instance.Get();
    if (hud == nullptr) return;
    if (value) {
        for (const Ref<Button>& button : hud->IngameButtons) {
            if (button)
                HideButtonsRoutines.push_back(
                    hud->StartRoutine(TestManager::HideObject(&button->transform())));
        }
        return;
    }
    // Stopped before the buttons are shown below: a routine still running would hide its button
    // again on the next frame.
    for (const RoutineHandle& handle : HideButtonsRoutines) hud->StopRoutine(handle);
    for (const Ref<Button>& button : hud->IngameButtons) {
        if (button) button->gameObject().SetActive(true);
    }
}

void DebugOptions::SetHideTopBarUI(bool value) {
    HideTopBar = value;
    // The flag means hidden while Show takes shown, hence the negation here and in the other
    // hiders.
    if (UIManager* hud = UIManager::instance.Get()) Show(hud->TopBar.Get(), !value);
}

void DebugOptions::SetHideBottomBarExceptCurrentItemUIElements(bool value) {
    HideBottomBarExceptCurrentItem = value;
    UIManager* hud = UIManager::instance.Get();
    if (hud == nullptr) return;
    // Each element is tested on its own, so a HUD lacking one of them still has the others
    // switched.
    if (hud->nextItemUI) Show(&hud->nextItemUI->gameObject(), !value);
    if (hud->secondNextItemUI) Show(&hud->secondNextItemUI->gameObject(), !value);
    if (hud->SellButtonUI) Show(&hud->SellButtonUI->gameObject(), !value);
}

void DebugOptions::SetHideEnvironments(bool value) {
    HideEnvironment = value;
    GameManager* game = GameManager::instance.Get();
    if (game != nullptr && game->LevelEnvironment) Show(&game->LevelEnvironment->gameObject(), !value);
}

void DebugOptions::SetHideEarthUI(bool value) {
    HideEarth = value;
    GameManager* game = GameManager::instance.Get();
    if (game != nullptr && game->Earth) Show(&game->Earth->gameObject(), !value);
}

// Without a game manager this shows 0, which looks the same as an empty balance.
double DebugOptions::Currency() const {
    const GameManager* game = GameManager::instance.Get();
    return game != nullptr ? game->TotalCurrency() : 0.0;
}

void DebugOptions::SetCurrency(double value) {
    // The money is saved at once: a NaN or an infinity would stay in the save for ever.
    if (!std::isfinite(value)) {
        Log::Warning(kModule, "Currency: only a finite amount can be set");
        return;
    }
    if (GameManager* game = GameManager::instance.Get()) game->SetTotalCurrency(value);
}

int DebugOptions::Muscle() const {
    const CharacterController* player = Player();
    return player != nullptr ? player->Muscle() : 0;
}

void DebugOptions::SetMuscle(int value) {
    // Saved at once, and a negative count would be refused at the next start.
    if (value < 0) {
        Log::Warning(kModule, "Muscle: only a count of at least 0 can be set");
        return;
    }
    // Zero passes the check above. Without a player the value is dropped, not kept for later.
    if (CharacterController* player = Player()) player->SetMuscle(value);
}

float DebugOptions::ObjectSizeMultiplier() const {
    const CharacterController* player = Player();
    return player != nullptr ? player->ObjectSizeMultiplier : 0.0f;
}

// The value lives on the player and no copy is kept here, so a new player controller starts with
// its own.
void DebugOptions::SetObjectSizeMultiplier(float value) {
    if (CharacterController* player = Player()) player->ObjectSizeMultiplier = value;
}

float DebugOptions::MaxObjectSizeWithGrow() const {
    const CharacterController* player = Player();
    return player != nullptr ? player->MaxSizeOfObject : 0.0f;
}

void DebugOptions::SetMaxObjectSizeWithGrow(float value) {
    if (CharacterController* player = Player()) player->MaxSizeOfObject = value;
}

}  // namespace bq
