#pragma once
// The build's version texts through the start-up hooks, with neutral values while they are unset.
#include <cstdint>
#include <string>

#include "launcher/app/startup_hooks.h"

namespace OrvVersionText {

inline std::string Version() {
  auto& h = GetOrvStartupHooks();
  return h.versionString ? h.versionString() : std::string("1.0.0");
}
inline std::string LauncherHash() {
  auto& h = GetOrvStartupHooks();
  return h.launcherGitHash ? h.launcherGitHash() : std::string("0000000000");
}
inline std::string FrameworkHash() {
  auto& h = GetOrvStartupHooks();
  return h.frameworkGitHash ? h.frameworkGitHash() : std::string("000000000");
}
inline uint32_t BuildId() {
  auto& h = GetOrvStartupHooks();
  return h.buildId ? h.buildId() : 0u;
}

}  // namespace OrvVersionText
