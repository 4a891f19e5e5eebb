#include "launcher/gui/version.h"

#include <stdexcept>

#include "launcher/gui/version_info.h"

namespace OrvVersion {
namespace {
constexpr const char* kVersionPrefix = "1.0";
constexpr const char* kDateCode = "261101";
constexpr const char* kHourCode = "09";
}  // namespace

std::string GetVersionString(bool) { return std::string(kVersionPrefix) + "." + kDateCode; }

uint32_t GetBuildNumber() {
  // The texts are constants of the build, so the conversion cannot fail at run time.
  unsigned long value = std::stoul(std::string(kDateCode) + kHourCode);
  return static_cast<uint32_t>(value);
}

uint32_t GetBuildId() { return GetBuildNumber(); }

std::string GetLauncherGitHash() { return ORV_LAUNCHER_GIT_HASH; }

std::string GetFrameworkGitHash() { return ORV_FRAMEWORK_GIT_HASH; }

}  // namespace OrvVersion
