/*
 * The moment is split into a calendar day and the time since its midnight, and both are printed
 * with fixed-width fields.
 */
#include "platform/time/UtcText.h"

#include <cstdio>

namespace tv {

std::string UtcText(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // floor rounds towards the past even before 1970, so the time of day stays non-negative: 1 ms
  // before the epoch gives 23:59:59.999 on 1969-12-31.
  auto ms = floor<milliseconds>(t);
  auto day = floor<days>(ms);
  year_month_day date{day};
  hh_mm_ss time{ms - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()));
  return text;
}

}  // namespace tv
