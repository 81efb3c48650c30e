#pragma once
// What an animator reports about the state a layer is in.

#include <string>
#include <string_view>

namespace bq {

// A snapshot of one layer's current state, as game code asks for it ("is the lift playing,
// how far is it"). normalizedTime counts passes: 0.5 is half way through the first pass, 1.25
// a quarter into the second (looping states) or past the end (a state that does not loop
// holds its last pose while the time keeps counting until a transition leaves it).
struct AnimatorStateInfo {
    std::string name;
    std::string fullPathName;  // "Layer.State"
    std::string tag;
    float normalizedTime = 0;
    float length = 0;           // seconds of one pass at speed 1
    float speed = 1;            // the state's own constant speed
    float speedMultiplier = 1;  // the value of its speed parameter, 1 without one
    bool loop = false;
    bool valid = false;  // false for a layer index that does not exist or a layer without states

    // True for the state's name or its "Layer.State" path.
    bool IsName(std::string_view stateName) const {
        return valid && (stateName == name || stateName == fullPathName);
    }
    bool IsTag(std::string_view stateTag) const { return valid && stateTag == tag; }
};

}  // namespace bq
