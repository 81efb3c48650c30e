#pragma once
// The character scene with a powerup manager on a three-kind catalogue (auto tap, double
// muscle, second hand) and a stand-in for the HUD that records what the rules ask of it.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/scene.h"
#include "powerups/auto_click.h"
#include "powerups/double_hand_powerup.h"
#include "powerups/doublemuscle.h"
#include "powerups/powerup_manager.h"
#include "support/character_scene.h"

namespace bq::testing_support {

template <class Kind>
Template PowerupTemplate() {
    return [](Scene& scene, Transform* parent) {
        GameObject* object = scene.CreateObject(typeid(Kind).name(), parent);
        object->AddComponent<Kind>();
        object->SetActive(false);
        return object;
    };
}

// The HUD as the rules see it: a popup that is open until the test closes it, plain objects
// for side buttons, and a log of the offers shown.
class FakePowerupScreens : public PowerupScreens {
  public:
    explicit FakePowerupScreens(Scene& scene) : scene_(scene) {}

    bool InPlay() const override { return inPlay; }
    bool OfferShown() const override { return open != nullptr; }
    void ShowOffer(const std::shared_ptr<PowerupClass>& entry) override {
        open = entry;
        last = entry;
        entry->popupShowed = true;
        offers.push_back(entry->powerupName);
    }
    std::shared_ptr<PowerupClass> OfferedLast() const override { return last; }
    Ref<GameObject> MakeSideButton(const std::shared_ptr<PowerupClass>& entry) override {
        GameObject* button = scene_.CreateObject("Button_" + entry->powerupName);
        button->SetActive(false);
        buttons.emplace_back(button);
        return button;
    }
    void Close() { open = nullptr; }

    bool inPlay = true;
    std::shared_ptr<PowerupClass> open;
    std::shared_ptr<PowerupClass> last;
    std::vector<std::string> offers;
    std::vector<Ref<GameObject>> buttons;

  private:
    Scene& scene_;
};

struct PowerupSceneOptions {
    CharacterSceneOptions character;
    std::vector<int> levels{0, 0, 0};  // ShowPowerupPopupAfterLevel of the three entries
    bool introduced = false;           // every entry's popup already shown
    bool inPlay = true;                // the in-game HUD is on
};

// The manager's first frame runs in the constructor's last frame.
class PowerupScene : public CharacterScene {
  public:
    explicit PowerupScene(PowerupSceneOptions options = {}) : CharacterScene(options.character) {
        const char* names[] = {"AutoClick", "Doublemuscle", "DoubleHand"};
        const Template templates[] = {PowerupTemplate<AutoClick>(), PowerupTemplate<Doublemuscle>(),
                                      PowerupTemplate<DoubleHandPowerup>()};
        screens = std::make_shared<FakePowerupScreens>(runtime.scene());
        screens->inPlay = options.inPlay;
        powerups = runtime.scene()
                       .CreateObject("PowerupManager")
                       ->AddComponentWith<PowerupManager>([&](PowerupManager& m) {
                           for (int i = 0; i < 3; ++i) {
                               auto entry = std::make_shared<PowerupClass>();
                               entry->powerupName = names[i];
                               entry->timer = 30;
                               entry->ShowPowerupPopupAfterLevel =
                                   options.levels[static_cast<std::size_t>(i)];
                               entry->popupShowed = options.introduced;
                               entry->powerup = templates[i];
                               m.Powerups.push_back(entry);
                           }
                           m.screens = screens;
                       });
        Frame();
    }

    std::shared_ptr<PowerupClass> Entry(int index) const {
        return powerups->Powerups[static_cast<std::size_t>(index)];
    }
    Ref<Powerup> Activate(int index) { return powerups->ActivatePowerup(Entry(index)); }
    void Seconds(float seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    void SetLevel(int index) {
        auto& group = *manager->WeightGroup;
        group.SellectItem(group.items[static_cast<std::size_t>(index)]);
    }

    std::shared_ptr<FakePowerupScreens> screens;
    PowerupManager* powerups = nullptr;
};

}  // namespace bq::testing_support
