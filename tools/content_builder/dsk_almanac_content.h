#pragma once
// The almanac's files: the screen's layout with its five section buttons and input blocker, the paper
// frame with its close button and spinner, and the small widget files every section builds its
// groups and items from, with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kAlmanacLayout = "frames\\almanac\\almanac_gui.vyr";
inline constexpr const char* kAlmanacFrame = "frames\\almanac\\almanac_template.proto_frm";

bool BuildAlmanacLayout(bool large, std::vector<uint8_t>& out);
bool BuildAlmanacFrame(bool large, std::vector<uint8_t>& out);
// A section's widget file by its name (one of the "frames\\almanac\\" files); false for another name.
bool BuildAlmanacWidgetFile(const std::string& name, bool large, std::vector<uint8_t>& out);
// Every widget file's name, each written plain and, where the game asks for one, in its large variant.
std::vector<std::string> AlmanacWidgetFiles();
std::string DskAlmanacTexts();
bool BuildDskAlmanacContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
