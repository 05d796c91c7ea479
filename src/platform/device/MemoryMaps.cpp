/*
 * Splits kernel memory-map lines into fields by taking words off the front of a view. Both readers
 * return nullopt for a line of another shape, so a caller can try each in turn. The views in a
 * MappingHeader point into the caller's line, whose text must outlive them.
 */
#include "platform/device/MemoryMaps.h"

#include <algorithm>
#include <charconv>

namespace tv {

namespace {
// The next word of `line`, taken off its front with the spaces before it.
std::string_view Word(std::string_view& line) {
  // With no word left, npos becomes the line's size, so the result is an empty word, not an
  // out-of-range cut.
  size_t start = std::min(line.find_first_not_of(" \t"), line.size());
  line.remove_prefix(start);
  std::string_view word = line.substr(0, line.find_first_of(" \t"));
  line.remove_prefix(word.size());
  return word;
}
}  // namespace

std::optional<MappingHeader> ReadMappingHeader(std::string_view line) {
  std::string_view span = Word(line), perms = Word(line);
  Word(line);  // the offset into the file
  Word(line);  // the device
  std::string_view inode = Word(line);
  size_t dash = span.find('-');
  if (dash == std::string_view::npos || perms.size() != 4) return std::nullopt;
  MappingHeader out;
  out.perms = perms;
  const char* text = span.data();
  if (std::from_chars(text, text + dash, out.begin, 16).ec != std::errc() ||
      std::from_chars(text + dash + 1, text + span.size(), out.end, 16).ec != std::errc() ||
      std::from_chars(inode.data(), inode.data() + inode.size(), out.inode).ec != std::errc())
    return std::nullopt;
  // The rest is kept whole, so a path with spaces survives.
  size_t path = line.find_first_not_of(" \t");
  if (path != std::string_view::npos) out.path = line.substr(path);
  return out;
}

std::optional<long> ReadKbField(std::string_view line, std::string_view key) {
  // The colon test keeps "Pss" from matching "Pss_Dirty:".
  if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ':')
    return std::nullopt;
  line.remove_prefix(key.size() + 1);
  std::string_view value = Word(line);
  long kb = 0;
  if (std::from_chars(value.data(), value.data() + value.size(), kb).ec != std::errc() ||
      Word(line) != "kB")
    return std::nullopt;
  return kb;
}

}  // namespace tv
