#pragma once
// The versus mode's scene: its arena, camera, screens and the controller that runs them.

namespace bq {

class CameraRig;
class Scene;
class UIManager;
class VersusMatch;
struct VersusAssets;

// Builds the versus object (inactive until the battle button opens it) with everything it
// shows: the arena beside the gym with its spawn points and backdrop, the match card, the
// battle screen, the win and lose screens, the confetti template, and a second camera rig on
// the main camera (`vcam`, off until the mode opens). The HUD pieces it hides come from `ui`.
// Registers the controls "versus.fight", "versus.close", "versus.double", "versus.home" and
// "versus.rematch".
VersusMatch& BuildVersusScreen(Scene& scene, UIManager& ui, CameraRig& mainRig, const VersusAssets& assets);

}  // namespace bq
