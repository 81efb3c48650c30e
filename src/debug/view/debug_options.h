#pragma once
// The game's options in the debug panel: ad switches, interface and scenery hiders, a green
// sky, a restart and direct edits of money, muscle and the held object's sizing.
//
// It sits with the views because it switches parts of the HUD; no game code reads it, the
// options act only through their setters.

#include <functional>
#include <string>
#include <vector>

#include "platform/math/gradient.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_handle.h"
#include "platform/runtime/action.h"
#include "platform/services/debug_panel_registry.h"

namespace bq {

class DebugPanelRegistry;
class DebugOptionSet;

class DebugOptions {
  public:
    // The one instance, made by StartUp; nullptr before.
    static DebugOptions* Current();
    // The start-up step once the first scene has loaded: makes the instance and registers it
    // with `registry` (the panel host's). Later calls do nothing.
    static void StartUp(DebugPanelRegistry& registry = DebugPanelRegistry::Current());

    // The host's own change callback (sender, property name), and the handlers of the standard
    // change notification.
    std::function<void(DebugOptions&, const std::string&)> PropertyChanged;
    Action<DebugOptions&, const std::string&> InterfacePropertyChangedEventHandler;

    // The panel's annotations, as the host knows them; none is applied to an option.
    struct DisplayNameAttribute : DebugDisplayNameAttribute {};
    struct IncrementAttribute : DebugIncrementAttribute {};
    struct NumberRangeAttribute : DebugNumberRangeAttribute {};
    struct SortAttribute : DebugSortAttribute {};

    // "Misc"
    bool greenScreenEnabled() const { return greenScreen; }
    void SetGreenScreenEnabled(bool value);
    void RestartGame();
    // "Game Settings"
    bool IsAdFree() const { return noIntersitial; }
    void SetIsAdFree(bool value);
    bool PassRewarded() const { return passRewarded; }
    void SetPassRewarded(bool value);
    bool HideEnvironments() const { return HideEnvironment; }
    void SetHideEnvironments(bool value);
    bool HideEarthUI() const { return HideEarth; }
    void SetHideEarthUI(bool value);
    double Currency() const;
    void SetCurrency(double value);
    int Muscle() const;
    void SetMuscle(int value);
    float ObjectSizeMultiplier() const;
    void SetObjectSizeMultiplier(float value);
    float MaxObjectSizeWithGrow() const;
    void SetMaxObjectSizeWithGrow(float value);
    // "UI Settings"
    bool UIEnabled() const;
    void SetUIEnabled(bool value);
    bool ButtonsEnabled() const { return HideButtons; }
    void SetButtonsEnabled(bool value);
    bool HideTopBarUI() const { return HideTopBar; }
    void SetHideTopBarUI(bool value);
    bool HideBottomBarExceptCurrentItemUIElements() const { return HideBottomBarExceptCurrentItem; }
    void SetHideBottomBarExceptCurrentItemUIElements(bool value);

    // Raises the change notification for `propertyName`: the host's callback, then the
    // interface handlers. No setter raises it.
    void OnPropertyChanged(const std::string& propertyName);

    // Every option in the panel's form: name, category, getter, setter.
    void Describe(DebugOptionSet& set);

    // The sky gradients remembered while the green screen is on (empty before).
    const std::vector<Gradient>& rememberedGradients() const { return defaultGradients; }

  private:
    bool noIntersitial = false;
    bool passRewarded = false;
    bool HideButtons = false;
    bool HideTopBar = false;
    bool HideBottomBarExceptCurrentItem = false;
    bool HideEnvironment = false;
    bool HideEarth = false;
    bool greenScreen = false;
    std::vector<Gradient> defaultGradients;
    std::vector<RoutineHandle> HideButtonsRoutines;
};

}  // namespace bq
