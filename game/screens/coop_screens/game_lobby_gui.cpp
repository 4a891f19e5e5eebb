/*
 * Builds and lays out the widgets both party screens share, and runs the popups around them: the
 * run progress bar with its title, the endless modifier selection and the notices for permanent
 * modifiers. The screen owns its buttons and slots through strong references and the controls
 * group. Popups are known only by weak references, because the common overlay may own them, so a
 * popup that has been destroyed reads as null and can be opened again. Subclasses fill the slots,
 * set the ready status and queue the notices. ProcessEvent here handles what is left over: a
 * closed bar, its tutorial, font settings and resolution changes.
 */
#include "game/screens/coop_screens/game_lobby_gui.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/town/town.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/text/font_manager.h"
#include "engine/storage/root.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "engine/storage/string_table.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/run_events.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/ready_button.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/torment_screens/endless_draft_screens.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace {
constexpr int kKeyEnter = 13;

// A widget shown either in the common overlay or, without one, on the screen itself.
void Detach(Vyr::Object* widget) {
  if (!widget) return;
  // The parent being left may own the last reference, so this one keeps the widget alive until it
  // has left them all.
  Vyr::StrongRef<Vyr::Object> held(widget);
  widget->DetachFromParents();
}

// Returns a copy of the membership, so callers can loop over it while the hero's own group
// changes.
std::vector<DskEndlessModifierInstance*> EndlessModifiers(DskCharacterInstanceBase* hero) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, members);
  std::vector<DskEndlessModifierInstance*> modifiers;
  for (Vyr::Object* member : members)
    if (auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(member)) modifiers.push_back(modifier);
  return modifiers;
}
}  // namespace

// ---- base

const DskRunMapFloor* DskGameLobbyGUI::CurrentFloorRecord(DskCharacterInstanceBase* hero) {
  // A null hero and a floor outside the map both give null, so callers need only one check to know
  // that hero and record exist.
  if (!hero) return nullptr;
  DskRunMap& map = hero->GetRunMap();
  const int32_t floor = hero->GetCurrentFloor();
  if (!map.IsValidFloor(floor)) return nullptr;
  return map.GetFloor(floor);
}

bool DskGameLobbyGUI::EnterPressed() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(kKeyEnter);
}

VYR_CLASS(DskGameLobbyGUI, Vyr::AppObject)

DskGameLobbyGUI::DskGameLobbyGUI(std::string name, int32_t mode, int32_t variant)
    : Vyr::AppObject(std::move(name)), mode_(mode), variant_(variant) {
  // The group updates its widgets and keeps them alive, which is why popups inserted here need no
  // strong reference of their own.
  controls_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The hero's slot is filled by the screens that hold one: setting the table up again there would
  // empty the controls built here.
  SetGroupCount(2);
  SetGroup(CONTROLS, &controls_);
  BuildWidgets();
}

DskGameLobbyGUI::~DskGameLobbyGUI() {
  // The overlay can outlive this screen, so the bar and title shown there must be taken out and
  // stop reporting here. The groups go next, because controls_ is a member and is destroyed before
  // the base class that was given its address.
  CloseProgressBar();
  RemoveAllGroups(true);
}

void DskGameLobbyGUI::BuildWidgets() {
  for (int place = 0; place < kSlotCount; ++place) {
    slots_[place] = new DskCharacterSlotWidget("Slot");
    slots_[place]->SetPosition({kSlotPositions[place][0], kSlotPositions[place][1], 0});
    // A place stays closed and locked until a derived screen fills it from its party.
    slots_[place]->SetEmptyState(SLOT_CLOSED_LOCKED, false);
    InsertObject(slots_[place].Get(), CONTROLS, 1);
  }
  readyButton_ = new DskReadyButton("Ready");
  readyButton_->SetEventId(READY);
  // Unusable until the first SetReadyStatus, which enables it.
  readyButton_->SetEnabled(false);
  readyButton_->SetButtonStatus(DskReadyButton::NOT_SELECTED);
  InsertObject(readyButton_.Get(), CONTROLS, 1);
  leaveButton_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLeaveButtonFile));
  // Falls back to a plain button when the layout gives no widget, so leaveButton_ is non-null from
  // here on and later code uses it unchecked.
  if (!leaveButton_) leaveButton_ = new Vyr::GUIButton("Leave");
  leaveButton_->SetEventId(LEAVE);
  InsertObject(leaveButton_.Get(), CONTROLS, 1);
  ApplyButtonFonts();
  LayoutReadyButton();
}

// Has to run again whenever a slot shows another layout, since the buttons of that layout are new
// objects without this font. With no font available, the buttons keep the one they have.
void DskGameLobbyGUI::ApplyButtonFonts() {
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::Font* font =
      fonts ? fonts->GetFont(DskGUIHelpers::IsLargeTextInterface() ? kLargeButtonFont : kButtonFont, false) : nullptr;
  if (!font) return;
  readyButton_->SetFont(font);
  if (auto* leave = Vyr::Cast<Vyr::GUIButton>(leaveButton_.Get())) leave->SetFont(font);
  // A slot's buttons come from the layout file it shows: each file keeps them in its "buttons" row.
  for (const Vyr::StrongRef<DskCharacterSlotWidget>& slot : slots_) {
    std::vector<Vyr::Object*> parts;
    slot->EnumObjects(Vyr::GUIWidget::WIDGETS, parts);
    for (Vyr::Object* part : parts) {
      Vyr::Object* row = GUIUtils::FindByPath(part, "buttons");
      std::vector<Vyr::Object*> buttons;
      if (row) row->EnumObjects(Vyr::GUIWidget::WIDGETS, buttons);
      for (Vyr::Object* member : buttons)
        if (auto* button = Vyr::Cast<Vyr::GUIButton>(member)) button->SetFont(font);
    }
  }
}

// On a 1920 by 1080 design area a button 300 wide gets x = 960 - 150 = 810 and y = 1080 - 240 =
// 840. The depth is left as it was.
void DskGameLobbyGUI::LayoutReadyButton() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  const Vyr::Point2D<float> size = readyButton_->GetSize();
  readyButton_->SetPosition({static_cast<float>(screen.DesignWidth()) / 2 - size.x / 2,
                             static_cast<float>(screen.DesignHeight()) - kReadyButtonFromBottom,
                             readyButton_->GetPosition().z});
}

// The status number is also the button's own state, so the two enumerations must stay aligned.
// Enabling is unconditional: a caller that wants the button blocked has to disable it after this
// call.
void DskGameLobbyGUI::SetReadyStatus(int32_t status) {
  readyStatus_ = status;
  readyButton_->SetEnabled(true);
  readyButton_->SetButtonStatus(static_cast<uint8_t>(status));
}

DskProgressBarFrame* DskGameLobbyGUI::GetProgressBar() const {
  return Vyr::Cast<DskProgressBarFrame>(progressBar_.GetAs<Vyr::Object>());
}

Vyr::GUIWidget* DskGameLobbyGUI::GetProgressBarTitle() const {
  return Vyr::Cast<Vyr::GUIWidget>(progressBarTitle_.GetAs<Vyr::Object>());
}

Vyr::GUIWidget* DskGameLobbyGUI::GetModifierSelection() const {
  return Vyr::Cast<Vyr::GUIWidget>(modifierSelection_.GetAs<Vyr::Object>());
}

Vyr::GUIWidget* DskGameLobbyGUI::GetModifierInfo() const {
  return Vyr::Cast<Vyr::GUIWidget>(modifierInfo_.GetAs<Vyr::Object>());
}

// A second request while a bar exists is ignored, so there is one bar and one title at a time.
void DskGameLobbyGUI::OpenProgressBar(DskCharacterInstanceBase* hero) {
  if (!hero || GetProgressBar()) return;
  Vyr::StrongRef<DskProgressBarFrame> bar(new DskProgressBarFrame(hero));
  Vyr::StrongRef<Vyr::GUIWidget> title = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kProgressBarTitleFile));
  if (!title) title = new Vyr::GUIWidget("Progress Bar Title");
  const Vyr::Point3D<float> at = title->GetPosition();
  // The title sits at a quarter of the bar's height on the screen: a bar at y 200 puts it at y 50.
  title->SetPosition({at.x, bar->GetPosition().y / 4, at.z});
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) {
    // In the overlay this screen is not the bar's parent, so it hears the bar only as an observer.
    bar->AddObserver(this);
    common->AddOverlay(bar.Get());
    common->AddOverlay(title.Get());
  } else {
    // Without the overlay the screen shows the bar itself and hears it as its parent.
    InsertObject(bar.Get(), CONTROLS, 1);
    InsertObject(title.Get(), CONTROLS, 1);
  }
  progressBar_ = bar.Get();
  progressBarTitle_ = title.Get();
}

void DskGameLobbyGUI::CloseProgressBar() {
  // Observation ends first, so nothing the bar sends while it is being detached comes back here.
  // With both references null the whole method does nothing, which lets a derived destructor and
  // the base one both call it.
  if (DskProgressBarFrame* bar = GetProgressBar()) bar->RemoveObserver(this);
  Detach(GetProgressBar());
  Detach(GetProgressBarTitle());
  progressBar_ = nullptr;
  progressBarTitle_ = nullptr;
}

void DskGameLobbyGUI::ShowInTown(int place, DskCharacterInstanceBase* hero, bool away) {
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  DskTown::ShowPartyPlace(place, look ? look->animObj : std::string(), away);
}

// Queues modifiers that are permanent, picked up and not yet announced. The announced flag changes
// only when a notice is presented, so a second call before that would queue the same modifier
// twice.
void DskGameLobbyGUI::CollectPendingModifierInfos(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  for (DskEndlessModifierInstance* modifier : EndlessModifiers(hero))
    if (modifier->GetModifierClass() && modifier->GetModifierClass()->isPermanent && modifier->pickedUp &&
        !modifier->announced)
      pendingModifierInfos_.emplace_back(modifier);
}

// Called repeatedly, it shows one notice at a time: while the weak reference still finds the
// previous one, the queue waits.
void DskGameLobbyGUI::PresentNextModifierInfo() {
  if (pendingModifierInfos_.empty() || GetModifierInfo()) return;
  // Taken as a strong reference before the pop, which drops the one the queue held.
  Vyr::StrongRef<DskEndlessModifierInstance> modifier = pendingModifierInfos_.back();
  pendingModifierInfos_.pop_back();
  Vyr::StrongRef<DskEndlessPermanentModifierInfoGUI> info(new DskEndlessPermanentModifierInfoGUI(modifier.Get()));
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(info.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  else
    InsertObject(info.Get(), CONTROLS, 1);
  modifierInfo_ = info.Get();
  // The mark is kept on the modifier itself, so a later party screen does not collect it again.
  modifier->announced = true;
}

// Nothing opens while an earlier selection is still referenced. The draft controller may also
// return no selection, and then the screen stays as it is.
void DskGameLobbyGUI::OpenModifierSelection(DskEndlessDraftController* controller, DskCharacterInstanceBase* hero) {
  if (!controller || !hero || GetModifierSelection()) return;
  Vyr::StrongRef<DskEndlessModifierSelectGUI> selection = DskEndlessDraftScreens::OpenSelection(*controller, hero);
  if (!selection) return;
  selection->AddObserver(this);
  InsertObject(selection.Get(), CONTROLS, 1);
  modifierSelection_ = selection.Get();
  if (!selection->GetCards().empty()) RequestPadFocus(selection->GetCards().front().Get());
}

void DskGameLobbyGUI::RequestPadFocus(Vyr::GUIWidget* widget) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!common || !widget) return;
  DskEventLobbyFocus focus(widget);
  common->ProcessEvent(&focus);
}

int DskGameLobbyGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskProgressBarClosedEvent) {
    // The title is a separate widget and does not close with the bar, so it is removed here.
    Detach(GetProgressBarTitle());
    progressBarTitle_ = nullptr;
    return 1;
  }
  if (event->kind == &DskProgressBarTutorialEvent) {
    DskProgressBarFrame* bar = GetProgressBar();
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    // Only the bar this screen opened counts, and the tutorial needs the overlay to queue it.
    if (bar && common && static_cast<Vyr::Event*>(event)->sender == bar) {
      // A bar at (100, 200) that is 400 wide puts the tutorial at x = 100 + 400 + 25 = 525 and y =
      // 200 - 7 = 193.
      const Vyr::Point3D<float> at = bar->GetPosition();
      common->QueueTutorial(kProgressBarTutorial, DskTutorialManager::CONTEXTUAL,
                            {at.x + bar->GetSize().x + kProgressBarTutorialRight, at.y - kProgressBarTutorialAbove, at.z},
                            true);
    }
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    ApplyButtonFonts();
    return 1;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    LayoutReadyButton();
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::TOWN_MID);
  }
  return 1;
}

int DskGameLobbyGUI::Render(Vyr::VyrTime elapsed) {
  std::vector<Vyr::Object*> controls;
  EnumObjects(CONTROLS, controls);
  for (Vyr::Object* control : controls)
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(control)) {
      // Keeps the widget alive through its own drawing, even if that removes it from the controls.
      Vyr::StrongRef<Vyr::GUIWidget> held(widget);
      widget->Render(elapsed);
    }
  return 1;
}

// ---- single player
