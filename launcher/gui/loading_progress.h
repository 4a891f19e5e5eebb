#pragma once
// The spinning indicator of the launcher's loader: it fades in and turns while the loading tasks
// run; once told that loading is done it fades out and lets go of itself.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Texture;
}

class OrvLoadingProgress : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvLoadingProgress)
 public:
  static constexpr uint32_t kSprite = 10;

  explicit OrvLoadingProgress(std::string name = "unnamed");
  ~OrvLoadingProgress() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // Loading is complete: from now on the spinner fades out.
  void Finish();
  bool IsFinishing() const { return finishing_; }
  float GetFadeIn() const { return fadeIn_; }
  float GetFadeOut() const { return fadeOut_; }
  float GetAngle() const { return angle_; }
  // The drawing colour: opaque white scaled by both fades.
  uint32_t GetColour() const;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
  float fadeIn_ = 0;
  float angle_ = 0;
  float fadeOut_ = 1;
  float x_ = 0, y_ = 0;
  float scale_ = 0.5f;
  bool finishing_ = false;
};
