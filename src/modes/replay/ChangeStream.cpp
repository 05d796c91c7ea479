/*
 * Writes and reads unsigned numbers in 7-bit groups, lowest first, with the top bit set on every
 * byte but the last: 300 becomes AC 02.
 */
#include "modes/replay/ChangeStream.h"

namespace tv {

void PutVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

uint64_t GetVarint(const std::string& in, size_t& pos) {
  uint64_t value = 0;
  // Ten bytes at most, at shifts 0 to 63, enough for 64 bits.
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos >= in.size()) throw std::runtime_error("it ends in the middle of a number");
    auto byte = static_cast<uint8_t>(in[pos++]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw std::runtime_error("a number runs on too long");
}

}  // namespace tv
