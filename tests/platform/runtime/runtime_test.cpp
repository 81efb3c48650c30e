/*
 * Drives a Runtime through frames, scene loads, quitting and teardown, and checks its log file and
 * service lookup. Small components and stage handlers write what happens to them into a journal,
 * counter or flag, which the test compares with the expected record. Components write through raw
 * pointers, and teardown still calls their OnDestroy, so what they write to has to outlive the
 * Runtime. The service tests at the end also use bare ServiceLocators, where the concern is that
 * no lookup returns an answer from before a change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

using Journal = std::vector<std::string>;

// Notes Start, Update and LateUpdate, and runs a routine that notes each resume.
class FrameProbe : public Component {
  public:
    // Set by the AddComponentWith callback; the hooks use it unchecked.
    Journal* journal = nullptr;

    // The digit in each label is the place the entry should take within the frame, so a wrong
    // order can be read straight from a failed comparison.
    void Start() override { journal->push_back("2 Start"); }
    void Update() override { journal->push_back("3 Update"); }
    void LateUpdate() override { journal->push_back("7 LateUpdate"); }

    Routine EveryFrame() {
        for (;;) {
            // Waiting comes before noting, so starting the routine writes nothing and the single
            // frame gives exactly one entry.
            co_await NextFrame{};
            journal->push_back("4 routine");
        }
    }
};

TEST(RuntimeFrame, RunsTheStagesInTheDocumentedOrder) {
    Journal journal;
    Runtime rt;
    // Listed from last to first, so that running handlers in the order they were registered could
    // not pass the test.
    const std::pair<FrameStage, const char*> stages[] = {{FrameStage::EndOfFrame, "9 EndOfFrame"},
                                                         {FrameStage::Draw, "8 Draw"},
                                                         {FrameStage::Animation, "6 Animation"},
                                                         {FrameStage::Tweens, "5 Tweens"},
                                                         {FrameStage::Input, "1 Input"}};
    for (const auto& [stage, label] : stages) {
        rt.AddStageHandler(stage, [&journal, text = std::string(label)] { journal.push_back(text); });
    }
    GameObject* doomed = rt.scene().CreateObject("doomed");
    doomed->AddComponentWith<FrameProbe>([&](FrameProbe& p) { p.journal = &journal; });
    // Its note shares the digit 9 with the EndOfFrame handler: destroyed objects are removed
    // first, then that stage's handlers run.
    struct Goner : Component {
        Journal* journal = nullptr;
        void OnDestroy() override { journal->push_back("9 removed"); }
    };
    doomed->AddComponentWith<Goner>([&](Goner& g) { g.journal = &journal; });
    FrameProbe* probe = rt.scene().CreateObject("probe")->AddComponentWith<FrameProbe>(
        [&](FrameProbe& p) { p.journal = &journal; });
    probe->StartRoutine(probe->EveryFrame());
    // Asked for before the frame, yet the removal is expected only near the frame's end, after
    // Draw.
    rt.scene().Destroy(doomed);

    rt.Frame(1.0f / 60);

    // The doomed probe gets no Start or Update: it was destroyed before the frame.
    EXPECT_EQ(journal, (Journal{"1 Input", "2 Start", "3 Update", "4 routine", "5 Tweens", "6 Animation",
                                "7 LateUpdate", "8 Draw", "9 removed", "9 EndOfFrame"}));
}

TEST(RuntimeFrame, StageHandlersAddedOrRemovedDuringTheirStageWaitForTheNextRun) {
    struct Counts {
        Runtime rt;
        int first = 0, late = 0, removed = 0;
        int removedId = 0;
    } counts;
    // One pointer captured: the handler is small enough to live inside its std::function, so it
    // would move with its list's storage.
    counts.rt.AddStageHandler(FrameStage::Tweens, [c = &counts] {
        if (c->first == 0) {
            // Enough to outgrow any list the stage started with: the running handler, whose
            // capture is read again below, must stay where it is.
            for (int i = 0; i < 100; ++i) c->rt.AddStageHandler(FrameStage::Tweens, [c] { ++c->late; });
            // Unlike the additions, a removal counts within the same run: the removed handler was
            // registered after this one, so it is still to come in the first frame, and its count
            // stays 0.
            c->rt.RemoveStageHandler(c->removedId);
        }
        ++c->first;
    });
    // The id is stored after the first handler was registered, which works because that handler
    // reads it through the pointer only when it runs.
    counts.removedId = counts.rt.AddStageHandler(FrameStage::Tweens, [c = &counts] { ++c->removed; });
    counts.rt.Frame(0.1f);
    EXPECT_EQ(counts.late, 0);
    counts.rt.Frame(0.1f);
    // The first handler ran in both frames. The 100 it added in the first frame sat that one out
    // and ran once each in the second, giving 100.
    EXPECT_EQ(counts.first, 2);
    EXPECT_EQ(counts.late, 100);
    EXPECT_EQ(counts.removed, 0);
}

// A component that counts its instances and notes its scene's name when it wakes.
class SceneMember : public Component {
  public:
    Journal* journal = nullptr;
    // Writes through journal, so this relies on the AddComponentWith callback running before
    // Awake.
    void Awake() override { journal->push_back(name() + " awake in " + scene().name()); }
    void OnDestroy() override { journal->push_back(name() + " destroyed"); }
};

class SceneLoading : public testing::Test {
  protected:
    void SetUp() override {
        // The builder runs again on every load of "Main", and builds counts the runs.
        rt.RegisterScene("Main", [this](Scene& scene) {
            ++builds;
            scene.CreateObject("level")->AddComponentWith<SceneMember>(
                [this](SceneMember& m) { m.journal = &journal; });
            // On a reload the surviving keeper is already in the scene when the builder runs.
            // Without this lookup each reload would add another one.
            GameObject* keeper = scene.Find("keeper");
            if (!keeper) {
                keeper = scene.CreateObject("keeper");
                keeper->AddComponentWith<SceneMember>([this](SceneMember& m) { m.journal = &journal; });
                keeper->DontDestroyOnLoad();
            }
        });
    }

    // Declared before rt so that it is destroyed after it: objects still alive when the Runtime
    // goes note their OnDestroy here.
    Journal journal;
    Runtime rt;
    int builds = 0;
};

TEST_F(SceneLoading, ReloadKeepsObjectsMarkedToSurviveAndRebuildsTheRest) {
    rt.LoadScene("Main");
    Ref<GameObject> level = rt.scene().Find("level");
    Ref<GameObject> keeper = rt.scene().Find("keeper");
    // 0.25 is exact in binary floating point, so the clocks can be compared for equality.
    rt.Frame(0.25f);
    ASSERT_EQ(rt.time().timeSinceLevelLoad, 0.25f);

    // Called outside a frame, the reload is complete on return, and the checks below need no
    // Frame.
    rt.ReloadScene();

    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeper);
    EXPECT_NE(rt.scene().Find("level"), nullptr);
    EXPECT_EQ(rt.scene().roots().size(), 2u);
    // Only the level's clock starts again; the total time keeps its 0.25.
    EXPECT_EQ(rt.time().timeSinceLevelLoad, 0.0f);
    EXPECT_EQ(rt.time().time, 0.25f);
    EXPECT_EQ(journal, (Journal{"level awake in Main", "keeper awake in Main", "level destroyed",
                                "level awake in Main"}));
}

TEST_F(SceneLoading, LoadRequestedDuringAFrameHappensAtItsEndBeforeTheCommit) {
    rt.LoadScene("Main");
    Ref<GameObject> level = rt.scene().Find("level");
    bool levelGoneAtCommit = false;
    // The handle refers to the first level object. The reload builds a new one of the same name,
    // but that does not fill this handle again, so empty means the old level is gone.
    rt.AddStageHandler(FrameStage::EndOfFrame, [&] { levelGoneAtCommit = !level; });
    struct Reloader : Component {
        void Update() override {
            runtime().ReloadScene();
            EXPECT_NE(scene().Find("level"), nullptr);  // not yet
        }
    };
    // Not marked to survive, so it goes with the reload it asks for.
    rt.scene().CreateObject("reloader")->AddComponent<Reloader>();
    rt.Frame(0.1f);
    EXPECT_TRUE(levelGoneAtCommit);
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoading, UnknownSceneIsLoggedAndIgnored) {
    rt.LoadScene("Main");
    // Emptied so that the line read below cannot be left over from an earlier test.
    Log::ClearRecent();
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetThreshold(LogLevel::Info);
    rt.LoadScene("Nowhere");
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(rt.scene().name(), "Main");
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().find("Nowhere"), std::string::npos);
    Log::SetStderrThreshold(LogLevel::Info);
}

TEST(RuntimeLifecycle, QuitDeliversTheHookThenCommitsOnce) {
    Journal journal;
    Runtime rt;
    struct Quitter : Component {
        Journal* journal = nullptr;
        void OnApplicationQuit() override { journal->push_back("quit hook"); }
    };
    rt.scene().CreateObject("q")->AddComponentWith<Quitter>([&](Quitter& q) { q.journal = &journal; });
    rt.AddStageHandler(FrameStage::EndOfFrame, [&] { journal.push_back("commit"); });
    rt.Quit();
    // A repeated hook or commit from this second call would show as extra journal entries. No
    // Frame runs here, so Quit itself has to run the EndOfFrame handlers.
    rt.Quit();
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(journal, (Journal{"quit hook", "commit"}));
}

TEST(RuntimeLifecycle, EndOfRunDestroysEveryObjectWhileServicesStillExist) {
    struct Store {
        explicit Store(bool* flag) : alive(flag) {}
        // A copy would clear the shared flag from its own destructor while the real store was
        // still alive.
        Store(const Store&) = delete;
        ~Store() { *alive = false; }
        bool* alive;
    };
    bool storeAlive = true;
    // Starts false, so the test also fails if OnDestroy is not called at all.
    bool storeSeenAtDestroy = false;
    {
        Runtime rt;
        // The test keeps no pointer of its own, so the store dies when the Runtime lets go of it.
        rt.Provide(std::make_shared<Store>(&storeAlive));
        struct Saver : Component {
            bool* seen = nullptr;
            void OnDestroy() override {
                *seen = runtime().Find<Store>() != nullptr && *runtime().Find<Store>()->alive;
            }
        };
        GameObject* keeper = rt.scene().CreateObject("keeper");
        // Surviving scene loads must not spare an object from the end of the run.
        keeper->DontDestroyOnLoad();
        keeper->AddComponentWith<Saver>([&](Saver& s) { s.seen = &storeSeenAtDestroy; });
    }
    EXPECT_TRUE(storeSeenAtDestroy);
    EXPECT_FALSE(storeAlive);
}

TEST(RuntimeLog, WritesToTheLogFileInTheDataDirectory) {
    // The process id keeps runs that happen side by side out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bq_runtime_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Runtime rt;
        // No OpenFile call follows, so setting the directory is what has to open the log file in
        // it.
        rt.SetDataDirectory(dir);
        Log::SetStderrThreshold(LogLevel::Error);
        Log::Warning("store", "kept the old file");
        // Closed before the file is read back and its folder removed, since Log is shared by the
        // whole program and does not end with rt.
        Log::CloseFile();
        Log::SetStderrThreshold(LogLevel::Info);
    }
    std::ifstream in(dir / Runtime::kLogFileName);
    std::stringstream text;
    text << in.rdbuf();
    // Searched for rather than compared whole, because a time stands before the level on each
    // line.
    EXPECT_NE(text.str().find("WARNING store: kept the old file\n"), std::string::npos);
    std::filesystem::remove_all(dir);
}

struct Ads {
    virtual ~Ads() = default;
    virtual int Id() const = 0;
};
struct LocalAds : Ads {
    int id;
    explicit LocalAds(int i) : id(i) {}
    int Id() const override { return id; }
};

TEST(RuntimeServices, FindsByTheProvidedTypeAndReplaces) {
    Runtime rt;
    EXPECT_EQ(rt.Find<Ads>(), nullptr);
    rt.Provide<Ads>(std::make_shared<LocalAds>(1));
    // The same key again: the second service takes the first one's place, so Get answers 2.
    rt.Provide<Ads>(std::make_shared<LocalAds>(2));
    ASSERT_NE(rt.Find<Ads>(), nullptr);
    EXPECT_EQ(rt.Get<Ads>().Id(), 2);
    EXPECT_EQ(rt.Find<LocalAds>(), nullptr);  // looked up by the type it was provided as
}

// Lookups are answered from what the last one found: every change to a locator, and every
// other locator, must answer afresh. Each step changes something after a lookup and checks
// the next one.
TEST(RuntimeServices, ALookupAfterAnyChangeSeesTheChange) {
    struct Other {};
    // Turns a miss into 0, which is why no provided service uses that id.
    auto idOf = [](const ServiceLocator& services) {
        const Ads* ads = services.Find<Ads>();
        return ads ? ads->Id() : 0;
    };
    // Held in an optional so the last step can destroy the locator and build a new one at the same
    // address. An answer remembered by address alone would still say 4 there instead of 0.
    std::optional<ServiceLocator> a(std::in_place);
    ServiceLocator b;
    b.Provide<Ads>(std::make_shared<LocalAds>(9));
    const struct {
        const char* change;
        std::function<void()> make;
        int a;  // the id a's lookup must find now (0: none)
    } steps[] = {
        {"provided", [&] { a->Provide<Ads>(std::make_shared<LocalAds>(1)); }, 1},
        {"replaced", [&] { a->Provide<Ads>(std::make_shared<LocalAds>(2)); }, 2},
        {"another type provided", [&] { a->Provide<Other>(std::make_shared<Other>()); }, 2},
        {"another locator looked up", [&] { EXPECT_EQ(idOf(b), 9); }, 2},
        {"removed", [&] { a->Remove<Ads>(); }, 0},
        {"provided again", [&] { a->Provide<Ads>(std::make_shared<LocalAds>(3)); }, 3},
        {"cleared", [&] { a->Clear(); }, 0},
        {"provided after the clear", [&] { a->Provide<Ads>(std::make_shared<LocalAds>(4)); }, 4},
        {"a new locator in the old one's place", [&] { a.emplace(); }, 0},
    };
    // Starts with a miss, so the first step also checks that a remembered miss gives way to a new
    // service.
    EXPECT_EQ(idOf(*a), 0);
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(idOf(*a), step.a) << step.change;
        EXPECT_EQ(idOf(b), 9) << step.change;
    }
}

// A service released by a replacement, a removal or a clear that looks services up on its way
// out sees the locator as it now is, never itself.
TEST(RuntimeServices, AReleasedServiceLookingUpSeesTheNewState) {
    // Is itself the registered service, with id 1, and looks up its own type while being
    // destroyed. Noting 1 would mean the locator still handed out the dying object.
    struct Watcher : Ads {
        const ServiceLocator* services;
        int* seen;
        Watcher(const ServiceLocator* s, int* out) : services(s), seen(out) {}
        ~Watcher() override {
            const Ads* ads = services->Find<Ads>();
            *seen = ads ? ads->Id() : 0;
        }
        int Id() const override { return 1; }
    };
    const struct {
        const char* change;
        void (*make)(ServiceLocator&);
        int seen;
    } cases[] = {
        {"replaced", [](ServiceLocator& s) { s.Provide<Ads>(std::make_shared<LocalAds>(2)); }, 2},
        {"removed", [](ServiceLocator& s) { s.Remove<Ads>(); }, 0},
        {"cleared", [](ServiceLocator& s) { s.Clear(); }, 0},
    };
    for (const auto& c : cases) {
        ServiceLocator services;
        // -1 is no possible answer of the destructor's lookup, so it shows when the service was
        // not released at all.
        int seen = -1;
        // The locator holds the only owning pointer, so the change made below destroys the Watcher
        // before it returns.
        services.Provide<Ads>(std::make_shared<Watcher>(&services, &seen));
        ASSERT_EQ(services.Find<Ads>()->Id(), 1);
        c.make(services);
        EXPECT_EQ(seen, c.seen) << c.change;
    }
}

}  // namespace
}  // namespace bq
