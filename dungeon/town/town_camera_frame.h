#pragma once
// One of the town camera's named viewpoints, with the editor actions that set it and the billboards'
// placements for it.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

class EmwTown;

class EmwTownCameraFrame : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwTownCameraFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwTownCameraFrame(std::string name = "unnamed") : Vyr::Object(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The parent town, or null.
  EmwTown* GetTown();

  // Editor actions; each does nothing outside a town.
  void MoveToThisFrame();
  void AddToAllBillboards();
  void SetToCurrentCameraPos();

  Vyr::Point3D<float> position{0, 0, 0};
};
