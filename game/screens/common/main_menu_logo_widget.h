#pragma once
// The main menu's logo: the logo frame with a glowing particle effect behind it.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskMainMenuLogoWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskMainMenuLogoWidget)
 public:
  enum Group : Vyr::VyrGroup { CONTROLS = 0, EFFECTS = 1 };
  static constexpr const char* kLogoFile = "frames\\main_menu\\main_menu_logo.vyr";
  static constexpr const char* kGlowEffect = "effects\\logo_glow_fx.vyr";
  static constexpr const char* kLogoPath = "Logo/logo";
  static constexpr float kGlowScale = 2.0f;

  // The class's property step: "Controls" over group 0 and "Effects" over group 1. Other classes with
  // the same two groups register with it too.
  static void RegisterProperties(Vyr::CppClass* cls);

  explicit DskMainMenuLogoWidget(std::string name = "unnamed");
  ~DskMainMenuLogoWidget() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The glow first, so it lies behind the logo.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  Vyr::EffectInstObj* GetGlow() const;

 private:
  Vyr::StdVectorDynGroup<Vyr::EffectInstObj> effects_;
};
