/*
 * Builds each sound effect from a few layers: noise bursts, gliding tones and bell-like partials,
 * shaped by filters and echoes. Recipes maps each clip name to a function that renders it, and
 * SynthesizeClip looks the name up and runs that function. A filter or echo works on everything
 * already in its buffer, so the order of calls decides which layers it touches; layers that need
 * their own treatment are made in a second buffer and mixed in. Recipes end in Finish, which sets
 * the clip's peak and fades its end.
 */
#include "SoundEffects.h"

#include "ClipNames.h"

#include <cmath>
#include <functional>
#include <map>

namespace brixelo::sound {

namespace {

constexpr float kTwoPi = 6.2831853F;

// With a sustain of 0 the note rings for attack plus decay even if its length is shorter. The
// level is already 0 when the release begins, so that last 0.02 s adds only silence.
Envelope Pluck(float decay, float attack = 0.002F) {
    return {attack, decay, 0, 0.02F};
}

// The pitch glides over `length` and then stays at `toHz`, so for a plucked note `length` sets the
// speed of the glide rather than how long it sounds. Duty, vibrato and seed keep their defaults
// until the caller changes them.
Tone Note(Wave wave, float fromHz, float toHz, float length, Envelope envelope, float gain) {
    Tone tone;
    tone.wave = wave;
    tone.startHz = fromHz;
    tone.endHz = toHz;
    tone.length = length;
    tone.envelope = envelope;
    tone.gain = gain;
    return tone;
}

// The pitches of 1 are not heard, since noise ignores the phase; they just keep the glide ratio in
// AddTone at 1. Bursts layered in one clip take different seeds so their noise does not coincide.
Buffer NoiseBurst(float length, Envelope envelope, float gain, uint32_t seed) {
    Buffer burst;
    Tone tone = Note(Wave::Noise, 1, 1, length, envelope, gain);
    tone.seed = seed;
    AddTone(burst, 0, tone);
    return burst;
}

// A struck metal: inharmonic partials that die away faster the higher they are.
void Bell(Buffer& out, float start, float hz, float decay, float gain) {
    static constexpr float kRatios[] = {1.0F, 2.76F, 5.4F, 8.93F};
    static constexpr float kGains[] = {0.45F, 0.25F, 0.14F, 0.08F};
    // A decay of 0.3 s gives the partials about 0.3, 0.18, 0.125 and 0.1 s.
    for (int i = 0; i < 4; ++i)
        AddTone(out, start,
                Note(Wave::Sine, hz * kRatios[i], hz * kRatios[i], 0.01F,
                     Pluck(decay / (1 + static_cast<float>(i) * 0.7F)), gain * kGains[i]));
}

// A soft chime: a note with its octave and twelfth.
void Chime(Buffer& out, float start, int midi, float decay, float gain) {
    const float hz = NoteHz(midi);
    AddTone(out, start, Note(Wave::Triangle, hz, hz, 0.01F, Pluck(decay), gain));
    AddTone(out, start, Note(Wave::Sine, hz * 2, hz * 2, 0.01F, Pluck(decay * 0.6F), gain * 0.35F));
    // The ratio 3.01 sits just off the triangle wave's own third harmonic, so the two beat slowly
    // instead of merging.
    AddTone(out, start, Note(Wave::Sine, hz * 3.01F, hz * 3.01F, 0.01F, Pluck(decay * 0.4F), gain * 0.15F));
}

// The peak sets how loud clips are next to each other, from 0.3 for the editor cursor to 0.9 for
// the explosion. The fade comes last and brings the final sample to 0, so the clip does not end in
// a click.
Buffer Finish(Buffer out, float peak) {
    Normalize(out, peak);
    FadeOut(out, 0.006F);
    return out;
}

// The noise is filtered before the low thump joins it; the band, falling from 1500 to 800 Hz,
// would otherwise swallow a 170 Hz tone.
Buffer PlayerDash() {
    Buffer out = NoiseBurst(0.03F, Pluck(0.035F), 0.6F, 11);
    BandPass(out, 1500, 800, 1.1F);
    AddTone(out, 0, Note(Wave::Sine, 170, 90, 0.05F, Pluck(0.05F), 0.45F));
    return Finish(out, 0.45F);
}

Buffer PlayerHitWall() {
    Buffer out = NoiseBurst(0.015F, Pluck(0.02F), 0.5F, 12);
    LowPass(out, 1800, 900);
    AddTone(out, 0, Note(Wave::Sine, 120, 55, 0.1F, Pluck(0.12F), 0.8F));
    return Finish(out, 0.65F);
}

Buffer SandDig() {
    Buffer out = NoiseBurst(0.16F, Pluck(0.16F), 0.7F, 13);
    // Grains: every 3 ms a new random loudness, so the burst crunches instead of hissing.
    NoiseSource grains(14);
    const int chunk = Samples(0.003F);
    float level = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        // The loudness ranges from 0.25 to 1, so no grain goes fully silent. The first sample
        // already draws a value.
        if (static_cast<int>(i) % chunk == 0) level = 0.25F + 0.75F * std::abs(grains.Next());
        out[i] *= level;
    }
    // Filtering after the grains are cut softens the hard steps between them.
    BandPass(out, 2000, 900, 0.9F);
    AddTone(out, 0, Note(Wave::Sine, 220, 120, 0.05F, Pluck(0.06F), 0.25F));
    return Finish(out, 0.55F);
}

// The thud drops from 85 to 38 Hz in 0.18 s but rings for about 0.26 s, so its end stays on the
// lowest pitch.
Buffer BoulderHitGround() {
    Buffer out = NoiseBurst(0.12F, Pluck(0.14F), 0.7F, 15);
    LowPass(out, 700, 150);
    AddTone(out, 0, Note(Wave::Sine, 85, 38, 0.18F, Pluck(0.26F, 0.001F), 0.9F));
    return Finish(out, 0.8F);
}

Buffer BoulderMove() {
    Buffer out = NoiseBurst(0.26F, {0.03F, 0.15F, 0.35F, 0.06F}, 0.8F, 16);
    // A 23 Hz wobble swings the loudness between 0.2 and 1.0, about seven times over the 0.32 s
    // clip, which makes the noise grind.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.6F + 0.4F * std::sin(kTwoPi * 23.0F * static_cast<float>(i) / kSampleRate);
    LowPass(out, 600, 350, 1.8F);
    // The saw gets its own buffer so that its 300 Hz cutoff does not dull the scraping noise.
    Buffer rumble;
    AddTone(rumble, 0, Note(Wave::Saw, 55, 48, 0.24F, {0.03F, 0.1F, 0.5F, 0.06F}, 0.3F));
    LowPass(rumble, 300, 300);
    Mix(out, rumble, 0);
    return Finish(out, 0.6F);
}

// Three layers: noise whose cutoff falls from 5000 to 140 Hz, a deep falling sine that stays
// unfiltered, and a sparse crackle starting 0.02 s later.
Buffer Explosion() {
    Buffer out = NoiseBurst(1.0F, {0.003F, 1.0F, 0, 0.2F}, 0.9F, 17);
    LowPass(out, 5000, 140, 0.9F);
    AddTone(out, 0, Note(Wave::Sine, 75, 28, 0.6F, Pluck(0.75F, 0.002F), 1.0F));
    Buffer crackle = NoiseBurst(0.5F, Pluck(0.5F), 0.5F, 18);
    NoiseSource sparks(19);
    // Values run from -1 to 1, so about one sample in fifty exceeds 0.96 and is kept; the rest
    // become silence. The high-pass then thins those single samples into clicks.
    for (float& s : crackle)
        s *= sparks.Next() > 0.96F ? 1.0F : 0.0F;
    HighPass(crackle, 2500);
    Mix(out, crackle, 0.02F);
    return Finish(out, 0.9F);
}

// The cutoff opens from 700 to 3200 Hz while the pitch climbs, so the whine gets brighter as well
// as higher.
Buffer CannonCharge() {
    Tone whine = Note(Wave::Saw, 180, 880, 0.5F, {0.06F, 0.4F, 0.8F, 0.06F}, 0.4F);
    whine.vibratoHz = 9;
    whine.vibratoDepth = 0.3F;
    Buffer out;
    AddTone(out, 0, whine);
    LowPass(out, 700, 3200, 2.0F);
    return Finish(out, 0.45F);
}

// The noise loses its lows and the zap its highs in separate buffers. The sine goes in last,
// because the 700 Hz high-pass would all but erase it.
Buffer CannonShot() {
    Buffer out = NoiseBurst(0.1F, Pluck(0.14F), 0.7F, 20);
    HighPass(out, 700);
    Buffer zap;
    Tone square = Note(Wave::Square, 760, 90, 0.12F, Pluck(0.15F), 0.5F);
    square.duty = 0.3F;
    AddTone(zap, 0, square);
    LowPass(zap, 3500, 1200);
    Mix(out, zap, 0);
    AddTone(out, 0, Note(Wave::Sine, 130, 50, 0.1F, Pluck(0.12F), 0.6F));
    return Finish(out, 0.7F);
}

Buffer TeleporterWarp() {
    Buffer out;
    Tone sweep = Note(Wave::Sine, 300, 1600, 0.42F, {0.02F, 0.4F, 0.5F, 0.1F}, 0.5F);
    sweep.vibratoHz = 14;
    sweep.vibratoDepth = 1.0F;
    AddTone(out, 0, sweep);
    sweep.wave = Wave::Sine;
    // Doubling both ends keeps this layer an octave above the first all the way, as glide and
    // vibrato both work by ratios.
    sweep.startHz = 600;
    sweep.endHz = 3200;
    sweep.gain = 0.22F;
    AddTone(out, 0, sweep);
    Echo(out, 0.07F, 0.45F, 0.4F, 5);
    return Finish(out, 0.65F);
}

// Five rising chimes start 0.07 s apart and ring for over half a second, so they pile up into a
// chord.
Buffer ExitOpen() {
    Buffer out;
    static constexpr int kNotes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        Chime(out, static_cast<float>(i) * 0.07F, kNotes[i], 0.55F, 0.45F);
    Echo(out, 0.12F, 0.35F, 0.3F, 3);
    return Finish(out, 0.7F);
}

// The slow attacks make noise and tone swell instead of strike, while the band sweeps up from 400
// to 3200 Hz.
Buffer ExitEnter() {
    Buffer out = NoiseBurst(0.45F, {0.25F, 0.2F, 0, 0.05F}, 0.7F, 21);
    BandPass(out, 400, 3200, 1.5F);
    AddTone(out, 0, Note(Wave::Sine, 300, 900, 0.4F, {0.2F, 0.2F, 0, 0.05F}, 0.3F));
    return Finish(out, 0.6F);
}

Buffer PlayerDeath() {
    Buffer out;
    Tone fall = Note(Wave::Square, 520, 70, 0.7F, {0.002F, 0.7F, 0.3F, 0.2F}, 0.5F);
    fall.duty = 0.4F;
    fall.vibratoHz = 8;
    fall.vibratoDepth = 0.6F;
    AddTone(out, 0, fall);
    LowPass(out, 2600, 400);
    // The burst is filtered apart from the falling tone, since each has its own cutoff sweep.
    Buffer burst = NoiseBurst(0.3F, Pluck(0.3F), 0.6F, 22);
    LowPass(burst, 1600, 300);
    Mix(out, burst, 0);
    return Finish(out, 0.8F);
}

Buffer LevelWon() {
    Buffer out;
    static constexpr int kRun[] = {72, 76, 79, 84};
    // Each note pairs a narrow square with a triangle of the same pitch and gain.
    auto voice = [&](float start, int midi, float length, float gain) {
        Tone lead = Note(Wave::Square, NoteHz(midi), NoteHz(midi), length, {0.005F, 0.1F, 0.6F, 0.12F}, gain);
        lead.duty = 0.25F;
        AddTone(out, start, lead);
        AddTone(out, start,
                Note(Wave::Triangle, NoteHz(midi), NoteHz(midi), length, {0.005F, 0.1F, 0.7F, 0.15F}, gain));
    };
    for (int i = 0; i < 4; ++i)
        voice(static_cast<float>(i) * 0.12F, kRun[i], 0.09F, 0.3F);
    // The run's notes start 0.12 s apart, so a fifth would fall at 0.48 s; the chord waits until
    // 0.52 s. Its gain is about half the run's because four notes sound together.
    for (int midi : {72, 76, 79, 84})
        voice(0.52F, midi, 0.6F, 0.16F);
    LowPass(out, 4500, 2500);
    Echo(out, 0.15F, 0.3F, 0.25F, 3);
    return Finish(out, 0.8F);
}

// Both layers die within about 0.03 s, which keeps quickly repeated ticks from running together.
Buffer TallyTick() {
    Buffer out;
    AddTone(out, 0, Note(Wave::Sine, 1500, 1500, 0.01F, Pluck(0.03F), 0.5F));
    AddTone(out, 0, Note(Wave::Triangle, 3000, 3000, 0.01F, Pluck(0.015F), 0.12F));
    return Finish(out, 0.4F);
}

Buffer TallyFinish() {
    Buffer out;
    Chime(out, 0, 79, 0.3F, 0.5F);
    Chime(out, 0.08F, 84, 0.45F, 0.5F);
    return Finish(out, 0.6F);
}

// Higher partials fade sooner: 0.9 s divided by the ratio gives 0.9, 0.45, 0.3 and 0.21 s. The
// recipes pass 84, 88 and 91, so the three stars spell out a major chord.
Buffer StarHit(int midi) {
    Buffer out;
    const float hz = NoteHz(midi);
    for (auto [ratio, gain] : {std::pair{1.0F, 0.5F}, {2.0F, 0.22F}, {3.01F, 0.1F}, {4.2F, 0.05F}})
        AddTone(out, 0, Note(Wave::Sine, hz * ratio, hz * ratio, 0.01F, Pluck(0.9F / ratio), gain));
    // The note number serves as the seed, so each star has a different sparkle.
    Buffer sparkle = NoiseBurst(0.08F, Pluck(0.1F), 0.3F, static_cast<uint32_t>(midi));
    BandPass(sparkle, 7000, 9000, 2.0F);
    Mix(out, sparkle, 0);
    Echo(out, 0.1F, 0.3F, 0.2F, 3);
    return Finish(out, 0.7F);
}

Buffer PerfectScore() {
    Buffer out;
    static constexpr int kNotes[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i)
        Chime(out, static_cast<float>(i) * 0.05F, kNotes[i], 0.6F, 0.35F);
    // The pad is filtered alone to stay soft beneath the bright chimes. Its 0.05 s offset is
    // already in its buffer, hence the mix at 0.
    Buffer pad;
    for (int midi : {60, 64, 67, 72})
        AddTone(pad, 0.05F,
                Note(Wave::Saw, NoteHz(midi), NoteHz(midi), 0.6F, {0.1F, 0.3F, 0.5F, 0.4F}, 0.12F));
    LowPass(pad, 1800, 900);
    Mix(out, pad, 0);
    Echo(out, 0.13F, 0.35F, 0.3F, 4);
    return Finish(out, 0.8F);
}

Buffer ButtonPress() {
    Buffer out = NoiseBurst(0.004F, Pluck(0.005F), 0.2F, 23);
    HighPass(out, 3000);
    AddTone(out, 0, Note(Wave::Sine, 880, 660, 0.03F, Pluck(0.05F), 0.6F));
    return Finish(out, 0.55F);
}

// The second note starts 0.03 s later at 1.5 times the pitch, a fifth higher.
Buffer ButtonClick() {
    Buffer out;
    AddTone(out, 0, Note(Wave::Triangle, 660, 660, 0.02F, Pluck(0.04F), 0.5F));
    AddTone(out, 0.03F, Note(Wave::Triangle, 990, 990, 0.02F, Pluck(0.06F), 0.5F));
    return Finish(out, 0.5F);
}

// The pitch is constant, so the decay alone decides how long the blip is heard.
Buffer Blip(Wave wave, float hz, float decay, float peak) {
    Buffer out;
    AddTone(out, 0, Note(wave, hz, hz, 0.01F, Pluck(decay), 0.5F));
    return Finish(out, peak);
}

Buffer Notification() {
    Buffer out;
    Chime(out, 0, 76, 0.4F, 0.5F);
    Chime(out, 0.1F, 81, 0.6F, 0.5F);
    Echo(out, 0.12F, 0.3F, 0.25F, 3);
    return Finish(out, 0.65F);
}

Buffer EditorPlace() {
    Buffer out;
    AddTone(out, 0, Note(Wave::Sine, 400, 720, 0.04F, Pluck(0.06F), 0.6F));
    return Finish(out, 0.5F);
}

// The second buzz is lower and longer. It starts at 0.1 s, while the first ends at 0.11 s with its
// release, so no gap opens between them.
Buffer EditorError() {
    Buffer out;
    Tone buzz = Note(Wave::Square, 220, 220, 0.08F, {0.003F, 0.05F, 0.6F, 0.03F}, 0.4F);
    AddTone(out, 0, buzz);
    buzz.startHz = buzz.endHz = 165;
    buzz.length = 0.12F;
    AddTone(out, 0.1F, buzz);
    LowPass(out, 1500, 1500);
    return Finish(out, 0.55F);
}

Buffer EditorSwitch() {
    Buffer out = NoiseBurst(0.06F, {0.02F, 0.04F, 0, 0.01F}, 0.5F, 24);
    BandPass(out, 2500, 5000, 1.2F);
    AddTone(out, 0, Note(Wave::Sine, 900, 1100, 0.02F, Pluck(0.04F), 0.3F));
    return Finish(out, 0.45F);
}

// The table is built once, on the first call, and holds functions rather than samples. Its
// string_view keys refer to constants that live as long as the program. A name added to
// kSoundClips needs an entry here, or SynthesizeClip returns nothing for it.
const std::map<std::string_view, std::function<Buffer()>>& Recipes() {
    using namespace clips;
    static const std::map<std::string_view, std::function<Buffer()>> recipes = {
        {kPlayerDash, PlayerDash},
        {kPlayerHitWall, PlayerHitWall},
        {kSandDig, SandDig},
        {kBoulderHitGround, BoulderHitGround},
        {kCannonShot, CannonShot},
        {kExplosion, Explosion},
        {kDiamondCollect,
         [] {
             // The second chime is seven semitones above the first and rings longer, so the pair
             // rises.
             Buffer out;
             Chime(out, 0, 88, 0.3F, 0.5F);
             Chime(out, 0.06F, 95, 0.4F, 0.5F);
             Echo(out, 0.09F, 0.3F, 0.3F, 3);
             return Finish(out, 0.7F);
         }},
        {kKeyCollect,
         [] {
             Buffer out;
             Bell(out, 0, 1200, 0.3F, 0.6F);
             Bell(out, 0.08F, 1500, 0.4F, 0.6F);
             return Finish(out, 0.7F);
         }},
        {kBoulderMove, BoulderMove},
        {kLockOpen,
         [] {
             Buffer out = NoiseBurst(0.01F, Pluck(0.01F), 0.5F, 25);
             // Two clicks 0.09 s apart, high-passed together. The bell and the low tone follow the
             // filter and coincide with the second click.
             Mix(out, NoiseBurst(0.012F, Pluck(0.015F), 0.8F, 26), 0.09F);
             HighPass(out, 2000);
             Bell(out, 0.09F, 600, 0.3F, 0.6F);
             AddTone(out, 0.09F, Note(Wave::Sine, 220, 180, 0.05F, Pluck(0.08F), 0.4F));
             return Finish(out, 0.75F);
         }},
        {kLockRefuse,
         [] {
             Buffer out;
             AddTone(out, 0, Note(Wave::Square, 140, 130, 0.05F, Pluck(0.06F), 0.5F));
             AddTone(out, 0.1F, Note(Wave::Square, 140, 120, 0.05F, Pluck(0.07F), 0.5F));
             // Noise goes in before the low-pass so that it is muffled along with both buzzes.
             Mix(out, NoiseBurst(0.14F, Pluck(0.1F), 0.3F, 27), 0);
             LowPass(out, 1200, 900);
             return Finish(out, 0.6F);
         }},
        {kCannonCharge, CannonCharge},
        {kTeleporterWarp, TeleporterWarp},
        {kExitOpen, ExitOpen},
        {kExitEnter, ExitEnter},
        {kPlayerDeath, PlayerDeath},
        {kLevelWon, LevelWon},
        {kTallyTick, TallyTick},
        {kTallyFinish, TallyFinish},
        {kStarHit1, [] { return StarHit(84); }},
        {kStarHit2, [] { return StarHit(88); }},
        {kStarHit3, [] { return StarHit(91); }},
        {kPerfectScore, PerfectScore},
        {kButtonPress, ButtonPress},
        {kButtonClick, ButtonClick},
        {kFocusMove, [] { return Blip(Wave::Sine, 1320, 0.03F, 0.35F); }},
        {kSliderTick, [] { return Blip(Wave::Triangle, 1000, 0.06F, 0.6F); }},
        {kNotification, Notification},
        {kEditorPlace, EditorPlace},
        {kEditorError, EditorError},
        {kEditorSwitch, EditorSwitch},
        {kEditorCursorMove, [] { return Blip(Wave::Sine, 700, 0.02F, 0.3F); }},
    };
    return recipes;
}

} // namespace

// The clip is rendered again on each call; nothing is cached.
std::optional<Buffer> SynthesizeClip(std::string_view name) {
    const auto found = Recipes().find(name);
    if (found == Recipes().end()) return std::nullopt;
    return found->second();
}

} // namespace brixelo::sound
