#pragma once
// The character details screen: its left and right windows, the companion's title and description.
#include <string>

namespace Vyr::Content {

std::string DskCharacterDetailsScreenTexts();
bool BuildDskCharacterDetailsScreenFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
