/*
 * Mixes playing clips into one interleaved stereo float stream, either for an SDL device or, in
 * detached form, with no device opened. Control calls only edit the shared voice table under the
 * mutex. The device's callback takes the same lock, reads that table and moves each voice forward
 * block by block. Edits made between blocks are therefore heard from the next block on.
 */
#include "platform/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
// ALSA prints its search for a sound card to stderr; the caller reports a missing device in one
// line of its own, so the library's lines are held back while the device opens.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        std::fflush(stderr);
        // If this copy fails, stderr is not redirected, since it could not be restored.
        saved = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushes while /dev/null is still in place, so held-back text does not appear after the
        // restore.
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, 2);
            close(saved);
        }
    }
};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& why) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend);
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    // The raw pointer stays valid because the object lives on the heap and its destructor closes
    // the device first.
    want.userdata = b.get();
    // Only the frequency may differ from the request, so the callback can rely on stereo floats.
    b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!b->device_) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so the rate is set before the first mix divides by it.
    b->rate_ = have.freq;
    SDL_PauseAudioDevice(b->device_, 0);
    return b;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::detached(int sampleRate) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend);
    b->rate_ = sampleRate;
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::callback(void* self, unsigned char* stream, int len) {
    // A frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
    static_cast<SdlAudioBackend*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

void SdlAudioBackend::mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.params.paused || !v.clip || v.clip->frames() == 0) continue;
        const auto& c = *v.clip;
        const size_t n = c.frames();
        const int ch = std::max(1, c.channels);
        // Clip frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 steps 0.91875. The
        // floor on pitch keeps the position moving forward.
        double step = static_cast<double>(c.sampleRate) / rate_ * std::max(0.01f, v.params.pitch);
        // A negative value marks a voice not mixed yet, which starts at its full gain instead of
        // ramping.
        if (v.gainNow < 0) v.gainNow = v.params.gain;
        // Spreads a gain change over the block to avoid a click.
        float gainStep = (v.params.gain - v.gainNow) / static_cast<float>(frames);
        for (int f = 0; f < frames; ++f) {
            if (v.pos >= static_cast<double>(n)) {
                // Keeps the overshoot so the loop stays in time: with 1000 frames, 1000.4 becomes
                // 0.4.
                if (v.params.loop) v.pos = std::fmod(v.pos, static_cast<double>(n));
                else {
                    v.playing = false;
                    break;
                }
            }
            size_t i0 = static_cast<size_t>(v.pos);
            // The last frame blends into the first when looping, otherwise with itself, so no read
            // passes the end.
            size_t i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
            float t = static_cast<float>(v.pos - static_cast<double>(i0));
            float l0 = c.samples[i0 * ch], l1 = c.samples[i1 * ch];
            float r0 = ch > 1 ? c.samples[i0 * ch + 1] : l0, r1 = ch > 1 ? c.samples[i1 * ch + 1] : l1;
            v.gainNow += gainStep;
            out[f * 2] += (l0 + (l1 - l0) * t) * v.gainNow;
            out[f * 2 + 1] += (r0 + (r1 - r0) * t) * v.gainNow;
            v.pos += step;
        }
        v.gainNow = v.params.gain;
    }
    // A soft limiter keeps many voices from clipping harshly.
    for (int i = 0; i < frames * 2; ++i) {
        float s = out[i];
        // Unchanged below 0.8, then bent towards 1: a sum of 1.0 becomes about 0.95.
        out[i] = std::fabs(s) < 0.8f ? s : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(s) - 0.8f) / 0.2f), s);
    }
}

int SdlAudioBackend::start(engine::AudioClipPtr clip, const engine::VoiceParams& p) {
    // 0 means nothing was started.
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Finished voices are dropped here rather than in the callback, which must not free memory.
    for (auto it = voices_.begin(); it != voices_.end();) it = it->second.playing ? std::next(it) : voices_.erase(it);
    int id = ++next_;
    voices_[id] = Voice{std::move(clip), p, 0, true, -1};
    return id;
}

void SdlAudioBackend::stop(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only flags the voice; a later start erases it.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void SdlAudioBackend::setPaused(int voice, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.paused = paused;
}

void SdlAudioBackend::setGain(int voice, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.gain = gain;
}

void SdlAudioBackend::setPitch(int voice, float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.pitch = pitch;
}

void SdlAudioBackend::setLoop(int voice, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.loop = loop;
}

bool SdlAudioBackend::isPlaying(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(voice);
    // A paused voice still counts as playing.
    return it != voices_.end() && it->second.playing;
}

float SdlAudioBackend::position(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip || it->second.clip->sampleRate <= 0) return 0;
    // Position counts clip frames, so the clip's own rate gives seconds: 22050 at 44100 Hz is 0.5.
    return static_cast<float>(it->second.pos / it->second.clip->sampleRate);
}

}  // namespace platform
