#pragma once

#include <memory>

#include "modes/derby/DerbyArena.h"

namespace tv {

// Runs one derby arena level of "DerbyMode" (and, with `Trial` set, of the try-once
// "DerbyModeTrial"): the arena machinery of `DerbyArena` with the offline rules, two music
// clips to choose from and the rating prompt after the fifth arena.
class DerbyModeIGM : public DerbyArena {
 public:
  static inline Ref<DerbyModeIGM> instance;  // set when it wakes, if empty

  DerbyModeIGM();

  std::shared_ptr<AudioClip> SoundBG1, SoundBG2;

  void Awake() override;
  void Start() override;
  Mode mode() const override { return Mode::Derby; }

 protected:
  bool HoldNextForRating() override;
};

}  // namespace tv
