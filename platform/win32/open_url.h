#pragma once
// Opening a web address in the user's browser.
#include <functional>
#include <string>
#include <vector>

namespace Win32 {

// True for an absolute "http://" or "https://" address (scheme in any letter case) with a host and
// no blanks or control bytes.
bool IsWebAddress(const std::string& address);

// Starts the desktop's opener ("xdg-open") with the address as its one argument; no shell is
// involved. Anything but an http or https address is refused. True when the opener was started.
bool OpenURL(const std::string& address);

// Starts a program from an argument vector (program name first) and reaps it in the background.
// Tests replace it to see what would be started; null restores the real one.
using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments)>;
void SetProgramStarter(ProgramStarter starter);

}  // namespace Win32
