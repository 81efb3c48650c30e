#include "scene/ui_builder.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace bq::ui {

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject* object = scene.CreateObject(std::move(name));
    auto* canvas = object->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    // Portrait phones differ mostly in height (9:16 to 9:21): follow the width so the layout
    // keeps its horizontal proportions and gains room at top and bottom.
    canvas->matchWidthOrHeight = 0;
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

RectTransform& Panel(Scene& scene, Transform& parent, std::string name, const UIPlace& place) {
    RectTransform* rect = RectTransform::Create(scene, std::move(name), &parent);
    rect->Place(place.anchorMin, place.anchorMax, place.pivot, place.position, place.size);
    return *rect;
}

Image& MakeImage(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                 std::string_view sprite) {
    RectTransform& rect = Panel(scene, parent, std::move(name), place);
    auto* image = rect.gameObject().AddComponent<Image>();
    image->color = color;
    image->sprite = std::string(sprite);
    return *image;
}

Text& MakeText(Scene& scene, Transform& parent, std::string name, const UIPlace& place, std::string_view text,
               int fontSize, Color color, TextAnchor alignment, bool bold) {
    RectTransform& rect = Panel(scene, parent, std::move(name), place);
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = std::string(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    // Labels never take touches: a tap on a button's label is a tap on the button.
    label->raycastTarget = false;
    return *label;
}

Button& MakeButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                   std::string_view label, int fontSize, Color labelColor) {
    Image& image = MakeImage(scene, parent, std::move(name), place, color);
    auto* button = image.gameObject().AddComponent<Button>();
    if (!label.empty()) {
        MakeText(scene, image.transform(), "Label", UIPlace::Fill(8), label, fontSize, labelColor,
                 TextAnchor::MiddleCenter, true);
    }
    return *button;
}

}  // namespace bq::ui
