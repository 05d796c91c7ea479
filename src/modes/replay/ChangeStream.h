#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

// A run of fixed-width records of integers (a frame's input, a tick's car controls) written
// compactly: a record equal to the one before costs nothing but a shared repeat count, and a
// changed record only its changed fields, each a zigzag varint. A player holding the gas for
// a minute is a few bytes.
//   ChangeStream<4>::Encode(records) -> bytes; ChangeStream<4>::Decode(bytes, count) -> records
template <size_t N>
struct ChangeStream {
  using Record = std::array<int32_t, N>;
  static_assert(N <= 30, "the change mask is one varint");

  static std::string Encode(const std::vector<Record>& records);
  // Throws std::runtime_error when the bytes do not hold exactly `count` records.
  static std::vector<Record> Decode(const std::string& bytes, size_t count);
};

// The varint pieces the recording files share.
void PutVarint(std::string& out, uint64_t value);
// Reads one varint at `pos`, moving it on; throws std::runtime_error past the end.
uint64_t GetVarint(const std::string& in, size_t& pos);
inline uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
inline int64_t UnZigZag(uint64_t v) {
  return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

template <size_t N>
std::string ChangeStream<N>::Encode(const std::vector<Record>& records) {
  std::string out;
  Record last{};
  uint64_t repeats = 0;
  for (const Record& r : records) {
    if (r == last) {
      ++repeats;
      continue;
    }
    if (repeats) PutVarint(out, repeats << 1);
    repeats = 0;
    uint64_t mask = 0;
    for (size_t i = 0; i < N; ++i)
      if (r[i] != last[i]) mask |= uint64_t{1} << i;
    PutVarint(out, (mask << 1) | 1);
    for (size_t i = 0; i < N; ++i)
      if (mask & (uint64_t{1} << i)) PutVarint(out, ZigZag(r[i]));
    last = r;
  }
  if (repeats) PutVarint(out, repeats << 1);
  return out;
}

template <size_t N>
std::vector<typename ChangeStream<N>::Record> ChangeStream<N>::Decode(const std::string& bytes,
                                                                      size_t count) {
  std::vector<Record> records;
  records.reserve(count);
  Record last{};
  size_t pos = 0;
  while (pos < bytes.size()) {
    uint64_t token = GetVarint(bytes, pos);
    if ((token & 1) == 0) {
      uint64_t repeats = token >> 1;
      if (repeats == 0 || repeats > count - records.size())
        throw std::runtime_error("a repeat runs past the recorded length");
      records.insert(records.end(), repeats, last);
      continue;
    }
    uint64_t mask = token >> 1;
    if (mask == 0 || mask >> N) throw std::runtime_error("a record names fields it has not");
    for (size_t i = 0; i < N; ++i)
      if (mask & (uint64_t{1} << i))
        last[i] = static_cast<int32_t>(UnZigZag(GetVarint(bytes, pos)));
    if (records.size() == count) throw std::runtime_error("more records than recorded");
    records.push_back(last);
  }
  if (records.size() != count) throw std::runtime_error("fewer records than recorded");
  return records;
}

}  // namespace tv
