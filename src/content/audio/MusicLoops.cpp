/*
 * Composes three looping tunes note by note. Each maker function sets up a Song with a tempo and
 * eight chords, lays a pad over the whole length, then walks the bars adding bass, arpeggio and
 * drums. Song turns musical positions (bar and eighth note) into seconds and chord tones into
 * frequencies, and writes the parts into the one Synth it owns. The maker finally moves that Synth
 * out, so a Song is spent once its tune is returned.
 */
#include "content/audio/MusicLoops.h"

#include <array>
#include <cmath>

#include "platform/audio/Mixer.h"

namespace tv {

namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

// MIDI note 69 is 440 Hz and every 12 steps double it, so 57 gives 220. Octave shifts are
// therefore added to the note number in semitones, 12 per octave, before converting.
float Hz(int midiNote) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12);
}

// A triad with its octave: root, third, fifth, octave, as MIDI notes.
struct Chord {
  int root;
  bool minor;
  // The index wraps at four, so tone 4 is the root again and not a higher note. For root 57,
  // minor, tones 0 to 3 are 57, 60, 64 and 69.
  int tone(int i) const {
    constexpr std::array<int, 4> major{0, 4, 7, 12}, minorTones{0, 3, 7, 12};
    return root + (minor ? minorTones : major)[static_cast<size_t>(i) % 4];
  }
};

// Eight bars at `bpm`, one chord per bar, laid out on a grid of eighth notes.
class Song {
 public:
  Song(double bpm, std::array<Chord, kBars> chords)
      : beat_(60.0 / bpm),
        chords_(chords),
        synth_(beat_ * kBeatsPerBar * kBars, true, Mixer::kSampleRate) {}

  double beat() const { return beat_; }
  // Start of eighth note `eighth` (0..7) of bar `bar`, in seconds.
  double At(int bar, double eighth) const { return (bar * kBeatsPerBar + eighth / 2) * beat_; }
  const Chord& chord(int bar) const { return chords_[static_cast<size_t>(bar)]; }
  Synth& synth() { return synth_; }

  void Pad(int octaveShift, float amp, Wave wave) {
    const Env pad{0.35f, 1.2f, 0.75f, 0.5f};
    for (int bar = 0; bar < kBars; ++bar)
      for (int i = 0; i < 3; ++i)
        synth_.Note(At(bar, 0), beat_ * kBeatsPerBar, Hz(chord(bar).tone(i) + octaveShift), amp,
                    wave, pad);
  }
  void Kick(int bar, double eighth, float amp) {
    synth_.Note(At(bar, eighth), 0.12, 130, amp, Wave::Sine, {0.001f, 0.12f, 0, 0.08f}, 42);
  }
  void Snare(int bar, double eighth, float amp) {
    synth_.Noise(At(bar, eighth), 0.05, amp, {0.001f, 0.1f, 0, 0.08f}, 4500, 1500);
    synth_.Note(At(bar, eighth), 0.05, 190, amp * 0.6f, Wave::Sine, {0.001f, 0.06f, 0, 0.05f}, 150);
  }
  void Hat(int bar, double eighth, float amp) {
    synth_.Noise(At(bar, eighth), 0.02, amp, {0.001f, 0.02f, 0, 0.02f}, 9000, 9000);
  }
  // Notes of the bar's chord on the eighth-note grid; `pattern` holds chord-tone indices.
  template <size_t N>
  void Arpeggio(int bar, const std::array<int, N>& pattern, double eighthsEach, int octaveShift,
                float amp, Wave wave, const Env& env) {
    // A step is eighthsEach / 2 beats and the note lasts 90% of it, leaving a gap before the next.
    // N times eighthsEach must be 8 to fill a bar exactly: 8 notes at 1, or 16 at 0.5. More would
    // spill into the next bar.
    for (size_t i = 0; i < N; ++i)
      synth_.Note(At(bar, static_cast<double>(i) * eighthsEach), beat_ * eighthsEach / 2 * 0.9,
                  Hz(chord(bar).tone(pattern[i]) + octaveShift), amp, wave, env);
  }

 private:
  // Must stay declared before synth_: members initialise in declaration order, and the synth's
  // length is computed from beat_. At 128 bpm a beat is 0.46875 s, so 32 beats make 15 s.
  double beat_;
  std::array<Chord, kBars> chords_;
  Synth synth_;
};
}  // namespace

Synth MakeMenuMusic() {
  // C Am F G C Em F G
  Song song(92, {{{60, false},
                  {57, true},
                  {53, false},
                  {55, false},
                  {60, false},
                  {52, true},
                  {53, false},
                  {55, false}}});
  song.Pad(0, 0.1f, Wave::Organ);
  const Env bass{0.01f, 0.4f, 0.5f, 0.2f};
  const Env pluck{0.004f, 0.3f, 0, 0.15f};
  constexpr std::array<int, 8> rising{0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const float root = Hz(song.chord(bar).root - 24);
    song.synth().Note(song.At(bar, 0), song.beat() * 1.8, root, 0.35f, Wave::Organ, bass);
    song.synth().Note(song.At(bar, 4), song.beat() * 1.8, root, 0.3f, Wave::Organ, bass);
    song.Arpeggio(bar, rising, 1, 12, 0.08f, Wave::Hollow, pluck);
    song.Kick(bar, 0, 0.3f);
    song.Kick(bar, 4, 0.25f);
    for (int e = 1; e < 8; e += 2) song.Hat(bar, e, 0.03f);
  }
  // synth() returns a reference, so without std::move the whole Synth would be copied, although
  // song is about to go out of scope.
  return std::move(song.synth());
}

Synth MakeRaceMusic() {
  // Am F C G Am F G E
  Song song(128, {{{57, true},
                   {53, false},
                   {60, false},
                   {55, false},
                   {57, true},
                   {53, false},
                   {55, false},
                   {52, false}}});
  song.Pad(0, 0.06f, Wave::Organ);
  const Env bass{0.005f, 0.12f, 0.3f, 0.05f};
  const Env pluck{0.003f, 0.1f, 0, 0.05f};
  constexpr std::array<int, 16> run{0, 1, 2, 1, 0, 1, 2, 3, 0, 1, 2, 1, 3, 2, 1, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = song.chord(bar).root - 24;
    // The fourth and eighth notes of the bar jump an octave: in the A minor bars, note 33 (55 Hz)
    // becomes 45 (110 Hz).
    for (int e = 0; e < 8; ++e)
      song.synth().Note(song.At(bar, e), song.beat() * 0.4, Hz(e % 4 == 3 ? root + 12 : root),
                        0.25f, Wave::Reed, bass);
    song.Arpeggio(bar, run, 0.5, 12, 0.06f, Wave::Hollow, pluck);
    for (int b = 0; b < 4; ++b) song.Kick(bar, 2 * b, 0.45f);
    song.Snare(bar, 2, 0.25f);
    song.Snare(bar, 6, 0.25f);
    for (int e = 0; e < 8; ++e) song.Hat(bar, e, e % 2 ? 0.06f : 0.035f);
  }
  return std::move(song.synth());
}

Synth MakeDerbyMusic() {
  // Dm Bb Gm A, twice; a tom fill leads back to the top
  Song song(112, {{{50, true},
                   {46, false},
                   {55, true},
                   {57, false},
                   {50, true},
                   {46, false},
                   {55, true},
                   {57, false}}});
  song.Pad(12, 0.05f, Wave::Reed);
  const Env bass{0.005f, 0.2f, 0.5f, 0.06f};
  const Env lead{0.005f, 0.18f, 0.2f, 0.08f};
  constexpr std::array<int, 8> riff{0, 2, 1, 2, 0, 2, 3, 2};
  constexpr std::array<double, 3> kicks{0, 3, 4};
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = song.chord(bar).root - 12;
    for (int e = 0; e < 8; ++e) {
      // The seventh eighth plays the fifth above the root: in the D minor bars, 38 becomes 45 (110
      // Hz).
      const float f = Hz(e == 6 ? root + 7 : root);
      song.synth().Note(song.At(bar, e), song.beat() * 0.42, f, 0.28f, Wave::Reed, bass);
      song.synth().Note(song.At(bar, e), song.beat() * 0.42, f * 2, 0.08f, Wave::Reed, bass);
    }
    song.Arpeggio(bar, riff, 1, 12, 0.07f, Wave::Hollow, lead);
    for (double k : kicks) song.Kick(bar, k, 0.6f);
    song.Snare(bar, 2, 0.3f);
    song.Snare(bar, 6, 0.3f);
    for (int e = 0; e < 8; ++e) song.Hat(bar, e, 0.04f);
  }
  // Four hits half an eighth apart, from eighth 6 of the last bar, start at 220, 195, 170 and 145
  // Hz. The last one falls at 7.5, still inside the loop.
  for (int i = 0; i < 4; ++i)
    song.synth().Note(song.At(kBars - 1, 6 + i * 0.5), 0.1, 220 - 25 * i, 0.35f, Wave::Sine,
                      {0.002f, 0.12f, 0, 0.08f}, 120 - 15 * i);
  return std::move(song.synth());
}

}  // namespace tv
