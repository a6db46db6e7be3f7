/*
 * Composes two looping songs from chord tables and renders them to samples. A song holds one chord
 * per bar plus flags for the bars in which drums and lead play. Render draws drums, bass, pad,
 * arpeggio and lead into separate buffers, so each gets its own filter or echo, then folds them
 * into a buffer of exact loop length. ComposeTrack picks the song by name and renders it anew on
 * each call.
 */
#include "Music.h"

#include "ClipNames.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brixelo::sound {

namespace {

// All pitches are MIDI note numbers, which NoteHz turns into a frequency when a note is played.
struct Chord {
    int root;                 // the bass note
    std::array<int, 4> notes; // the voicing, lowest first
};

// One song: its tempo, one chord per bar, and which parts play in which bar.
struct Song {
    float bpm = 100;
    std::vector<Chord> bars;
    // Drums and Lead index these two lists by bar number, so both must be as long as `bars`.
    std::vector<bool> drums; // per bar
    std::vector<bool> lead;  // per bar
    // The flag also selects the drum pattern, the arpeggio's wave and the bass cutoff.
    bool funky = false;      // sixteenth-note bass and arpeggio instead of eighths
    uint32_t seed = 1;
    float Beat() const { return 60.0F / bpm; }
    float Bar() const { return Beat() * 4; }
};

// Each drum hit is rendered once and mixed in wherever it plays.
struct Kit {
    Buffer kick;
    Buffer snare;
    Buffer hat;
};

// The envelopes have no sustain, so a hit rings for attack plus decay however short its length is.
// The kick glides from 130 to 42 Hz in 0.12 s, then stays at 42 Hz until it dies at about 0.22 s.
Kit MakeKit() {
    Kit kit;
    Tone kick;
    kick.startHz = 130;
    kick.endHz = 42;
    kick.length = 0.12F;
    kick.envelope = {0.001F, 0.22F, 0, 0.02F};
    kick.gain = 0.9F;
    AddTone(kit.kick, 0, kick);
    Tone snap;
    snap.wave = Wave::Noise;
    snap.length = 0.01F;
    snap.envelope = {0.001F, 0.14F, 0, 0.02F};
    snap.gain = 0.5F;
    snap.seed = 91;
    AddTone(kit.snare, 0, snap);
    // Filtering comes before the body is added; a band around 2200 Hz would remove most of a 200
    // Hz tone.
    BandPass(kit.snare, 2200, 2200, 0.8F);
    Tone body;
    body.startHz = 200;
    body.endHz = 160;
    body.length = 0.05F;
    body.envelope = {0.001F, 0.08F, 0, 0.02F};
    body.gain = 0.35F;
    AddTone(kit.snare, 0, body);
    // The hat starts as a copy of the unfiltered snap, with a shorter decay and its own seed so it
    // does not repeat the snare's noise.
    Tone hat = snap;
    hat.envelope = {0.001F, 0.035F, 0, 0.01F};
    hat.seed = 92;
    AddTone(kit.hat, 0, hat);
    HighPass(kit.hat, 7000);
    return kit;
}

Tone Voice(Wave wave, int midi, float length, Envelope envelope, float gain) {
    Tone tone;
    tone.wave = wave;
    tone.startHz = tone.endHz = NoteHz(midi);
    tone.length = length;
    tone.envelope = envelope;
    tone.gain = gain;
    return tone;
}

// Steps are sixteenths, four to a beat, so the 16 pattern entries fill one bar. Hits may ring past
// the bar line or the end of the song; Mix lengthens the buffer as needed.
void Drums(const Song& song, const Kit& kit, Buffer& out) {
    const float step = song.Beat() / 4;
    static constexpr std::array<int, 16> kCalm = {2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 2, 3, 0, 1, 0};
    static constexpr std::array<int, 16> kFunk = {2, 1, 1, 2, 3, 1, 1, 1, 1, 1, 2, 1, 3, 1, 1, 2};
    const auto& pattern = song.funky ? kFunk : kCalm;
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        if (!song.drums[bar]) continue;
        for (int i = 0; i < 16; ++i) {
            const float t = static_cast<float>(bar) * song.Bar() + static_cast<float>(i) * step;
            // 1 hat, 2 kick and hat, 3 snare and hat; eighth-note hats stay a little louder.
            const int hit = pattern[static_cast<size_t>(i)];
            // Only the calm pattern contains zeros, so the funky one has a hat on each sixteenth.
            if (hit == 0 && !song.funky) continue;
            Mix(out, kit.hat, t, i % 2 == 0 ? 0.35F : 0.2F);
            if (hit == 2) Mix(out, kit.kick, t, 0.9F);
            if (hit == 3) Mix(out, kit.snare, t, 0.7F);
        }
    }
}

// Notes may overlap: in the funky line the note at step 10 lasts 1.6 steps, while the next begins
// at step 11.
void Bass(const Song& song, Buffer& out) {
    const float step = song.Beat() / 4;
    // Sixteenth positions and the interval above the root each one plays.
    static constexpr std::array<std::pair<int, int>, 4> kCalm = {{{0, 0}, {6, 0}, {8, 7}, {12, 12}}};
    static constexpr std::array<std::pair<int, int>, 7> kFunk = {
        {{0, 0}, {3, 12}, {6, 0}, {8, 7}, {10, 0}, {11, 12}, {14, 10}}};
    // Each note is a saw for the edge and a sine of the same pitch for the weight underneath.
    auto play = [&](size_t bar, int position, int interval, float length) {
        const float t = static_cast<float>(bar) * song.Bar() + static_cast<float>(position) * step;
        Tone tone =
            Voice(Wave::Saw, song.bars[bar].root + interval, length, {0.004F, 0.18F, 0.45F, 0.06F}, 0.45F);
        AddTone(out, t, tone);
        tone.wave = Wave::Sine;
        tone.gain = 0.5F;
        AddTone(out, t, tone);
    };
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        if (song.funky)
            for (auto [position, interval] : kFunk)
                play(bar, position, interval, step * 1.6F);
        else
            for (auto [position, interval] : kCalm)
                play(bar, position, interval, step * 3.5F);
    }
    // The filter runs once over the finished part, so its state carries on smoothly from note to
    // note.
    LowPass(out, song.funky ? 900.0F : 650.0F, song.funky ? 900.0F : 650.0F, 1.1F);
}

// Each chord is held 0.05 s short of its bar, but the 0.4 s release carries it 0.35 s into the
// next one, which blends the changes.
void Pad(const Song& song, Buffer& out) {
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        const float t = static_cast<float>(bar) * song.Bar();
        for (int note : song.bars[bar].notes) {
            for (float detune : {-0.08F, 0.08F}) {
                Tone tone = Voice(Wave::Saw, note, song.Bar() - 0.05F, {0.25F, 0.4F, 0.7F, 0.4F}, 0.08F);
                // The two copies lie about 0.67 percent below and above the note. At 220 Hz that
                // is roughly 218.5 and 221.5 Hz, which beat about three times a second.
                tone.startHz = tone.endHz = tone.startHz * (1 + detune / 12);
                AddTone(out, t, tone);
            }
        }
    }
    LowPass(out, 1400, 1400, 0.8F);
}

// Runs up and down the chord in eight steps, twice per bar when funky. For the voicing 57, 60, 62,
// 65 it plays 69, 72, 74, 77, 81, 77, 74, 72.
void Arpeggio(const Song& song, Buffer& out) {
    const int perBar = song.funky ? 16 : 8;
    const float step = song.Bar() / static_cast<float>(perBar);
    static constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 4, 3, 2, 1};
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        const auto& notes = song.bars[bar].notes;
        for (int i = 0; i < perBar; ++i) {
            const int index = kOrder[static_cast<size_t>(i % 8)];
            // Index 4 is the lowest note two octaves up. Where the voicing spans exactly an
            // octave, as in 57 to 69, it repeats the top note instead of rising above it.
            const int midi = index < 4 ? notes[static_cast<size_t>(index)] + 12 : notes[0] + 24;
            Tone tone = Voice(song.funky ? Wave::Square : Wave::Triangle, midi, step * 0.5F,
                              {0.003F, step * 1.5F, 0, 0.03F}, song.funky ? 0.14F : 0.3F);
            tone.duty = 0.3F;
            AddTone(out, static_cast<float>(bar) * song.Bar() + static_cast<float>(i) * step, tone);
        }
    }
    LowPass(out, 3000, 3000, 0.7F);
    // Six repeats of three quarters of a beat add a tail of 4.5 beats past the last bar, which
    // Render wraps round.
    Echo(out, song.Beat() * 0.75F, 0.35F, 0.3F, 6);
}

// The lead: two-bar phrases on the chord tones, a seeded walk that repeats every four bars with a
// new ending, so the line is recognisable without being a loop of one bar.
void Lead(const Song& song, Buffer& out) {
    // Values are note lengths in eighths, and 0 marks an eighth covered by the note before it.
    // Each row must add up to 8 to fill the bar.
    static constexpr std::array<std::array<int, 8>, 2> kRhythm = {
        {{2, 0, 1, 1, 2, 0, 2, 0}, {1, 1, 2, 0, 1, 1, 2, 0}}};
    const float eighth = song.Beat() / 2;
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        if (!song.lead[bar]) continue;
        const auto& notes = song.bars[bar].notes;
        // Bars 0, 1 and 2 of each group of four reuse the same seeds, so their steps recur over
        // whatever chord is there; the fourth takes its own bar number, giving 3, 7, 11 and so on.
        NoiseSource walk(song.seed * 131 + static_cast<uint32_t>(bar % 4 == 3 ? bar : bar % 4));
        const auto& rhythm = kRhythm[bar % 2];
        int degree = 2;
        for (size_t i = 0; i < 8; ++i) {
            if (rhythm[i] == 0) continue;
            degree = std::clamp(degree + (walk.Next() > 0 ? 1 : -1), 0, 5);
            // Degrees 4 and 5 are the two lowest chord notes an octave higher: with 57, 60, 64,
            // 69, degree 5 gives 60 + 24 = 84.
            const int midi = notes[static_cast<size_t>(degree % 4)] + 12 * (1 + degree / 4);
            Tone tone = Voice(Wave::Triangle, midi, eighth * static_cast<float>(rhythm[i]) * 0.9F,
                              {0.01F, 0.15F, 0.6F, 0.12F}, 0.3F);
            tone.vibratoHz = 5;
            tone.vibratoDepth = 0.12F;
            AddTone(out, static_cast<float>(bar) * song.Bar() + static_cast<float>(i) * eighth, tone);
            tone.wave = Wave::Sine;
            // A faint sine an octave up brightens the note and keeps the same vibrato.
            tone.startHz = tone.endHz = tone.startHz * 2;
            tone.gain = 0.08F;
            AddTone(out, static_cast<float>(bar) * song.Bar() + static_cast<float>(i) * eighth, tone);
        }
    }
    Echo(out, song.Beat() * 0.5F, 0.3F, 0.25F, 4);
}

// The song needs at least one bar, because the loop length is the divisor when the tails are
// folded.
Buffer Render(const Song& song) {
    const Kit kit = MakeKit();
    Buffer drums, bass, pad, arpeggio, lead;
    Drums(song, kit, drums);
    Bass(song, bass);
    Pad(song, pad);
    Arpeggio(song, arpeggio);
    Lead(song, lead);
    // The length comes from the bars alone. 24 bars at 92 bpm make about 62.6 s; releases and
    // echoes run beyond that and land on the opening through `i % loop`.
    const auto loop = static_cast<size_t>(Samples(song.Bar() * static_cast<float>(song.bars.size())));
    Buffer out(loop, 0.0F);
    for (auto [part, gain] :
         {std::pair{&drums, 0.55F}, {&bass, 0.45F}, {&pad, 1.0F}, {&arpeggio, 0.8F}, {&lead, 0.6F}})
        for (size_t i = 0; i < part->size(); ++i)
            out[i % loop] += (*part)[i] * gain;
    // Levelling waits until the folded tails are in, since they can raise the peak. No fade
    // follows, as it would leave a dip at the loop point.
    Normalize(out, 0.8F);
    return out;
}

Song MenuTheme() {
    const Chord am{33, {57, 60, 64, 69}}, f{29, {53, 57, 60, 65}}, c{36, {55, 60, 64, 67}},
        g{31, {55, 59, 62, 67}}, e{28, {56, 59, 64, 68}}, em{28, {55, 59, 64, 67}}, dm{38, {57, 62, 65, 69}};
    Song song;
    song.bpm = 92;
    song.seed = 7;
    song.bars = {am, f, c, g, am, f, c, e, f, g, em, am, dm, g, c, e, am, f, c, g, am, f, g, e};
    // The bars must be filled in first, because their count sizes both lists.
    song.drums.assign(song.bars.size(), true);
    song.lead.assign(song.bars.size(), true);
    // The first four bars are pad, bass and arpeggio alone, each time the loop comes round.
    for (size_t i = 0; i < 4; ++i) {
        song.drums[i] = false;
        song.lead[i] = false;
    }
    return song;
}

// Four sections of eight bars make 32 bars, about 71.1 s at 108 bpm.
Song CaveGroove() {
    const Chord dm7{38, {57, 60, 62, 65}}, bb{34, {57, 58, 62, 65}}, c{36, {55, 60, 64, 67}},
        gm7{31, {55, 58, 62, 65}}, a7{33, {55, 57, 61, 64}};
    const std::vector<Chord> verse = {dm7, dm7, bb, c, dm7, dm7, bb, c};
    const std::vector<Chord> bridge = {gm7, gm7, dm7, dm7, bb, c, a7, a7};
    Song song;
    song.bpm = 108;
    song.seed = 19;
    song.funky = true;
    for (const auto* part : {&verse, &verse, &bridge, &verse})
        song.bars.insert(song.bars.end(), part->begin(), part->end());
    song.drums.assign(song.bars.size(), true);
    song.lead.assign(song.bars.size(), false);
    // Bars 8 to 23 are the second verse and the bridge, so the lead rests in the outer verses.
    for (size_t i = 8; i < 24; ++i)
        song.lead[i] = true;
    return song;
}

} // namespace

std::optional<Buffer> ComposeTrack(std::string_view name) {
    if (name == clips::kMenuTheme) return Render(MenuTheme());
    if (name == clips::kCaveGroove) return Render(CaveGroove());
    return std::nullopt;
}

} // namespace brixelo::sound
