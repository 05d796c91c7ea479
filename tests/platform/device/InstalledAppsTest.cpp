/*
 * Checks that Device::IsAppInstalled answers from the ids a scripted device lists and, once
 * desktopApps is set, from .desktop entries under the XDG data directories. Two temporary
 * directories stand in for the user's and the system's data, and the environment is pointed at
 * them before the engine context is built.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/device/Device.h"
#include "platform/store/TempDir.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that was unset must be unset again, since an empty value is not the same as none.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(InstalledApps, DesktopEntriesCountOnlyInRealPlay) {
  TempDir user, system;
  std::filesystem::create_directories(user / "applications");
  std::filesystem::create_directories(system / "applications");
  std::ofstream(user / "applications" / "io.example.mine.desktop") << "[Desktop Entry]\n";
  std::ofstream(system.path() / "applications" / "io.example.shared.desktop")
      << "[Desktop Entry]\n";
  ScopedEnv home("XDG_DATA_HOME", user.path().string());
  // The first directory does not exist, so finding io.example.shared means the search went on to
  // the second.
  ScopedEnv dirs("XDG_DATA_DIRS", "/nonexistent:" + system.path().string());
  test::SceneTestContext ctx;
  DeviceState& device = ctx.engine().device();
  device.installedPackages.insert("io.example.listed");

  EXPECT_TRUE(Device::IsAppInstalled("io.example.listed"));
  EXPECT_FALSE(Device::IsAppInstalled("io.example.mine")) << "scripted devices ignore the desktop";
  device.desktopApps = true;
  EXPECT_TRUE(Device::IsAppInstalled("io.example.mine"));
  EXPECT_TRUE(Device::IsAppInstalled("io.example.shared"));
  EXPECT_FALSE(Device::IsAppInstalled("io.example.absent"));
  // Ids that could name another file are never looked up.
  std::ofstream(user / "applications" / "x.desktop") << "[Desktop Entry]\n";
  for (const char* id : {"../applications/x", "a/../x", "", ".x", "x.", "a..b", "x y", "x&y=z"})
    EXPECT_FALSE(Device::IsAppInstalled(id)) << id;
  // The entry is found by its plain id, so the refusals above come from the ids and not from a
  // missing file.
  EXPECT_TRUE(Device::IsAppInstalled("x"));
}

}  // namespace
}  // namespace tv
