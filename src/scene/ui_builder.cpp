/*
 * Turns a UIPlace and a few style values into a ready scene object, one call per widget. The
 * functions build on each other: Panel creates the placed rect, MakeImage and MakeText add a
 * graphic to it, MakeButton adds a click target to an image, and the buy and rewarded buttons add
 * their own component and decorations to a plain button. Touch handling is decided here as well:
 * labels, icons and previews let touches through, while images made directly by MakeImage keep the
 * default. Children are created in drawing order, so moving a call can change what covers what.
 */
#include "scene/ui_builder.h"

#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui/buy_button.h"

namespace bq::ui {

// With the width matched, the canvas stays 1080 units wide and its height follows the screen: a
// 720x1600 screen has a scale of 2/3 and so 2400 units of height.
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

// The common base of the widgets below. The rect is created under its parent first and placed
// afterwards, as anchors and offsets are relative to that parent.
RectTransform& Panel(Scene& scene, Transform& parent, std::string name, const UIPlace& place) {
    RectTransform* rect = RectTransform::Create(scene, std::move(name), &parent);
    rect->Place(place.anchorMin, place.anchorMax, place.pivot, place.position, place.size);
    return *rect;
}

// Leaves raycastTarget alone, which lets page backs and buttons catch touches; use MakeIcon for a
// picture that must not block what lies under it.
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

// An empty label creates no text child at all. MakeBuyButton and MakeRewardedButton rely on this,
// since they add texts of their own placed beside an icon.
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

// Same as MakeImage except for the touches, so an icon laid over a button does not swallow its
// taps.
Image& MakeIcon(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                std::string_view sprite) {
    Image& image = MakeImage(scene, parent, std::move(name), place, color, sprite);
    image.raycastTarget = false;
    return image;
}

// The object is created active and then switched off when `shown` is false; children can still be
// added to it afterwards.
GameObject& MakeHolder(Scene& scene, Transform& parent, std::string name, const UIPlace& place, bool shown) {
    GameObject& object = Panel(scene, parent, std::move(name), place).gameObject();
    if (!shown) object.SetActive(false);
    return object;
}

Preview3D& MakePreview(Scene& scene, Transform& parent, std::string name, const UIPlace& place) {
    RectTransform& rect = Panel(scene, parent, std::move(name), place);
    auto* preview = rect.gameObject().AddComponent<Preview3D>();
    preview->raycastTarget = false;
    return *preview;
}

// Text and placeholder share one rect, so the typed text starts exactly where the hint stood. The
// box comes from MakeImage and not MakeIcon because it has to receive the tap that the two labels
// let through.
InputField& MakeInputField(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                           Color back, std::string_view placeholder, int fontSize, Color textColor,
                           Color placeholderColor) {
    Image& box = MakeImage(scene, parent, std::move(name), place, back);
    auto* field = box.gameObject().AddComponent<InputField>();
    const UIPlace inner = UIPlace::Inset(28, 28, 8, 8);
    // The text first: it is the field's first text, the one tools read as its label.
    field->textComponent = &MakeText(scene, box.transform(), "Text", inner, "", fontSize, textColor,
                                     TextAnchor::MiddleLeft, true);
    field->placeholder = &MakeText(scene, box.transform(), "Placeholder", inner, placeholder, fontSize,
                                   placeholderColor, TextAnchor::MiddleLeft);
    return *field;
}

// The frame object carries the ScrollView, the mask and the touch catcher, and keeps the fixed
// size from `place`. The list's children belong under the separate Content rect, which is the part
// that changes height.
ScrollView& MakeScrollList(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                           float spacing, float padding) {
    RectTransform& frame = Panel(scene, parent, std::move(name), place);
    GameObject& object = frame.gameObject();
    auto* view = object.AddComponent<ScrollView>();
    object.AddComponent<RectMask>();
    // An invisible graphic over the viewport, so a drag between tiles still scrolls.
    auto* catcher = object.AddComponent<Image>();
    catcher->color = Color::clear();
    RectTransform* content = RectTransform::Create(scene, "Content", &frame.transform());
    // Anchored along the frame's top edge with its pivot at the top and no height yet: as the
    // column grows it extends downward and the first child stays at the top.
    content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // Takes the content's height from its children; without it the rect would keep the zero height
    // given above.
    column->fitHeight = true;
    column->childForceExpandWidth = true;
    column->spacing = spacing;
    column->padding = {padding, padding, padding, padding};
    view->content = content;
    return *view;
}

// Clicks pass through two stages: the plain button's onClick calls Click on the BuyButton
// component, and screens subscribe to that component rather than to the button.
BuyButton& MakeBuyButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                         int fontSize, Color textColor) {
    Button& button = MakeButton(scene, parent, std::move(name), place, color, "");
    auto* buy = button.gameObject().AddComponent<BuyButton>();
    buy->button = &button;
    // Sizes follow the button's height. At 100 high the icon is 60 wide and ends at 16 + 60 = 76,
    // and the cost text starts at 90. The height must come from `place.size`, so a place that
    // stretches vertically does not suit this helper.
    const float icon = place.size.y * 0.6f;
    MakeIcon(scene, button.transform(), "MoneyIcon", UIPlace::At({0, 0.5f}, {16, 0}, {icon, icon}),
             Color{1.0f, 0.86f, 0.3f}, "money");
    buy->CostText = &MakeText(scene, button.transform(), "CostText", UIPlace::Inset(icon + 30, 16, 4, 4), "0",
                              fontSize, textColor, TextAnchor::MiddleCenter, true);
    // The handler keeps a Ref and tests it on each click, so a click does nothing once the Ref is
    // empty.
    Ref<BuyButton> target = buy;
    button.onClick += [target] {
        if (target) target->Click();
    };
    return *buy;
}

// The loading cover is made after the tag and the label so that it is drawn over both. It is an
// icon, so it dims the button without taking its touches.
RewardedButton& MakeRewardedButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                                   Color color, std::string_view label, int fontSize, bool levelGated) {
    Button& button = MakeButton(scene, parent, std::move(name), place, color, "");
    // The tag's size drives the rest. At a height of 100 it is 50 high and 65 wide, ends at 81,
    // and the label starts at 89. The spinner is a square of 50, moved right by 0.15 of the tag,
    // which is half of the 0.3 difference in width, so it sits centred on the tag.
    const float tag = place.size.y * 0.5f;
    Image& adTag =
        MakeIcon(scene, button.transform(), "AdTag", UIPlace::At({0, 0.5f}, {16, 0}, {tag * 1.3f, tag}),
                 Color{1, 1, 1, 0.92f}, "rounded");
    // Written in the button's own colour on the near-white tag, so the letters match the button
    // around it.
    MakeText(scene, adTag.transform(), "Label", UIPlace::Fill(), "AD", static_cast<int>(tag * 0.6f), color,
             TextAnchor::MiddleCenter, true);
    MakeText(scene, button.transform(), "Label", UIPlace::Inset(tag * 1.3f + 24, 12, 4, 4), label, fontSize,
             Color::white(), TextAnchor::MiddleCenter, true);
    // Over the button while no rewarded ad is ready: a dimmed cover with a waiting mark.
    Image& loading = MakeIcon(scene, button.transform(), "LoadingIcon", UIPlace::Fill(),
                              Color{0.1f, 0.1f, 0.15f, 0.45f}, "rounded");
    // The waiting mark covers the "AD" tag, leaving the label readable.
    MakeIcon(scene, loading.transform(), "Spinner", UIPlace::At({0, 0.5f}, {16 + tag * 0.15f, 0}, {tag, tag}),
             Color{1, 1, 1, 0.85f}, "circle");
    // `EffectedByMinLevel` is the one setting callers choose: the skip offer passes false, the
    // upgrade rows pass true.
    auto* rewarded = button.gameObject().AddComponentWith<RewardedButton>([&](RewardedButton& r) {
        r.button = &button;
        r.LoadingIcon = &loading.gameObject();
        r.EffectedByMinLevel = levelGated;
    });
    Ref<RewardedButton> target = rewarded;
    button.onClick += [target] {
        if (target) target->Click();
    };
    return *rewarded;
}

}  // namespace bq::ui
