#pragma once
// The user's data and configuration folders the way the platform names it: $XDG_DATA_HOME when it is an absolute path
// (relative values are invalid by the XDG rules and are ignored), else $HOME/.local/share; empty
// when neither is set. Header only, so that layers below the window code can ask too.
#include <cstdlib>
#include <string>

namespace Win32 {

inline std::string GetDataHomeFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
  return std::string();
}

// The user's configuration folder by the same rules: $XDG_CONFIG_HOME, else $HOME/.config.
inline std::string GetConfigHomeFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return std::string();
}

}  // namespace Win32
