/*
 * The text is first matched character by character against a shape, which lets the number parsing
 * that follows skip all error handling, and then the values are range-checked.
 */
#include "platform/time/LocalDateTime.h"

namespace tv {

std::optional<std::chrono::local_seconds> ParseLocalDateTime(std::string_view text) {
  using namespace std::chrono;
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for one digit; other characters must match exactly, including the
    // capital T.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  int y = number(0, 4), h = number(11, 2), mi = number(14, 2), s = number(17, 2);
  year_month_day date{year{y}, month{static_cast<unsigned>(number(5, 2))},
                      day{static_cast<unsigned>(number(8, 2))}};
  // date.ok() refuses days such as 2026-02-30 but accepts year 0, hence the separate test on y.
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace tv
