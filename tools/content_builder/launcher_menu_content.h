#pragma once
// The content of the launcher main menu's background and menu window: the intro and loop videos
// (ordinary and high-definition), the intro's music and narration and the loop's music, the menu
// window's frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

// The videos, sounds and the frame, by file name.
bool BuildMenuContent(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
// The videos (package "launcher_movies"), the sounds (streamed, package "launcher") and the frame
// (read at once, "launcher_memstr").
std::vector<std::string> MenuMovieNames();
std::vector<std::string> MenuSoundNames();
std::vector<std::string> MenuFrameNames();

}  // namespace Vyr::Content
