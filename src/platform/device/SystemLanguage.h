/*
 * Gives each system language a number and a matching text name. The enumerators take consecutive
 * values from 0, and the EnumNames specialization lists the names in the same order, so a value
 * cast to an index finds its own name. The two lists have no other link: a change to one needs the
 * same change at the same place in the other.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/reflect/EnumNames.h"

namespace tv {

// The device's system language, numbered as the engine reports it.
enum class SystemLanguage {
  // Values are implicit, so the order sets the numbers: a language inserted after Greek would move
  // Hebrew from 17 to 18 and shift all that follow.
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  // Value 6, separate from ChineseSimplified (40) and ChineseTraditional (41): code that wants any
  // Chinese has to test all three.
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  // One value, 31, for the pair; no separate Serbian or Croatian exists here.
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  // Last, at 42, which makes the 43 values the names array is sized for. No Count closes the enum,
  // so a value added here does not resize that array.
  Unknown
};

template <>
struct EnumNames<SystemLanguage> {
  static constexpr bool defined = true;
  // The size is written out by hand. A surplus name fails to compile, but a missing one leaves an
  // empty string at the end, and two swapped names compile all the same.
  static constexpr std::array<std::string_view, 43> names{"Afrikaans",
                                                          "Arabic",
                                                          "Basque",
                                                          "Belarusian",
                                                          "Bulgarian",
                                                          "Catalan",
                                                          "Chinese",
                                                          "Czech",
                                                          "Danish",
                                                          "Dutch",
                                                          "English",
                                                          "Estonian",
                                                          "Faroese",
                                                          "Finnish",
                                                          "French",
                                                          "German",
                                                          "Greek",
                                                          "Hebrew",
                                                          "Hungarian",
                                                          "Icelandic",
                                                          "Indonesian",
                                                          "Italian",
                                                          "Japanese",
                                                          "Korean",
                                                          "Latvian",
                                                          "Lithuanian",
                                                          "Norwegian",
                                                          "Polish",
                                                          "Portuguese",
                                                          "Romanian",
                                                          "Russian",
                                                          "SerboCroatian",
                                                          "Slovak",
                                                          "Slovenian",
                                                          "Spanish",
                                                          "Swedish",
                                                          "Thai",
                                                          "Turkish",
                                                          "Ukrainian",
                                                          "Vietnamese",
                                                          "ChineseSimplified",
                                                          "ChineseTraditional",
                                                          "Unknown"};
};

}  // namespace tv
