#pragma once
// A billboard's placement for one camera frame of its town: position, fog and clip points. While the
// camera moves between two frames the billboard blends its two matching placements.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/town/town_camera_frame.h"
#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

class EmwTownBillboard;

class EmwTownBillboardFrame : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwTownBillboardFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwTownBillboardFrame(std::string name = "unnamed") : Vyr::Object(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Keeps the master read from the file (or set before) only when it is a camera frame of this
  // frame's own town: anything else leaves the master null, so the frame never matches.
  void AfterLoad() override;

  EmwTownCameraFrame* GetMasterFrame() const { return master_.Get(); }
  // Also renames this frame after a master that is not null.
  void SetMasterFrame(EmwTownCameraFrame* frame);
  // Each coordinate clamped to [0, 100]; the parent billboard recomputes its corners.
  void SetClipPoint(int index, Vyr::Point2D<float> point);
  // The parent billboard, or null.
  EmwTownBillboard* GetBillboard();

  Vyr::Point3D<float> position{0, 0, 0};
  float width = 1.0f;
  float height = 1.0f;
  // Offsets of corners 1 to 4, in percent of width (x) and height (y).
  Vyr::Point2D<float> clipPoints[4];
  float fogPower = -1.0f;

 private:
  Vyr::StrongRef<EmwTownCameraFrame> master_;
  Vyr::Object* loadedMaster_ = nullptr;  // the object the record named, until the tree is complete
  bool masterRead_ = false;
};
