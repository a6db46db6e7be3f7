// A small synthesizer: oscillators, noise, envelopes, filters and an echo, writing into mono float
// buffers at one sample rate. Everything is plain arithmetic on a seeded generator, so the same call
// gives the same samples on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace brixelo::sound {

inline constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// xorshift32: white noise in [-1, 1].
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    float Next();

private:
    uint32_t state_;
};

// Attack, decay to the sustain level, hold, release; times in seconds.
struct Envelope {
    float attack = 0.002F;
    float decay = 0.1F;
    float sustain = 0;
    float release = 0.05F;
    // The level `t` seconds after the note started, for a note held `held` seconds.
    float At(float t, float held) const;
};

// One note: a pitch that slides exponentially from `startHz` to `endHz` over its length, an
// envelope, a vibrato and a level. `length` is how long it is held before its release.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;
    float length = 0.2F;
    Envelope envelope;
    float gain = 0.5F;
    float vibratoHz = 0;
    float vibratoDepth = 0; // in semitones
    float duty = 0.5F;      // square waves only
    uint32_t seed = 1;      // noise waves only
};

// Adds the tone to `buffer` from `start` seconds on, growing the buffer when needed.
void AddTone(Buffer& buffer, float start, const Tone& tone);
// Adds `source` × `gain` from `start` seconds on, growing the buffer when needed.
void Mix(Buffer& buffer, const Buffer& source, float start, float gain = 1);

// Resonant filters (biquads); `cutoff` may change along the buffer through `cutoffEnd`.
void LowPass(Buffer& buffer, float cutoff, float cutoffEnd, float resonance = 0.707F);
void HighPass(Buffer& buffer, float cutoff, float resonance = 0.707F);
void BandPass(Buffer& buffer, float centre, float centreEnd, float q);
// A feedback echo; the buffer grows to let the echoes ring out.
void Echo(Buffer& buffer, float delay, float feedback, float wet, int repeats);
// Scales the buffer so its loudest sample is `peak`.
void Normalize(Buffer& buffer, float peak);
// Fades the last `seconds` to silence, so a clip never ends in a click.
void FadeOut(Buffer& buffer, float seconds);

float NoteHz(int midiNote);
inline int Samples(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(kSampleRate));
}

} // namespace brixelo::sound
