#pragma once
// A town portal shown as a looping effect in a GUI, with a soft glow that grows under the cursor.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwPortalWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwPortalWidget)
 public:
  static constexpr const char* kEffect = "effects\\town_portal_still.vyr";
  static constexpr float kGlowInRate = 8.0f, kGlowOutRate = 4.0f;

  explicit EmwPortalWidget(std::string name = "unnamed", Vyr::Point3D<float> position = {100, 100, 0});
  ~EmwPortalWidget() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The position is the portal's bottom centre, 10 pixels above the rectangle's bottom edge.
  Vyr::GUIRect GetRect(Vyr::Point3D<float> offset) override;

  bool IsHovered() const { return hovered_; }
  float GetGlow() const { return glow_; }
  Vyr::EffectInstObj* GetEffect() const { return effect_.Get(); }

 private:
  bool hovered_ = false;
  float glow_ = 0;
  Vyr::StrongRef<Vyr::EffectInstObj> effect_;
};
