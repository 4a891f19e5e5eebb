#pragma once
// A crow sitting on a town billboard: where it sits, its picture and its number. Numbered crows
// 0 to 5 sing the notes of the town's melody; unnumbered crows (-1) sit on the trees.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"

class EmwTown;
class EmwTownBillboard;

struct EmwTownCrow {
  EmwTownBillboard* owner = nullptr;
  EmwTown* town = nullptr;  // set once the billboard is linked to its town
  Vyr::Point3D<float> point{0, 0, 0};
  std::string polygonTexture;
  int32_t polygonIndex = 0;
  int8_t number = -1;
  bool hidden = false;
  float lookTimer = 0;
  float blinkTimer = 0;
};
