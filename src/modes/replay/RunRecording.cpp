/*
 * Saves a run recording to a file and loads it back. Write has Payload lay out the fields in a
 * fixed order through a Writer, then wraps the bytes in a magic, a format number, a length and a
 * checksum; Read checks that wrapping before ReadPayload takes the fields out through a Reader.
 * The fields carry no names or tags, so the writing and reading functions must change together and
 * in the same order. Frames and ticks become records of 32-bit integers, which ChangeStream
 * encodes.
 */
#include "modes/replay/RunRecording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/Mode.h"
#include "modes/replay/ChangeStream.h"

namespace tv {

namespace {

constexpr std::string_view kMagic = "TVRUN\n";

uint64_t Checksum(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : bytes) {
    // Without the cast, a platform with signed char would extend bytes from 0x80 up into the high
    // bits and get another checksum.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Floats are kept by bit pattern, not by value, so they come back exactly: 1.0f is stored as
// 1065353216.
int32_t Bits(float f) {
  return std::bit_cast<int32_t>(f);
}
float Float(int32_t bits) {
  return std::bit_cast<float>(bits);
}

struct Writer {
  std::string out;
  // ZigZag keeps small numbers of either sign short as varints: -1 becomes 1 and 1 becomes 2.
  void Int(int64_t v) { PutVarint(out, ZigZag(v)); }
  void Str(const std::string& s) {
    PutVarint(out, s.size());
    out += s;
  }
};

// Holds a reference to the payload, which must outlive it; each call moves pos past what it read.
struct Reader {
  const std::string& in;
  size_t pos = 0;
  int64_t Int() { return UnZigZag(GetVarint(in, pos)); }
  // Throws instead of cutting a 64-bit number down to an int that would look valid.
  int Small() {
    int64_t v = Int();
    if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("a number is out of range");
    return static_cast<int>(v);
  }
  // The limit grows with the payload, so a damaged length fails here and not in a huge loop: 1,000
  // bytes allow up to 1,064,000.
  size_t Count() {
    uint64_t n = GetVarint(in, pos);
    if (n > in.size() * 64 + 1'000'000) throw std::runtime_error("a length is out of range");
    return static_cast<size_t>(n);
  }
  std::string Str() {
    size_t n = Count();
    // substr would quietly return a shorter text, and pos would then move past the end.
    if (n > in.size() - pos) throw std::runtime_error("a text runs past the end");
    std::string s = in.substr(pos, n);
    pos += n;
    return s;
  }
};

using FrameStream = ChangeStream<14>;
using TickStream = ChangeStream<4>;

// The slot order is shared with Unpack, which starts at slot 3; ReadPayload takes the time and
// screen size from slots 0 to 2 itself. The pointer flags share one slot, so held and released
// together give 1 + 4 = 5.
FrameStream::Record Pack(int64_t ns, RunRecording::Screen screen, const PendingInput& p) {
  return {static_cast<int32_t>(ns),
          screen.width,
          screen.height,
          static_cast<int32_t>(p.held),
          static_cast<int32_t>(p.pressed),
          static_cast<int32_t>(p.released),
          Bits(p.axes[0]),
          Bits(p.axes[1]),
          Bits(p.axes[2]),
          Bits(p.axes[3]),
          Bits(p.pointerX),
          Bits(p.pointerY),
          (p.pointerHeld ? 1 : 0) | (p.pointerPressed ? 2 : 0) | (p.pointerReleased ? 4 : 0),
          Bits(p.wheel)};
}

PendingInput Unpack(const FrameStream::Record& r) {
  PendingInput p;
  p.held = static_cast<uint32_t>(r[3]);
  p.pressed = static_cast<uint32_t>(r[4]);
  p.released = static_cast<uint32_t>(r[5]);
  for (size_t i = 0; i < 4; ++i) p.axes[i] = Float(r[6 + i]);
  p.pointerX = Float(r[10]);
  p.pointerY = Float(r[11]);
  p.pointerHeld = r[12] & 1;
  p.pointerPressed = r[12] & 2;
  p.pointerReleased = r[12] & 4;
  p.wheel = Float(r[13]);
  return p;
}

// clockSetAt and intentExtras are not stored: RunRecorder::Begin zeroes the one and clears the
// other before a run is recorded.
void WriteDevice(Writer& w, const DeviceState& d) {
  w.Int(static_cast<int>(d.language));
  w.Int(d.systemMemorySize);
  w.Int(d.screenWidth);
  w.Int(d.screenHeight);
  w.Int(static_cast<int>(d.network));
  w.Int(d.storeAppInstalled);
  PutVarint(w.out, d.installedPackages.size());
  for (const auto& p : d.installedPackages) w.Str(p);
  w.Str(d.uniqueIdentifier);
  w.Int(d.qualityLevel);
  w.Int(d.targetFrameRate);
  w.Int(d.sleepTimeout);
  w.Int(d.utcOffsetMinutes);
  w.Int(
      std::chrono::duration_cast<std::chrono::nanoseconds>(d.clockBase.time_since_epoch()).count());
}

DeviceState ReadDevice(Reader& r) {
  DeviceState d;
  d.language = static_cast<SystemLanguage>(r.Small());
  d.systemMemorySize = r.Small();
  d.screenWidth = r.Small();
  d.screenHeight = r.Small();
  d.network = static_cast<NetworkReachability>(r.Small());
  d.storeAppInstalled = r.Small() != 0;
  // The count is read once, when the loop starts, and the packages follow it.
  for (size_t n = r.Count(); n > 0; --n) d.installedPackages.insert(r.Str());
  d.uniqueIdentifier = r.Str();
  d.qualityLevel = r.Small();
  d.targetFrameRate = r.Small();
  d.sleepTimeout = r.Small();
  d.utcOffsetMinutes = r.Small();
  // The system clock may tick more coarsely than a nanosecond, depending on the standard library,
  // so the conversion has to be explicit.
  d.clockBase = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(r.Int())));
  d.clockSetAt = 0;
  return d;
}

std::string Payload(const RunRecording& rec) {
  Writer w;
  w.Str(rec.gameVersion);
  w.Str(rec.scene);
  w.Int(rec.level);
  w.Int(rec.car);
  w.Int(rec.mode);
  // The cast to signed and back in ReadPayload keeps all 64 bits of the seed.
  w.Int(static_cast<int64_t>(rec.seed));
  w.Int(rec.loadsInFrame);
  WriteDevice(w, rec.device);
  w.Int(rec.ads.interstitialFill);
  w.Int(rec.ads.rewardedFill);
  w.Int(static_cast<int>(rec.ads.show));
  w.Int(std::bit_cast<int64_t>(rec.ads.duration));
  w.Int(std::bit_cast<int64_t>(rec.ads.revenue));
  PutVarint(w.out, rec.store.size());
  for (const auto& e : rec.store) {
    w.Str(e.key);
    // The type goes before the value, as it tells ReadPayload which kind of value to read next.
    w.Int(static_cast<int>(e.type));
    if (e.type == SqliteStore::Type::Int) w.Int(std::get<int>(e.value));
    if (e.type == SqliteStore::Type::Float) w.Int(Bits(std::get<float>(e.value)));
    if (e.type == SqliteStore::Type::String) w.Str(std::get<std::string>(e.value));
  }
  std::vector<FrameStream::Record> frames;
  // One index serves three parallel lists; AddFrame and DropLastFrame keep them the same length.
  for (size_t i = 0; i < rec.frames.size(); ++i)
    frames.push_back(Pack(rec.frameNs[i], rec.screens[i], rec.frames[i]));
  PutVarint(w.out, frames.size());
  w.Str(FrameStream::Encode(frames));
  std::vector<TickStream::Record> ticks;
  // Undoes the division in Quantise to get whole steps: a throttle of 0.5 was rounded to 128/255
  // and is written as 128. Steering comes first here, unlike in CarControls, so ReadPayload puts
  // t[0] third.
  for (const CarControls& c : rec.ticks)
    ticks.push_back({static_cast<int32_t>(std::lround(c.steer * 127)),
                     static_cast<int32_t>(std::lround(c.throttle * 255)),
                     static_cast<int32_t>(std::lround(c.brake * 255)), c.reverse ? 1 : 0});
  PutVarint(w.out, ticks.size());
  w.Str(TickStream::Encode(ticks));
  w.Str(rec.end.state);
  w.Int(rec.end.timeNs);
  for (float f : rec.end.position) w.Int(Bits(f));
  w.Int(rec.end.coins);
  w.Int(rec.end.lives);
  return w.out;
}

void ReadPayload(const std::string& payload, RunRecording& rec) {
  Reader r{payload};
  rec.gameVersion = r.Str();
  rec.scene = r.Str();
  rec.level = r.Small();
  rec.car = r.Small();
  rec.mode = r.Small();
  // A mode numbered after DerbyOnline is refused until this bound is moved.
  if (rec.mode < 0 || rec.mode > static_cast<int>(Mode::DerbyOnline))
    throw std::runtime_error("an unknown game mode");
  rec.seed = static_cast<uint64_t>(r.Int());
  rec.loadsInFrame = r.Small() != 0;
  rec.device = ReadDevice(r);
  rec.ads.interstitialFill = r.Small() != 0;
  rec.ads.rewardedFill = r.Small() != 0;
  rec.ads.show = static_cast<AdShowOutcome>(r.Small());
  rec.ads.duration = std::bit_cast<double>(r.Int());
  rec.ads.revenue = std::bit_cast<double>(r.Int());
  for (size_t n = r.Count(); n > 0; --n) {
    SqliteStore::Entry e;
    e.key = r.Str();
    e.type = static_cast<SqliteStore::Type>(r.Small());
    // An unknown type has to stop the read, since nothing tells how long its value is or where the
    // next entry starts.
    if (e.type == SqliteStore::Type::Int)
      e.value = r.Small();
    else if (e.type == SqliteStore::Type::Float)
      e.value = Float(r.Small());
    else if (e.type == SqliteStore::Type::String)
      e.value = r.Str();
    else
      throw std::runtime_error("a saved value has an unknown type");
    rec.store.push_back(std::move(e));
  }
  // Read in its own statement because C++ does not fix the order in which arguments are evaluated,
  // and the count comes before the text in the payload.
  size_t frameCount = r.Count();
  for (const auto& f : FrameStream::Decode(r.Str(), frameCount)) {
    rec.frameNs.push_back(f[0]);
    rec.screens.push_back({f[1], f[2]});
    rec.frames.push_back(Unpack(f));
  }
  size_t tickCount = r.Count();
  // Passing through Quantise gives the same floats the recorded car drove with, and clamps values
  // outside the range.
  for (const auto& t : TickStream::Decode(r.Str(), tickCount))
    rec.ticks.push_back(
        RunRecording::Quantise({t[1] / 255.0f, t[2] / 255.0f, t[0] / 127.0f, t[3] != 0}));
  rec.end.state = r.Str();
  rec.end.timeNs = r.Int();
  for (float& f : rec.end.position) f = Float(r.Small());
  rec.end.coins = r.Small();
  rec.end.lives = r.Small();
  // Bytes left over mean that the writing and reading sides disagree about the fields.
  if (r.pos != payload.size()) throw std::runtime_error("there is more in it than a run");
}

}  // namespace

// Clamps first, then rounds to the nearest step: a throttle of 1.4 becomes 1, 0.5 becomes 128/255
// (about 0.502) and a steer of -0.5 becomes -64/127. Values already rounded come out unchanged, so
// recording and loading can both apply it.
CarControls RunRecording::Quantise(const CarControls& c) {
  auto step = [](float v, float lo, float hi, float steps) {
    return static_cast<float>(std::lround(std::clamp(v, lo, hi) * steps)) / steps;
  };
  return {step(c.throttle, 0, 1, 255), step(c.brake, 0, 1, 255), step(c.steer, -1, 1, 127),
          c.reverse};
}

void RunRecording::Write(const std::filesystem::path& file) const {
  std::string payload = Payload(*this);
  std::string out(kMagic);
  PutVarint(out, kFormat);
  PutVarint(out, payload.size());
  out += payload;
  uint64_t sum = Checksum(payload);
  // Lowest byte first whatever the platform's byte order; Read puts the bytes together the same
  // way.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(sum >> (8 * i)));
  std::error_code ec;
  // A bare file name has no folder to create. A failure here is not tested on its own: the .part
  // file then cannot be opened, and the flush check below throws.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed, so that a crash never leaves half a recording under the name.
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Flushing brings a write error out now, before the rename can replace an earlier recording.
    if (!f.flush()) throw RecordingError(file, "cannot be written");
  }
  std::filesystem::rename(part, file, ec);
  if (ec) throw RecordingError(file, "cannot be written: " + ec.message());
}

// The checks go from the outside in, so that each problem gets its own message: magic, format,
// length, checksum, then the fields. The game version comes last because it is known only once the
// payload is read.
RunRecording RunRecording::Read(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw RecordingError(file, "cannot be read");
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.compare(0, kMagic.size(), kMagic) != 0)
    throw RecordingError(file, "is not a Tarvelo run recording");
  size_t pos = kMagic.size();
  RunRecording rec;
  std::string payload;
  try {
    uint64_t format = GetVarint(bytes, pos);
    if (format > kFormat)
      throw RecordingError(file, "was made by a newer version of the game (recording format " +
                                     std::to_string(format) + ", this game reads " +
                                     std::to_string(kFormat) + ")");
    if (format < kFormat)
      throw RecordingError(file, "is in an old recording format (" + std::to_string(format) +
                                     ") this game no longer reads");
    uint64_t size = GetVarint(bytes, pos);
    // The 8 bytes are the checksum: a payload of 100 bytes must have exactly 108 bytes left after
    // the length.
    if (size + 8 > bytes.size() - pos) throw RecordingError(file, "is truncated");
    if (size + 8 < bytes.size() - pos)
      throw RecordingError(file, "is damaged (bytes after its end)");
    payload = bytes.substr(pos, size);
    uint64_t sum = 0;
    for (int i = 0; i < 8; ++i)
      sum |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[pos + size + i])) << (8 * i);
    if (sum != Checksum(payload)) throw RecordingError(file, "is damaged (checksum mismatch)");
    ReadPayload(payload, rec);
  } catch (const RecordingError&) {
    // RecordingError is itself a runtime_error, so without this clause the next one would wrap its
    // message a second time.
    throw;
  } catch (const std::runtime_error& e) {
    throw RecordingError(file, std::string("is damaged (") + e.what() + ")");
  }
  // The version text must match exactly, even when the recording format is the same.
  if (rec.gameVersion != TARVELO_VERSION)
    throw RecordingError(file, "was recorded by tarvelo " + rec.gameVersion + ", this is tarvelo " +
                                   TARVELO_VERSION);
  return rec;
}

}  // namespace tv
