#pragma once
// One point of a gate's path: its position and the stroke's width there.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"

class OrvGPoint : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvGPoint)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit OrvGPoint(std::string name = "unnamed", Vyr::Point2D<float> at = {0, 0}, float strokeWidth = 20.0f);
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int Render(Vyr::VyrTime dt) override;
  Vyr::Point2D<float> pos{0, 0};
  float width = 20.0f;
};
