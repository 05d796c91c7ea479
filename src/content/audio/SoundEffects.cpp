/*
 * Synthesises the game's short sounds by layering notes and noise bursts in a Synth. Each maker
 * picks a length, adds its layers at start times in seconds, and returns the result without
 * setting a final level. One-shot sounds go through OneShot; the engine and skid tones build
 * looping Synths themselves and hold each layer at a steady level from end to end.
 */
#include "content/audio/SoundEffects.h"

#include "platform/audio/Mixer.h"

namespace tv {

namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;

Synth OneShot(double seconds) {
  return Synth(seconds, false, Mixer::kSampleRate);
}

// A struck sound: instant attack, then a fall to silence over about `decay` seconds.
Env Struck(float decay, float release = 0.02f) {
  // The third value, the sustain level, is 0, so the sound dies away by itself even while the note
  // is still held.
  return {0.002f, decay, 0, release};
}
}  // namespace

Synth MakeEngineTone() {
  constexpr double kLoop = 0.5;  // every part repeats a whole number of times in it
  Synth s(kLoop, true, Mixer::kSampleRate);
  // No attack, no release and full sustain: a fade at either end would be heard as a pulse on
  // every repeat.
  const Env steady{0, 1, 1, 0};
  // In 0.5 s, 80 Hz makes 40 cycles, 40 Hz makes 20 and 160 Hz makes 80, so the waves meet at the
  // seam. A new frequency must be a multiple of 2 Hz.
  s.Note(0, kLoop, 80, 0.6f, Wave::Reed, steady);
  s.Note(0, kLoop, 40, 0.45f, Wave::Sine, steady);
  s.Note(0, kLoop, 160, 0.12f, Wave::Organ, steady);
  s.Noise(0, kLoop, 0.35f, steady, 320, 320);
  return s;
}

Synth MakeCoin() {
  Synth s = OneShot(0.4);
  s.Note(0, 0.07, 987.8f, 0.5f, Wave::Hollow, {0.002f, 0.05f, 0.5f, 0.02f});
  s.Note(0.07, 0.2, 1318.5f, 0.5f, Wave::Hollow, Struck(0.15f, 0.1f));
  return s;
}

Synth MakeClick() {
  Synth s = OneShot(0.05);
  s.Note(0, 0.02, 1800, 0.6f, Wave::Sine, Struck(0.012f, 0.01f), 1200);
  s.Noise(0, 0.01, 0.2f, Struck(0.005f, 0.005f), 6000, 6000);
  return s;
}

Synth MakeBack() {
  Synth s = OneShot(0.2);
  s.Note(0, 0.05, 880, 0.5f, Wave::Organ, {0.002f, 0.04f, 0.3f, 0.02f});
  s.Note(0.06, 0.08, 587.3f, 0.5f, Wave::Organ, Struck(0.06f, 0.04f));
  return s;
}

Synth MakeCrash() {
  Synth s = OneShot(0.7);
  s.Noise(0, 0.05, 1, Struck(0.15f, 0.3f), 5000, 400);
  s.Note(0, 0.1, 110, 0.8f, Wave::Sine, Struck(0.12f, 0.15f), 45);
  s.Note(0, 0.05, 1250, 0.12f, Wave::Hollow, Struck(0.2f, 0.2f));
  return s;
}

Synth MakeExplosion() {
  Synth s = OneShot(1.8);
  s.Noise(0, 0.2, 1, {0.005f, 0.6f, 0, 1.0f}, 2500, 120);
  s.Note(0, 0.3, 80, 1, Wave::Sine, Struck(0.4f, 0.6f), 28);
  s.Noise(0.05, 0.1, 0.4f, Struck(0.2f, 0.5f), 800, 100);
  return s;
}

Synth MakeWarning() {
  Synth s = OneShot(2.0);
  const Env held{0.01f, 0.2f, 0.8f, 0.03f};
  // Each pass fills 0.5 s with a high and a low tone. The last low tone starts at 1.75; its 0.22
  // length and 0.03 release bring that to exactly the 2.0 s given to OneShot.
  for (int i = 0; i < 4; ++i) {
    s.Note(i * 0.5, 0.22, 880, 0.5f, Wave::Hollow, held);
    s.Note(i * 0.5 + 0.25, 0.22, 660, 0.5f, Wave::Hollow, held);
  }
  return s;
}

Synth MakeBeep() {
  Synth s = OneShot(0.25);
  s.Note(0, 0.15, 660, 0.5f, Wave::Hollow, {0.005f, 0.1f, 0.6f, 0.05f});
  return s;
}

Synth MakeGo() {
  Synth s = OneShot(0.6);
  const Env held{0.005f, 0.2f, 0.6f, 0.12f};
  s.Note(0, 0.45, 880, 0.4f, Wave::Organ, held);
  s.Note(0, 0.45, 1318.5f, 0.25f, Wave::Organ, held);
  return s;
}

Synth MakeRocket() {
  Synth s = OneShot(1.0);
  s.Noise(0, 0.6, 0.8f, {0.02f, 0.5f, 0.4f, 0.3f}, 600, 4000);
  s.Note(0, 0.6, 200, 0.2f, Wave::Reed, {0.02f, 0.5f, 0.4f, 0.3f}, 600);
  return s;
}

Synth MakePickup() {
  Synth s = OneShot(0.4);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};  // C6 E6 G6 C7
  // Starts are 0.06 s apart, so with a 0.08 s decay each note still rings under the next.
  for (int i = 0; i < 4; ++i)
    s.Note(i * 0.06, 0.05, notes[i], 0.4f, Wave::Organ, Struck(0.08f, 0.08f));
  return s;
}

Synth MakeLanding() {
  Synth s = OneShot(0.5);
  s.Note(0, 0.08, 70, 1, Wave::Sine, Struck(0.2f, 0.15f), 38);
  s.Noise(0, 0.04, 0.55f, Struck(0.08f, 0.15f), 1400, 180);
  s.Noise(0.05, 0.03, 0.2f, Struck(0.05f, 0.08f), 3000, 800);  // the body rattling after
  return s;
}

Synth MakeSkid() {
  constexpr double kLoop = 0.5;  // 1000 and 1500 Hz repeat a whole number of times in it
  Synth s(kLoop, true, Mixer::kSampleRate);
  const Env steady{0, 1, 1, 0};
  s.Noise(0, kLoop, 0.6f, steady, 2600, 2600);
  s.Note(0, kLoop, 1000, 0.22f, Wave::Hollow, steady);
  s.Note(0, kLoop, 1500, 0.12f, Wave::Sine, steady);
  return s;
}

Synth MakeCheckpoint() {
  Synth s = OneShot(0.7);
  s.Note(0, 0.08, 784, 0.45f, Wave::Organ, Struck(0.1f, 0.06f));         // G5
  s.Note(0.09, 0.08, 1046.5f, 0.45f, Wave::Organ, Struck(0.1f, 0.06f));  // C6
  s.Note(0.18, 0.2, 1568, 0.4f, Wave::Hollow, Struck(0.3f, 0.15f));      // G6
  return s;
}

}  // namespace tv
