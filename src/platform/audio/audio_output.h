#pragma once
// Where sound goes: the device's mixer, a recording for tests and the driver, or nothing.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace bq {

// The sources and the listener of the process's one audio device. One implementation is
// current (Current()); the desktop and the browser install the OpenAL one, tests and the
// driver a RecordingAudio, and until something is installed sound goes nowhere (SilentAudio).
// The listener's volume follows the global audio volume (AudioVolume) from Install on; pause
// holds every source where it is and resumes it from there.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // A one-shot source: CLIP once at VOLUME (0..1, times the listener's) and PITCH (1 as
    // recorded; 0.5 an octave down, twice as long). A full mixer drops it.
    virtual void PlayOneShot(const AudioClip& clip, float volume, float pitch) = 0;
    // A looping source until StopLoop; the id (> 0) names it, 0 means it could not start.
    virtual int StartLoop(const AudioClip& clip, float volume) = 0;
    virtual void SetLoopVolume(int loop, float volume) = 0;
    virtual void StopLoop(int loop) = 0;

    // The listener: 0 silences every source at once, 1 plays them as set.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    // The application's pause (and a hidden browser page).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Heard now: neither muted nor paused.
    bool audible() const { return listenerVolume_ > 0.0f && !paused_; }

    static AudioOutput& Current();
    // Makes OUTPUT current with the global volume and ties the volume to it; nullptr puts back
    // a silent one.
    static void Install(std::shared_ptr<AudioOutput> output);

  protected:
    // After the listener's volume or pause changed.
    virtual void ListenerChanged() {}

  private:
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

// No device: headless runs that do not record, a machine whose audio cannot be opened.
class SilentAudio : public AudioOutput {
  public:
    void PlayOneShot(const AudioClip&, float, float) override {}
    int StartLoop(const AudioClip&, float) override { return ++lastLoop_; }
    void SetLoopVolume(int, float) override {}
    void StopLoop(int) override {}

  private:
    int lastLoop_ = 0;
};

}  // namespace bq
