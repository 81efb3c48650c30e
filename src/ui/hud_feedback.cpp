/*
 * Turns game actions into short-lived HUD graphics. Follow subscribes to a character, and its
 * handlers look up the UI manager when an action fires, so they tolerate a HUD that is absent or
 * replaced. The popup and the money icon share one pattern: copy a template beside the original,
 * place it, activate it, then let the last tween's completion destroy the copy.
 */
#include "ui/hud_feedback.h"

#include <algorithm>
#include <string>

#include "character/character_controller.h"
#include "character/lift_object.h"
#include "core/game_services.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/current_item_ui.h"
#include "ui/ui_manager.h"
#include "ui/widget_copy.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "ui";

}  // namespace

void HudFeedback::Follow(CharacterController& character) {
    // The handlers hold a checked reference instead of a raw pointer, since they may run when the
    // character is gone; its gain then still floats up, but silently.
    Ref<CharacterController> self(&character);
    character.LiftAction += [self](std::int32_t gain) {
        UIManager* ui = UIManager::instance.Get();
        if (ui != nullptr) ShowMuscleGain(*ui, gain, self && self->isPlayer);
    };
    character.HeldItemChangedAction += [self](LiftObject* item) {
        UIManager* ui = UIManager::instance.Get();
        if (!self || !self->isPlayer || ui == nullptr || !ui->currentItemUI) return;
        ui->currentItemUI->SetItem(Ref<LiftObject>(item));
    };
}

void HudFeedback::ShowMuscleGain(UIManager& ui, std::int32_t gain, bool player) {
    Text* source = ui.MuscleGainPop.Get();
    if (!source) return;
    Text* copy = CopyText(*source, source->transform().parent());
    if (!copy) return;

    // Somewhere around the middle of the screen; both offsets use the width-based spread.
    Runtime& run = ui.runtime();
    const int halfWidth = run.screenWidth / 2;
    const int halfHeight = run.screenHeight / 2;
    // On a 1080 x 1920 screen m is 540 * 0.55 = 297, so x falls within 243 to 837 and y within 663
    // to 1257.
    const float m = static_cast<float>(halfWidth) * 0.55f;
    const float x = run.random().Range(-m, m) + static_cast<float>(halfWidth);
    const float y = run.random().Range(-m, m) + static_cast<float>(halfHeight);
    Transform& pop = copy->transform();
    pop.SetPosition({x, y, 0});
    copy->text = "+" + std::to_string(gain);
    GameObject* object = &copy->gameObject();
    object->SetActive(true);
    if (player) PlaySound(run, "gain");
    Tween::Move(pop, pop.position() + Vector3{0, 20, 0}, 1.0f).OnComplete([object] {
        object->scene().Destroy(object);
    });
}

void HudFeedback::FlyMoneyIcons(UIManager& ui, const CharacterController& character, std::int32_t muscle) {
    // A sale of 3 flies 3 icons, 25 flies 10, and zero or a negative amount flies none.
    const int icons = muscle <= 0 ? 0 : std::min(muscle, 10);
    for (int i = 0; i < icons; ++i) {
        // Stopping at the first failure logs one warning instead of up to ten identical ones.
        if (!FlyMoneyIcon(ui, character)) break;
    }
}

bool HudFeedback::FlyMoneyIcon(UIManager& ui, const CharacterController& character) {
    Image* source = ui.MoneyRef.Get();
    if (source == nullptr || character.MoneySpawnPoints.size() < 2 || !character.MoneySpawnPoints[0] ||
        !character.MoneySpawnPoints[1]) {
        Log::Warning(kModule, "no money icon template or money spawn points: the sale flies no icon");
        return false;
    }
    Image* copy = CopyImage(*source, source->transform().parent());
    Transform& icon = copy->transform();

    Random& random = ui.runtime().random();
    const float f = random.Range(0.0f, 1.0f);
    // A random point on the line between the two spawn points, so icons of one sale start spread
    // out.
    const Vector3 w = Vector3::Lerp(character.MoneySpawnPoints[0]->position(),
                                    character.MoneySpawnPoints[1]->position(), f);
    const Vector3 p = CameraComponent::main ? CameraComponent::main->WorldToScreenPoint(w) : w;
    const int k = random.Range(-100, 100);

    // Zero scale is set before activation so the icon never appears at full size ahead of its pop.
    icon.SetLocalScale(Vector3::zero());
    icon.SetPosition(Vector3{p.x + static_cast<float>(k), p.y, p.z});
    copy->gameObject().SetActive(true);

    // Taken from the template, because the copy's own scale has just been overwritten with zero.
    const Vector3 fullScale = source->transform().localScale();
    Ref<Image> target = ui.moneyIcon;
    Runtime* run = &ui.runtime();
    GameObject* flying = &copy->gameObject();
    // The tweens stop quietly if the icon is removed first, so their callbacks may hold it.
    Tween::Scale(icon, fullScale, 0.25f).SetEase(Ease::OutBounce).OnComplete([run, flying, target, &icon] {
        // The counter's position is read when the pop ends, not at launch; if the counter is gone,
        // the icon stays where it is and still finishes normally.
        const Vector3 end = target ? target->transform().position() : icon.position();
        // The random delay separates icons launched in the same frame: each lives 0.25 + 0 to 0.3
        // + 0.4, so 0.65 to 0.95 seconds.
        Tween::Move(icon, end, 0.4f)
            .SetDelay(run->random().Range(0.0f, 0.3f))
            .OnStart([run] { HapticsOf(*run).Play(HapticPreset::LightImpact); })
            .OnComplete([run, flying] {
                PlaySound(*run, "coin");
                flying->scene().Destroy(flying);
            });
    });
    return true;
}

}  // namespace bq
