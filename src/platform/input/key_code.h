#pragma once
// The few keys the game reacts to.

namespace bq {

// Keys the front ends report. Backspace and Return also reach the frame's typed text as '\b'
// and '\n', so an input field sees edits in the order they were typed.
enum class KeyCode { Backspace, Return, Escape, Tab, Delete };

}  // namespace bq
