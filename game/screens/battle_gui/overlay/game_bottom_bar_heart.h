#pragma once
// The heart-shaped health gauge of a hero's bottom-bar section: a background sprite with a fill
// sprite clipped to the health share.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class DskGameBottomBarHeart : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameBottomBarHeart)
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";

  explicit DskGameBottomBarHeart(std::string name = "unnamed", uint32_t backgroundSprite = 817,
                                 uint32_t fillSprite = 818);
  ~DskGameBottomBarHeart() override;

  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  uint32_t GetBackgroundSprite() const { return backgroundSprite_; }
  uint32_t GetFillSprite() const { return fillSprite_; }

  float fill = 1.0f;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference held
  uint32_t backgroundSprite_;
  uint32_t fillSprite_;
};
