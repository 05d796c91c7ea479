/*
 * Packs the poses of a run into a compact ghost file and unpacks them again. Write rounds each
 * pose to seven integers, turns each tick into its change from the tick before and passes the
 * changes to ChangeStream; Read decodes the changes and adds them up. Both sides must keep the
 * same header order (magic, format, tick count, body size) and the same scales.
 */
#include "modes/replay/GhostTrack.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "modes/replay/ChangeStream.h"

namespace tv {

namespace {
constexpr std::string_view kMagic = "TVGHOST\n";
using PoseStream = ChangeStream<7>;

// Scaled and rounded, so 1.2346 m becomes 1235, and a rotation part of 0.5 becomes 16384, which
// Read turns back into about 0.50002.
std::array<int32_t, 7> Quantised(const GhostTrack::Pose& p) {
  auto mm = [](float v) { return static_cast<int32_t>(std::lround(v * 1000)); };
  auto unit = [](float v) { return static_cast<int32_t>(std::lround(v * 32767)); };
  return {mm(p.position.x),   mm(p.position.y),   mm(p.position.z),  unit(p.rotation.x),
          unit(p.rotation.y), unit(p.rotation.z), unit(p.rotation.w)};
}
}  // namespace

std::filesystem::path GhostTrack::File(const std::filesystem::path& saveDir,
                                       const std::string& scene, int level) {
  return saveDir / "ghosts" / (scene + "-" + std::to_string(level) + ".ghost");
}

void GhostTrack::Write(const std::filesystem::path& file) const {
  // Each tick as its change from the one before: a car at rest costs nothing.
  std::vector<PoseStream::Record> steps;
  // Starts at zero, as q does in Read, so the first step carries the whole first pose.
  std::array<int32_t, 7> last{};
  for (const Pose& p : poses) {
    auto q = Quantised(p);
    PoseStream::Record step;
    // The difference is between rounded values, so rounding errors do not add up over the run: x
    // at 1.0, 1.0004 and 1.0008 m gives 1000, 1000, 1001 and the steps 1000, 0, 1.
    for (size_t i = 0; i < 7; ++i) step[i] = q[i] - last[i];
    steps.push_back(step);
    last = q;
  }
  std::string out(kMagic);
  PutVarint(out, kFormat);
  PutVarint(out, steps.size());
  std::string body = PoseStream::Encode(steps);
  PutVarint(out, body.size());
  out += body;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f.flush()) throw std::runtime_error("cannot write the ghost " + file.string());
  }
  // The block above has closed the stream, so a complete file replaces the previous one.
  std::filesystem::rename(part, file, ec);
  if (ec) throw std::runtime_error("cannot write the ghost " + file.string());
}

std::optional<GhostTrack> GhostTrack::Read(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  try {
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) throw std::runtime_error("not a ghost");
    size_t pos = kMagic.size();
    if (GetVarint(bytes, pos) != kFormat) throw std::runtime_error("another ghost format");
    uint64_t count = GetVarint(bytes, pos);
    uint64_t size = GetVarint(bytes, pos);
    // Checked before decoding, so a damaged count fails here: a 10-byte body may claim at most 640
    // ticks.
    if (size != bytes.size() - pos || count > size * 64) throw std::runtime_error("truncated");
    GhostTrack track;
    std::array<int32_t, 7> q{};
    for (const auto& step : PoseStream::Decode(bytes.substr(pos), static_cast<size_t>(count))) {
      for (size_t i = 0; i < 7; ++i) q[i] += step[i];
      track.poses.push_back({{q[0] / 1000.0f, q[1] / 1000.0f, q[2] / 1000.0f},
                             {q[3] / 32767.0f, q[4] / 32767.0f, q[5] / 32767.0f, q[6] / 32767.0f}});
    }
    return track;
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("ghost " + file.string() + " is damaged (" + e.what() + ")");
  }
}

}  // namespace tv
