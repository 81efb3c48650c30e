#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"

namespace bq {
namespace {

// A value read and written through functions, blended from its start to its end.
template <class T>
class ValueChannel final : public TweenChannel {
  public:
    ValueChannel(std::function<T()> getter, std::function<void(T)> setter, T end)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}

    void Start(bool relative) override {
        start_ = get_();
        to_ = relative ? start_ + end_ : end_;
    }
    void Apply(float t, Ease ease) override { set_(start_ + (to_ - start_) * Easing::Evaluate(ease, t)); }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{};
    T to_{};
};

// Adds its share to the value step by step instead of setting it, so that several tweens
// (and the game's own writes) on one value add up.
class BlendableChannel final : public TweenChannel {
  public:
    BlendableChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 by)
        : get_(std::move(getter)), set_(std::move(setter)), by_(by) {}

    void Start(bool) override { applied_ = Vector3::zero(); }
    void Apply(float t, Ease ease) override {
        Vector3 share = by_ * Easing::Evaluate(ease, t);
        set_(get_() + (share - applied_));
        applied_ = share;
    }

  private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 by_;
    Vector3 applied_;
};

// A shake around the start value: swings of falling size, alternately along the punch and
// against it (scaled by the elasticity), each eased on its own, ending exactly at the start.
// Later swings take longer, so the shake settles instead of stopping dead.
class PunchChannel final : public TweenChannel {
  public:
    PunchChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                 float duration, int vibrato, float elasticity)
        : get_(std::move(getter)), set_(std::move(setter)) {
        int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        float strength = punch.Magnitude();
        float decay = strength / static_cast<float>(swings);
        float elastic = Mathf::Clamp01(std::isfinite(elasticity) ? elasticity : 1.0f);
        points_.push_back(Vector3::zero());
        for (int i = 0; i < swings; ++i) {
            Vector3 p;
            if (i == swings - 1) {
                p = Vector3::zero();
            } else if (i == 0) {
                p = punch;
            } else if (i % 2 == 1) {
                p = -Vector3::ClampMagnitude(punch, strength * elastic);
            } else {
                p = Vector3::ClampMagnitude(punch, strength);
            }
            strength -= decay;
            points_.push_back(p);
        }
        // Swing i lasts in proportion to i + 1; ends_ holds where each swing ends, 0..1.
        float total = static_cast<float>(swings * (swings + 1)) * 0.5f;
        float sum = 0;
        for (int i = 0; i < swings; ++i) {
            sum += static_cast<float>(i + 1);
            ends_.push_back(sum / total);
        }
        ends_.back() = 1.0f;
    }

    void Start(bool) override { start_ = get_(); }
    void Apply(float t, Ease ease) override {
        std::size_t i = 0;
        while (i + 1 < ends_.size() && t > ends_[i]) ++i;
        float begin = i == 0 ? 0.0f : ends_[i - 1];
        float u = (t - begin) / (ends_[i] - begin);
        set_(start_ + Vector3::LerpUnclamped(points_[i], points_[i + 1], Easing::Evaluate(ease, u)));
    }

  private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::vector<Vector3> points_;  // offsets from the start: 0, then the end of each swing
    std::vector<float> ends_;
    Vector3 start_;
};

float ClampSeconds(float value) {
    return value > 0.0f && std::isfinite(value) ? value : 0.0f;
}

// Pass boundaries one step plays one by one; a step spanning more (a pulse of microseconds
// that loops forever) skips the surplus, keeping the direction of the pass it lands in.
constexpr double kMaxPassesPerStep = 1000;

}  // namespace

// One tween: its channel, its settings and how far it has come.
struct TweenEngine::Entry {
    uint64_t id = 0;
    std::unique_ptr<TweenChannel> channel;
    const void* target = nullptr;
    Ref<Object> link;
    bool linked = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool relative = false;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete;

    float waited = 0;    // seconds of the delay served
    float position = 0;  // seconds into the current pass
    int pass = 0;        // passes completed
    bool started = false;
    bool over = false;  // finished or killed; removed after the step
};

TweenEngine::TweenEngine() : token_(std::make_shared<int>(0)) {}
TweenEngine::~TweenEngine() = default;

TweenEngine& TweenEngine::Of(Runtime& runtime) {
    if (TweenEngine* engine = runtime.Find<TweenEngine>()) return *engine;
    auto engine = std::make_shared<TweenEngine>();
    runtime.Provide<TweenEngine>(engine);
    std::weak_ptr<TweenEngine> weak = engine;
    TweenEngine* stepped = engine.get();
    Runtime* owner = &runtime;
    // Only Of() provides it, once, and nothing removes it: whether it is still there is a look
    // at the count, not a lock (two atomic updates) every frame.
    runtime.AddStageHandler(FrameStage::Tweens, [weak, stepped, owner] {
        if (!weak.expired()) stepped->Step(owner->time().deltaTime, owner->time().unscaledDeltaTime);
    });
    return *engine;
}

Tween TweenEngine::Create(std::unique_ptr<TweenChannel> channel, float duration) {
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->channel = std::move(channel);
    entry->duration = ClampSeconds(duration);
    Tween handle = Handle(*entry);
    joining_.push_back(std::move(entry));
    return handle;
}

Tween TweenEngine::Handle(const Entry& entry) const {
    return Tween(const_cast<TweenEngine*>(this), token_, entry.id);
}

Tween TweenEngine::Bind(Tween tween, Transform& target) {
    if (Entry* e = Find(tween.id())) {
        e->target = &target;
        e->link = Ref<Object>(&target);
        e->linked = true;
    }
    return tween;
}

Tween TweenEngine::Move(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return Bind(Create(std::make_unique<ValueChannel<Vector3>>([t] { return t->position(); },
                                                               [t](Vector3 v) { t->SetPosition(v); }, to),
                       duration),
                target);
}

Tween TweenEngine::MoveLocal(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return Bind(
        Create(std::make_unique<ValueChannel<Vector3>>([t] { return t->localPosition(); },
                                                       [t](Vector3 v) { t->SetLocalPosition(v); }, to),
               duration),
        target);
}

Tween TweenEngine::Scale(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return Bind(Create(std::make_unique<ValueChannel<Vector3>>([t] { return t->localScale(); },
                                                               [t](Vector3 v) { t->SetLocalScale(v); }, to),
                       duration),
                target);
}

Tween TweenEngine::BlendableScaleBy(Transform& target, Vector3 by, float duration) {
    Transform* t = &target;
    return Bind(Create(std::make_unique<BlendableChannel>([t] { return t->localScale(); },
                                                          [t](Vector3 v) { t->SetLocalScale(v); }, by),
                       duration),
                target);
}

Tween TweenEngine::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    Transform* t = &target;
    return Bind(Create(std::make_unique<PunchChannel>([t] { return t->localScale(); },
                                                      [t](Vector3 v) { t->SetLocalScale(v); }, punch,
                                                      ClampSeconds(duration), vibrato, elasticity),
                       duration),
                target);
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    return Create(std::make_unique<ValueChannel<float>>(std::move(getter), std::move(setter), to), duration);
}

Tween TweenEngine::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                      float duration) {
    return Create(std::make_unique<ValueChannel<Vector2>>(std::move(getter), std::move(setter), to),
                  duration);
}

Tween TweenEngine::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                      float duration) {
    return Create(std::make_unique<ValueChannel<Vector3>>(std::move(getter), std::move(setter), to),
                  duration);
}

Tween TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration) {
    return Create(std::make_unique<ValueChannel<Color>>(std::move(getter), std::move(setter), to), duration);
}

TweenEngine::Entry* TweenEngine::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    for (const auto* list : {&tweens_, &joining_}) {
        for (const auto& e : *list) {
            if (e->id == id) return e.get();
        }
    }
    return nullptr;
}

bool TweenEngine::Alive(const Entry& entry) {
    return !entry.linked || entry.link.Get() != nullptr;
}

void TweenEngine::Step(float deltaTime, float unscaledDeltaTime) {
    // A callback that steps the engine again would replay this frame; the outer step covers it.
    if (stepping_) return;
    stepping_ = true;
    for (auto& e : joining_) tweens_.push_back(std::move(e));
    joining_.clear();
    // Tweens created from here on go to joining_, so this list holds still while it is walked.
    for (auto& e : tweens_) {
        if (!e->over) Advance(*e, e->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Entry>& e) { return e->over; });
    stepping_ = false;
}

void TweenEngine::Advance(Entry& e, float dt) {
    if (!Alive(e)) {
        e.over = true;
        return;
    }
    dt = ClampSeconds(dt);
    if (!e.started) {
        e.waited += dt;
        if (e.waited < e.delay) return;
        dt = e.waited - e.delay;
        Begin(e);
        if (e.over) return;
    }
    if (e.duration <= 0.0f) {
        Finish(e);
        return;
    }
    e.position += dt;
    // Only a step that ends past this pass can span too many (nearly every step ends inside it,
    // and the division and floor are most of a step's own cost).
    if (e.position >= e.duration) {
        double whole = std::floor(static_cast<double>(e.position) / e.duration);
        if (whole > kMaxPassesPerStep) {
            double skip = whole - kMaxPassesPerStep;
            if (e.loops >= 0)
                skip = std::min(skip, std::max(0.0, static_cast<double>(e.loops) - 1.0 - e.pass));
            e.pass += static_cast<int>(skip);
            e.position = std::max(0.0f, static_cast<float>(e.position - skip * e.duration));
        }
    }
    while (e.position >= e.duration) {
        if (e.loops >= 0 && e.pass + 1 >= e.loops) {
            Finish(e);
            return;
        }
        // Land exactly on the end of this pass before the next one begins.
        ApplyPass(e, e.pass, 1.0f);
        ++e.pass;
        e.position -= e.duration;
        if (e.onStepComplete) e.onStepComplete();
        if (e.over || !Alive(e)) {
            e.over = true;
            return;
        }
    }
    ApplyPass(e, e.pass, e.position / e.duration);
    if (e.onUpdate && !e.over) e.onUpdate();
}

void TweenEngine::Begin(Entry& e) {
    e.started = true;
    if (!Alive(e)) {
        e.over = true;
        return;
    }
    e.channel->Start(e.relative);
    if (e.onStart) e.onStart();
    if (!Alive(e)) e.over = true;
}

void TweenEngine::ApplyPass(Entry& e, int pass, float fraction) {
    if (!Alive(e)) {
        e.over = true;
        return;
    }
    bool forward = e.loopType == LoopType::Restart || pass % 2 == 0;
    e.channel->Apply(forward ? fraction : 1.0f - fraction, e.ease);
}

void TweenEngine::Finish(Entry& e) {
    int last = e.loops < 0 ? e.pass : std::max(e.loops, 1) - 1;
    ApplyPass(e, last, 1.0f);
    e.pass = last + 1;
    // Over before the callbacks, so a completion that kills its own target finds nothing to do.
    bool alive = !e.over;
    e.over = true;
    if (!alive) return;
    // Moved out first: a callback may kill or replace this tween's callbacks while it runs.
    Tween::Callback update = std::move(e.onUpdate), stepped = std::move(e.onStepComplete),
                    complete = std::move(e.onComplete);
    if (update) update();
    if (stepped && Alive(e)) stepped();
    if (complete && Alive(e)) complete();
}

void TweenEngine::Stop(Entry& e, bool complete) {
    if (e.over) return;
    if (!complete || e.loops < 0) {
        e.over = true;
        return;
    }
    if (!e.started) {
        Begin(e);
        if (e.over) return;
    }
    Finish(e);
}

bool TweenEngine::IsActive(const Tween& tween) const {
    const Entry* e = tween.engine() == this ? Find(tween.id()) : nullptr;
    return e && !e->over && Alive(*e);
}

void TweenEngine::Kill(const Tween& tween, bool complete) {
    if (tween.engine() != this) return;
    if (Entry* e = Find(tween.id())) Stop(*e, complete);
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Indexes, not iterators: completions may create tweens, which grows joining_.
    for (auto* list : {&tweens_, &joining_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry& e = *(*list)[i];
            if (e.over || e.target != target) continue;
            Stop(e, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&tweens_, &joining_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry& e = *(*list)[i];
            if (e.over) continue;
            Stop(e, complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenEngine::IsTweening(const void* target) const {
    if (!target) return false;
    for (const auto* list : {&tweens_, &joining_}) {
        for (const auto& e : *list) {
            if (!e->over && e->target == target && Alive(*e)) return true;
        }
    }
    return false;
}

int TweenEngine::activeCount() const {
    int n = 0;
    for (const auto* list : {&tweens_, &joining_}) {
        for (const auto& e : *list) n += !e->over && Alive(*e);
    }
    return n;
}

// Tween's setters live here, beside the entry they edit. They look the tween up each time:
// a handle never points into the engine's storage.
template <class F>
Tween& Tween::Edit(F&& edit) {
    if (TweenEngine* e = engine()) {
        if (TweenEngine::Entry* entry = e->Find(id_)) edit(*entry);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return Edit([&](auto& entry) { entry.ease = ease; });
}
Tween& Tween::SetDelay(float seconds) {
    return Edit(
        [&](auto& entry) { entry.delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f; });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    return Edit([&](auto& entry) {
        entry.loops = loops < 0 ? -1 : std::max(loops, 1);
        entry.loopType = type;
    });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return Edit([&](auto& entry) { entry.ignoreTimeScale = ignoreTimeScale; });
}
Tween& Tween::SetRelative(bool relative) {
    return Edit([&](auto& entry) { entry.relative = relative; });
}
Tween& Tween::SetTarget(const void* target) {
    return Edit([&](auto& entry) { entry.target = target; });
}
Tween& Tween::SetLink(Object& object) {
    return Edit([&](auto& entry) {
        entry.link = Ref<Object>(&object);
        entry.linked = true;
    });
}
Tween& Tween::OnStart(Callback callback) {
    return Edit([&](auto& entry) { entry.onStart = std::move(callback); });
}
Tween& Tween::OnUpdate(Callback callback) {
    return Edit([&](auto& entry) { entry.onUpdate = std::move(callback); });
}
Tween& Tween::OnStepComplete(Callback callback) {
    return Edit([&](auto& entry) { entry.onStepComplete = std::move(callback); });
}
Tween& Tween::OnComplete(Callback callback) {
    return Edit([&](auto& entry) { entry.onComplete = std::move(callback); });
}

}  // namespace bq
