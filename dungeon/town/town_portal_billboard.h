#pragma once
// The town's portal billboard: kept for the town's data, it draws nothing here.
#include <memory>
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class EffectInstanceBase;
class Texture;
}

class EmwTownPortalBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownPortalBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kPortalEffect = "effects\\town_portal_fx.vyr";
  static constexpr const char* kPortalTexture = "textures\\npc.tex";
  explicit EmwTownPortalBillboard(std::string name = "unnamed");
  ~EmwTownPortalBillboard() override;

  // Its twelve pieces of "town2.ptx", the texture of the portal's people and the portal's effect.
  void SetupPieces() override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  // Nothing opens the portal: it draws nothing.
  int Render(float) override { return 1; }

  Vyr::EffectInstanceBase* GetEffect() const { return effect_.get(); }
  Vyr::Texture* GetPortalTexture() const { return texture_.Get(); }

  Vyr::Point2D<float> clickTopLeft{2196, -201};
  Vyr::Point2D<float> clickBottomRight{2445, -591};

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
  Vyr::StrongRef<Vyr::Texture> texture_;
};
