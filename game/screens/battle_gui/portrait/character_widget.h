#pragma once
// A hero shown as a large animated portrait: an animation object played in a loop whose "eyes"
// layer blinks at random intervals and whose "shadow" layer can be switched off, tinted by a state,
// and swapped for another hero with a short fold towards the left edge.
#include <cstdint>
#include <string>

#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  static constexpr const char* kSwapSound = "sound_emw\\item_fly.ogg";
  // "Current State" values; any other value leaves the portrait untinted.
  enum State : int32_t { STATE_DARK = 1, STATE_BLACK = 2, STATE_HIDDEN = 3 };
  // The swap timer runs 0 to 2 at this many units a second: the portrait is replaced at 1.
  static constexpr float kSwapSpeed = 5.0f;
  static constexpr float kBlinkFade = 0.05f;

  explicit DskCharacterWidget(std::string name = "unnamed");
  ~DskCharacterWidget() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Shows the animation object of that file at once; an empty name shows nothing. A name the
  // packages do not hold keeps the old portrait.
  void SetAnimObjPath(const std::string& path);
  const std::string& GetAnimObjPath() const { return animObjPath_; }
  // Swaps to another animation object with the fold; an empty name hides the portrait at the swap.
  void RequestAnimObjPath(const std::string& path);
  // Every animation number plays "idle", looping.
  void SetCurrentAnimation(int32_t animation);
  int32_t GetCurrentAnimation() const { return currentAnimation_; }
  void SetBlinking(bool on);
  bool IsBlinking() const { return blinking_; }
  void SetShadowEnabled(bool on);
  bool IsShadowEnabled() const { return shadowEnabled_; }

  // The tint "Current State" gives the portrait.
  static uint32_t TintOf(int32_t state);

  Vyr::AnimObjInstance* GetInstance() const { return instance_.Get(); }
  Vyr::AnimObjLayer* GetEyesLayer() const { return eyesLayer_.Get(); }
  Vyr::AnimObjLayer* GetShadowLayer() const { return shadowLayer_.Get(); }
  bool IsSwapPending() const { return swapPending_; }
  float GetSwapTimer() const { return swapTimer_; }
  const std::string& GetRequestedPath() const { return requestedPath_; }
  bool AreEyesClosed() const { return eyesClosed_; }
  float GetBlinkTimer() const { return blinkTimer_; }

  Vyr::Point2D<float> offset{300, 300};
  Vyr::Point2D<float> referenceSize{500, 1000};
  float scale = 1.0f;
  Vyr::Color outlineColor{0xFFFFFFFFu};
  float outlineWidth = 2.0f;
  Vyr::Point2D<float> openEyesTimeRange{0.5f, 1.5f};
  Vyr::Point2D<float> closedEyesTimeRange{0.1f, 0.2f};
  int32_t currentState = 0;
  bool outlined = false;
  // Kept in the record only.
  float spareRect[4] = {0, 0, 100, 100};

 private:
  // The instance at its four outline offsets in the outline colour, without the shadow layer.
  void DrawOutline(Vyr::VyrTime dt);
  void Blink(float dt);
  static void SetLayer(Vyr::AnimObjInstance* instance, Vyr::AnimObjLayer* layer, bool on, float fadeTime);

  std::string animObjPath_;
  bool blinking_ = true;
  bool shadowEnabled_ = true;
  int32_t currentAnimation_ = 0;
  Vyr::StrongRef<Vyr::AnimObjInstance> instance_;
  float blinkTimer_ = 0;
  bool eyesClosed_ = false;
  Vyr::StrongRef<Vyr::AnimObjLayer> eyesLayer_;
  Vyr::StrongRef<Vyr::AnimObjLayer> shadowLayer_;
  bool swapPending_ = false;
  float swapTimer_ = 0;
  std::string requestedPath_;
};
