#pragma once
// The card targeting controllers' shared measures, used also by the blocks and influences that act
// on targets in an area around a point.
#include <cstdint>

class DskCardTargetting {
 public:
  // The radius of the area and proximity target types: 160 for types 5 and 9, 240 for 6 and 10,
  // 320 for 7 and 11; 0 for any other type.
  static float GetAreaRadius(uint8_t targetType);
};
