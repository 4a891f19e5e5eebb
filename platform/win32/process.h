#pragma once
// Process-level services of the window layer.
#include <optional>
#include <string>
#include <vector>

namespace Win32 {

// The full path of the running executable (UTF-8), empty when it cannot be read.
std::string GetModuleFileName();
// The process's arguments as started, the program name first; empty when they cannot be read.
std::vector<std::string> GetProcessArguments();
// Splits a block of zero-terminated arguments (the form the system keeps them in).
std::vector<std::string> SplitArgumentBlock(const std::string& block);
// Coordinates are physical pixels already; kept so the start-up reads as on the original platform.
void SetProcessDPIAware();

}  // namespace Win32

namespace Win32StandIn {
// The arguments GetProcessArguments answers with instead of the process's own (tests), the program
// name first; nullopt restores the process's.
void SetProcessArgumentsForTests(std::optional<std::vector<std::string>> arguments);
}  // namespace Win32StandIn
