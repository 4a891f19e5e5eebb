/*
 * Runs Win32::GetDataHomeFolder under five combinations of XDG_DATA_HOME and HOME, each set up and
 * undone by a scoped guard.
 */
#include "platform/win32/known_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KnownFoldersTest, TheDataHomeFollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // An absolute XDG path wins; a relative, empty or unset one falls back to HOME.
  const Case cases[] = {{"/data/xdg", "/home/u", "/data/xdg"},
                        {"relative/xdg", "/home/u", "/home/u/.local/share"},
                        {"", "/home/u", "/home/u/.local/share"},
                        {nullptr, "/home/u", "/home/u/.local/share"},
                        {nullptr, nullptr, ""}};
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Win32::GetDataHomeFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
