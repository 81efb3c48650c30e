#include "platform/runtime/component_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

class Piece : public Component {
  public:
    void Update() override {}
};

std::vector<Component*> Listed(const ComponentRegistry& registry, ComponentRegistry::Pass pass) {
    std::vector<Component*> out;
    for (std::size_t i = 0; i < registry.size(pass); ++i) {
        if (Component* c = registry.at(i, pass)) out.push_back(c);
    }
    return out;
}

// The full list keeps its holes between frames until they are many; whatever it keeps, every
// list must hold exactly the live components in creation order, removals after a squeeze must
// still find their places, and no list may grow without bound.
TEST(ComponentRegistryTest, ListsKeepTheLiveInOrderAndStayBoundedAcrossRemovals) {
    using Pass = ComponentRegistry::Pass;
    ComponentRegistry registry;
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<Component*> live;
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 7; ++i) {
            pieces.push_back(std::make_unique<Piece>());
            registry.Add(*pieces.back());
            live.push_back(pieces.back().get());
        }
        // One to three removals a frame, from the front, the middle and the back in turn.
        for (int r = 0; r <= round % 3; ++r) {
            const std::size_t at = (round + r) % 3 == 0   ? 0
                                   : (round + r) % 3 == 1 ? live.size() / 2
                                                          : live.size() - 1;
            registry.Remove(*live[at]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        registry.Compact();
        for (Pass pass : {Pass::All, Pass::Update, Pass::LateUpdate}) {
            ASSERT_EQ(Listed(registry, pass), live) << "round " << round;
            ASSERT_LE(registry.size(pass), live.size() + live.size() / 3 + 1) << "round " << round;
        }
        ASSERT_EQ(registry.liveCount(), live.size());
    }
}

// The scene's object list squeezes its holes as lazily: over frames of makes and destroys, the
// objects found by name, the counts and the components found by type are exactly the live ones.
TEST(ComponentRegistryTest, TheSceneFindsExactlyItsLiveObjectsAcrossFramesOfDestroys) {
    Runtime rt;
    std::vector<GameObject*> live;
    std::vector<std::string> gone;
    int made = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 5; ++i) {
            GameObject* object = rt.scene().CreateObject("o" + std::to_string(made++));
            object->AddComponent<Piece>();
            live.push_back(object);
        }
        // Three or four destroys a frame, from the front and the middle: enough holes to squeeze.
        for (int d = 0; d < 3 + frame % 2; ++d) {
            const std::size_t at = (frame + d) % 2 == 0 ? 0 : live.size() / 2;
            gone.push_back(live[at]->name);
            rt.scene().Destroy(live[at]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        rt.Frame(1.0f / 60);

        ASSERT_EQ(rt.scene().objectCount(), live.size()) << "frame " << frame;
        ASSERT_EQ(rt.scene().componentCount(), live.size()) << "frame " << frame;
        for (GameObject* object : live) ASSERT_EQ(rt.scene().Find(object->name), object) << object->name;
        for (const std::string& name : gone) ASSERT_EQ(rt.scene().Find(name), nullptr) << name;
        std::vector<GameObject*> found;
        for (Piece* piece : rt.scene().FindObjectsOfType<Piece>()) found.push_back(&piece->gameObject());
        ASSERT_EQ(found, live) << "frame " << frame;
    }
}

}  // namespace
}  // namespace bq
