#pragma once
// The character details screen: its left and right windows, the companion's title and description.
#include <string>

namespace Vyr::Content {

std::string DskCharacterDetailsTexts();
bool BuildDskCharacterDetailsFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
