#pragma once
// The ordinary change of screen: it fades out, switches the screen and fades back in, behind an
// overlay or timed, or at once.
#include <functional>

#include "game/rules/edges/screen_ids.h"
#include "game/screens/common/gui_screen_transition_base.h"
#include "game/screens/common/navigator.h"

namespace Vyr {
class FadeTransition;
}

class DskGUIScreenTransition : public DskGUIScreenTransitionBase {
  VYR_DECLARE_CLASS(DskGUIScreenTransition)
 public:
  // Seconds the switch may lag behind the end of the fade-out.
  static constexpr float kSwitchWindow = 0.6f;

  DskGUIScreenTransition() = default;
  DskGUIScreenTransition(DskScreenId from, DskScreenId to);
  ~DskGUIScreenTransition() override;

  DskScreenId GetFromScreen() override { return from; }
  DskScreenId GetToScreen() override { return to; }
  void Start() override;
  bool Update(float elapsed) override;
  void Finish() override;

  // The ordinary screen change: 0.6 s out and in behind an overlay, or at once when the custom
  // setting "skip_fade_transitions" is on.
  void SetStandardFade();
  void SetFade(DskTransitionFade mode, float fadeOut, float fadeIn);

  Vyr::Object* GetCommonGUI() const { return commonGui_; }
  Vyr::FadeTransition* GetOverlay() const { return overlay_; }
  bool HasSwitched() const { return switched_; }

  DskScreenId from = SCREEN_LAUNCHER;
  DskScreenId to = SCREEN_LAUNCHER;
  std::function<void()> onStart;
  // Removes the old screen and builds the new one, at the darkest point of the fade.
  std::function<void()> onSwitch;
  std::function<void()> onFinish;
  DskTransitionFade fade = FADE_NONE;
  float fadeOutTime = 0.0f;
  float fadeInTime = 0.0f;

 private:
  // Puts the common overlay above the screens again.
  void RaiseCommonGUI();

  bool switched_ = false;
  float elapsed_ = 0.0f;
  Vyr::FadeTransition* overlay_ = nullptr;  // one reference each
  Vyr::Object* commonGui_ = nullptr;
};
