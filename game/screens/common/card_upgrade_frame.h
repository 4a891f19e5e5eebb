#pragma once
// The card upgrade window: one card and the cards it can become. In upgrade mode the player picks
// one of the card's unlocked upgrades (or leaves) and the observers apply it while the window plays
// the upgrade and holds a moment; the window never changes the run itself. View mode shows every
// upgrade of a class and lets the player drill down into an upgrade's own upgrades and back.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"

class CardWidget;
class DskCardClass;
class DskCardInstance;
class DskMessageBox;

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr

// Sent to the window's observers: the card instance (none when only a class was shown), the base
// class and the chosen class, which is empty when the player left without choosing.
extern const char DskCardUpgradeChosenEventKind;

struct DskCardUpgradeChosenEvent : Vyr::Event {
  DskCardUpgradeChosenEvent(int32_t eventId, Vyr::Object* window);
  ~DskCardUpgradeChosenEvent();
  Vyr::StrongRef<DskCardInstance> cardInstance;
  Vyr::StrongRef<DskCardClass> baseClass;
  Vyr::StrongRef<DskCardClass> chosenClass;
};

class DskCardUpgradeFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskCardUpgradeFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : int32_t { MODE_UPGRADE = 0, MODE_VIEW = 1 };
  // Group 2 holds the card widgets.
  enum Group : Vyr::VyrGroup { APP_OBJECTS = 2 };
  // Directions of the left stick, as the controller focus remembers them.
  enum StickDirection : int32_t { STICK_CENTRED = 0, STICK_LEFT = 1, STICK_UP = 2, STICK_RIGHT = 3, STICK_DOWN = 4 };
  // The card width the cards are scaled to, with the large interface and without it.
  static constexpr float kLargeCardSize = 220.0f, kCardSize = 190.0f;
  static constexpr int32_t kCancelEventId = 101;
  static constexpr size_t kMaxSlots = 3;
  static constexpr const char* kConfirmTitle = "adventure_screen_confirm_title";
  // A hovered card grows by this share of its scale, over a quarter of a second.
  static constexpr float kHoverGrowth = 0.07f, kHoverSpeed = 4.0f;
  // Just under 0.05: the glow of a hovered card.
  static constexpr float kHoverGlow = 0.049999952f;
  static constexpr float kArrowScale = 0.6f;
  // After a choice the window stays this long while the upgrade plays.
  static constexpr float kClosingHold = 1.75f;
  // The controller waits this long after a cancel or a dismissed confirmation.
  static constexpr float kPadDelay = 0.315f;
  // The upgrade: the flight, the turn and the impact take 0.75 s, the other candidates burn for 2.5 s.
  static constexpr float kUpgradeSpeed = 4.0f / 3.0f, kBurnSpeed = 0.4f;
  static constexpr float kSwooshDelays[3] = {0.0f, 0.3f, 0.6f};
  static constexpr float kImpactLastDelay = 0.1f;
  static constexpr float kUpgradeEffectScale = 1.85f;
  static constexpr const char* kSwooshSound = "sound_emw\\card_fuse_upgrade\\card_join_swoosh.ogg";
  static constexpr const char* kImpactSound = "sound_emw\\card_fuse_upgrade\\card_join_impact.ogg";
  static constexpr const char* kImpactLastSound = "sound_emw\\card_fuse_upgrade\\card_join_impact_last.ogg";
  // The impact's effect by the base card's rarity: 0, 1, any other.
  static constexpr const char* kUpgradeEffects[3] = {"effects\\card_upgrade_fg_big.vyr",
                                                     "effects\\card_upgrade_fg_big2.vyr",
                                                     "effects\\card_upgrade_fg.vyr"};

  // The registered factories' form: upgrade mode.
  explicit DskCardUpgradeFrame(std::string name = "unnamed");
  // The program's form, named "Card upgrade".
  explicit DskCardUpgradeFrame(Mode mode);
  ~DskCardUpgradeFrame() override;

  // The process-wide way back of view mode's drill-down.
  static std::deque<Vyr::StrongRef<DskCardClass>>& History();
  // The layout file for a number of shown candidates (1 to 3).
  static const char* LayoutFor(size_t slots);
  // The impact effect for a base card of that rarity.
  static const char* UpgradeEffectFor(uint8_t rarity);

  // Upgrade mode: the available upgrades that are unlocked; view mode: every upgrade.
  void SetCard(DskCardClass* card);
  // Keeps the deck card, then SetCard with its class.
  void SetCardInstance(DskCardInstance* card);
  // One shown candidate: its card and the layout's hover and arrow sprites of its slot.
  struct UpgradeSlot {
    UpgradeSlot();
    UpgradeSlot(const UpgradeSlot&);
    UpgradeSlot& operator=(const UpgradeSlot&);
    ~UpgradeSlot();
    float hoverTime = 0;
    Vyr::StrongRef<CardWidget> card;
    Vyr::StrongRef<Vyr::GUISpriteWidget> hover;
    Vyr::StrongRef<Vyr::GUISpriteWidget> arrow;
  };

  // Keeps the base class, imports the layout for the candidates, binds the cancel button and sets
  // the base card and the candidates' cards at the layout's anchors. A count outside 1 to 3 is
  // logged; more than three show the first three, none shows the base card and the cancel button.
  void Init(DskCardClass* card, std::vector<DskCardClass*> candidates);
  // The cancel button asks with this text first.
  void SetCancelConfirmation(const std::string& textId);

  // The player picks a card of the window: in upgrade mode a candidate is upgraded into; in view mode
  // a candidate is drilled into and the base card leads back. A widget not of this window does nothing.
  void Pick(CardWidget* card);
  // Picks the shown card of that class (the base card or a candidate).
  void Pick(DskCardClass* card);
  // Leaves without a choice, or first asks with the confirmation text when one is set.
  void Cancel();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The frame, then the cards over it.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  int32_t GetMode() const { return mode_; }
  DskCardInstance* GetCardInstance() const { return cardInstance_.Get(); }
  DskCardClass* GetBaseClass() const { return baseClass_.Get(); }
  // The shown candidates in slot order.
  std::vector<DskCardClass*> GetCandidates() const;
  Vyr::GUIButton* GetCancelButton() const { return cancelButton_.Get(); }
  CardWidget* GetBaseCard() const { return baseCard_.Get(); }
  const std::vector<UpgradeSlot>& GetSlots() const { return slots_; }
  // The cards' zoom for the card size of the interface setting.
  float GetCardScale() const { return cardScale_; }
  bool IsUpgradeChosen() const { return upgradeChosen_; }
  bool ConfirmsCancel() const { return confirmOnCancel_; }
  const std::string& GetCancelText() const { return cancelText_; }
  DskMessageBox* GetMessageBox() const;
  CardWidget* GetHoveredCard() const;
  // The base card, a candidate's card or the cancel button.
  Vyr::RefObj* GetPadFocus() const { return padFocus_.Get(); }
  float GetBaseHoverTime() const { return baseHoverTime_; }
  float GetClosingHold() const { return closingHold_; }
  float GetPadDelay() const { return padDelay_; }

 private:
  // Tells the observers (a null class: none chosen).
  void Notify(DskCardClass* chosen);
  // Sends the result with `chosen` (null: none), forgets the way back and closes.
  void Finish(DskCardClass* chosen);
  // A card of the class standing at the layout widget `anchor`, inserted into the card group.
  CardWidget* PlaceCard(DskCardClass* card, Vyr::GUIWidget* anchor);
  // The class of the card instance the widget shows.
  static DskCardClass* ClassOf(CardWidget* card);
  void PlayUpgrade(CardWidget* picked);
  static void Impact(CardWidget* picked, uint8_t rarity);
  void ApplyAppearScaling();
  // One update of a card's hover: its time, size, halo and glow.
  void UpdateHover(CardWidget* card, float& hoverTime, Vyr::GUISpriteWidget* halo, bool hovered, float dt);
  void UpdateHovers(float dt, CardWidget* hovered);
  void HandleMouse(float dt);
  void UpdatePadFocus();
  // True when the cancel ended the update.
  bool HandlePadActions(float dt);
  void PlacePointerOnFocus();
  void ShowHoveredTooltip();
  bool FullyShown() const { return GetState() == OPEN; }
  // The card under the pointer: the base card first, then the slots.
  CardWidget* CardUnderPointer();

  Vyr::StdVectorDynGroup<Vyr::AppObject> appObjects_;
  Vyr::StrongRef<DskCardInstance> cardInstance_;
  Vyr::StrongRef<DskCardClass> baseClass_;
  Vyr::StrongRef<CardWidget> baseCard_;
  Vyr::StrongRef<Vyr::GUIButton> cancelButton_;
  Vyr::WeakRef hoveredCard_;
  float baseHoverTime_ = 0;
  float closingHold_ = 0;
  std::vector<UpgradeSlot> slots_;
  float cardScale_ = 1.0f;
  std::vector<Vyr::StrongRef<DskCardClass>> candidates_;
  bool upgradeChosen_ = false;
  bool confirmOnCancel_ = false;
  std::string cancelText_;
  int32_t mode_ = MODE_UPGRADE;
  Vyr::WeakRef padFocus_;
  int32_t lastStickDirection_ = STICK_CENTRED;
  float padDelay_ = 0;
  Vyr::WeakRef messageBox_;
};
