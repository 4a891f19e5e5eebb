#pragma once
// The co-op hero change screen's floating file (back, pause and select, the party's torment or floor
// line over its separator) and the texts the screen and its waiting popup show.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kCharacterChangeFloating = "frames\\character_change\\floating.vyr";

bool BuildCharacterChangeFloating(std::vector<uint8_t>& out);
bool BuildDskCharacterChangeContent(const std::string& dskFolder, std::string& error);
std::string DskCharacterChangeTexts();

}  // namespace Vyr::Content
