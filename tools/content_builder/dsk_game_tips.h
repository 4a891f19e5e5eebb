#pragma once
// The game tips the battle's connecting screen picks from, with their English texts.
#include <string>

namespace Vyr::Content {

// "game_tip_total", the tips "game_tip_000" onwards, and the pad variants of the tips that name keys.
std::string DskGameTipTexts();

}  // namespace Vyr::Content
