#pragma once
// The full-screen overlay on which a hero picks the endless modifier of the floor: up to four cards
// side by side, chosen by a click or by the number key of their place; Escape or a click beside the
// cards closes it without a choice.
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"

class DskCharacterInstanceBase;
class DskEndlessModifierInstance;
class DskEndlessModifierSelectWidget;

class DskEndlessModifierSelectGUI : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskEndlessModifierSelectGUI)
 public:
  static constexpr const char* kScreenFile = "frames\\lobby\\endless_modifier_select_screen.vyr";
  static constexpr const char* kCardArea = "endless_modifier_select/Middle window";
  static constexpr size_t kMaxCards = 4;
  static constexpr float kCardTop = 242, kCardLeft = 64, kCardStep = 464;
  // How long the closing runs with and without a choice.
  static constexpr float kChoiceCloseTime = 1.1f, kPlainCloseTime = 0.5f;

  explicit DskEndlessModifierSelectGUI(std::string name = "unnamed");
  ~DskEndlessModifierSelectGUI() override;

  // Places the card after the others, the row centred on the screen, and observes it; refused past four
  // cards.
  void AddModifierWidget(DskEndlessModifierSelectWidget* card);
  // Starts the closing; the card whose modifier is `chosen` (by identity) holds while the others fade.
  void Close(DskEndlessModifierInstance* chosen);
  // Moves the teammate's chooser icon to the card of its latest pick; none takes it away.
  void ShowRemoteChoice(DskCharacterInstanceBase* hero, DskEndlessModifierInstance* pick);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::vector<Vyr::StrongRef<DskEndlessModifierSelectWidget>>& GetCards() const { return cards_; }
  bool IsClosing() const { return closing_; }
  bool IsClosingWithChoice() const { return closingWithChoice_; }
  float GetCloseTimer() const { return closeTimer_; }

 private:
  bool closing_ = false;
  bool closingWithChoice_ = false;
  float closeTimer_ = 0;
  std::vector<Vyr::StrongRef<DskEndlessModifierSelectWidget>> cards_;
};
