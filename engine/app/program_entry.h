#pragma once
// The process's outermost layer: the entry point and the engine runner with its frame loop.
#include <cstdint>
#include <string>
#include <vector>

// Runs the game's pre-initialisation, then the engine; -1 when the pre-initialisation asks to quit.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);

namespace Vyr {

// Prepares the process (seeds, working folder, log file), calls the game's main entry, then runs the
// frame loop until the window goes away and tears the root down. Returns the exit code.
int RunEngine(void* instance, const char* commandLine);
// Dispatches the pending window messages, then updates the root once per tick of the millisecond
// clock, while the window exists.
void RunFrameLoop();

// The process's arguments after the program name (UTF-8); empty when they cannot be read.
std::vector<std::string> GetCommandLineArgs();

// The folder the log file goes to (UTF-8); null clears it. Kept until the log file is open.
void SetLogFolder(const char* folder);
const char* GetLogFolder();

// The process's exit code, written by the game's main entry.
void SetExitCode(int32_t code);
int32_t GetExitCode();

}  // namespace Vyr
