#pragma once
// Where the launcher keeps the files it writes for the user (the registry file, the custom
// settings): the user's configuration folder, not the program's, so that each user of one install
// has their own and a read-only install keeps them. A file of the same name beside the program (the
// working folder) is what older builds wrote, or what a developer put there: it is read, and moved
// into the user's folder when the program's folder lets it go.
#include <string>

namespace OrvSettingsFolder {

constexpr const char* kFolderName = "duskvane";

// VYR_CONFIG_DIR when set and not empty (tests); else $XDG_CONFIG_HOME/duskvane when that is an
// absolute path, else ~/.config/duskvane. Made when missing; the working folder when no home is known.
std::string Get();
// An explicit folder for the process, ahead of the rules above and never made (tests that hold no
// environment); "" clears.
void Set(const std::string& folder);
// The path of `name` in the folder.
std::string PathOf(const char* name);
// The copy of `name` beside the program, or "" when there is none (or the folder was set explicitly).
std::string ProgramCopyOf(const char* name);
// Moves the copy beside the program over the user's file; false (the copy stays) when the program's
// folder is not writable or the move fails.
bool MoveProgramCopy(const char* name);
// Removes the copy beside the program once its content was taken into the user's file; a read-only
// install keeps it.
void DropProgramCopy(const char* name);

}  // namespace OrvSettingsFolder
