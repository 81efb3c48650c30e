#include "platform/ui/event_system.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "platform/input/input.h"
#include "platform/math/texture2d.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_handler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/preview_renderer.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace bq {

namespace {

// The nearest live component of type T at or above object, as handlers are found.
template <class T>
T* FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (!c->isActiveAndEnabled()) continue;
            if (auto* match = dynamic_cast<T*>(c)) return match;
        }
    }
    return nullptr;
}

Component* FindDragComponent(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (c->isActiveAndEnabled() && dynamic_cast<DragHandler*>(c)) return c;
        }
    }
    return nullptr;
}

// A plain grey picture for previews when no renderer is there (headless runs).
std::shared_ptr<Texture2D> Placeholder(const Preview3D& preview) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    texture->name = "preview:" + preview.name();
    texture->SetPixels(std::vector<Color>(64, Color::gray()));
    texture->Apply();
    return texture;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), input_(Input::Install(runtime)) {
    inputHandler_ = runtime.AddStageHandler(FrameStage::Input, [this] { Process(); });
    drawHandler_ = runtime.AddStageHandler(FrameStage::Draw, [this] { Draw(); });
}

EventSystem::~EventSystem() {
    runtime_.RemoveStageHandler(inputHandler_);
    runtime_.RemoveStageHandler(drawHandler_);
}

EventSystem& EventSystem::Install(Runtime& runtime) {
    if (EventSystem* existing = runtime.Find<EventSystem>()) return *existing;
    auto events = std::make_shared<EventSystem>(runtime);
    EventSystem* raw = events.get();
    runtime.Provide<EventSystem>(std::move(events));
    return *raw;
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (!canvas) return;
    for (const auto& c : canvases_) {
        if (c.Get() == canvas) return;
    }
    canvases_.emplace_back(canvas);
    runtime_.scene().layoutChanges().Bump();
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
    runtime_.scene().layoutChanges().Bump();
}

void EventSystem::AddPreview(Preview3D* preview) {
    if (!preview) return;
    for (const auto& p : previews_) {
        if (p.Get() == preview) return;
    }
    previews_.emplace_back(preview);
}

void EventSystem::RemovePreview(Preview3D* preview) {
    std::erase_if(previews_, [preview](const Ref<Preview3D>& p) { return !p || p.Get() == preview; });
}

std::vector<const Canvas*> EventSystem::SortedCanvases() {
    std::vector<const Canvas*> sorted;
    SortCanvases(sorted);
    return sorted;
}

void EventSystem::SortCanvases(std::vector<const Canvas*>& sorted) {
    // Several times a frame over a handful of canvases: the entries and their sibling paths
    // live in buffers kept between calls, and a stable insertion sort needs no scratch.
    sortEntries_.clear();
    sortPaths_.clear();
    for (const auto& ref : canvases_) {
        const Canvas* canvas = ref.Get();
        if (!canvas || !canvas->sortsOnItsOwn() || !canvas->visibleInHierarchy()) continue;
        const std::size_t start = sortPaths_.size();
        for (const Transform* t = &canvas->transform(); t; t = t->parent())
            sortPaths_.push_back(t->GetSiblingIndex());
        std::reverse(sortPaths_.begin() + static_cast<std::ptrdiff_t>(start), sortPaths_.end());
        sortEntries_.push_back({canvas, canvas->sortingOrder, start, sortPaths_.size() - start});
    }
    // Sibling indices from the scene root down, compared element by element.
    auto before = [this](const SortEntry& a, const SortEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        const auto path = [this](const SortEntry& e) {
            return std::span<const int>(sortPaths_.data() + e.pathStart, e.pathLength);
        };
        const std::span<const int> pa = path(a), pb = path(b);
        return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
    };
    for (std::size_t i = 1; i < sortEntries_.size(); ++i) {
        const SortEntry entry = sortEntries_[i];
        std::size_t j = i;
        for (; j > 0 && before(entry, sortEntries_[j - 1]); --j) sortEntries_[j] = sortEntries_[j - 1];
        sortEntries_[j] = entry;
    }
    sorted.clear();
    for (const SortEntry& e : sortEntries_) sorted.push_back(e.canvas);
}

UIDrawList EventSystem::BuildDrawList() {
    UIDrawList list;
    // About as many graphics as last time: one allocation instead of a string of regrowths.
    list.items.reserve(std::max(drawList_.items.size(), list_.items.size()) + 8);
    LayOutShown(&list.items, true);
    return list;
}

void EventSystem::Relist(UIDrawList& list, bool withLooks) {
    const std::uint64_t before = runtime_.scene().layoutChanges().count();
    // The previous listing walk's items, which this walk takes unchanged subtrees' parts from.
    const std::vector<UIDrawItem>* previous = nullptr;
    if (lastListed_ == &list) {
        previousItems_.swap(list.items);
        previous = &previousItems_;
    } else if (lastListed_) {
        previous = &lastListed_->items;
    }
    list.items.clear();
    layout_.StartNoting(previous);
    LayOutShown(&list.items, withLooks);
    layout_.StopNoting();
    lastListed_ = &list;
    if (runtime_.scene().layoutChanges().count() == before) {
        kept_ = &list;
        keptChanges_ = before;
        keptWidth_ = runtime_.screenWidth;
        keptHeight_ = runtime_.screenHeight;
    } else {
        // The walk moved something: a walk now might place things differently again (a group
        // fitted to children laid out after it), so nothing is known to be at rest.
        kept_ = nullptr;
    }
}

bool EventSystem::KeptCurrent() const {
    // The count first: the notes point at objects that may be gone once it moved.
    return kept_ && runtime_.scene().layoutChanges().count() == keptChanges_ &&
           runtime_.screenWidth == keptWidth_ && runtime_.screenHeight == keptHeight_ &&
           layout_.NotedSettingsUnchanged();
}

void EventSystem::LayOutShown(std::vector<UIDrawItem>* out, bool withLooks) {
    SortCanvases(sortedCanvases_);
    for (const Canvas* canvas : sortedCanvases_) layout_.Collect(*canvas, out, withLooks);
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    if (KeptCurrent()) {
        // What the walk would do besides writing what it wrote before.
        layout_.RepeatClaims();
        return kept_->Raycast(screenPoint);
    }
    if (!keepsDrawList) {
        // The hit tests' own list, made as the draw stage's would be and kept for the next ones.
        Relist(list_, false);
        return list_.Raycast(screenPoint);
    }
    return BuildDrawList().Raycast(screenPoint);
}

GameObject* EventSystem::RaycastObject(Vector2 screenPoint) {
    Graphic* hit = Raycast(screenPoint);
    return hit ? &hit->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return Raycast(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    Vector2 at;
    if (pointerId == kMousePointerId) {
        if (!input_.mousePresent()) return false;
        at = input_.mousePosition();
    } else {
        const Touch* touch = input_.FindTouch(pointerId);
        if (!touch) return false;
        at = touch->position;
    }
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        const Pointer& pointer = it->second;
        if (pointer.pressFrame == runtime_.time().frameCount && pointer.position == at) return pointer.overUI;
    }
    return IsPointerOverUI(at);
}

InputField* EventSystem::focused() const {
    return focused_.Get();
}

void EventSystem::SetFocus(InputField* field) {
    InputField* current = focused_.Get();
    if (current == field) return;
    focused_ = field;
    listDirty_ = true;
    if (current) current->Unfocused();
    // The old field's onEndEdit may have moved the focus already.
    if (field && focused_.Get() == field) field->Focused();
}

Graphic* EventSystem::Hit(Vector2 point) {
    if (listDirty_) {
        if (KeptCurrent()) {
            // The draw stage's list, or the last hit test's, with nothing it read changed since
            // (the rule when a press follows a frame, and when its widget's reaction changed no
            // place): the same as a walk now, without the walk.
            layout_.RepeatClaims();
            hitList_ = kept_;
        } else {
            Relist(list_, false);  // only hit tests read it
            hitList_ = &list_;
        }
        listDirty_ = false;
    }
    return hitList_->Raycast(point);
}

PointerEvent EventSystem::MakeEvent(int id, const Pointer& pointer, Vector2 delta) {
    PointerEvent event;
    event.eventSystem = this;
    event.pointerId = id;
    event.position = pointer.position;
    event.delta = delta;
    event.pressPosition = pointer.pressPosition;
    return event;
}

void EventSystem::Process() {
    listDirty_ = true;
    if (input_.touchCount() > 0) {
        // A copy: handlers never change Input, but they may run long and the loop must not care.
        const std::vector<Touch> touches = input_.touches();
        for (const Touch& touch : touches) {
            switch (touch.phase) {
                case TouchPhase::Began:
                    Press(touch.fingerId, touch.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    Move(touch.fingerId, touch.position);
                    break;
                case TouchPhase::Ended:
                    Move(touch.fingerId, touch.position);
                    Release(touch.fingerId, touch.position);
                    break;
                case TouchPhase::Canceled:
                    Cancel(touch.fingerId);
                    break;
            }
        }
        // A finger that vanished without an end (the front end lost it) clicks nothing.
        std::vector<int> lost;
        for (const auto& [id, pointer] : pointers_) {
            if (id != kMousePointerId && !input_.FindTouch(id)) lost.push_back(id);
        }
        for (int id : lost) Cancel(id);
    } else if (input_.mousePresent()) {
        const Vector2 at = input_.mousePosition();
        if (input_.GetMouseButtonDown(0)) {
            Press(kMousePointerId, at);
        } else if (input_.GetMouseButton(0)) {
            Move(kMousePointerId, at);
        } else if (input_.GetMouseButtonUp(0) && input_.mouseCanceled()) {
            Cancel(kMousePointerId);
        } else if (input_.GetMouseButtonUp(0)) {
            Move(kMousePointerId, at);
            Release(kMousePointerId, at);
        }
        if (input_.mouseScrollDelta() != Vector2::zero()) Scroll(at, input_.mouseScrollDelta());
    }
    ProcessTyping();
}

void EventSystem::Press(int id, Vector2 position) {
    Cancel(id);  // a pointer that went down again without coming up first
    Graphic* hit = Hit(position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    Selectable* press = FindHandler<Selectable>(over);
    Component* drag = FindDragComponent(over);

    // Pressing anything but the focused field ends its edit.
    if (focused_ && focused_.Get() != press) SetFocus(nullptr);

    Pointer& pointer = pointers_[id];
    pointer = Pointer{};
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.press = press;
    pointer.drag = drag;
    pointer.eligibleForClick = true;
    pointer.overUI = hit != nullptr;
    pointer.pressFrame = runtime_.time().frameCount;
    if (Selectable* target = pointer.press.Get()) {
        PointerEvent event = MakeEvent(id, pointer, {});
        target->OnPointerDown(event);
        listDirty_ = true;
    }
}

void EventSystem::Move(int id, Vector2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& pointer = it->second;
    const Vector2 delta = position - pointer.position;
    if (delta == Vector2::zero()) return;
    pointer.position = position;

    Component* dragComponent = pointer.drag.Get();
    auto* handler = dynamic_cast<DragHandler*>(dragComponent);
    if (!handler) return;
    PointerEvent event = MakeEvent(id, pointer, delta);
    if (!pointer.dragging) {
        const bool far = Vector2::Distance(position, pointer.pressPosition) >= dragThreshold;
        if (!far && handler->usesDragThreshold()) return;
        pointer.dragging = true;
        handler->OnBeginDrag(event);
        // The drag belongs to another object than the press: the press is over, unclicked.
        if (Selectable* press = pointer.press.Get();
            press && &press->gameObject() != &dragComponent->gameObject()) {
            press->OnPointerUp(event);
            pointer.press.Reset();
            pointer.eligibleForClick = false;
        }
        listDirty_ = true;
    }
    // The handler may have been removed by its own begin-drag work.
    if (auto* still = dynamic_cast<DragHandler*>(pointer.drag.Get())) {
        still->OnDrag(event);
        listDirty_ = true;
    }
}

void EventSystem::Release(int id, Vector2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer pointer = std::move(it->second);
    pointers_.erase(it);
    pointer.position = position;

    PointerEvent event = MakeEvent(id, pointer, {});
    if (Selectable* press = pointer.press.Get()) {
        // Only a click needs to know what is under the pointer now (a release over the game
        // view, the common case, lays nothing out).
        Selectable* under = nullptr;
        if (pointer.eligibleForClick) {
            Graphic* hit = Hit(position);
            under = FindHandler<Selectable>(hit ? &hit->gameObject() : nullptr);
        }
        press->OnPointerUp(event);
        listDirty_ = true;
        if (pointer.eligibleForClick && pointer.press.Get() == under && under) under->OnPointerClick(event);
    }
    if (pointer.dragging) {
        if (auto* handler = dynamic_cast<DragHandler*>(pointer.drag.Get())) handler->OnEndDrag(event);
        listDirty_ = true;
    }
}

void EventSystem::Cancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer pointer = std::move(it->second);
    pointers_.erase(it);
    PointerEvent event = MakeEvent(id, pointer, {});
    if (Selectable* press = pointer.press.Get()) press->OnPointerUp(event);
    if (pointer.dragging) {
        if (auto* handler = dynamic_cast<DragHandler*>(pointer.drag.Get())) handler->OnEndDrag(event);
    }
    listDirty_ = true;
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    Graphic* hit = Hit(position);
    ScrollView* view = FindHandler<ScrollView>(hit ? &hit->gameObject() : nullptr);
    if (!view) return;
    PointerEvent event;
    event.eventSystem = this;
    event.pointerId = kMousePointerId;
    event.position = position;
    event.scrollDelta = delta;
    view->OnScroll(event);
    listDirty_ = true;
}

void EventSystem::ProcessTyping() {
    InputField* field = focused_.Get();
    if (!field) return;
    if (!field->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    if (input_.GetKeyDown(KeyCode::Escape)) {
        field->CancelEdit();
        return;
    }
    if (!input_.inputString().empty()) field->ProcessTyped(input_.inputString());
}

void EventSystem::Draw() {
    if (keepsDrawList) {
        Relist(drawList_, true);
    } else if (KeptCurrent()) {
        // Nothing draws, and a walk now would change nothing and list what is kept.
        layout_.RepeatClaims();
    } else {
        // Nothing draws: what the game reads of the UI (places, sizes, claims) is brought up to
        // date, and the hit tests' list is made when a hit test asks (most frames none does).
        SortCanvases(sortedCanvases_);
        for (const Canvas* canvas : sortedCanvases_) layout_.LayOutChanged(*canvas);
    }
    UpdatePreviews();
}

void EventSystem::UpdatePreviews() {
    // Most frames no preview needs a picture: nothing to look up or copy then.
    const auto waiting = [](const Ref<Preview3D>& ref) {
        const Preview3D* preview = ref.Get();
        return preview && preview->isActiveAndEnabled() && preview->needsRender();
    };
    if (std::none_of(previews_.begin(), previews_.end(), waiting)) {
        std::erase_if(previews_, [](const Ref<Preview3D>& p) { return !p; });
        return;
    }
    PreviewRenderer* renderer = runtime_.Find<PreviewRenderer>();
    // A real renderer draws each picture and reads it back (several milliseconds each): a few
    // come due a frame, and none in the very first one, so that neither the window's first
    // frame nor the shop's opening (a picture per tile) stalls; the rest follow in the next
    // frames. A renderer may also have no room left in a frame: a copy of a template looks the
    // same whenever it is drawn, so its picture waits for a frame with room, outside the count
    // of those coming due; a live object is drawn as it stands when its turn comes.
    const int budget = !renderer ? -1 : runtime_.time().frameCount <= 1 ? 0 : kPicturesPerFrame;
    int due = 0;
    // A copy: a listener may show or hide other previews.
    const std::vector<Ref<Preview3D>> previews = previews_;
    for (const auto& ref : previews) {
        Preview3D* preview = ref.Get();
        if (!preview || !preview->isActiveAndEnabled() || !preview->needsRender()) continue;
        if (!preview->waitingForRoom()) {
            if (budget >= 0 && due >= budget) continue;
            ++due;
        }
        if (renderer && !preview->target.Get() && !renderer->HasRoomFor(*preview)) {
            preview->WaitForRoom();
            continue;
        }
        std::shared_ptr<Texture2D> picture = renderer ? renderer->Render(*preview) : nullptr;
        if (!picture) picture = Placeholder(*preview);
        preview->CompleteRender(std::move(picture));
    }
    std::erase_if(previews_, [](const Ref<Preview3D>& p) { return !p; });
}

}  // namespace bq
