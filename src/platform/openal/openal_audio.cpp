/*
 * Plays clips through one OpenAL device and context, which Open makes current and the destructor
 * takes down. Both kinds of playback first get the clip's buffer from BufferFor: one-shots then
 * borrow a source from a fixed ring, while a loop creates its own and is known to the caller by a
 * number. ListenerChanged carries the volume and the paused state over to the device and its
 * sources. AL calls act on the current context, so everything here relies on that context staying
 * current.
 */
#include "platform/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {

namespace {

// Enough for a sale's clinks over a lift and a fanfare; more would only be noise.
constexpr std::size_t kOneShotSources = 16;

// ALC_SOFT_pause_device (OpenAL Soft, and emscripten's, where it suspends the page's
// AudioContext): a paused game stops the device itself, not only its sources.
using DevicePause = void (*)(ALCdevice*);

}  // namespace

// Has no destructor, so the failure paths of Open and the destructor of OpenAlAudio release these
// handles by hand.
struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, kOneShotSources> oneShots{};
    std::size_t nextOneShot = 0;
    // Keyed by address, so a clip must stay alive, in place and unchanged for as long as its
    // buffer may be reused.
    std::map<const AudioClip*, ALuint> buffers;
    std::map<int, ALuint> loops;
    // Raised before use, so the first loop is 1 and 0 stays free to mean that no loop was started.
    int lastLoop = 0;
    bool warnedError = false;
    DevicePause pauseDevice = nullptr;
    DevicePause resumeDevice = nullptr;

    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(&clip);
        if (it != buffers.end()) return it->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // Any channel count but 2 is passed as mono. The size is in bytes, so 1000 samples make
        // 2000.
        alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        // A failed buffer is deleted and not remembered, so the next play of the clip tries again;
        // 0 tells callers to give up.
        if (Check("buffer for " + clip.name)) {
            if (buffer != 0) alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(&clip, buffer);
        return buffer;
    }

    // True when OpenAL reported an error; the first one is logged.
    bool Check(const std::string& what) {
        // Reading the error also clears it, and OpenAL holds the first one until then, so this
        // answers for the AL calls made since the last read.
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR) return false;
        if (!warnedError) {
            Log::Warning("audio", what + ": OpenAL error " + std::to_string(error));
            warnedError = true;
        }
        return true;
    }

    // Sources that are playing (or were, before a pause).
    std::vector<ALuint> Active() const {
        std::vector<ALuint> active;
        for (ALuint s : oneShots) {
            ALint state = AL_STOPPED;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING || state == AL_PAUSED) active.push_back(s);
        }
        // Loops go in without a state query; ListenerChanged asks for the state itself before it
        // resumes one.
        for (const auto& [id, s] : loops) active.push_back(s);
        return active;
    }
};

std::shared_ptr<OpenAlAudio> OpenAlAudio::Open() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr) {
        Log::Warning("audio", "no audio device could be opened; the game plays silent");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    // The context must be current before the sources below can be generated.
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        Log::Warning("audio", "the audio device gave no context; the game plays silent");
        if (device->context != nullptr) alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        return nullptr;
    }
    alGenSources(static_cast<ALsizei>(device->oneShots.size()), device->oneShots.data());
    if (device->Check("sources")) {
        // A context must not be current when it is destroyed, so it is detached first.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        return nullptr;
    }
    if (alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        device->pauseDevice =
            reinterpret_cast<DevicePause>(alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
        device->resumeDevice =
            reinterpret_cast<DevicePause>(alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
    }
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    Log::Info("audio", std::string("playing through ") + (name != nullptr ? name : "the default device"));
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(std::move(device)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alListenerf(AL_GAIN, listenerVolume());
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, and a device
// cannot be closed while it has a context.
OpenAlAudio::~OpenAlAudio() {
    Device& d = *device_;
    alSourceStopv(static_cast<ALsizei>(d.oneShots.size()), d.oneShots.data());
    alDeleteSources(static_cast<ALsizei>(d.oneShots.size()), d.oneShots.data());
    for (const auto& [id, s] : d.loops) {
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (const auto& [clip, b] : d.buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
    alcCloseDevice(d.device);
}

void OpenAlAudio::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    // A one-shot asked for during a pause is dropped, not kept for later.
    if (paused()) return;
    Device& d = *device_;
    const ALuint buffer = d.BufferFor(clip);
    if (buffer == 0) return;
    // The next source that is free, else the newest sound is dropped.
    for (std::size_t tried = 0; tried < d.oneShots.size(); ++tried) {
        const ALuint source = d.oneShots[d.nextOneShot];
        // Moves on even past a busy source, wrapping from 15 to 0, so the next call starts after
        // the last source looked at.
        d.nextOneShot = (d.nextOneShot + 1) % d.oneShots.size();
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // A reused source keeps the settings of its previous sound, so gain and pitch are set each
        // time.
        alSourcef(source, AL_GAIN, volume);
        alSourcef(source, AL_PITCH, pitch);
        alSourcePlay(source);
        d.Check("playing " + clip.name);
        return;
    }
}

int OpenAlAudio::StartLoop(const AudioClip& clip, float volume) {
    Device& d = *device_;
    const ALuint buffer = d.BufferFor(clip);
    if (buffer == 0) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (d.Check("a loop for " + clip.name)) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    // Playing first and then pausing leaves the source in AL_PAUSED, the state ListenerChanged
    // looks for; a source that was never played would stay silent on resume.
    if (paused()) alSourcePause(source);
    d.loops.emplace(++d.lastLoop, source);
    return d.lastLoop;
}

void OpenAlAudio::SetLoopVolume(int loop, float volume) {
    auto it = device_->loops.find(loop);
    if (it != device_->loops.end()) alSourcef(it->second, AL_GAIN, volume);
}

// An unknown or already stopped number does nothing. The entry is erased last because the iterator
// still supplies the source.
void OpenAlAudio::StopLoop(int loop) {
    auto it = device_->loops.find(loop);
    if (it == device_->loops.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    device_->loops.erase(it);
}

void OpenAlAudio::ListenerChanged() {
    Device& d = *device_;
    alListenerf(AL_GAIN, listenerVolume());
    const std::vector<ALuint> active = d.Active();
    if (paused()) {
        if (!active.empty()) alSourcePausev(static_cast<ALsizei>(active.size()), active.data());
        // Both functions are required, so the device is not paused without a way to resume it.
        // Sources pause before the device, and the device resumes before them.
        if (d.pauseDevice != nullptr && d.resumeDevice != nullptr) d.pauseDevice(d.device);
    } else {
        if (d.pauseDevice != nullptr && d.resumeDevice != nullptr) d.resumeDevice(d.device);
        for (ALuint s : active) {
            ALint state = AL_STOPPED;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // alSourcePlay restarts a source that is already playing, so only paused ones are
            // played; a mere volume change then leaves running sounds alone.
            if (state == AL_PAUSED) alSourcePlay(s);
        }
    }
}

}  // namespace bq
