/*
 * Keeps one loop handle, zero while no loop is held, through which ducking and teardown reach the
 * music.
 */
#include "core/music_loop.h"

#include "platform/audio/audio_output.h"
#include "platform/audio/sound_bank.h"
#include "platform/runtime/runtime.h"

namespace bq {

void MusicLoop::Start() {
    const SoundBank* bank = runtime().Find<SoundBank>();
    if (bank == nullptr) return;
    if (const SoundCue* cue = bank->Find("music")) volume_ = cue->volume;
    loop_ = bank->StartLoop("music", AudioOutput::Current());
    // A Duck call made before the loop existed only set the flag, so its volume is applied now.
    if (ducked_) Duck(true);
}

void MusicLoop::OnDestroy() {
    if (loop_ != 0) AudioOutput::Current().StopLoop(loop_);
    loop_ = 0;
}

void MusicLoop::Duck(bool ducked) {
    ducked_ = ducked;
    // Scales from the stored full volume, so repeated ducking does not compound.
    if (loop_ != 0) AudioOutput::Current().SetLoopVolume(loop_, ducked ? volume_ * duckedShare : volume_);
}

}  // namespace bq
