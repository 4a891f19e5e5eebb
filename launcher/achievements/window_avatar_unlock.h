#pragma once
// The presentation of a newly unlocked avatar: the large image with a burst, its name, quote and
// origin fading in one after the other, a share action and a box that makes it the current avatar.
// Closing unlocks the avatar; with the box ticked a copy of the image flies away. Behind it the
// screen darkens and loses its colour.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "launcher/achievements/avatar_flyer.h"
#include "launcher/achievements/avatar_unlock_fade_ctrl.h"

namespace Vyr {
class EffectInstObj;
class GUIButton;
class GUICheckbox;
class GUITextWidget;
}  // namespace Vyr

class AvatarWidget;

class OrvWindowAvatarUnlock : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowAvatarUnlock> {
  VYR_DECLARE_CLASS(OrvWindowAvatarUnlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\avatar_unlocked.proto_frm";
  static constexpr const char* kBurstEffect = "effects\\avatar_blam_fx.vyr";
  enum EventId : int32_t { ID_CLOSE = 1, ID_SHARE = 2 };

  explicit OrvWindowAvatarUnlock(std::string name = "unnamed");
  ~OrvWindowAvatarUnlock() override;

  void SetAvatarId(int32_t avatarId);
  int32_t GetAvatarId() const { return avatarId_; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Unlocks the avatar (and makes it current when the box is ticked), then closes.
  void SwapBack(bool force) override;

  // The name, quote and origin appear; the burst plays.
  void StartReveal();
  // A flyer that brings the avatar in; the reveal then starts at its impact instead of at once.
  void AttachUnlockFlyer(AvatarFlyer* flyer);
  // The point a ticked avatar flies to on close; without one no copy flies.
  void SetTargetPoint(Vyr::Point3D<float> point);
  bool HasTargetPoint() const { return hasTarget_; }
  Vyr::Point3D<float> GetTargetPoint() const { return target_; }

  bool IsRevealStarted() const { return revealStarted_; }
  float GetNameClock() const { return clocks_[0]; }
  AvatarWidget* GetAvatarItem() const;
  Vyr::GUITextWidget* GetLabel(int index) const;  // 0 name, 1 quote, 2 origin
  Vyr::GUICheckbox* GetCheckbox() const;
  Vyr::GUIButton* GetCloseButton() const;
  AvatarFlyer* GetUnlockFlyer() const { return unlockFlyer_.GetAs<AvatarFlyer>(); }
  AvatarFlyer* GetClosingFlyer() const { return closingFlyer_.GetAs<AvatarFlyer>(); }
  OrvAvatarUnlockFadeCtrl* GetFade() const { return fade_.GetAs<OrvAvatarUnlockFadeCtrl>(); }
  Vyr::EffectInstObj* GetBurst() const { return burst_; }
  Vyr::Point3D<float> GetItemCentre() const { return itemCentre_; }

 private:
  Vyr::WeakRef unlockFlyer_, closingFlyer_, fade_, item_, labels_[3], close_, checkbox_;
  Vyr::Point3D<float> itemCentre_;
  int32_t avatarId_ = 0;
  Vyr::EffectInstObj* burst_ = nullptr;  // one reference
  bool hasTarget_ = false;
  Vyr::Point3D<float> target_;
  bool revealStarted_ = false;
  float clocks_[3] = {0, -0.5f, -1.0f};
};

namespace OrvWindowAvatarUnlockShared {

void Play(const char* sound);
template <class T>
void Hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

}  // namespace OrvWindowAvatarUnlockShared
