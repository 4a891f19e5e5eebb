#pragma once
// Build identification: the version text, the build number and the two source revisions, all
// fixed when the program is built.
#include <cstdint>
#include <string>

namespace OrvVersion {

// "1.0." followed by the build's date code; the flag does not change the text.
std::string GetVersionString(bool withBuild = true);
// The date code followed by the hour code, as a number.
uint32_t GetBuildNumber();
// The number crash dumps carry as their build id: the build number.
uint32_t GetBuildId();
// Source revision of the launcher layer (10 lower-case hexadecimal digits): the program's commit.
std::string GetLauncherGitHash();
// Source revision of the engine (9 lower-case hexadecimal digits): the same commit, shorter.
std::string GetFrameworkGitHash();

}  // namespace OrvVersion
