#pragma once
// The English texts of the main menu's offer to rejoin an interrupted co-op game.
#include <string>

namespace Vyr::Content {

std::string DskReconnectionTexts();

}  // namespace Vyr::Content
