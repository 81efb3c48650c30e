#pragma once
// The notices about the save: a second copy of the game on a save already in use shows one
// instead of the game; a save that cannot be written shows one over it.

namespace bq {

class Scene;

// A save held by a running copy cannot be read or written here, so this copy would start a
// new game whose progress is lost at quit. It shows that, with a button that closes it
// (control "notice.close"), and builds no game at all.
void BuildSecondCopyScreen(Scene& scene);

// A save that could be read but not written plays from memory: this says so once, over the
// game, until "PLAY ON" (control "notice.playOn") closes it.
void BuildReadOnlySaveNotice(Scene& scene);

}  // namespace bq
