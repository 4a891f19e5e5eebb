#pragma once
// The fade back to the launcher: one second to black while the music fades, the game leaves, then
// one second back in over the launcher's menu.
#include <string>

#include "engine/app/fade_transition.h"
#include "engine/core/ref_obj.h"

class DskMenuLauncherTransition : public Vyr::FadeTransition {
  VYR_DECLARE_CLASS(DskMenuLauncherTransition)
 public:
  explicit DskMenuLauncherTransition(std::string name = "unnamed");
  ~DskMenuLauncherTransition() override;
  void OnMidpoint() override;
};
