/*
 * Renders tones into sample buffers and reshapes those buffers. AddTone runs an oscillator through
 * an envelope and adds the result to what is there, lengthening the buffer when needed, so layers
 * simply sum. Filters, echo and fades work in place on the whole buffer. Sums may exceed 1 until
 * Normalize scales them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace brixelo::sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float Oscillate(Wave wave, double phase, float duty, NoiseSource& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * cycle));
    case Wave::Triangle:
        return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
    case Wave::Square:
        return cycle < duty ? 0.8F : -0.8F;
    case Wave::Saw:
        return static_cast<float>(2 * cycle - 1) * 0.8F;
    case Wave::Noise:
        return noise.Next();
    }
    return 0;
}

// Buffers never shrink here, and new samples start silent.
void Grow(Buffer& buffer, size_t size) {
    if (buffer.size() < size) buffer.resize(size, 0.0F);
}

// Direct-form biquad with coefficients recomputed as the cutoff moves.
struct Biquad {
    // The first line is the response, the second the signal's recent past. Set changes only the
    // response, so a sweep continues without a break.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    enum class Kind { Low, High, Band };

    void Set(Kind kind, double hz, double q) {
        // The clamp keeps the cutoff above zero and below half the sample rate, where the formulas
        // hold. `q` must not be 0.
        const double w = kTwoPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        switch (kind) {
        case Kind::Low:
            b0 = (1 - c) / 2 / a0;
            b1 = (1 - c) / a0;
            b2 = b0;
            break;
        case Kind::High:
            b0 = (1 + c) / 2 / a0;
            b1 = -(1 + c) / a0;
            b2 = b0;
            break;
        case Kind::Band:
            b0 = alpha / a0;
            b1 = 0;
            b2 = -alpha / a0;
            break;
        }
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }

    float Process(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

// The cutoff moves by equal ratios over the whole buffer, silent tail included: from 5000 to 140
// Hz it is about 837 Hz halfway. Both ends must be above 0. Refreshing every 32 samples saves
// work.
void Filter(Buffer& buffer, Biquad::Kind kind, float from, float to, float q) {
    Biquad filter;
    const size_t count = buffer.size();
    for (size_t i = 0; i < count; ++i) {
        if (i % 32 == 0) {
            const double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
            filter.Set(kind, from * std::pow(static_cast<double>(to) / from, t), q);
        }
        buffer[i] = filter.Process(buffer[i]);
    }
}

} // namespace

// A xorshift step: the same seed gives the same sequence. A state of 0 would stay 0 and return -1
// for ever.
float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0F - 1.0F;
}

// Decay and release follow squared curves, quick at first. With sustain 0.45, halfway through the
// decay gives 0.45 + 0.55 * 0.25 = 0.5875. The release starts from the level reached at `held`, so
// an early let-go makes no jump.
float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [&](float time) {
        if (time < attack) return time / attack;
        if (time < attack + decay) {
            const float left = 1 - (time - attack) / decay;
            return sustain + (1 - sustain) * left * left;
        }
        return sustain;
    };
    if (t < held) return level(t);
    const float released = (t - held) / std::max(release, 1e-4F);
    return released >= 1 ? 0 : level(held) * (1 - released) * (1 - released);
}

void AddTone(Buffer& buffer, float start, const Tone& tone) {
    const int first = Samples(start);
    // A note without sustain rings through its whole decay however short it is held.
    const Envelope& envelope = tone.envelope;
    // A length of 0.12 s with 0.001 s attack and 0.22 s decay is held for 0.221 s.
    const float held =
        envelope.sustain > 0 ? tone.length : std::max(tone.length, envelope.attack + envelope.decay);
    const int count = Samples(held + envelope.release);
    Grow(buffer, static_cast<size_t>(first + count));
    NoiseSource noise(tone.seed);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Capped at 1, so a note that outlasts its length stays at the end pitch.
        const double progress = std::min(t / std::max(tone.length, 1e-4F), 1.0);
        double hz = tone.startHz * std::pow(static_cast<double>(tone.endHz) / tone.startHz, progress);
        if (tone.vibratoDepth > 0)
            hz *= std::pow(2.0, tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t) / 12);
        // Adding up small steps keeps the wave continuous while the pitch changes.
        phase += hz / kSampleRate;
        const float level = envelope.At(static_cast<float>(t), held);
        buffer[static_cast<size_t>(first + i)] +=
            Oscillate(tone.wave, phase, tone.duty, noise) * level * tone.gain;
    }
}

void Mix(Buffer& buffer, const Buffer& source, float start, float gain) {
    const auto first = static_cast<size_t>(Samples(start));
    Grow(buffer, first + source.size());
    for (size_t i = 0; i < source.size(); ++i)
        buffer[first + i] += source[i] * gain;
}

void LowPass(Buffer& buffer, float cutoff, float cutoffEnd, float resonance) {
    Filter(buffer, Biquad::Kind::Low, cutoff, cutoffEnd, resonance);
}

void HighPass(Buffer& buffer, float cutoff, float resonance) {
    Filter(buffer, Biquad::Kind::High, cutoff, cutoff, resonance);
}

void BandPass(Buffer& buffer, float centre, float centreEnd, float q) {
    Filter(buffer, Biquad::Kind::Band, centre, centreEnd, q);
}

void Echo(Buffer& buffer, float delay, float feedback, float wet, int repeats) {
    const auto step = static_cast<size_t>(Samples(delay));
    Grow(buffer, buffer.size() + step * static_cast<size_t>(repeats));
    // `line` holds what enters the delay: the dry signal plus the fed-back echo.
    Buffer line(buffer.size(), 0.0F);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float echoed = i >= step ? line[i - step] : 0.0F;
        // The line must take the dry sample before the echo is added to it, or the wet signal
        // would be fed back too.
        line[i] = buffer[i] + echoed * feedback;
        buffer[i] += echoed * wet;
    }
}

void Normalize(Buffer& buffer, float peak) {
    float loudest = 0;
    for (float s : buffer)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, which avoids dividing by 0.
    if (loudest <= 0) return;
    for (float& s : buffer)
        s *= peak / loudest;
}

// Counts back from the end: the last sample becomes 0. A buffer shorter than the fade is faded
// throughout.
void FadeOut(Buffer& buffer, float seconds) {
    const auto count = std::min(buffer.size(), static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < count; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

// Note 69 is 440 Hz and 12 notes double the pitch, so 57 gives 220 Hz.
float NoteHz(int midiNote) {
    return 440.0F * std::pow(2.0F, static_cast<float>(midiNote - 69) / 12.0F);
}

} // namespace brixelo::sound
