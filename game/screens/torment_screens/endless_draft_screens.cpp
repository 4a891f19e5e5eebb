/*
 * Turns the draft's notices into windows and the windows' events back into answers, with the
 * notice's ticket as the link in both directions. Subscribe installs one handler per notice; the
 * selection and skip handlers build their window, let the one process-wide Keeper observe it and
 * file it under the ticket. When a window reports an event, the Keeper finds the ticket by the
 * sender's identity and passes the answer to DskAnswers. The Keeper's references are weak, so
 * somebody else has to hold each window: OpenSelection receives the selection screen through a
 * slot it sets around the draft's call, while the showcase and the skip box go into the common
 * GUI.
 */
#include "game/screens/torment_screens/endless_draft_screens.h"

#include <iterator>
#include <map>
#include <utility>

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "game/screens/torment_screens/endless_modifier_showcase_gui.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/torment_screens/endless_select_gui.h"

namespace DskEndlessDraftScreens {
namespace {

// Observes the draft's windows and hands their answers to the draft under their tickets. The windows
// are held weakly: they live in the screens that show them.
class Keeper : public Vyr::Object {
 public:
  Keeper() : Vyr::Object("Endless Draft Screens") {}

  // Every event with a sender is matched by the address of its kind tag, not by a value. The
  // sender is read before the kind is known, so whatever the Keeper observes must send events
  // derived from Vyr::Event.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (!event) return 1;
    Vyr::Object* sender = static_cast<Vyr::Event*>(event)->sender;
    // A box being destroyed reports cancelled without a sender; only an answer counts.
    if (!sender) return 1;
    // A choice keeps its entry: the screen stays open after it, and its closing is still to be
    // answered under the same ticket.
    if (event->kind == &DskEndlessEventModifierChosen::kKind) {
      if (const DskNoticeTicket ticket = TicketOf(selections, sender))
        DskAnswers::Give(ticket, DskEndlessSelectionAnswer{DskEndlessSelectionAnswer::CHOSEN,
                                                           static_cast<DskEndlessEventModifierChosen*>(event)->modifier});
    } else if (event->kind == &DskEndlessEventSelectionClosed::kKind) {
      if (const DskNoticeTicket ticket = TicketOf(selections, sender)) {
        // The entry goes before the answer is given, so code that runs inside Give no longer finds
        // the finished window under its ticket.
        selections.erase(ticket);
        DskAnswers::Give(ticket, DskEndlessSelectionAnswer{DskEndlessSelectionAnswer::CLOSED, nullptr});
      }
    } else if (event->kind == &DskMessageBoxAcceptedEvent || event->kind == &DskMessageBoxCancelledEvent) {
      // Accepting and cancelling both end the box; the answer carries true only for accepting.
      if (const DskNoticeTicket ticket = TicketOf(skipBoxes, sender)) {
        skipBoxes.erase(ticket);
        DskAnswers::Give(ticket, DskEndlessSkipAnswer{event->kind == &DskMessageBoxAcceptedEvent});
      }
    }
    return 1;
  }

  using Windows = std::map<DskNoticeTicket, Vyr::WeakRef>;
  // Searches by window identity, since events carry no ticket. A dead entry yields null and cannot
  // match, because ProcessEvent has already turned away a null sender. 0 means no ticket, which
  // the callers test before answering.
  static DskNoticeTicket TicketOf(const Windows& windows, Vyr::Object* window) {
    for (const auto& [ticket, held] : windows)
      if (held.GetAs<Vyr::Object>() == window) return ticket;
    return 0;
  }
  // A window destroyed without its last answer leaves its entry behind.
  static void Keep(Windows& windows, DskNoticeTicket ticket, Vyr::Object* window) {
    // Dead entries of all tickets are swept whenever a window is added; erase returns the next
    // iterator, so the loop steps forward itself only past live ones.
    for (auto it = windows.begin(); it != windows.end();)
      it = it->second.GetAs<Vyr::Object>() ? std::next(it) : windows.erase(it);
    windows[ticket] = window;
  }

  Windows selections;
  Windows skipBoxes;
  // The showcase has no ticket and gives no answer, so one reference to the latest is enough.
  Vyr::WeakRef showcase;
  // Where OpenSelection takes the next selection screen built.
  Vyr::StrongRef<DskEndlessModifierSelectGUI>* receiver = nullptr;
};

// Kept to process end, as the notices' table is: a draft destroyed at exit may still post.
Keeper& Kept() {
  static auto* keeper = new Keeper;
  return *keeper;
}

// Null both for an unknown ticket and for a window that has died while its entry remained.
template <class Window>
Window* Find(const Keeper::Windows& windows, DskNoticeTicket ticket) {
  auto found = windows.find(ticket);
  return found == windows.end() ? nullptr : found->second.GetAs<Window>();
}

// The selection screen of the ticket while it is open: one that is closing keeps its own close.
DskEndlessModifierSelectGUI* OpenSelectionOf(DskNoticeTicket ticket) {
  DskEndlessModifierSelectGUI* screen = SelectionOf(ticket);
  return screen && !screen->IsClosing() ? screen : nullptr;
}

// The map entry is weak, so only the receiver slot carries the new screen past this function's
// return. The candidates' order becomes the cards' order, and with it their number keys.
void OnSelection(const DskEndlessSelectionNotice& notice) {
  Keeper& keeper = Kept();
  Vyr::StrongRef<DskEndlessModifierSelectGUI> screen(new DskEndlessModifierSelectGUI("Endless Modifier Selection"));
  screen->AddObserver(&keeper);
  for (const auto& candidate : notice.candidates) {
    Vyr::StrongRef<DskEndlessModifierSelectWidget> card(new DskEndlessModifierSelectWidget(candidate.Get()));
    screen->AddModifierWidget(card.Get());
  }
  Keeper::Keep(keeper.selections, notice.ticket, screen.Get());
  if (keeper.receiver) *keeper.receiver = screen;
}

// A notice for a screen that is gone or already closing is dropped. A null pick is passed on and
// takes the teammate's icon away.
void OnRemoteChoice(const DskEndlessRemoteChoiceNotice& notice) {
  if (DskEndlessModifierSelectGUI* screen = OpenSelectionOf(notice.ticket))
    screen->ShowRemoteChoice(notice.teammate, notice.pick);
}

// A second Close would overwrite the marks of the first, for example turning a plain close into
// one with a choice in mid-animation, hence the check for an open screen.
void OnSelectionClose(const DskEndlessSelectionCloseNotice& notice) {
  if (DskEndlessModifierSelectGUI* screen = OpenSelectionOf(notice.ticket)) screen->Close(notice.chosen);
}

void OnShowcase(const DskEndlessShowcaseNotice& notice) {
  Vyr::StrongRef<DskEndlessModifierShowcaseGUI> showcase(new DskEndlessModifierShowcaseGUI("Endless Modifier Showcase"));
  for (const DskEndlessShowcaseEntry& entry : notice.entries) showcase->AddEntry(entry.modifier, entry.chosen);
  // Started only once all entries are in.
  showcase->Start();
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(showcase.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  Kept().showcase = showcase.Get();
}

// Detaching is enough to end the showcase here, as the Keeper holds it only weakly; one that has
// already gone is skipped.
void OnShowcaseClosed(const DskEndlessShowcaseClosedNotice&) {
  if (auto* shown = Kept().showcase.GetAs<Vyr::Object>()) shown->DetachFromParents();
}

void OnSkipConfirmation(const DskEndlessSkipConfirmationNotice& notice) {
  Keeper& keeper = Kept();
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Confirm"));
  box->SetLabel("skip_modifier_confirmation_title");
  box->SetUseTable(true);
  box->SetDescription("skip_modifier_confirmation_desc", true);
  box->GetAcceptButton()->SetLabel("comp_retire_confirm_yes");
  box->GetAcceptButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("join_popup_button_label");
  box->GetCancelButton()->SetUseTable(true);
  box->SetButtons(true, true);
  box->AddObserver(&keeper);
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->InsertObject(box.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  Keeper::Keep(keeper.skipBoxes, notice.ticket, box.Get());
  // The click that chose skip must not reach the box or the screen below in the same frame.
  Vyr::Root::Get()->GetInputState().blocked = 1;
}

}  // namespace

// Each notice has a single handler slot, so assigning replaces the handler and a repeated call
// does not make a notice arrive twice.
void Subscribe() {
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.EndlessSelection = &OnSelection;
  notices.EndlessRemoteChoice = &OnRemoteChoice;
  notices.EndlessSelectionClose = &OnSelectionClose;
  notices.EndlessShowcase = &OnShowcase;
  notices.EndlessShowcaseClosed = &OnShowcaseClosed;
  notices.EndlessSkipConfirmation = &OnSkipConfirmation;
}

// Works only because the draft posts its selection notice during the call below: OnSelection then
// stores the screen in `built`. If several were posted, the last would be returned.
Vyr::StrongRef<DskEndlessModifierSelectGUI> OpenSelection(DskEndlessDraftController& draft,
                                                          DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskEndlessModifierSelectGUI> built;
  Keeper& keeper = Kept();
  Vyr::StrongRef<DskEndlessModifierSelectGUI>* outer = std::exchange(keeper.receiver, &built);
  draft.OpenSelection(hero);
  // The slot points at a local variable, so it must be put back before returning. Restoring the
  // previous value rather than null lets an outer OpenSelection still receive its own screen.
  keeper.receiver = outer;
  return built;
}

// Also finds a screen that is closing; its entry goes when the closed event arrives.
DskEndlessModifierSelectGUI* SelectionOf(DskNoticeTicket ticket) {
  return Find<DskEndlessModifierSelectGUI>(Kept().selections, ticket);
}

DskMessageBox* SkipBoxOf(DskNoticeTicket ticket) { return Find<DskMessageBox>(Kept().skipBoxes, ticket); }

DskEndlessModifierShowcaseGUI* Showcase() { return Kept().showcase.GetAs<DskEndlessModifierShowcaseGUI>(); }

}  // namespace DskEndlessDraftScreens
