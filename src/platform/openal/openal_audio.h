#pragma once

#include <memory>

#include "platform/audio/audio_output.h"

namespace bq {

// The device's audio through OpenAL: OpenAL Soft on the desktop, emscripten's OpenAL over Web
// Audio in the browser. Clips become buffers the first time they play and stay while the
// output lives (the game's clips are few and small). One-shots share a fixed set of sources
// and a full set drops the newest; each loop has its own.
class OpenAlAudio : public AudioOutput {
  public:
    // The default device, or nullptr (with a log line) when there is none or it cannot be
    // opened: the game then plays silent.
    static std::shared_ptr<OpenAlAudio> Open();
    ~OpenAlAudio() override;

    void PlayOneShot(const AudioClip& clip, float volume, float pitch) override;
    int StartLoop(const AudioClip& clip, float volume) override;
    void SetLoopVolume(int loop, float volume) override;
    void StopLoop(int loop) override;

    struct Device;

  protected:
    void ListenerChanged() override;

  private:
    explicit OpenAlAudio(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

}  // namespace bq
