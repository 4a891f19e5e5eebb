#pragma once
// One painted tree of the town backdrop that bends in the wind: a single polygon sheared sideways
// about an anchor by an angle that follows a noise field moving with the town's wind, plus a steady
// lean that grows with the gust. With "Smooth Move" its position glides to new frame positions.
#include <cstdint>
#include <string>

#include "dungeon/town/town_billboard.h"

class EmwTownTreeBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownTreeBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The tree of the character-select view, in front of which the town may draw screen content.
  static constexpr const char* kSelectScreenTree = "chsel_bill_9_tree_0";
  // The glide of a smooth move: 0.3 s.
  static constexpr float kGlideOmega = 6.6666665f;
  // The lean a full gust adds, radians.
  static constexpr float kGustLean = 0.03f;

  explicit EmwTownTreeBillboard(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void SetPosition(Vyr::Point3D<float> position) override;
  void ApplyFrames(float factor, bool snap) override;
  void AttachToFrames() override;
  int Render(float dt) override;

  // The shear angle for the tree's present place, wind and noise.
  float SkewAngle() const;
  bool IsSelectScreenTree() const { return selectScreenTree_; }

  Vyr::Point3D<float> smoothingTarget{0, 0, 0};
  Vyr::Point3D<float> smoothingVelocity{0, 0, 0};
  Vyr::Point2D<float> anchorPoint{0, 0};
  float skewNoiseOffset = 0;
  float skewScale = 1.0f;
  float skewAngleMin = 0;
  float skewAngleMax = 0;
  float currentSkewAngle = 0;
  bool overwriteSkewAngle = false;
  bool smoothMove = false;

 private:
  bool selectScreenTree_ = false;
};
