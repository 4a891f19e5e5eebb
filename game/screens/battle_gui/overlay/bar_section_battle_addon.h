#pragma once
// The battle part of a hero's bottom-bar section: the mana gauge (sprite, number, hover glow and
// tooltip) and the influences acting on the hero. The battle screen creates, sizes and fades it;
// the addon binds its parts, drives the glow and tells its section when it is shown or hidden.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskInfluenceBar;

class DskBarSectionBattleAddon : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskBarSectionBattleAddon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr int32_t kManaEventId = 701;
  static constexpr const char* kLocalFile = "frames\\battle_gui\\player_section_battle_addon.vyr";
  static constexpr const char* kTeammateFile = "frames\\battle_gui\\teammate_section_battle_addon.vyr";

  explicit DskBarSectionBattleAddon(std::string name = "unnamed");
  ~DskBarSectionBattleAddon() override;

  // Takes the file's widgets (an empty set when no package has it) and binds the parts.
  void Load(const std::string& path);
  // Tells the parents, in order, until one takes it.
  void NotifyShown(bool shown);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskInfluenceBar* GetInfluenceBar() const { return influences_.Get(); }
  Vyr::GUIWidget* GetMana() const { return mana_.Get(); }
  Vyr::GUITextWidget* GetManaText() const { return manaText_.Get(); }
  Vyr::GUISpriteWidget* GetManaSprite() const { return manaSprite_.Get(); }
  Vyr::GUISpriteWidget* GetManaGlow() const { return manaGlow_.Get(); }
  float GetGlowFade() const { return glowFade_; }

 private:
  Vyr::StrongRef<DskInfluenceBar> influences_;
  Vyr::StrongRef<Vyr::GUIWidget> mana_;
  Vyr::StrongRef<Vyr::GUITextWidget> manaText_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> manaSprite_, manaGlow_;
  float glowFade_ = 0;
};
