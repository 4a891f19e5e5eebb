#pragma once
// The game's sounds below the "dsk" folder: every sound the battle, its scene and its objects play by
// name (the scene's typed sounds and their variants among them), each a short generated tone of its
// kind, and the music of the main menu, the battle rewards, the locations and the battle summary.
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kMainMenuMusic = "music\\duskvane_main.ogg";

// The file names of the generated sounds, as the game asks for them ("sound_emw\\...").
std::vector<std::string> DskSoundNames();
// Writes every sound of DskSoundNames and the screens' music below `dskFolder`.
bool BuildDskSounds(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
