#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"

namespace bq {

// Sound that waits for its device: silent until Open, then everything goes to the device.
// A browser refuses sound before the player's first touch, click or key, yet the game starts
// its music on its first frame: the loops running by then start on the device when it opens
// (with the volume they have then, under the same ids), while one-shots from before are
// dropped, not queued, so the first touch brings no burst of old sounds.
class DeferredAudio : public AudioOutput {
  public:
    // DEVICE from now on (nullptr: none could be opened, and the game stays silent). Once only;
    // later calls change nothing.
    void Open(std::shared_ptr<AudioOutput> device);
    bool opened() const { return opened_; }
    AudioOutput* device() const { return device_.get(); }

    void PlayOneShot(const AudioClip& clip, float volume, float pitch) override;
    int StartLoop(const AudioClip& clip, float volume) override;
    void SetLoopVolume(int loop, float volume) override;
    void StopLoop(int loop) override;

  protected:
    void ListenerChanged() override;

  private:
    struct Loop {
        int id = 0;
        const AudioClip* clip = nullptr;
        float volume = 0;
        int deviceLoop = 0;  // the device's id for it, 0 before Open
    };
    Loop* Find(int id);

    std::shared_ptr<AudioOutput> device_;
    bool opened_ = false;
    std::vector<Loop> loops_;
    int lastLoop_ = 0;
};

}  // namespace bq
