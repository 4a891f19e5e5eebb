#pragma once
// The battle screen's end-turn button: the real button and a glow sprite from a widget file, with a
// particle effect behind them. A pulsing highlight tells the player to end the turn; hovering shows
// a tooltip naming the shortcut key.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr

class DskEndTurnButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskEndTurnButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\battle_gui\\end_turn_button.vyr";
  static constexpr const char* kEffect = "effects\\end_turn_button_fx.vyr";
  static constexpr float kGlowY = 14.0f, kGlowHeldY = 19.0f;

  explicit DskEndTurnButton(std::string name = "unnamed");
  ~DskEndTurnButton() override;

  // The inner button's label, switched to its "_pad" wording while the gamepad is in use.
  const std::string& GetLabel() override;
  void SetLabel(const std::string& label) override;
  // Changing "Enabled" ends a running highlight.
  void SetEnabled(bool enabled);
  // Fades the glow in (pulsing, effect running) or out over 0.5 s; not while disabled.
  void SetHighlighted(bool on);
  void SetShortcutString(const std::string& text) { shortcut_ = text; }
  const std::string& GetShortcutString() const { return shortcut_; }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool IsHighlighted() const { return highlighted_; }
  // The glow level now: from + (to - from) x blend.
  float GetGlowLevel() const { return from_ + (to_ - from_) * blend_; }
  Vyr::GUIButton* GetButton() const { return button_.Get(); }
  Vyr::GUISpriteWidget* GetGlow() const { return glow_.Get(); }
  Vyr::EffectInstObj* GetEffect() const { return effect_.Get(); }

 private:
  void ShowEndTurnTooltip();

  Vyr::StrongRef<Vyr::GUIButton> button_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> glow_;
  Vyr::StrongRef<Vyr::EffectInstObj> effect_;
  std::string shortcut_;
  bool highlighted_ = false;
  float pulse_ = 0;
  float from_ = 0, to_ = 0, speed_ = 1.0f, blend_ = 1.0f;
};
