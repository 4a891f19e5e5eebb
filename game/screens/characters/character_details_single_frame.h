#pragma once
// The details panel of the single-player character select screen: the shared panel and the hero's two
// past companions.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/characters/character_details_base_frame.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskCompanionSelectScreenWidget;

class DskCharacterDetailsSingleFrame : public DskCharacterDetailsBaseFrame {
  VYR_DECLARE_CLASS(DskCharacterDetailsSingleFrame)
 public:
  static constexpr const char* kFile = "frames\\char_sel_scrn_sngl\\rght_wnd_sngl.proto_frm";
  static constexpr float kCompanion1X = 44, kCompanion2X = 265, kCompanionY = 560;

  explicit DskCharacterDetailsSingleFrame(std::string name = "unnamed");
  ~DskCharacterDetailsSingleFrame() override;

  // The base, then the past companions.
  void SetCharacter(DskCharacterInstanceBase* hero) override;
  void SetHasCharacter(bool has) override;
  void ReloadFrame() override;
  void BindWidgets() override;
  void SetAvatar(DskCharacterInstanceBase* hero) override;

  Vyr::GUISpriteWidget* GetAvatar() const { return avatar_.Get(); }
  DskCompanionSelectScreenWidget* GetCompanion(int index) const;

 private:
  // Both slots locked.
  void ClearCompanions();

  Vyr::StrongRef<Vyr::GUISpriteWidget> avatar_;
  Vyr::WeakRef companion1_;
  Vyr::WeakRef companion2_;
};
