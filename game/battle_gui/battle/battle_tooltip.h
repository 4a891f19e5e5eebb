#pragma once
// The titled tooltip of the battle screen's buttons: a title in gold, then a body and a footer in
// white, each left out when empty.
#include <cstdint>
#include <string>

namespace DskBattleTooltip {

// The texts are shown as given (callers localize them); `placement` holds the tooltip system's
// placement flags for the anchor (x, y).
void ShowTitled(const std::string& title, const std::string& body, const std::string& footer, uint8_t placement,
                int x, int y);

}  // namespace DskBattleTooltip
