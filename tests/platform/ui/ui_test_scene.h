#pragma once
// A small UI scene for the widget tests: a runtime with a screen, a canvas and builders for
// boxes placed in canvas units from the bottom-left corner.

#include <string>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace bq::test {

class UITestScene {
  public:
    explicit UITestScene(int width = 1080, int height = 1920) {
        runtime.screenWidth = width;
        runtime.screenHeight = height;
        events = &EventSystem::Install(runtime);
        input = &runtime.Get<Input>();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(runtime.scene(), name, parent);
        auto* canvas = rt->gameObject().AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        if (parent) {
            rt->Stretch();
        }
        return canvas;
    }

    // A rect whose bottom-left corner sits at pos (canvas units) inside parent's rect.
    RectTransform* Box(Component& parent, const std::string& name, Vector2 pos, Vector2 size) {
        RectTransform* rt = RectTransform::Create(runtime.scene(), name, &parent.transform());
        rt->Place({0, 0}, {0, 0}, {0, 0}, pos, size);
        return rt;
    }
    Image* ImageBox(Component& parent, const std::string& name, Vector2 pos, Vector2 size) {
        return Box(parent, name, pos, size)->gameObject().AddComponent<Image>();
    }
    Button* ButtonBox(Component& parent, const std::string& name, Vector2 pos, Vector2 size,
                      int* clicks = nullptr) {
        Image* image = ImageBox(parent, name, pos, size);
        auto* button = image->gameObject().AddComponent<Button>();
        if (clicks) button->onClick += [clicks] { ++*clicks; };
        return button;
    }

    void Frame() { runtime.Frame(1 / 60.f); }
    // A finger down and up between two frames, as the driver's tap: began in one frame,
    // ended in the next.
    void Tap(Vector2 at, int finger = 0) {
        input->feed().TouchDown(finger, at);
        input->feed().TouchUp(finger, at);
        Frame();
        Frame();
    }
    void Down(Vector2 at, int finger = 0) {
        input->feed().TouchDown(finger, at);
        Frame();
    }
    void MoveTo(Vector2 at, int finger = 0) {
        input->feed().TouchMove(finger, at);
        Frame();
    }
    void Up(Vector2 at, int finger = 0) {
        input->feed().TouchUp(finger, at);
        Frame();
    }

    Runtime runtime;
    EventSystem* events = nullptr;
    Input* input = nullptr;
};

}  // namespace bq::test
