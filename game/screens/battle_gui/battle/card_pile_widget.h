#pragma once
// The draw-pile (bottom left) or discard-pile (bottom right) button of the battle screen: a pile
// picture from a widget file, the pile's card count, a hint for its shortcut and a glow under the
// cursor. A left click asks the battle screen to open the pile; hovering names the pile and its key.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskCardPileWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCardPileWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Kind : int32_t { DRAW_PILE = 0, DISCARD_PILE = 1 };
  static constexpr const char* kDrawPileFile = "frames\\battle_gui\\draw_pile.vyr";
  static constexpr const char* kDiscardPileFile = "frames\\battle_gui\\discard_pile.vyr";
  static constexpr float kMargin = 15.0f;
  static constexpr float kGlowInRate = 9.0f, kGlowOutRate = 6.0f;

  explicit DskCardPileWidget(std::string name = "unnamed", int32_t kind = DRAW_PILE);
  ~DskCardPileWidget() override;

  void SetCount(int32_t count);
  int32_t GetCount() const { return count_; }
  // Fades the pile's pictures and texts; the glow follows through its own fade.
  void SetAlpha(float alpha);
  float GetAlpha() const { return alpha_; }
  void SetShortcutString(const std::string& text) { shortcut_ = text; }
  const std::string& GetShortcutString() const { return shortcut_; }

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  int32_t GetKind() const { return kind_; }
  float GetGlowFade() const { return glowFade_; }
  Vyr::GUITextWidget* GetCounter() const { return counter_.Get(); }
  Vyr::GUITextWidget* GetShortcutHint() const { return hint_.Get(); }
  Vyr::GUISpriteWidget* GetGlow() const { return glow_.Get(); }

 private:
  void Load();
  void WriteShortcutHint();
  void ShowPileTooltip();

  Vyr::StrongRef<Vyr::GUITextWidget> counter_;
  Vyr::StrongRef<Vyr::GUITextWidget> hint_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> glow_;
  int32_t count_ = 0;
  float alpha_ = 1.0f;
  float glowFade_ = 0;
  int32_t kind_ = DRAW_PILE;
  std::string shortcut_;
};
