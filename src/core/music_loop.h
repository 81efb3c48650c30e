#pragma once

#include "platform/runtime/component.h"

namespace bq {

// The quiet music under the game: the "music" moment of the sound table looping from the first
// frame, ducked while an advertisement covers the game. The sound switch silences it with
// everything else through the global volume.
class MusicLoop : public Component {
  public:
    // The share of its volume the music keeps under an advertisement.
    float duckedShare = 0.15f;

    void Start() override;
    void OnDestroy() override;
    void Duck(bool ducked);
    bool ducked() const { return ducked_; }

  private:
    int loop_ = 0;
    float volume_ = 1.0f;
    bool ducked_ = false;
};

}  // namespace bq
