#pragma once
// The presentation of a newly unlocked avatar: the large image with a burst, its name, quote and
// origin fading in one after the other, a share action and a box that makes it the current avatar.
// Closing unlocks the avatar; with the box ticked a copy of the image flies away. Behind it the
// screen darkens and loses its colour.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/frame.h"

namespace Vyr {
class EffectInstObj;
class GUIButton;
class GUICheckbox;
class GUITextWidget;
class Texture;
}  // namespace Vyr

class AvatarWidget;
class OrvWindowAvatarUnlock;

// A copy of an avatar's image flying from one point to another for 2.5 seconds; it holds itself
// while it flies.
class AvatarFlyer : public Vyr::RefObj {
  VYR_DECLARE_CLASS(AvatarFlyer)
 public:
  static constexpr float kSwooshAt = 0.5f, kImpactAt = 1.8f, kLifetime = 2.5f;

  // A flyer that holds itself until it has flown; `window` (may be null) starts its reveal at impact.
  static AvatarFlyer* Launch(Vyr::Texture* texture, int32_t sprite, OrvWindowAvatarUnlock* window,
                             Vyr::Point3D<float> start, Vyr::Point3D<float> end, float startScale);
  ~AvatarFlyer() override;

  void Update(float dt);
  void Draw();
  // Gives up the flyer's own reference at once, without its remaining sounds.
  void Dismiss();

  // back(x) = 2.70158 (x - 1)^3 + 1.70158 (x - 1)^2 + 1.
  static float Back(float x);
  Vyr::Point3D<float> PositionAt(float t) const;
  float ScaleAt(float t) const;
  float BrightnessAt(float t) const;
  float GetTime() const { return time_; }
  Vyr::Point3D<float> GetStart() const { return start_; }
  Vyr::Point3D<float> GetEnd() const { return end_; }

 private:
  AvatarFlyer() = default;

  Vyr::Texture* texture_ = nullptr;  // one reference each
  Vyr::Texture* atlas_ = nullptr;
  int32_t sprite_ = 0;
  Vyr::WeakRef window_;
  Vyr::Point3D<float> start_, end_;
  float startScale_ = 1;
  float time_ = 0;
  bool active_ = true;
};

// Darkens and desaturates the screen behind the unlock window; it holds itself until it has faded
// out after fading in.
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
