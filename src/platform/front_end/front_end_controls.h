#pragma once
// What a front end's keys do and what its help overlay says. The game hands these over
// (src/app/game_controls.h), so every front end offers the same keys and the same help, and
// none of them knows the game.

#include <string>
#include <string_view>
#include <vector>

namespace bq {

// What a key asks of the front end.
enum class FrontEndCommand {
    TapView,     // a tap on the game's 3D view, where nothing of the interface is
    Press,       // a press of the named control (`control`), as a finger would make it
    Close,       // the topmost open window's close control; else the game's own close hook
    Help,        // shows or hides the help overlay
    DebugPanel,  // shows or hides the debug panel
    FullScreen,  // toggles full screen
    Screenshot,  // saves a picture of the window
};

// KEY is the key's name as the front ends spell it: a letter or digit in capitals ("S"),
// "Space", "Escape", "F1".."F12".
struct KeyBinding {
    std::string key;
    FrontEndCommand command = FrontEndCommand::TapView;
    std::string control;  // for Press
};

// One row of the help overlay. A row for a command the front end cannot do is left out.
struct HelpLine {
    std::string keys;
    std::string action;
    bool hasCommand = false;
    FrontEndCommand command = FrontEndCommand::TapView;
};

struct FrontEndControls {
    std::vector<KeyBinding> keys;
    std::string helpTitle;
    std::vector<HelpLine> help;
    std::string helpFooter;  // under the rows: how to put the help away
    std::string helpHint;    // shown for a few seconds at start: how to bring the help up

    // The binding of KEY, or null.
    const KeyBinding* Find(std::string_view key) const;
};

}  // namespace bq
