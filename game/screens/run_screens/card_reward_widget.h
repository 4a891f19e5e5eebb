#pragma once
// One card on offer, drawn at three quarters of its size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/run_screens/reward_layout.h"

namespace Vyr {
class EffectInstObj;
}  // namespace Vyr
class CardWidget;
class DskCardClass;

class DskCardRewardWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCardRewardWidget)
 public:
  static constexpr float kCardScale = 0.75f;
  static constexpr float kTooltipMargin = 20;
  // A legendary card glows gold while on offer.
  static constexpr const char* kLegendaryEffectFile = "effects\\card_identify_glow_legend.vyr";
  static constexpr const char* kLegendaryEffectName = "legendary_reward";

  explicit DskCardRewardWidget(std::string name = "unnamed");
  ~DskCardRewardWidget() override;

  void SetCard(DskCardClass* card);
  DskCardClass* GetCard() const;
  CardWidget* GetCardView() const;
  // The card view's legendary glow, or null.
  Vyr::EffectInstObj* GetLegendaryGlow() const;
  // Flies the card to the deck, sends the choice to the parents and stops reacting.
  void Choose();
  // The window's answer for the card taken; draws the generator's numbers even without sound.
  void PlayChosenSounds();
  // The window's answer for every other card: no more reacting, and the card burns away.
  void Reject();
  // The card's upgrades in the upgrade window's view mode, above the screen.
  void OpenUpgradeView(DskCardClass* card);

  void SetHotkey(int32_t key) { hotkey_ = key; }
  int32_t GetHotkey() const { return hotkey_; }
  bool IsOfferEnabled() const { return enabled_; }
  const DskRewardOfferMotion& GetMotion() const { return motion_; }

  // The upgrade window naming a card with upgrades opens its view next.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

 private:
  Vyr::StrongRef<DskCardClass> card_;
  Vyr::StrongRef<CardWidget> cardView_;
  int32_t hotkey_ = 0;
  bool hovered_ = false;
  bool enabled_ = true;
  DskRewardOfferMotion motion_;
};
