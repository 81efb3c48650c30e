/*
 * Turns the event system's draw list into plain UiShape values that can be painted later without
 * touching the widgets. Each item is read once, in list order, which is also the painting order;
 * items with nothing to show are left out. The list has to be filled before CaptureInterface runs,
 * since nothing here lays out the interface.
 */
#include "platform/gl/ui_snapshot.h"

#include "platform/math/texture2d.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/glow.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace bq {

namespace {

// The selectable a graphic shows, if it is one's target (its own object's, by default).
Selectable* SelectableShowing(const Graphic& graphic) {
    // Only the graphic's own object is searched. A selectable there that targets another graphic
    // gives null, so this one gets neither the button look nor the greying.
    Selectable* s = graphic.gameObject().GetComponent<Selectable>();
    if (!s) return nullptr;
    Graphic* target = s->targetGraphic.Get();
    return !target || target == &graphic ? s : nullptr;
}

// The input field whose text this is, when that field has the keyboard.
bool IsFocusedFieldText(const Text& text) {
    // Climbs from the text's own object towards the root. The nearest input field decides, even
    // when its answer is no, so a field further up is not asked.
    for (const Transform* t = &text.transform(); t; t = t->parent()) {
        if (auto* field = t->gameObject().GetComponent<InputField>()) {
            return field->isFocused() && field->textComponent.Get() == &text;
        }
    }
    return false;
}

}  // namespace

std::vector<UiShape> CaptureInterface(Runtime& runtime) {
    std::vector<UiShape> shapes;
    EventSystem* events = runtime.Find<EventSystem>();
    // Without an event system there is no draw list, and the interface is simply empty.
    if (!events) return shapes;
    for (const UIDrawItem& item : events->drawList().items) {
        Graphic* g = item.graphic;
        // A fully transparent item is dropped whole, its shadow and glow included.
        if (!g || item.color.a <= 0.0f) continue;
        UiShape s;
        if (RectTransform* rt = g->rectTransform()) {
            // World x and y are taken as screen pixels and z is dropped. Using corners rather than
            // a rect keeps turned and scaled widgets exact.
            const auto corners = rt->GetWorldCorners();
            for (int i = 0; i < 4; ++i)
                s.corners[static_cast<std::size_t>(i)] = {corners[static_cast<std::size_t>(i)].x,
                                                          corners[static_cast<std::size_t>(i)].y};
        } else {
            const Rect& r = item.rect;
            // Same order as the world corners: bottom-left, top-left, top-right, bottom-right. A
            // rect at (10, 20) of 100 x 50 gives (10, 20), (10, 70), (110, 70), (110, 20); the
            // renderer relies on this order to find the top edge.
            s.corners = {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height},
                         Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x + r.width, r.y}};
        }
        s.clip = item.clip;
        s.clipped = item.clipped;
        s.color = item.color;
        // Radii and font sizes are multiplied by the unit, so a scale of zero or less is replaced
        // by 1 to keep them from vanishing or turning negative.
        s.unit = item.scale > 0 ? item.scale : 1.0f;
        if (auto* image = dynamic_cast<Image*>(g)) {
            s.kind = UiShape::Kind::Image;
            s.texture = image->texture;
            s.sprite = image->sprite;
            s.type = image->type;
            s.fillMethod = image->fillMethod;
            s.fillOrigin = image->fillOrigin;
            s.fillClockwise = image->fillClockwise;
            s.fillAmount = image->fillAmount();
            s.preserveAspect = image->preserveAspect;
            if (const Shadow* shadow = image->GetComponent<Shadow>(); shadow && shadow->enabled()) {
                s.shadowed = true;
                s.shadowColor = shadow->effectColor;
                s.shadowOffset = shadow->effectDistance;
            }
            if (const Glow* glow = image->GetComponent<Glow>(); glow && glow->enabled()) {
                s.glowing = true;
                s.glowColor = glow->color;
                s.glowSize = glow->size;
            }
            if (Selectable* sel = SelectableShowing(*image)) {
                // Other kinds of selectable leave this false: they can be greyed but do not get
                // the raised face.
                s.button = dynamic_cast<Button*>(sel) != nullptr;
                // A selectable whose disabled tint is its normal one asks to keep its look
                // when it takes no presses (the shop's tile in the detail box).
                s.interactable =
                    sel->IsInteractable() || sel->colors.disabledColor == sel->colors.normalColor;
            }
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text.empty()) continue;
            s.kind = UiShape::Kind::Text;
            s.text = text->text;
            s.fontSize = static_cast<float>(text->fontSize);
            s.alignment = text->alignment;
            s.bold = text->bold;
            // The caret belongs to one text at most per field, the one the focused field names as
            // its own.
            s.caret = IsFocusedFieldText(*text);
        } else if (auto* preview = dynamic_cast<Preview3D*>(g)) {
            if (!preview->texture) continue;
            s.kind = UiShape::Kind::Preview;
            s.texture = preview->texture;
            // The renderer paints a preview as a picture, and this makes it fit the texture inside
            // the rect: a 2:1 texture in a 100 x 100 rect covers 100 x 50.
            s.preserveAspect = true;
        } else {
            // Any other kind of graphic has no UiShape form and is skipped.
            continue;
        }
        shapes.push_back(std::move(s));
    }
    return shapes;
}

}  // namespace bq
