#pragma once
// The HUD and the registry of the game's windows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"
#include "util/kilo_formatter.h"

namespace bq {

class BattleButton;
class Button;
class Canvas;
class CharacterCreator;
class CurrentItemUI;
class GameManager;
class GameObject;
class Image;
class NextItemUI;
class ObjectSkipOffer;
class OfflineMuscleUI;
class OnboardUI;
class PowerupOffer;
class RewardedButton;
class Shop;
class Text;
class Unlockable;

// The main HUD (muscle and money counters, the best and current height markers beside the
// character, the two panels offering the next weights, the panel of the weight in hand, the
// sell and battle buttons) and, at the same time, the registry through which the rest of the
// game reaches the windows and widgets of the interface. One instance.
class UIManager : public Component {
  public:
    static inline Ref<UIManager> instance;

    Ref<Canvas> IngameCanvas;                    // the in-game HUD; enabled once the character is loaded
    Ref<Canvas> IdleCanvas;                      // the lifting screen; off during a versus match
    std::vector<Ref<Button>> IngameButtons;      // hidden and shown by the debug panel
    Ref<GameObject> TopBar;                      // the top bar
    Ref<bq::CurrentItemUI> currentItemUI;        // panel of the weight in hand
    Ref<bq::ObjectSkipOffer> objectSkipOffer;    // object skip offer window
    Ref<bq::PowerupOffer> powerupOffer;          // powerup offer window
    Ref<bq::Shop> Shop;                          // shop window
    Ref<bq::OfflineMuscleUI> offlineMuscleUI;    // offline earnings window
    Ref<bq::CharacterCreator> CharacterCreator;  // character creation window
    Ref<NextItemUI> nextItemUI;                  // panel of the next weight to buy
    Ref<NextItemUI> secondNextItemUI;            // panel of the weight after that
    Ref<Text> MuscleText;                        // muscle counter
    Ref<Text> MoneyText;                         // money counter
    Ref<Text> MuscleGainPop;                     // template of the floating muscle-gain text
    Ref<Text> MaxScoreText;                      // best height
    Ref<Text> CurrentScoreText;                  // current height
    Ref<Image> moneyIcon;                        // where flying money ends
    Ref<Image> MoneyRef;                         // hidden template of a flying money icon
    Ref<Button> SellButtonUI;                    // the sell button
    Ref<GameObject> MaxScoreLine;                // marker at the best height
    Ref<GameObject> CurrentScoreLine;            // marker at the current height
    std::shared_ptr<Unlockable> NextWeightItem;  // weight shown in nextItemUI
    std::shared_ptr<Unlockable> SecondNextWeightItem;  // weight shown in secondNextItemUI
    std::vector<Ref<RewardedButton>> RewardedButtons;  // level-gated rewarded buttons
    Template ActivePowerupIdenticatorRef;              // template of an active powerup indicator
    Ref<GameObject> ActivePowerupHolder;               // parent of the active powerup indicators
    Ref<GameObject> PowerupButtonHolder;               // parent of the powerup buttons
    Template PowerupButtonPrefab;                      // template of a powerup button
    std::vector<Ref<GameObject>> OpenedPages;          // the full-screen page that is open
    Ref<bq::OnboardUI> OnboardUI;                      // onboarding hints
    std::int32_t ShowBattleButtonAfter = 2;            // level from which the battle button shows; remote
    Ref<bq::BattleButton> BattleButton;                // the battle button

    void Awake() override;
    // Takes the game manager's screen actions: the sale's money icons, the returning player's
    // HUD and the new player's character creator.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The sell button: sells the player's muscle.
    void SellButton();
    // The battle button: below the unlock level (remote "battle_unlock_level", read at every
    // press) only the failure haptic plays; from it on the versus screen opens.
    void OpenVersusScreen();
    // Whether the level-gated rewarded buttons may show at the player's level: from the ad
    // facade's ShowRewardedButtonsAfterLevel on. Screens that also set a registered button's
    // visibility ask this, so the level gate always prevails.
    bool RewardedButtonsAllowed() const;

  private:
    // A height text as last written, the tenths of a foot it shows (-1: not known without
    // writing it) and the height last asked for; the character's heights move every frame of a
    // lift, the texts far less often.
    struct ShownHeight {
        std::optional<double> millimetres;
        long long tenths = -1;
        std::string culture;
        std::string text;
    };
    static void ShowHeight(Text& text, ShownHeight& shown, double millimetres);

    void FollowGame(GameManager& game);
    void PlaceScoreLines();
    void UpdateNextItems();

    // The game manager whose actions this HUD took, and the handler ids to give back.
    Ref<GameManager> followed_;
    int soldHandler_ = 0;
    int loadedHandler_ = 0;
    int creatorHandler_ = 0;
    ShownAmount muscleShown_;
    ShownAmount moneyShown_;
    ShownHeight bestShown_;
    ShownHeight headShown_;
};

}  // namespace bq
