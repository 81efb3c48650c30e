/*
 * Keeps its own list of running loops and forwards sound to a device once there is one. Callers
 * hold ids from this class, and Find maps them to the device's own. A loop keeps a pointer to its
 * clip, so the clip must outlive it.
 */
#include "platform/audio/deferred_audio.h"

#include <algorithm>
#include <utility>

namespace bq {

void DeferredAudio::Open(std::shared_ptr<AudioOutput> device) {
    if (opened_) return;
    opened_ = true;
    device_ = std::move(device);
    if (!device_) return;
    device_->SetListenerVolume(listenerVolume());
    device_->SetPaused(paused());
    // A loop the device refuses here keeps deviceLoop 0 and stays listed: its id remains valid,
    // and volume changes and stops skip the device.
    for (Loop& loop : loops_) loop.deviceLoop = device_->StartLoop(*loop.clip, loop.volume);
}

void DeferredAudio::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    if (device_) device_->PlayOneShot(clip, volume, pitch);
}

int DeferredAudio::StartLoop(const AudioClip& clip, float volume) {
    Loop loop{++lastLoop_, &clip, volume, 0};
    if (device_) {
        loop.deviceLoop = device_->StartLoop(clip, volume);
        // The id is used up but nothing is listed, so no later loop gets the same one.
        if (loop.deviceLoop == 0) return 0;
    }
    loops_.push_back(loop);
    return loop.id;
}

void DeferredAudio::SetLoopVolume(int id, float volume) {
    Loop* loop = Find(id);
    if (!loop) return;
    loop->volume = volume;
    if (device_ && loop->deviceLoop != 0) device_->SetLoopVolume(loop->deviceLoop, volume);
}

void DeferredAudio::StopLoop(int id) {
    Loop* loop = Find(id);
    if (!loop) return;
    if (device_ && loop->deviceLoop != 0) device_->StopLoop(loop->deviceLoop);
    std::erase_if(loops_, [id](const Loop& l) { return l.id == id; });
}

void DeferredAudio::ListenerChanged() {
    if (!device_) return;
    device_->SetListenerVolume(listenerVolume());
    device_->SetPaused(paused());
}

DeferredAudio::Loop* DeferredAudio::Find(int id) {
    auto it = std::find_if(loops_.begin(), loops_.end(), [id](const Loop& l) { return l.id == id; });
    return it == loops_.end() ? nullptr : &*it;
}

}  // namespace bq
