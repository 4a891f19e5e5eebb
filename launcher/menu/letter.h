#pragma once
// One letter of the launcher logo's word: it waits for its delay, then fades in while it grows to
// its full size at its place.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"

class OrvLetter : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLetter)
 public:
  explicit OrvLetter(std::string name = "OrvLetter", int32_t sprite = 0, float delay = 0, Vyr::Point2D<float> at = {});
  int Update(Vyr::VyrTime dt) override;
  Vyr::Point2D<float> pos{0, 0};
  float alpha = 0, scale = 0.8f, delay = 0;
  int32_t sprite = 0;
};
