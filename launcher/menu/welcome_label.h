#pragma once
// The greeting with the current profile's name near the bottom of the main menu: it fades in after
// a delay, stays four seconds, fades out and never shows again.
#include <string>

#include "engine/app/app_object.h"

namespace Vyr {
class Font;
}

class OrvWelcomeLabel : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvWelcomeLabel)
 public:
  static constexpr const char* kFont = "fonts\\tiresias24pt.vyr_fnt";
  static constexpr float kHoldTime = 4.0f;
  static constexpr float kFadeRate = 2.0f;  // per second, in and out

  explicit OrvWelcomeLabel(std::string name = "unnamed");
  ~OrvWelcomeLabel() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // Starts the greeting after `delay` seconds.
  void Activate(float delay) {
    active_ = true;
    delay_ = delay;
  }
  bool IsActive() const { return active_; }
  // The drawn opacity: the fade times what is left of the label.
  float GetAlpha() const { return alpha_ * opacity_; }
  float GetScale() const { return scale_; }
  void UpdateLayout();

 private:
  Vyr::Font* font_ = nullptr;  // one reference
  float scale_ = 1.0f;
  float alpha_ = 0.0f;
  float holdTime_ = kHoldTime;
  float opacity_ = 1.0f;
  float lastAspect_ = 0.0f;
  float delay_ = 0.0f;
  bool active_ = false;
};
