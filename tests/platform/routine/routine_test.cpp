/*
 * Runs coroutines on a Runtime and checks at which frame they resume, in what order, and when
 * their frames are freed. A test hands a Routine to a component's StartRoutine, which runs the
 * body up to its first unfinished wait, and then steps the clock with Frame. The parameterized
 * tests compare one resume frame per case; the others mostly append to a Journal and compare its
 * text, with Sentinel locals marking the moment a routine's frame is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

using Journal = std::vector<std::string>;

// Notes its destruction, so a test can see when a routine's frame (holding it) is freed.
struct Sentinel {
    Journal* journal;
    std::string name;
    ~Sentinel() { journal->push_back(name + " freed"); }
};

// Host for routines under test.
class Host : public Component {};

// A quarter is exact in binary, so sums carry no rounding and 0.5 seconds is exactly two frames at
// scale 1. It also stays under the cap that Time puts on one frame's scaled step.
constexpr float kDt = 0.25f;

// ---- When each wait ends -------------------------------------------------------------------

Routine Mark(const Time* time, int* at) {
    *at = time->frameCount;
    co_return;
}
Routine AfterNextFrame(const Time* time, int* at) {
    co_await NextFrame{};
    *at = time->frameCount;
}
Routine AfterSeconds(const Time* time, float seconds, int* at) {
    co_await Seconds{seconds};
    *at = time->frameCount;
}
Routine AfterRealSeconds(const Time* time, float seconds, int* at) {
    co_await RealSeconds{seconds};
    *at = time->frameCount;
}
Routine AfterUntil(const Time* time, int frame, int* at) {
    co_await Until([time, frame] { return time->frameCount >= frame; });
    *at = time->frameCount;
}
Routine AfterWhile(const Time* time, int frame, int* at) {
    co_await While([time, frame] { return time->frameCount < frame; });
    *at = time->frameCount;
}

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Routine(const Time*, int*)> make;
    int resumesAtFrame;  // -1: never (within the test's 40 frames)
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitEnds : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitEnds, AtTheExpectedFrame) {
    Runtime rt;
    rt.time().timeScale = GetParam().timeScale;
    Host* host = rt.scene().CreateObject("host")->AddComponent<Host>();
    int at = -1;
    host->StartRoutine(GetParam().make(&rt.time(), &at));
    // Stops at the first resume. A wait that does not end uses up all 40 frames and leaves at at
    // -1, which is what such a case expects.
    for (int i = 0; i < 40 && at < 0; ++i) rt.Frame(kDt);
    EXPECT_EQ(at, GetParam().resumesAtFrame);
}

// Half speed turns each 0.25 into 0.125, so 0.5 seconds takes four frames. At scale 0 scaled time
// stands still, while real time still reaches 0.5 in two. Until with frame 0 is already true at
// frameCount 0 and does not suspend, whereas Seconds with 0 still gives up one frame.
const WaitCase kWaits[] = {
    {"NoWaitRunsAtStart", 1, [](const Time* t, int* at) { return Mark(t, at); }, 0},
    {"NextFrame", 1, [](const Time* t, int* at) { return AfterNextFrame(t, at); }, 1},
    {"SecondsCountsScaledFrames", 1, [](const Time* t, int* at) { return AfterSeconds(t, 0.5f, at); }, 2},
    {"SecondsAtHalfSpeed", 0.5f, [](const Time* t, int* at) { return AfterSeconds(t, 0.5f, at); }, 4},
    {"ZeroSecondsStillWaitsAFrame", 1, [](const Time* t, int* at) { return AfterSeconds(t, 0, at); }, 1},
    {"SecondsNeverEndAtTimeScaleZero", 0, [](const Time* t, int* at) { return AfterSeconds(t, 0.5f, at); },
     -1},
    {"RealSecondsIgnoreTimeScale", 0, [](const Time* t, int* at) { return AfterRealSeconds(t, 0.5f, at); },
     2},
    {"UntilTestsOncePerFrame", 1, [](const Time* t, int* at) { return AfterUntil(t, 3, at); }, 3},
    {"UntilAlreadyTrueGoesStraightOn", 1, [](const Time* t, int* at) { return AfterUntil(t, 0, at); }, 0},
    {"WhileTestsOncePerFrame", 1, [](const Time* t, int* at) { return AfterWhile(t, 3, at); }, 3},
};

INSTANTIATE_TEST_SUITE_P(Kinds, WaitEnds, testing::ValuesIn(kWaits),
                         [](const testing::TestParamInfo<WaitCase>& param) { return param.param.name; });

// ---- Scheduling ----------------------------------------------------------------------------

class RoutineTest : public testing::Test {
  protected:
    // Declared before rt, so it is destroyed after it and can still take the "freed" notes of
    // routines left waiting.
    Journal journal;
    Runtime rt;
    Host* host = rt.scene().CreateObject("host")->AddComponent<Host>();
};

// The name is taken by value because a coroutine keeps its parameters in its frame; a reference to
// the caller's temporary string would dangle after the first wait.
Routine Tick(Journal* journal, std::string name, int times) {
    Sentinel sentinel{journal, name};
    for (int i = 0; i < times; ++i) {
        co_await NextFrame{};
        journal->push_back(name + " " + std::to_string(i + 1));
    }
}

// The routine "late" starts inside frame 1's Update, so its NextFrame ends in frame 2, and it
// comes behind a and b, which started earlier.
TEST_F(RoutineTest, ResumesInStartOrderAndStartsFromUpdateWaitForTheNextFrame) {
    struct Starter : Component {
        Journal* journal = nullptr;
        void Update() override {
            if (runtime().time().frameCount == 1) StartRoutine(Tick(journal, "late", 1));
        }
    };
    host->StartRoutine(Tick(&journal, "a", 2));
    rt.scene().CreateObject("starter")->AddComponentWith<Starter>(
        [this](Starter& s) { s.journal = &journal; });
    host->StartRoutine(Tick(&journal, "b", 2));
    rt.Frame(kDt);
    journal.push_back("--");
    rt.Frame(kDt);
    EXPECT_EQ(journal,
              (Journal{"a 1", "b 1", "--", "a 2", "a freed", "b 2", "b freed", "late 1", "late freed"}));
}

Routine Child(Journal* journal, int frames) {
    Sentinel sentinel{journal, "child"};
    journal->push_back("child begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    journal->push_back("child ends");
}

Routine Parent(Journal* journal, const Time* time, int childFrames) {
    Sentinel sentinel{journal, "parent"};
    co_await Child(journal, childFrames);
    journal->push_back("parent continues at " + std::to_string(time->frameCount));
    co_await NextFrame{};
    journal->push_back("parent ends");
}

// The child starts in frame 0 and its two waits end in frames 1 and 2. The parent goes on within
// frame 2, and its own wait ends in frame 3; the fourth frame would show anything extra.
TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentContinuesWhenItEnds) {
    host->StartRoutine(Parent(&journal, &rt.time(), 2));
    EXPECT_EQ(journal, (Journal{"child begins"}));
    for (int i = 0; i < 4; ++i) rt.Frame(kDt);
    // The child's frame goes with the co_await expression, before the parent's next statement.
    EXPECT_EQ(journal, (Journal{"child begins", "child ends", "child freed", "parent continues at 2",
                                "parent ends", "parent freed"}));
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitsContinuesTheParentAtOnce) {
    host->StartRoutine(Parent(&journal, &rt.time(), 0));
    // "parent ends" is absent because the parent is still at its own NextFrame; no frame has run.
    EXPECT_EQ(journal, (Journal{"child begins", "child ends", "child freed", "parent continues at 0"}));
}

// The child is a temporary in the parent's suspended co_await, so destroying the parent's frame
// frees the child first, then the parent's own locals. Neither body runs on, hence no "child
// ends".
TEST_F(RoutineTest, StoppingTheOuterRoutineFreesTheNestedOne) {
    RoutineHandle handle = host->StartRoutine(Parent(&journal, &rt.time(), 5));
    rt.Frame(kDt);
    host->StopRoutine(handle);
    EXPECT_FALSE(host->IsRoutineRunning(handle));
    EXPECT_EQ(journal, (Journal{"child begins", "child freed", "parent freed"}));
    host->StopRoutine(handle);  // a second stop of an ended routine does nothing
    rt.Frame(kDt);
    EXPECT_EQ(journal.size(), 3u);
}

// The last journal entry is checked right after each call, which pins the stop to the call itself;
// the later Frame shows that nothing resumes.
TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    host->StartRoutine(Tick(&journal, "on host", 10));
    GameObject* second = rt.scene().CreateObject("second");
    Host* other = second->AddComponent<Host>();
    other->StartRoutine(Tick(&journal, "on second", 10));
    rt.Frame(kDt);

    host->gameObject().SetActive(false);
    EXPECT_EQ(journal.back(), "on host freed") << "stopped at once";
    host->gameObject().SetActive(true);  // does not bring it back
    rt.scene().Destroy(other);
    EXPECT_EQ(journal.back(), "on second freed")
        << "stopped at the Destroy call, not at the end of the frame";
    rt.Frame(kDt);
    EXPECT_EQ(journal, (Journal{"on host 1", "on second 1", "on host freed", "on second freed"}));
    EXPECT_EQ(rt.routines().size(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    host->StartRoutine(Tick(&journal, "t", 2));
    host->SetEnabled(false);
    rt.Frame(kDt);
    EXPECT_EQ(journal.front(), "t 1");
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
    Log::SetStderrThreshold(LogLevel::Error);
    host->gameObject().SetActive(false);
    const RoutineHandle handle = host->StartRoutine(Tick(&journal, "t", 1));
    EXPECT_FALSE(handle);
    // Not even "t freed" appears: calling Tick creates the routine suspended, and the Sentinel is
    // made only once the body runs.
    EXPECT_TRUE(journal.empty()) << "the routine's body never ran";
    Log::SetStderrThreshold(LogLevel::Info);
}

// Stops itself, or removes its own object, from inside its own code.
class SelfStopper : public Component {
  public:
    Journal* journal = nullptr;
    int counter = 0;

    Routine StopsItself() {
        Sentinel sentinel{journal, "self"};
        co_await NextFrame{};
        StopAllRoutines();
        ++counter;  // the routine goes on to its next wait, and only then ends
        journal->push_back("after stop");
        co_await NextFrame{};
        journal->push_back("never");
    }
    Routine DestroysItsObject() {
        // The Sentinel holds its own copy of the journal pointer, so its destructor needs nothing
        // from the destroyed component.
        Sentinel sentinel{journal, "destroyer"};
        co_await NextFrame{};
        scene().DestroyImmediate(&gameObject());
        ++counter;  // the component's memory outlives this routine step
        journal->push_back("after destroy " + std::to_string(counter));
        co_await NextFrame{};
        journal->push_back("never");
    }
    Routine StopsInItsCondition() {
        Sentinel sentinel{journal, "condition"};
        // False keeps the wait open, so it is the stop that ends the routine, not the condition.
        // The frame holding this lambda must outlast the call.
        co_await Until([this] {
            StopAllRoutines();
            return false;
        });
        journal->push_back("never");
    }
};

// The second routine ends within StartRoutine, before any frame. The first stops itself in frame 1
// and is freed at its next co_await; one more frame would reveal a "never".
TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
    auto make = [this](const char* name) {
        return rt.scene().CreateObject(name)->AddComponentWith<SelfStopper>(
            [this](SelfStopper& s) { s.journal = &journal; });
    };
    SelfStopper* first = make("first");
    SelfStopper* second = make("second");
    first->StartRoutine(first->StopsItself());
    second->StartRoutine(second->StopsInItsCondition());
    EXPECT_EQ(journal, (Journal{"condition freed"})) << "a condition is tested at once, and stopped there";
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(journal, (Journal{"condition freed", "after stop", "self freed"}));
    EXPECT_EQ(rt.routines().size(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectWhileRunningIsSafe) {
    auto* self = rt.scene().CreateObject("s")->AddComponentWith<SelfStopper>(
        [this](SelfStopper& s) { s.journal = &journal; });
    Ref<SelfStopper> ref = self;
    self->StartRoutine(self->DestroysItsObject());
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"after destroy 1", "destroyer freed"}));
}

// Takes a pointer to the handle, so the condition sees a value assigned after the routine began; a
// copy would stay empty.
Routine WaitForInstance(const Ref<Host>* instance, Journal* journal) {
    co_await Until([instance] { return *instance; });  // a handle is a condition, as in game code
    journal->push_back("found");
}

TEST_F(RoutineTest, UntilTakesAHandleAsItsCondition) {
    Ref<Host> instance;
    host->StartRoutine(WaitForInstance(&instance, &journal));
    rt.Frame(kDt);
    EXPECT_TRUE(journal.empty());
    instance = host;
    rt.Frame(kDt);
    EXPECT_EQ(journal, (Journal{"found"}));
}

Routine Throws(Journal* journal) {
    Sentinel sentinel{journal, "thrower"};
    co_await NextFrame{};
    throw std::runtime_error("bad record");
}
Routine AwaitsThrower(Journal* journal) {
    co_await Throws(journal);
    journal->push_back("never");
}

// Recent log entries are static, so they are cleared first for the count to cover this test alone.
// The exception from Throws also ends AwaitsThrower, whose last line is skipped, and it is logged
// once for the chain; Frame itself returns normally.
TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndsItsWholeChain) {
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetThreshold(LogLevel::Info);
    Log::ClearRecent();
    const RoutineHandle handle = host->StartRoutine(AwaitsThrower(&journal));
    rt.Frame(kDt);
    EXPECT_FALSE(host->IsRoutineRunning(handle));
    EXPECT_EQ(journal, (Journal{"thrower freed"}));
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent().back().find("bad record"), std::string::npos);
    Log::SetStderrThreshold(LogLevel::Info);
}

// Two frames of 0.25 make up the delay. The count is read after a third, so a repeated call would
// show as 2.
TEST_F(RoutineTest, InvokeAfterCallsOnceTheScaledDelayIsOver) {
    int calls = 0;
    host->InvokeAfter(0.5f, [&] { ++calls; });
    rt.Frame(kDt);
    EXPECT_EQ(calls, 0);
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bq
