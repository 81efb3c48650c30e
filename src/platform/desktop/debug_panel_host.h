#pragma once
// The debug panel: an ImGui window listing every registered options object.

#include <string>

namespace bq {

class DebugPanelRegistry;

// Figures the panel shows under its options, filled by the front end each frame.
struct DebugPanelStats {
    float frameMs = 0;     // the last frame's work, milliseconds
    float averageMs = 0;   // over the last second
    int surfaceWidth = 0;  // the game's screen, pixels
    int surfaceHeight = 0;
    float timeScale = 1;
    int objects = 0;
};

// Draws the registry as ImGui widgets inside an ImGui frame: per options object, per category,
// a checkbox per bool, a number field per int, float and double (a slider when the option has
// a range, stepping by its increment), a button per action with its description as tooltip.
// Values are read through the getters every frame and written through the setters only when the
// player edits them. Generic over whatever registers; an empty registry says so.
class DebugPanelHost {
  public:
    // Draws the window while `open`; its close button clears `open`.
    void Draw(DebugPanelRegistry& registry, const DebugPanelStats& stats, bool& open);
};

}  // namespace bq
