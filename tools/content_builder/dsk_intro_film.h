#pragma once
// The game's intro film, played by the launcher when the game's pedestal starts the game with its
// intro: the ordinary and the high-definition film and their music, in the game's movies package.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

// The names the launcher forms from the game's codename.
inline constexpr const char* kDskIntroFilm = "orv_dsk.ogv";
inline constexpr const char* kDskIntroFilmHD = "orv_dsk_hd.ogv";
inline constexpr const char* kDskIntroMusic = "orv_dsk.ogg";

// The three files by name.
bool BuildDskIntroFilm(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);

}  // namespace Vyr::Content
