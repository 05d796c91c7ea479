#pragma once

#include "platform/audio/Synth.h"

namespace tv {

// Seamless music loops of eight bars, at the mixer's rate; unnormalised.
Synth MakeMenuMusic();   // relaxed, 92 bpm, C major
Synth MakeRaceMusic();   // driving, 128 bpm, A minor
Synth MakeDerbyMusic();  // heavy and syncopated, 112 bpm, D minor
}  // namespace tv
