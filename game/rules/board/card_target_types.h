#pragma once
// What a card's target type means to the battle's rules, apart from how the player aims it.
#include <cstdint>

namespace DskCardTargetTypes {

// The radius of the area and proximity target types: 160 for types 5 and 9, 240 for 6 and 10,
// 320 for 7 and 11; 0 for any other type.
float GetAreaRadius(uint8_t targetType);

}  // namespace DskCardTargetTypes
