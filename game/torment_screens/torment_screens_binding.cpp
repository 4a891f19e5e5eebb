/*
 * Builds the endless mode's selection screen, showcase and skip box behind an interface, so the
 * draft handles them as plain objects. BindRulesEdges puts the one implementation into the edge,
 * and must run before the draft can reach it there. The first two screens are returned for the
 * caller to insert, while the skip box is inserted here; its later events are translated by
 * BoxAnswer.
 */
#include "game/torment_screens/torment_screens_binding.h"

#include "engine/gui/button.h"
#include "game/screens/game_common_gui.h"
#include "game/screens/message_box.h"
#include "game/torment_screens/endless_select_gui.h"
#include "game/torment_screens/endless_showcase_gui.h"
#include "game/torments/endless.h"
#include "game/torments/torment_screen_edges.h"

namespace DskTormentScreens {
namespace {

class EndlessScreens : public IDskEndlessScreens {
 public:
  Vyr::StrongRef<Vyr::Object> MakeSelectionScreen(
      Vyr::Object* observer, const std::vector<Vyr::StrongRef<DskEndlessModifierInstance>>& candidates) override {
    Vyr::StrongRef<DskEndlessModifierSelectGUI> screen(new DskEndlessModifierSelectGUI("Endless Modifier Selection"));
    screen->AddObserver(observer);
    for (const auto& candidate : candidates) {
      // This reference ends with the pass, so the card lives on only through what the screen
      // holds.
      Vyr::StrongRef<DskEndlessModifierSelectWidget> card(new DskEndlessModifierSelectWidget(candidate.Get()));
      screen->AddModifierWidget(card.Get());
    }
    return Vyr::StrongRef<Vyr::Object>(screen.Get());
  }
  Vyr::StrongRef<Vyr::Object> MakeShowcase(const std::vector<DskEndlessShowcaseEntry>& entries) override {
    Vyr::StrongRef<DskEndlessModifierShowcaseGUI> showcase(
        new DskEndlessModifierShowcaseGUI("Endless Modifier Showcase"));
    for (const DskEndlessShowcaseEntry& entry : entries) showcase->AddEntry(entry.modifier, entry.chosen);
    return Vyr::StrongRef<Vyr::Object>(showcase.Get());
  }
  Vyr::StrongRef<Vyr::Object> OpenSkipConfirmation(Vyr::Object* observer) override {
    Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Confirm"));
    box->SetLabel("skip_modifier_confirmation_title");
    box->SetUseTable(true);
    box->SetDescription("skip_modifier_confirmation_desc", true);
    box->GetAcceptButton()->SetLabel("comp_retire_confirm_yes");
    box->GetAcceptButton()->SetUseTable(true);
    box->GetCancelButton()->SetLabel("join_popup_button_label");
    box->GetCancelButton()->SetUseTable(true);
    box->SetButtons(true, true);
    // The observer is attached before the box enters the GUI, so it is in place for the first
    // answer.
    box->AddObserver(observer);
    // Without a common GUI the box is still returned, but it is not inserted.
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance())
      gui->InsertObject(box.Get(), DskGameCommonGUI::GUI_ELEMENTS);
    return Vyr::StrongRef<Vyr::Object>(box.Get());
  }
  // An empty result means the event is not an answer, while false means cancelled. Callers must
  // test for a value first, since the optional's own truth only says that one exists.
  std::optional<bool> BoxAnswer(const Vyr::VyrEvent& event) override {
    if (event.kind == &DskMessageBoxAcceptedEvent) return true;
    if (event.kind == &DskMessageBoxCancelledEvent) return false;
    return std::nullopt;
  }
};

}  // namespace

// The static is created on the first call alone, so a repeated call binds the same object again.
void BindRulesEdges() {
  // Kept to process end, as the edge is.
  static auto* endless = new EndlessScreens;
  GetDskTormentEdges().EndlessScreens.Bind(endless);
}

}  // namespace DskTormentScreens
