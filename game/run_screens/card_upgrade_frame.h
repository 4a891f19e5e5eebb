#pragma once
// The card upgrade window: one card and the cards it can become. In upgrade mode the player picks
// one of the card's unlocked upgrades (or leaves) and the observers apply it; the window never
// changes the run itself. View mode shows every upgrade of a class.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/frame.h"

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
  enum Mode : int32_t { MODE_UPGRADE = 0, MODE_VIEW = 1 };
  // Group 2 holds the card widgets.
  enum Group : Vyr::VyrGroup { APP_OBJECTS = 2 };
  // The card width the cards are scaled to, with the large interface and without it.
  static constexpr float kLargeCardSize = 220.0f, kCardSize = 190.0f;
  static constexpr int32_t kCancelEventId = 101;
  static constexpr size_t kMaxSlots = 3;
  static constexpr const char* kConfirmTitle = "adventure_screen_confirm_title";

  // The registered factories' form: upgrade mode.
  explicit DskCardUpgradeFrame(std::string name = "unnamed");
  // The program's form, named "Card upgrade".
  explicit DskCardUpgradeFrame(Mode mode);
  ~DskCardUpgradeFrame() override;

  // The process-wide way back of view mode's drill-down.
  static std::deque<Vyr::StrongRef<DskCardClass>>& History();
  // The layout file for a number of shown candidates (1 to 3).
  static const char* LayoutFor(size_t slots);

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
  // logged; more than three show the first three.
  void Init(DskCardClass* card, std::vector<DskCardClass*> candidates);
  // The cancel button asks with this text first.
  void SetCancelConfirmation(const std::string& textId);

  // Upgrade mode: a shown candidate is chosen, told to the observers and the window closes; the
  // base card or a class that is not shown does nothing. Once chosen, further picks do nothing.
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

 private:
  // Sends the result with `chosen` (null: none), forgets the way back and closes.
  void Finish(DskCardClass* chosen);
  // A card of the class standing at the layout widget `anchor`, inserted into the card group.
  CardWidget* PlaceCard(DskCardClass* card, Vyr::GUIWidget* anchor);

  Vyr::StdVectorDynGroup<Vyr::AppObject> appObjects_;
  Vyr::StrongRef<DskCardInstance> cardInstance_;
  Vyr::StrongRef<DskCardClass> baseClass_;
  Vyr::StrongRef<CardWidget> baseCard_;
  Vyr::StrongRef<Vyr::GUIButton> cancelButton_;
  std::vector<UpgradeSlot> slots_;
  float cardScale_ = 1.0f;
  std::vector<Vyr::StrongRef<DskCardClass>> candidates_;
  bool upgradeChosen_ = false;
  bool confirmOnCancel_ = false;
  std::string cancelText_;
  int32_t mode_ = MODE_UPGRADE;
  Vyr::WeakRef messageBox_;
};
