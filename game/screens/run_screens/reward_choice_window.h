#pragma once
// The card and companion offers of the reward choice window: each grows in, swells when hovered, is
// taken with the mouse or its digit hotkey and reports the choice to the window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/random_engine.h"
#include "game/screens/run_screens/reward_layout.h"

namespace Vyr {
class EffectInstObj;
}  // namespace Vyr
class CardWidget;
class DskCardClass;

// One card on offer, drawn at three quarters of its size.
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

namespace Vyr {
class GUIButton;
class HierHierachyWidget;
}  // namespace Vyr
class DskArtifactGrid;
class DskTormentGrid;
class DskCharacterInstanceCompanion;
class DskCharacterInstanceSingle;
class DskCompanionClass;
class DskCompanionRetireFrame;

// One companion on offer: its name, description, artifacts, torments and health, and the instance
// made for the hero that the choice hands over.
class DskCompanionRewardWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCompanionRewardWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\rewards\\companion.vyr";
  static constexpr size_t kMaxCompanions = 2;
  static constexpr int32_t kDetailsButtonId = 101;

  explicit DskCompanionRewardWidget(std::string name = "unnamed");
  ~DskCompanionRewardWidget() override;

  // Makes the companion for the hero (or for no hero) with the generator and shows it.
  void SetCompanion(DskCompanionClass* companion, DskCharacterInstanceSingle* hero, Vyr::RandomEngine& generator);
  DskCompanionClass* GetCompanionClass() const;
  DskCharacterInstanceCompanion* GetCompanionInstance() const;
  DskArtifactGrid* GetArtifactGrid() const;
  DskTormentGrid* GetTormentGrid() const;
  Vyr::HierHierachyWidget* GetHierarchy() const;
  // Sends the choice to the parents; a hero who already has two companions first decides, in the
  // retire frame, which one leaves (or turns the offer down there).
  void Choose();
  // The open retire frame, or null.
  DskCompanionRetireFrame* GetRetireFrame() const;
  // The companion's run map takes the paths the hero and its party chose.
  void SyncRunMap();

  void SetHotkey(int32_t key) { hotkey_ = key; }
  int32_t GetHotkey() const { return hotkey_; }
  const DskRewardOfferMotion& GetMotion() const { return motion_; }
  Vyr::GUIButton* GetDetailsButton() const { return detailsButton_.Get(); }
  // The companion's details screen opens on the next update, as after a click on the details button.
  void RequestDetails() { openDetails_ = true; }
  bool IsDetailsRequested() const { return openDetails_; }

  // The details button asks for the companion's details screen, opened on the next update; the retire
  // frame's retirement completes the choice.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Drawn with its children, scaled by the motion about its centre.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

 private:
  Vyr::StrongRef<DskCompanionClass> companion_;
  Vyr::StrongRef<Vyr::GUIButton> detailsButton_;
  bool openDetails_ = false;
  Vyr::StrongRef<DskCharacterInstanceCompanion> instance_;
  Vyr::StrongRef<DskArtifactGrid> artifactGrid_;
  Vyr::StrongRef<DskTormentGrid> tormentGrid_;
  Vyr::StrongRef<Vyr::HierHierachyWidget> hierarchy_;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  Vyr::WeakRef retireFrame_;
  int32_t hotkey_ = 0;
  DskRewardOfferMotion motion_;
};
