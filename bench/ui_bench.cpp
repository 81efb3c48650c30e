// Cost of the UI's per-frame work on a HUD-sized tree: 3 canvases, 40 panels of 6 widgets
// (a frame image, a button with a label, a fill, a text and a 3D preview), about 300 graphics.
// Laying out and listing them is what every frame's draw stage does and what each hit test
// (the character's "is the pointer over the UI" question) pays.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace bq {
namespace {

// The tree shared by the benchmarks below. Each benchmark builds its own before its timed loop, so
// construction is not measured and no state carries over from one to another.
struct HudScene {
    Runtime runtime;
    EventSystem* events = nullptr;

    HudScene() {
        events = &EventSystem::Install(runtime);
        Scene& scene = runtime.scene();
        for (int c = 0; c < 3; ++c) {
            RectTransform* root = RectTransform::Create(scene, "Canvas" + std::to_string(c));
            // Each canvas gets a different sorting order, 0 to 2, so their relative order is never
            // a tie.
            root->gameObject().AddComponent<Canvas>()->sortingOrder = c;
            RectTransform* column = RectTransform::Create(scene, "Column", &root->transform());
            column->Stretch();
            column->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 4;
            // 14 panels on each of 3 canvases make 42. Each panel holds six Image or Text
            // components (its own image, the button's image and label, the fill, the name and the
            // icon), so the tree has 252 of them.
            for (int p = 0; p < 14; ++p) {
                RectTransform* panel = RectTransform::Create(scene, "Panel", &column->transform());
                panel->SetSizeDelta({1000, 120});
                panel->gameObject().AddComponent<Image>();
                RectTransform* b = RectTransform::Create(scene, "Button", &panel->transform());
                b->gameObject().AddComponent<Image>();
                b->gameObject().AddComponent<Button>();
                RectTransform* label = RectTransform::Create(scene, "Label", &b->transform());
                label->Stretch();
                label->gameObject().AddComponent<Text>()->text = "BUY";
                RectTransform* fill = RectTransform::Create(scene, "Fill", &panel->transform());
                fill->gameObject().AddComponent<Image>()->type = Image::Type::Filled;
                RectTransform* name = RectTransform::Create(scene, "Name", &panel->transform());
                name->gameObject().AddComponent<Text>()->text = "Dumbbell";
                RectTransform* icon = RectTransform::Create(scene, "Icon", &panel->transform());
                icon->gameObject().AddComponent<Image>();
            }
        }
        // One frame runs here so that the work of the first frame after creation falls outside the
        // timed loops.
        runtime.Frame(1 / 60.f);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    HudScene hud;
    std::size_t items = 0;
    for (auto _ : state) {
        UIDrawList list = hud.events->BuildDrawList();
        // Overwritten on each pass; the counter reports the size of the last list, which the loop
        // does not expect to change because nothing alters the tree.
        items = list.items.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["graphics"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDrawList);

void BM_IsPointerOverUI(benchmark::State& state) {
    HudScene hud;
    float y = 0;
    for (auto _ : state) {
        // Sweeps the pointer down a fixed column at x = 540: 37, 74 and so on up to 1924, the
        // first value above 1900, then 0 again. The 53 positions spread the cost over different
        // hit and miss cases instead of timing one spot.
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(hud.events->IsPointerOverUI(Vector2(540, y)));
    }
}
BENCHMARK(BM_IsPointerOverUI);

void BM_FrameWithUI(benchmark::State& state) {
    HudScene hud;
    Input& input = hud.runtime.Get<Input>();
    int i = 0;
    for (auto _ : state) {
        // Every 30th iteration queues a press and its release before the same frame, so that frame
        // receives a whole tap. The reported time is therefore an average over 29 frames without
        // input and one with it.
        if (++i % 30 == 0) {
            input.feed().TouchDown(0, {540, 100});
            input.feed().TouchUp(0, {540, 100});
        }
        hud.runtime.Frame(1 / 60.f);
    }
}
BENCHMARK(BM_FrameWithUI);

}  // namespace
}  // namespace bq
