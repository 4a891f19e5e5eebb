#pragma once
// A tab on the left edge of the screen that slides out when the cursor comes near and opens the
// feedback window (kind 1) or the newsletter window (kind 2).
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
}

class OrvSideButton : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvSideButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  OrvSideButton(std::string name, int32_t kind = 1);
  ~OrvSideButton() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  static void OpenWindow(int32_t kind);
  // The tab's on-screen footprint (rotated a quarter turn), moved by `offset`.
  Vyr::GUIRect GetRect(Vyr::Point3D<float> offset);
  // The strip at the left screen edge in which the cursor brings the tab out.
  Vyr::GUIRect GetHoverRect();
  Vyr::GUIButton* GetButton() const { return button_; }
  float GetSlide() const { return slide_; }
  float GetFade() const { return fade_; }

  int32_t kind = 1;
  float shownTime = -1.0f;
  int32_t hideCount = 0;
  float verticalOffset = 0.0f;

 private:
  void CreateButton();
  void Place();

  Vyr::AppObjectList objects_{3};
  Vyr::GUIButton* button_ = nullptr;  // one reference
  float slide_ = 0.0f;
  float fade_ = 0.0f;
};
