/*
 * Builds copies of scene widgets in two stages. CopyObject makes an inactive object with the
 * source's placement, then CopyImage or CopyText adds the widget and fills in its look field by
 * field. A look field added to a widget later has to be added here as well, or copies will lack
 * it.
 */
#include "ui/widget_copy.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace bq {

namespace {

// The object of the copy, placed as the source is, inactive until shown.
GameObject& CopyObject(const GameObject& source, Transform* parent) {
    GameObject* object = source.scene().CreateObject(source.name, parent);
    // Deactivated before the widget is added, so a half-filled copy is not on show.
    object->SetActive(false);
    const Transform& from = source.transform();
    object->transform().SetLocalRotation(from.localRotation());
    object->transform().SetLocalScale(from.localScale());
    object->transform().SetLocalPosition(from.localPosition());
    // Plain transforms have no rect; for them the local position set above is all the placement
    // there is.
    if (const RectTransform* rect = source.GetComponent<RectTransform>()) {
        RectTransform::Of(*object).Place(rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                         rect->anchoredPosition(), rect->sizeDelta());
    }
    return *object;
}

// Carries over the fields that images and texts share through Graphic.
void CopyGraphic(const Graphic& source, Graphic& copy) {
    copy.color = source.color;
    copy.raycastTarget = source.raycastTarget;
}

}  // namespace

Image* CopyImage(const Image& source, Transform* parent) {
    GameObject& object = CopyObject(source.gameObject(), parent);
    return object.AddComponentWith<Image>([&source](Image& image) {
        CopyGraphic(source, image);
        image.texture = source.texture;
        image.sprite = source.sprite;
        image.type = source.type;
        image.fillMethod = source.fillMethod;
        image.fillOrigin = source.fillOrigin;
        image.fillClockwise = source.fillClockwise;
        image.preserveAspect = source.preserveAspect;
        // The fill amount is private to the widget's accessors, hence a setter call among plain
        // assignments.
        image.SetFillAmount(source.fillAmount());
    });
}

Text* CopyText(const Text& source, Transform* parent) {
    GameObject& object = CopyObject(source.gameObject(), parent);
    return object.AddComponentWith<Text>([&source](Text& text) {
        CopyGraphic(source, text);
        text.text = source.text;
        text.font = source.font;
        text.fontSize = source.fontSize;
        text.alignment = source.alignment;
        text.bold = source.bold;
    });
}

}  // namespace bq
