#pragma once
// The card icon a card's face shows, as the card icon manager answers it.
#include <cstdint>
#include <string>
#include <utility>

// A texture file name and a sprite id in it.
using DskCardIcon = std::pair<std::string, uint32_t>;
