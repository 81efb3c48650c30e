#pragma once
// The game scene: which objects exist, how they are wired, and their designer values.

#include <memory>
#include <string_view>

namespace bq {

class Scene;
struct GameAssets;

inline constexpr std::string_view kGameSceneName = "Game";

// Builds the whole game scene from the designer data: the ad facade first (it must be
// registered before the game manager's creation work), then the camera and its rig, the sky,
// the scenery, the HUD and the game manager with its item groups and character template.
void BuildGameScene(Scene& scene, const GameAssets& assets);

}  // namespace bq
