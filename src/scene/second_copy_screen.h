#pragma once
// What a second copy of the game on a save already in use shows instead of the game.

namespace bq {

class Scene;

// A save held by a running copy cannot be read or written here, so this copy would start a
// new game whose progress is lost at quit. It shows that, with a button that closes it
// (control "notice.close"), and builds no game at all.
void BuildSecondCopyScreen(Scene& scene);

}  // namespace bq
