#pragma once

#include "platform/audio/Synth.h"

namespace tv {

// The game's short sounds, at the mixer's rate. Each is unnormalised; GameSounds names them
// and sets their level.
Synth MakeEngineTone();  // a seamless 0.5 s loop, 80 Hz at pitch 1
Synth MakeCoin();
Synth MakeClick();
Synth MakeBack();
Synth MakeCrash();
Synth MakeExplosion();
Synth MakeWarning();  // an alarm of two alternating tones, 2 s
Synth MakeBeep();     // a countdown step
Synth MakeGo();
Synth MakeRocket();
Synth MakePickup();
Synth MakeLanding();     // a car's thump back on its wheels
Synth MakeSkid();        // a seamless 0.5 s loop of tyre squeal
Synth MakeCheckpoint();  // a rising three-note chime

}  // namespace tv
