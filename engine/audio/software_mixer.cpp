/*
 * Plays clips from a fixed table of voices, each addressed by an id that packs a slot number with
 * a generation count. StartVoice fills the first inactive slot; later calls look the id up through
 * Find and leave the table alone when it is stale. Step moves a position on and wraps or ends the
 * voice at the clip's end, driven by Mix in samples rendered or by AdvanceBy in elapsed seconds.
 * An active voice holds a clip, and ending it drops the clip, so code that runs after Step must
 * check the active flag first.
 */
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The low 8 bits of an id hold the slot index plus one, the upper 24 the generation: index 2 in
// generation 5 gives 5 * 256 + 3 = 1283.
constexpr uint32_t kSlotBits = 8;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1u;

}  // namespace

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const SoftwareMixer*>(this)->Find(id));
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId id) const {
    const uint32_t slot = id & kSlotMask;
    // Slot numbers start at 1, so id 0 fails here, and the upper bound keeps the index inside the
    // table.
    if (slot == 0 || slot > static_cast<uint32_t>(kMaxVoices)) {
        return nullptr;
    }
    const Voice& v = voices_[slot - 1];
    return v.active && v.generation == (id >> kSlotBits) ? &v : nullptr;
}

VoiceId SoftwareMixer::StartVoice(std::shared_ptr<const AudioClip> clip,
                                  const VoiceSettings& settings, double startSeconds) {
    if (clip == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.active) {
            continue;
        }
        // A new generation makes ids from the slot's earlier voices stale. It wraps within 24 bits
        // and skips 0.
        v.generation = (v.generation + 1) & (~0u >> kSlotBits);
        if (v.generation == 0) {
            v.generation = 1;
        }
        // The sample rate has to be read before the clip is moved from on the next line.
        v.position = std::max(startSeconds, 0.0) * clip->SampleRate();
        v.clip = std::move(clip);
        v.settings = settings;
        v.active = true;
        v.paused = false;
        v.fresh = true;
        // A start past the end wraps or ends at once, so mixing never reads outside the clip.
        Step(v, 0.0);
        // The id is non-zero even if Step has just ended the voice; it then reads as inactive.
        return (v.generation << kSlotBits) | static_cast<uint32_t>(i + 1);
    }
    return 0;
}

void SoftwareMixer::StopVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->active = false;
        v->clip.reset();
    }
}

void SoftwareMixer::PauseVoice(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void SoftwareMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->settings.volume = volume;
    }
}

void SoftwareMixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        v->settings.pitch = pitch;
    }
}

void SoftwareMixer::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) {
        v->settings.loop = loop;
    }
}

bool SoftwareMixer::IsVoiceActive(VoiceId voice) const {
    return Find(voice) != nullptr;
}

double SoftwareMixer::VoicePosition(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->position / v->clip->SampleRate() : 0.0;
}

int SoftwareMixer::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void SoftwareMixer::StopAll() {
    for (Voice& v : voices_) {
        v.active = false;
        v.clip.reset();
    }
}

void SoftwareMixer::Step(Voice& v, double samples) {
    const double count = static_cast<double>(v.clip->SampleCount());
    v.position += samples;
    if (v.position < count) {
        return;
    }
    if (v.settings.loop && count > 0.0) {
        // The remainder keeps the overshoot, so loops stay in time: position 1050 in a 1000-sample
        // clip becomes 50.
        v.position = std::fmod(v.position, count);
        return;
    }
    v.active = false;
    v.clip.reset();
}

void SoftwareMixer::AdvanceBy(double seconds) {
    for (Voice& v : voices_) {
        if (!v.active || v.paused) {
            continue;
        }
        if (v.fresh) {
            v.fresh = false;
            continue;
        }
        // A negative pitch counts as 0, which holds the voice in place.
        Step(v, seconds * v.clip->SampleRate() * std::max(v.settings.pitch, 0.0f));
    }
}

void SoftwareMixer::Mix(std::span<float> out, int channels, int outputRate) {
    std::fill(out.begin(), out.end(), 0.0f);
    channels = std::max(channels, 1);
    outputRate = std::max(outputRate, 1);
    const size_t frames = out.size() / static_cast<size_t>(channels);
    for (Voice& v : voices_) {
        if (!v.active || v.paused) {
            continue;
        }
        v.fresh = false;
        const std::span<const float> samples = v.clip->Samples();
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves 0.5
        // per frame.
        const double rate = static_cast<double>(v.clip->SampleRate()) / outputRate *
                            std::max(v.settings.pitch, 0.0f);
        if (samples.empty()) {
            // A clip nobody prepared plays as silence, keeping its time.
            Step(v, rate * static_cast<double>(frames));
            continue;
        }
        // Step may end the voice and release its clip, so the active flag is tested before the
        // samples are read again.
        for (size_t f = 0; f < frames && v.active; ++f) {
            // Linear interpolation between neighbouring clip samples.
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float s0 = samples[i];
            size_t next = i + 1;
            // The last sample blends towards the first when looping, otherwise towards itself.
            if (next >= samples.size()) {
                next = v.settings.loop ? 0 : i;
            }
            const float s = (s0 + (samples[next] - s0) * frac) * v.settings.volume;
            for (int c = 0; c < channels; ++c) {
                out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] += s;
            }
            Step(v, rate);
        }
    }
    // Clamping waits until every voice is summed: 0.8 and 0.7 give 1.5, written as 1.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

}  // namespace engine
