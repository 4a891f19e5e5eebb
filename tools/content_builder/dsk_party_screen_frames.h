#pragma once
// The party screens' slots: the member banner, the empty and open slot layouts, the slot buttons and
// status plates, with their English texts.
#include <string>

namespace Vyr::Content {

std::string DskPartyScreenTexts();
bool BuildDskPartyScreenFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
