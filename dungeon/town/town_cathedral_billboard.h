#pragma once
// The cathedral of the town backdrop: it does not jump with the camera frames but glides towards the
// place its frames give it, dragging its fog billboards along. It is also the town's record of
// whether the cathedral is open. The most recently linked cathedral is the one the town finds.
#include <string>
#include <vector>

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_instance.h"

class EmwTownCathedralBillboard : public EmwTownBillboard, public EmwTownInstance<EmwTownCathedralBillboard> {
  VYR_DECLARE_CLASS(EmwTownCathedralBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EmwTownCathedralBillboard(std::string name = "unnamed");
  ~EmwTownCathedralBillboard() override;

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AfterLoad() override;
  void AttachToFrames() override;
  void ApplyFrames(float factor, bool snap) override;

  // A fog billboard drawn displaced by the cathedral's glide; held until the cathedral goes.
  void AddFogBillboard(EmwTownBillboard* billboard);
  const std::vector<Vyr::StrongRef<EmwTownBillboard>>& FogBillboards() const { return fogBillboards_; }
  // The offset each fog billboard was last given: the cathedral's position less its first frame's.
  Vyr::Point3D<float> GetFogOffset(size_t index) const;

  Vyr::Point3D<float> restPosition{0, 0, 0};
  Vyr::Point3D<float> followVelocity{0, 0, 0};
  Vyr::Point2D<float> clickTopLeft{2287, 1084};
  Vyr::Point2D<float> clickBottomRight{3122, 68};
  float glowScale = 4.0f;
  Vyr::Point2D<float> effectPoint{1015, -75};
  bool opened = false;

 private:
  std::vector<Vyr::StrongRef<EmwTownBillboard>> fogBillboards_;
  std::vector<Vyr::Point3D<float>> fogOffsets_;
};
