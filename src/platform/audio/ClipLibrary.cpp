/*
 * Keeps one shared table of clips, keyed by defined name or by full file path. Get looks for a
 * defined clip first, then has the current engine locate a WAV file and loads it into the same
 * table, so later requests share one clip. A single mutex guards the table and the list of names,
 * and it stays held while a file loads, so two threads cannot load one file twice.
 */
#include "platform/audio/ClipLibrary.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Resources.h"

namespace tv {

namespace {
struct Library {
  std::mutex mutex;
  // Kept beside the map because the map sorts by name and loses the order of definition.
  std::vector<std::string> defined;
  // Defined clips by name, files by their full path (each run may have its own data).
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

// Built on first use: definitions arrive during static initialisation, in any order.
Library& TheLibrary() {
  static Library library;
  return library;
}
}  // namespace

void ClipLibrary::Define(std::string name, AudioClip::Maker make) {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (name.empty()) throw std::logic_error("a clip needs a name");
  if (library.clips.contains(name)) throw std::logic_error("clip '" + name + "' defined twice");
  library.defined.push_back(name);
  library.clips[name] = std::make_shared<AudioClip>(name, Mixer::kSampleRate, std::move(make));
}

std::shared_ptr<AudioClip> ClipLibrary::Get(std::string_view name) {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (auto found = library.clips.find(name); found != library.clips.end()) return found->second;
  // Without an engine there are no resources to search, so only defined clips can be found.
  if (!Engine::HasCurrent()) return nullptr;
  auto file = Engine::Current().resources().Locate(name, ".wav");
  if (!file) return nullptr;
  // A file clip is not stored under the requested name, so "Audio/horn" misses the first lookup
  // every time and is found here by its path.
  if (auto found = library.clips.find(file->string()); found != library.clips.end())
    return found->second;
  std::string error;
  auto clip = LoadWav(std::string(name), *file, Mixer::kSampleRate, error);
  // A failure is not stored, so the next Get tries the file again.
  if (!clip) {
    Engine::Current().log().Write("audio: cannot read " + file->string() + " (" + error + ")");
    return nullptr;
  }
  return library.clips[file->string()] = clip;
}

std::vector<std::string> ClipLibrary::Names() {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  return library.defined;
}

}  // namespace tv
