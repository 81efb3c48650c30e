/*
 * Drives scenes through a Runtime and compares the full order of lifecycle hooks with an expected
 * list. A case in the table builds objects, runs frames and may push "--" markers into the
 * journal, while its components append "object.Hook" lines to the same journal; one parameterized
 * test then compares the whole. Recorder's callbacks let a case act in the middle of a hook. The
 * journal pointer must be set before the first hook, which on an active object already comes
 * inside AddComponent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"

namespace bq {
namespace {

using Journal = std::vector<std::string>;

// Writes "object.Hook" for every hook it receives; optional per-hook actions let a case act
// from inside a hook (destroy, create, deactivate) the way game code does.
class Recorder : public Component {
  public:
    Recorder() = default;
    explicit Recorder(Journal* j) : journal(j) {}

    Journal* journal = nullptr;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    int designerValue = 0;  // set by builders; Awake records what it sees

    // onAwake comes last, so what it triggers is noted after Awake. A designerValue of 0 writes no
    // line, which keeps it out of the cases that do not set it.
    void Awake() override {
        Note("Awake");
        if (designerValue != 0) Note("sees " + std::to_string(designerValue));
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Nothing follows this call, since it may destroy the component's own object.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { journal->push_back(name() + "." + what); }
};

// Components with only one of the two per-frame hooks of their own, and one with neither:
// the passes drop the empty defaults, and must keep everything else in creation order.
class UpdateOnly : public Component {
  public:
    explicit UpdateOnly(Journal* j) : journal(j) {}
    Journal* journal;
    void Update() override { journal->push_back(name() + ".Update"); }
};
class LateUpdateOnly : public Component {
  public:
    explicit LateUpdateOnly(Journal* j) : journal(j) {}
    Journal* journal;
    void LateUpdate() override { journal->push_back(name() + ".LateUpdate"); }
};

struct LifecycleCase {
    const char* name;
    // Builds the situation and drives frames; writes markers into the journal between steps.
    std::function<void(Runtime&, Journal&)> run;
    Journal expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

// The comparison happens while the runtime is still alive, so hooks sent during its teardown are
// not part of it.
TEST_P(LifecycleOrder, RecordsHooksInOrder) {
    Journal journal;  // outlives the runtime, whose end still reports hooks
    Runtime runtime;
    GetParam().run(runtime, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

// On an active object Awake and OnEnable have run by the time this returns; under an inactive
// parent no hook has.
Recorder* Make(Runtime& rt, Journal& j, const std::string& name, Transform* parent = nullptr) {
    return rt.scene().CreateObject(name, parent)->AddComponent<Recorder>(&j);
}

const LifecycleCase kCases[] = {
    {"MadeActive",
     [](Runtime& rt, Journal& j) {
         // Awake and OnEnable come from AddComponent at once. Start waits for the first frame,
         // where it precedes Update, and is not repeated in the second.
         Make(rt, j, "a");
         j.push_back("--frame 1");
         rt.Frame(0.1f);
         j.push_back("--frame 2");
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "--frame 1", "a.Start", "a.Update", "a.LateUpdate", "--frame 2", "a.Update",
      "a.LateUpdate"}},

    {"MadeInactiveThenActivated",
     [](Runtime& rt, Journal& j) {
         GameObject* go = rt.scene().CreateObject("a");
         // Set before the component is added, so neither AddComponent nor the frame that follows
         // gives it a hook.
         go->SetActive(false);
         go->AddComponent<Recorder>(&j);
         rt.Frame(0.1f);
         j.push_back("--activate");
         go->SetActive(true);
         j.push_back("--frame");
         rt.Frame(0.1f);
     },
     {"--activate", "a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate"}},

    {"ParentDeactivatedAndBack",
     [](Runtime& rt, Journal& j) {
         Recorder* parent = Make(rt, j, "p");
         Make(rt, j, "c", &parent->transform());
         rt.Frame(0.1f);
         j.push_back("--off");
         // Reaches the child through the hierarchy, parent first. The frame run while both are off
         // writes nothing, and coming back brings OnEnable but no second Awake or Start.
         parent->gameObject().SetActive(false);
         rt.Frame(0.1f);
         j.push_back("--on");
         parent->gameObject().SetActive(true);
         rt.Frame(0.1f);
     },
     {"p.Awake",    "p.OnEnable",   "c.Awake",      "c.OnEnable", "p.Start",      "c.Start",     "p.Update",
      "c.Update",   "p.LateUpdate", "c.LateUpdate", "--off",      "p.OnDisable",  "c.OnDisable", "--on",
      "p.OnEnable", "c.OnEnable",   "p.Update",     "c.Update",   "p.LateUpdate", "c.LateUpdate"}},

    {"ChildOfInactiveParentWakesWithIt",
     [](Runtime& rt, Journal& j) {
         GameObject* parent = rt.scene().CreateObject("p");
         parent->SetActive(false);
         // The child's own flag is on, but its parent's is off, so it waits; activating the parent
         // wakes it.
         Make(rt, j, "c", &parent->transform());
         j.push_back("--on");
         parent->SetActive(true);
     },
     {"--on", "c.Awake", "c.OnEnable"}},

    {"DestroyedDuringAnUpdate",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         Recorder* b = Make(rt, j, "b");
         rt.Frame(0.1f);
         j.push_back("--frame");
         // a's Update runs again after b is gone, so it holds a Ref, which then tests false. In
         // the frame of the call b gets no Update or LateUpdate, and its OnDisable and OnDestroy
         // come after a.LateUpdate.
         a->onUpdate = [b = Ref<Recorder>(b)](Recorder& self) {
             if (b) self.scene().Destroy(&b->gameObject());
         };
         rt.Frame(0.1f);
         j.push_back("--after");
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "--frame", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy",
      "--after", "a.Update", "a.LateUpdate"}},

    {"ChildMadeDuringAnUpdate",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         a->onUpdate = [&j, made = false](Recorder& self) mutable {
             // exchange returns the old value: false the first time, which makes the child, and
             // true from then on. Without it a would make another child in every frame.
             if (std::exchange(made, true)) return;
             // The child wakes in the middle of a's Update but joins the passes in frame 2, where
             // its Start comes before a's Update.
             Make(self.runtime(), j, "child", &self.transform());
         };
         rt.Frame(0.1f);
         j.push_back("--frame 2");
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "child.Awake", "child.OnEnable", "a.LateUpdate",
      "--frame 2", "child.Start", "a.Update", "child.Update", "a.LateUpdate", "child.LateUpdate"}},

    {"EnabledDuringThePassByAnEarlierOne",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         Recorder* b = Make(rt, j, "b");
         rt.Frame(0.1f);
         b->SetEnabled(false);
         rt.Frame(0.1f);  // the passes find b disabled
         j.push_back("--frame");
         a->onUpdate = [b = Ref<Recorder>(b)](Recorder&) {
             // b stands after a in the Update pass, so it is still reached in this frame. It
             // already started in the first frame, so there is no second Start.
             if (b) b->SetEnabled(true);
         };
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "a.Update", "a.LateUpdate", "--frame", "a.Update",
      "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}},

    {"AListClosingAHoleKeepsWhoMayRun",
     [](Runtime& rt, Journal& j) {
         GameObject* x = rt.scene().CreateObject("x");
         x->AddComponent<UpdateOnly>(&j);
         auto* a = rt.scene().CreateObject("a")->AddComponent<UpdateOnly>(&j);
         rt.scene().CreateObject("b")->AddComponent<UpdateOnly>(&j);
         rt.Frame(0.1f);
         a->SetEnabled(false);
         rt.Frame(0.1f);  // a sits out
         // x goes from the front, so a and b move up. The disabled state must move with a: if it
         // stayed with the old position, b would be skipped after "--closed" and a would run.
         rt.scene().Destroy(x);
         rt.Frame(0.1f);  // x goes at the frame's end, and the list closes up
         j.push_back("--closed");
         rt.Frame(0.1f);
         a->SetEnabled(true);
         rt.Frame(0.1f);
     },
     {"x.Update", "a.Update", "b.Update", "x.Update", "b.Update", "b.Update", "--closed", "b.Update",
      "a.Update", "b.Update"}},

    {"BuilderHoldsBackCreationWork",
     [](Runtime& rt, Journal& j) {
         // Awake is held until the builder returns, so root sees 3 though the value is set well
         // after AddComponent. Hooks then come object by object: root's Awake and OnEnable before
         // child's.
         rt.scene().Instantiate([&j](Scene& scene, Transform* parent) {
             GameObject* root = scene.CreateObject("root", parent);
             Recorder* r = root->AddComponent<Recorder>(&j);
             GameObject* child = scene.CreateObject("child", &root->transform());
             child->AddComponent<Recorder>(&j)->designerValue = 7;
             r->designerValue = 3;  // after AddComponent, as designer values are
             j.push_back("--builder returns");
             return root;
         });
     },
     {"--builder returns", "root.Awake", "root.sees 3", "root.OnEnable", "child.Awake", "child.sees 7",
      "child.OnEnable"}},

    {"BuilderMadeInactiveObjectWaits",
     [](Runtime& rt, Journal& j) {
         GameObject* made = rt.scene().Instantiate([&j](Scene& scene, Transform* parent) {
             GameObject* root = scene.CreateObject("root", parent);
             root->AddComponent<Recorder>(&j);
             // Turned off after AddComponent but before the builder returns, so the held Awake is
             // not sent until activation. Outside a builder, Awake would already have run.
             root->SetActive(false);
             return root;
         });
         j.push_back("--activate");
         made->SetActive(true);
     },
     {"--activate", "root.Awake", "root.OnEnable"}},

    {"DisabledComponentWakesButDoesNotStart",
     [](Runtime& rt, Journal& j) {
         Recorder* a = rt.scene().CreateObject("a")->AddComponentWith<Recorder>([&j](Recorder& r) {
             r.journal = &j;
             // Disabling holds back OnEnable and Start, not Awake. Enabling later gives OnEnable,
             // and Start follows in the next frame.
             r.SetEnabled(false);
         });
         rt.Frame(0.1f);
         j.push_back("--enable");
         a->SetEnabled(true);
         rt.Frame(0.1f);
     },
     {"a.Awake", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"DeactivatedInAwakeGetsNoOnEnable",
     [](Runtime& rt, Journal& j) {
         GameObject* go = rt.scene().CreateObject("a");
         go->AddComponentWith<Recorder>([&j](Recorder& r) {
             r.journal = &j;
             // The active state has to be looked at again between Awake and OnEnable. The later
             // activation sends the missing OnEnable without a second Awake.
             r.onAwake = [](Recorder& self) { self.gameObject().SetActive(false); };
         });
         rt.Frame(0.1f);
         j.push_back("--activate");
         go->SetActive(true);
     },
     {"a.Awake", "--activate", "a.OnEnable"}},

    {"DestroyedImmediatelyInOwnUpdate",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         Make(rt, j, "b");
         rt.Frame(0.1f);
         j.push_back("--frame");
         // OnDisable and OnDestroy come inside a's Update, and a gets no LateUpdate. The pass has
         // to survive losing the entry it stands on and still reach b.
         a->onUpdate = [](Recorder& self) { self.scene().DestroyImmediate(&self.gameObject()); };
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "--frame", "a.Update", "a.OnDisable", "a.OnDestroy", "b.Update",
      "b.LateUpdate"}},

    {"ComponentDestroyedAloneAtEndOfFrame",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         rt.Frame(0.1f);
         j.push_back("--destroy");
         // Takes the component, not its object. Destroyed before the frame begins, it gets no
         // Update or LateUpdate in it.
         rt.scene().Destroy(a);
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "--destroy", "a.OnDisable",
      "a.OnDestroy"}},

    {"NeverActiveGetsNoOnDestroy",
     [](Runtime& rt, Journal& j) {
         GameObject* go = rt.scene().CreateObject("a");
         go->SetActive(false);
         go->AddComponent<Recorder>(&j);
         // OnDestroy pairs with Awake: a component that was never woken ends without a hook.
         rt.scene().Destroy(go);
         rt.Frame(0.1f);
         j.push_back("--done");
     },
     {"--done"}},

    {"ApplicationEventsGoToActiveEnabledOnly",
     [](Runtime& rt, Journal& j) {
         Make(rt, j, "on");
         Recorder* off = Make(rt, j, "off");
         off->SetEnabled(false);
         // Made active first and then hidden, so its waking hooks are in the list, but the events
         // pass it by. No frame runs in this case, so "on" gets the events without having had
         // Start.
         Make(rt, j, "hidden")->gameObject().SetActive(false);
         j.push_back("--events");
         rt.Pause(true);
         rt.Focus(false);
         rt.Quit();
     },
     {"on.Awake", "on.OnEnable", "off.Awake", "off.OnEnable", "off.OnDisable", "hidden.Awake",
      "hidden.OnEnable", "hidden.OnDisable", "--events", "on.Pause(true)", "on.Focus(false)", "on.Quit"}},

    {"ReEnabledBeforeFirstFrameStartsOnce",
     [](Runtime& rt, Journal& j) {
         Recorder* a = Make(rt, j, "a");
         a->SetEnabled(false);
         // Both OnEnable calls come before the first frame, but Start must be due just once.
         a->SetEnabled(true);
         rt.Frame(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"PassesSkipEmptyHooksAndKeepTheOrder",
     [](Runtime& rt, Journal& j) {
         rt.scene().CreateObject("plain")->AddComponent<Component>();
         rt.scene().CreateObject("u1")->AddComponent<UpdateOnly>(&j);
         rt.scene().CreateObject("l1")->AddComponent<LateUpdateOnly>(&j);
         GameObject* doomed = rt.scene().CreateObject("doomed");
         // Has neither per-frame hook, so removing it later must not shift or drop entries of the
         // two passes.
         doomed->AddComponent<Component>();
         rt.scene().CreateObject("u2")->AddComponent<UpdateOnly>(&j);
         rt.Frame(0.1f);
         j.push_back("--frame 2");
         rt.scene().Destroy(doomed);
         GameObject* both = rt.scene().CreateObject("both");
         both->AddComponent<LateUpdateOnly>(&j);
         // Added after the LateUpdateOnly, yet its Update comes first: the whole Update pass ends
         // before LateUpdate begins.
         both->AddComponent<UpdateOnly>(&j);
         rt.Frame(0.1f);
         j.push_back("--frame 3");
         rt.Frame(0.1f);
     },
     {"u1.Update", "u2.Update", "l1.LateUpdate", "--frame 2", "u1.Update", "u2.Update", "both.Update",
      "l1.LateUpdate", "both.LateUpdate", "--frame 3", "u1.Update", "u2.Update", "both.Update",
      "l1.LateUpdate", "both.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LifecycleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace bq
