#pragma once
// Darkens and desaturates the screen behind the unlock window; it holds itself until it has faded
// out after fading in.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

class OrvAvatarUnlockFadeCtrl : public Vyr::AppObject, public Vyr::SingletonEx<OrvAvatarUnlockFadeCtrl> {
  VYR_DECLARE_CLASS(OrvAvatarUnlockFadeCtrl)
 public:
  explicit OrvAvatarUnlockFadeCtrl(std::string name = "unnamed");
  ~OrvAvatarUnlockFadeCtrl() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // Takes the reference that the control gives up once it has faded out.
  void HoldSelf();
  void ReleaseSelf();

  float fade = 0;
  bool fadingIn = false;
  int32_t colour = -1;

 private:
  bool holdsSelf_ = false;
  bool countsDesaturation_ = false;
};
