#pragma once
// Fades "From" out to black, then fades "To" in.
#include <string>

#include "engine/app/app_object.h"
#include "engine/app/transition.h"

namespace Vyr {

class FadeTransition : public Transition {
  VYR_DECLARE_CLASS(FadeTransition)
 public:
  explicit FadeTransition(std::string name = "unnamed");

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;
  // Called once, when the fade-out ends.
  virtual void OnMidpoint() {}

  float fadeOutTime = 1.0f;
  float fadeInTime = 1.0f;
};

}  // namespace Vyr
