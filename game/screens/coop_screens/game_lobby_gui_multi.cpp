/*
 * Runs the co-op party screen on top of a lobby connection, which it observes and may share with
 * other holders. InitFromJoin or Init binds the local hero first and the connection second, and
 * FinishInit then fills the screen. Most connection and hero events only set refresh_, and the
 * next Update rebuilds the three slots from the lobby's slot table. Player actions leave as
 * requests or toggles through the connection, and the ready status is then derived again from the
 * hero's run and lobby component. Leaving and changing hero go through a queued screen transition,
 * and the time spent with open slots is banked on the hero.
 */
#include "game/screens/coop_screens/game_lobby_gui_multi.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/run_screens/stay_in_party_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/solo_start_popup.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/rules/run/endless.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "platform/steam/steam_api.h"
#include "launcher/gui/localized_text.h"

namespace {

constexpr uint16_t kLastFloor = 12;

}  // namespace

void DskGameLobbyGUIMulti::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGameLobbyGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Instance", DskGameLobbyGUI::CHARACTER_INSTANCE,
                                               DskCharacterInstanceMultiLocal::StaticClass()));
}

namespace {

// The order of this list matters: a mate's position in it decides the place on the screen. A null
// hero has no mates.
std::vector<DskCharacterInstanceBase*> Teammates(DskCharacterInstanceBase* hero) {
  std::vector<DskCharacterInstanceBase*> mates;
  if (!hero) return mates;
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, members);
  for (Vyr::Object* member : members)
    if (auto* mate = Vyr::Cast<DskCharacterInstanceBase>(member)) mates.push_back(mate);
  return mates;
}

// A reserved slot counts as not occupied, although it may still carry an instance.
bool IsOccupied(uint8_t state) { return state == SLOT_OCCUPIED || state == SLOT_OCCUPIED_LOCKED; }

// A remote member's endless area marks the floor's modifier as chosen but not yet in force.
bool EndlessFlagOf(DskCharacterInstanceBase* hero) {
  if (!hero || hero->gameVariant != GAME_VARIANT_ENDLESS) return false;
  DskEndlessModifierInstance* modifier = hero->FindEndlessModifierForCurrentFloor();
  return modifier && !modifier->pickedUp;
}

}  // namespace

VYR_CLASS(DskGameLobbyGUIMulti, DskGameLobbyGUI)

// The co-op party screen is of the co-op mode whoever opens it (a battle's end, a retreat, a join in a battle): the
// screens it leads back to list the co-op heroes and go back to the main menu from the co-op screens.
DskGameLobbyGUIMulti::DskGameLobbyGUIMulti(std::string name, int32_t, int32_t variant)
    : DskGameLobbyGUI(std::move(name), DskCharacterSelectGUIBase::COOP, variant) {
  // The group keeps the hero alive but does not update it. It is set after the base constructor
  // has sized the group table, since sizing it again would empty the controls.
  hero_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(CHARACTER_INSTANCE, &hero_);
  // The bar is not in the controls group, so Update and Render of this class have to drive it
  // themselves.
  informationBar_ = new DskInformationBar("Information bar");
}

DskGameLobbyGUIMulti::~DskGameLobbyGUIMulti() {
  // The connection can outlive the screen through other holders, so it must not keep this
  // observer. The groups are emptied here as well as in the base, because hero_ is gone by the
  // time the base destructor runs.
  if (connection_) connection_->RemoveObserver(this);
  CloseProgressBar();
  RemoveAllGroups(true);
}

Vyr::GUIWidget* DskGameLobbyGUIMulti::GetSoloPopup() const {
  return Vyr::Cast<Vyr::GUIWidget>(soloPopup_.GetAs<Vyr::Object>());
}

Vyr::GUIWidget* DskGameLobbyGUIMulti::GetStayPrompt() const {
  return Vyr::Cast<Vyr::GUIWidget>(stayPrompt_.GetAs<Vyr::Object>());
}

Vyr::GUIWidget* DskGameLobbyGUIMulti::GetGeneratedNotice() const {
  return Vyr::Cast<Vyr::GUIWidget>(generatedNotice_.GetAs<Vyr::Object>());
}

void DskGameLobbyGUIMulti::ShowGeneratedNotice() {
  Vyr::StrongRef<DskMessageBox> box = DskMessageBox::CreateNotice("Message box", kGeneratedTitle, kGeneratedText);
  if (Vyr::GUIButton* ok = box->GetAcceptButton()) ok->SetLabel(kGeneratedButton);
  InsertObject(box.Get(), CONTROLS, 1);
  generatedNotice_ = box.Get();
}

// Both ways into the screen pass through here, and it must succeed once before slots are
// refreshed, because it takes the stopwatch out of its idle state. A missing hero or a second one
// is reported and changes nothing.
bool DskGameLobbyGUIMulti::BindHero(DskCharacterInstanceMultiLocal* hero) {
  if (!hero) return Vyr::Fail("DskGameLobbyGUIMulti::BindHero -> no local hero");
  if (hero_.Get()) return Vyr::Fail("DskGameLobbyGUIMulti::BindHero -> the screen has a hero already");
  // The lobby becomes the hero's last entered location, which IsAway does not count as being away.
  hero->PushEnterLocationEvent(DskEnterLocationEvent::LOBBY);
  InsertObject(hero, CHARACTER_INSTANCE, 1);
  // The hero's run decides the game (standard or endless) the screens after this one show.
  variant_ = hero->gameVariant;
  // Bound and paused: the slots decide whether the party waits for players.
  stopwatchState_ = STOPWATCH_PAUSED;
  waitingTime_ = 0;
  return true;
}

bool DskGameLobbyGUIMulti::InitFromJoin(const DskLobbyJoinResult& result) {
  // A result without a local character, or with one of another class, becomes null here and is
  // turned down by BindHero.
  auto* hero = Vyr::Cast<DskCharacterInstanceMultiLocal>(result.localCharacter.Get());
  if (hero) DskCharacterLobbyComponent::Ensure(hero);
  if (!BindHero(hero)) return false;
  if (hero->generatedForLobby) {
    // Cleared before the notice is shown, so the same hero does not bring it up again on the next
    // party screen.
    hero->generatedForLobby = false;
    ShowGeneratedNotice();
  }
  Vyr::StrongRef<DskLobbyConnection> connection(new DskLobbyConnection());
  // Observing starts before Init, so changes announced during the setup are heard. connection_ is
  // still null at that point, and the event handlers check for that.
  connection->AddObserver(this);
  connection->Init(result);
  connection_ = connection;
  DskLobbyConnectionRunner::Show(connection.Get());
  FinishInit();
  return true;
}

// Takes over a connection that already exists, so it is not shown to the runner here. The hero is
// looked up by the local peer id first, and the connection's local instance is used when that
// finds none.
bool DskGameLobbyGUIMulti::Init(DskLobbyConnection* connection) {
  if (!connection) return Vyr::Fail("DskGameLobbyGUIMulti::Init -> Lobby connection is null");
  auto* hero = Vyr::Cast<DskCharacterInstanceMultiLocal>(connection->FindCharacterInstance(connection->GetLocalPeerId()));
  if (!hero) hero = connection->GetLocalInstance();
  if (!BindHero(hero)) return false;
  connection_ = connection;
  connection->AddObserver(this);
  FinishInit();
  return true;
}

// Needs both hero_ and connection_, since RefreshSlots returns at once without either. The notices
// collected at the end are presented one by one from Update.
void DskGameLobbyGUIMulti::FinishInit() {
  RefreshSlots();
  StayInPartyCheck();
  UpdateReadyStatus();
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    DskAchievementEvents::EnteredLobby entered(hero_.Get());
    game->ProcessEvent(&entered);
  }
  CollectPendingModifierInfos(hero_.Get());
}

// Asks for each plainly closed slot to be opened and leaves locked, reserved and occupied ones
// alone. The lobby has to be joined and have a valid owner, otherwise nothing is requested.
void DskGameLobbyGUIMulti::OpenRemainingSlots() {
  DskLobbyConnection* connection = connection_.Get();
  if (!connection) {
    return Vyr::Fail<void>("DskGameLobbyGUIMulti::OpenRemainingSlots -> Lobby connection is null");
  }
  Vyr::MultiplayerLobby* lobby = connection->GetLobby();
  if (!lobby || lobby->GetState() != Vyr::MultiplayerLobby::JOINED || !Vyr::PeerIdIsValid(lobby->GetOwner())) {
    return Vyr::Fail<void>("DskGameLobbyGUIMulti::OpenRemainingSlots -> Lobby connection is not ready");
  }
  for (int i = 0; i < DskLobbySlots::kCount; ++i)
    if (connection->GetSlots().slots[i].state == SLOT_CLOSED) RequestSlotState(i, SLOT_OPEN);
}

// A request made while the connection is acknowledging is dropped, not queued, so the player has
// to ask again.
void DskGameLobbyGUIMulti::RequestSlotState(int32_t index, uint8_t state) {
  if (!connection_ || connection_->IsAcknowledging()) return;
  connection_->BroadcastSlotStateChangeRequest(index, state);
}

// ---- stopwatch

void DskGameLobbyGUIMulti::ResumeStopwatch() {
  // Idle means no hero is bound yet, and both stopwatch calls report that as an error. In the
  // other two states a repeated call changes nothing, so RefreshSlots can make one of them on
  // every run.
  if (stopwatchState_ == STOPWATCH_IDLE) {
    return Vyr::Fail<void>("Stopwatch: cannot resume in current state (%d)", int(stopwatchState_));
  }
  stopwatchState_ = STOPWATCH_RUNNING;
}

void DskGameLobbyGUIMulti::PauseStopwatch() {
  if (stopwatchState_ == STOPWATCH_IDLE) {
    return Vyr::Fail<void>("Stopwatch: cannot pause in current state (%d)", int(stopwatchState_));
  }
  stopwatchState_ = STOPWATCH_PAUSED;
}

// Moves the time instead of copying it: after 40 units of waiting the first call adds 40 to the
// hero and a second adds 0. The stopwatch stays paused until a refresh finds an open slot again.
void DskGameLobbyGUIMulti::BankWaitingTime() {
  if (DskCharacterInstanceMultiLocal* hero = hero_.Get()) hero->lobbyTime += waitingTime_;
  waitingTime_ = 0;
  PauseStopwatch();
}

// ---- slots

int32_t DskGameLobbyGUIMulti::GetVisualSlotIdx(const DskLobbySlot& slot, int32_t index) {
  // Maps a lobby slot to a place on the screen, with the local hero always in the middle. Mates
  // and vacant slots share the sides, mates first, and the number 1 is skipped.
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  DskCharacterInstanceMulti* member = slot.instance.Get();
  if (member && slot.state != SLOT_RESERVED) {
    if (member == hero || Vyr::Cast<DskCharacterInstanceMultiLocal>(member)) return 1;
    const std::vector<DskCharacterInstanceBase*> mates = Teammates(hero);
    auto it = std::find(mates.begin(), mates.end(), member);
    if (it == mates.end()) {
      return Vyr::Fail("DskGameLobbyGUIMulti::GetVisualSlotIdx -> Cannot find visual slot for character");
    }
    const int32_t position = static_cast<int32_t>(it - mates.begin());
    // The first mate stands on the left (0) and the second on the right (1 + 1 = 2).
    return position == 0 ? 0 : position + 1;
  }
  const int32_t members = static_cast<int32_t>(Teammates(hero).size());
  int32_t freeBefore = 0;
  if (connection_)
    for (int32_t i = 0; i < index && i < DskLobbySlots::kCount; ++i)
      if (!IsOccupied(connection_->GetSlots().slots[i].state)) ++freeBefore;
  // Alone with slots hero, open, closed: index 1 has no vacancy before it and goes to 0, index 2
  // has one and goes to 1 + 1 = 2. With one mate, a single vacant slot gives 1 + 0, so it goes to
  // 2. A result above 2 has no widget, and RefreshSlots skips that slot.
  return members + freeBefore == 0 ? 0 : members + freeBefore + 1;
}

// The slot must hold an instance, which RefreshSlots checks before calling: the remote branch uses
// it without a test.
void DskGameLobbyGUIMulti::ShowMember(DskCharacterSlotWidget* widget, const DskLobbySlot& slot) {
  DskCharacterInstanceMulti* member = slot.instance.Get();
  if (DskIsLocalHero(member)) {
    // The local slot is enabled only while the connection is not acknowledging and the ready
    // button is not in its cancel state.
    const bool enabled =
        !(connection_ && connection_->IsAcknowledging()) && readyButton_->GetState() != DskReadyButton::CANCEL;
    widget->SetLocalCharacter(member, enabled, EndlessFlagOf(member));
    return;
  }
  widget->SetRemoteCharacter(member, EndlessFlagOf(member));
  const std::optional<uint8_t> place = member->GetLastEnteredLocation();
  if (place && (*place == DskEnterLocationEvent::PRIZE_SELECT || *place == DskEnterLocationEvent::LOCATION_SCREEN))
    if (DskLobbyPlayerBannerWidget* banner = widget->GetBanner()) banner->ShowPlainFloor();
  widget->SetStatus(member, false);
}

// A member without any recorded location counts as present, and so does no member at all.
bool DskGameLobbyGUIMulti::IsAway(DskCharacterInstanceBase* member) {
  const std::optional<uint8_t> place = member ? member->GetLastEnteredLocation() : std::nullopt;
  return place && (*place == DskEnterLocationEvent::DUNGEON || *place == DskEnterLocationEvent::PRIZE_SELECT ||
                   *place == DskEnterLocationEvent::LOCATION_SCREEN || *place == DskEnterLocationEvent::CHARACTER_CHANGE);
}

void DskGameLobbyGUIMulti::RefreshSlots() {
  DskLobbyConnection* connection = connection_.Get();
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (!connection || !hero) return;
  // Keeps the connection alive through the draft and widget calls below, even if one of them makes
  // the screen let go of it.
  Vyr::StrongRef<DskLobbyConnection> held(connection);
  if (hero->gameVariant == GAME_VARIANT_ENDLESS)
    if (DskEndlessDraftController* draft = connection->GetEndlessDraftController()) {
      draft->SetHero(hero);
      // The owner's picks are the party's: mirrored before they are applied.
      draft->SyncModifiersFromOwner(hero);
      draft->ApplyEndlessModifiers(hero, false);
    }
  bool waitingForPlayers = false;
  for (int32_t i = 0; i < DskLobbySlots::kCount; ++i) {
    const DskLobbySlot& slot = connection->GetSlots().slots[i];
    // Counted before the place is looked up, so an open slot without a widget still keeps the
    // stopwatch running.
    if (slot.state == SLOT_OPEN_FRIENDS_ONLY || slot.state == SLOT_OPEN) waitingForPlayers = true;
    const int32_t place = GetVisualSlotIdx(slot, i);
    DskCharacterSlotWidget* widget = GetSlot(place);
    if (!widget) continue;
    // Remembered here and put back after filling, so whatever the new content does to the widget's
    // position, the place stays where it was.
    const Vyr::Point3D<float> at = widget->GetPosition();
    // This is the index in the lobby's table, not the place on the screen. ProcessSlotButton reads
    // it back to name the slot in its requests.
    widget->SetSlotIndex(i);
    if (IsOccupied(slot.state) && slot.instance) {
      ShowMember(widget, slot);
      ShowInTown(place, slot.instance.Get(), IsAway(slot.instance.Get()));
    } else {
      widget->SetEmptyState(slot.state, slot.pending);
      ShowInTown(place, nullptr);
    }
    widget->SetPosition(at);
  }
  // Filling may have brought in layouts with new buttons, which still need the interface font.
  ApplyButtonFonts();
  if (waitingForPlayers)
    ResumeStopwatch();
  else
    PauseStopwatch();
  // The party may have changed with the slots, and the question about staying depends on who is in
  // it.
  StayInPartyCheck();
}

// ---- ready

void DskGameLobbyGUIMulti::UpdateReadyStatus() {
  // The tests go in order: no destination yet, then an endless draft floor, then the hero's own
  // readiness. A null hero has no floor record and ends in the first branch, so the others can use
  // it. The button comes out enabled in each case, and callers or the next Update disable it where
  // needed.
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  const DskRunMapFloor* floor = CurrentFloorRecord(hero);
  if (!floor || !floor->hasSelection) {
    SetReadyStatus(READY_CHOOSE_DESTINATION);
  } else if (hero->gameVariant == GAME_VARIANT_ENDLESS && connection_ && connection_->GetEndlessDraftController() &&
             DskEndlessDraftController::IsDraftFloor(hero)) {
    SetReadyStatus(READY_CHOOSE_MODIFIER);
  } else {
    DskCharacterLobbyComponent* lobby = DskCharacterLobbyComponent::Of(hero);
    SetReadyStatus(lobby && lobby->IsReady() ? READY_WAITING : READY_POSSIBLE);
  }
}

// True when a mate is already in the dungeon while this hero has chosen a destination and is ready
// or could be. A mate without a recorded location does not match.
bool DskGameLobbyGUIMulti::IsHotJoinPending() {
  if (readyStatus_ != READY_POSSIBLE && readyStatus_ != READY_WAITING) return false;
  for (DskCharacterInstanceBase* mate : Teammates(hero_.Get()))
    if (mate->GetLastEnteredLocation() == std::optional<uint8_t>(DskEnterLocationEvent::DUNGEON)) return true;
  return false;
}

// Emptied first so that an old reason does not linger. A mate in the dungeon takes precedence over
// a reserved slot, and that over the hint to choose a destination.
void DskGameLobbyGUIMulti::UpdateReadyTooltip() {
  readyButton_->SetTooltipText(std::string());
  if (IsHotJoinPending())
    readyButton_->SetTooltipText("ready_btn_tooltip_hotjoin");
  else if (connection_ && connection_->GetSlots().Has(SLOT_RESERVED))
    readyButton_->SetTooltipText("ready_btn_tooltip_reconnect");
  else if (readyButton_->IsEnabled() && readyStatus_ == READY_CHOOSE_DESTINATION)
    readyButton_->SetTooltipText("ready_btn_tooltip_choose_destination");
}

// The toggle goes to the transition controller, and the status is then read back from the hero, so
// the button shows what took effect and not what was asked for.
void DskGameLobbyGUIMulti::SendToggleReady() {
  if (!connection_) return;
  Vyr::Event toggle(&DskLobbyEventToggleReady, 0, this);
  if (DskMultiplayerDungeonTransitionController* transition = connection_->GetTransitionController())
    transition->ProcessEvent(&toggle);
  UpdateReadyStatus();
}

void DskGameLobbyGUIMulti::OpenModifierSelection() {
  if (!connection_) return;
  DskGameLobbyGUI::OpenModifierSelection(connection_->GetEndlessDraftController(), hero_.Get());
}

// One press does one step, depending on the status: open the map, open the modifier selection, or
// toggle readiness. A hero alone in the party gets the solo popup first, and its answer arrives
// later as an event.
void DskGameLobbyGUIMulti::Ready() {
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (!hero || !connection_) return;
  if (readyStatus_ == READY_CHOOSE_DESTINATION) {
    if (!connection_->IsAcknowledging()) OpenProgressBar(hero);
    return;
  }
  if (readyStatus_ == READY_CHOOSE_MODIFIER) {
    OpenModifierSelection();
    return;
  }
  if (readyStatus_ == READY_POSSIBLE && Teammates(hero).empty() && !hero->soloPopupShown) {
    Vyr::StrongRef<DskSoloStartPopup> popup(new DskSoloStartPopup("Solo popup"));
    popup->SetSize({kSoloPopupWidth, kSoloPopupHeight});
    // The argument is true when no slot is open to everyone; a slot open to friends only does not
    // count.
    popup->Setup(!connection_->GetSlots().Has(SLOT_OPEN));
    popup->AddObserver(this);
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->AddOverlay(popup.Get());
    else
      InsertObject(popup.Get(), CONTROLS, 1);
    soloPopup_ = popup.Get();
    // Kept on the hero, so the popup appears once and the next press toggles readiness directly,
    // also when the popup was dismissed.
    hero->soloPopupShown = true;
    return;
  }
  SendToggleReady();
}

// ---- leaving

void DskGameLobbyGUIMulti::QueueLeave() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator || leaving_) return;
  // Set before the transition is queued and shared with OpenCharacterChange, so repeated presses
  // queue a single transition.
  leaving_ = true;
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(SCREEN_GAME_LOBBY_MULTI, SCREEN_CHARACTER_SELECTION_MULTI));
  transition->SetStandardFade();
  // The callback runs later, and its reference keeps the screen alive until then.
  Vyr::StrongRef<DskGameLobbyGUIMulti> self(this);
  transition->onStart = [self] {
    // Leaving the party: the connection goes with this screen.
    if (Vyr::StrongRef<DskLobbyConnection> connection = self->connection_) {
      // Observation ends before the connection is hidden, so what it sends while closing does not
      // reach a screen on its way out.
      connection->RemoveObserver(self.Get());
      DskLobbyConnectionRunner::Hide(connection.Get());
    }
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::SELECT_CHAR);
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    // The next screen goes in before this one comes out.
    app->InsertObject(new DskCharacterSelectGUIMulti(self->mode_, self->variant_));
    app->RemoveObject(self.Get());
  };
  navigator->QueueTransition(transition.Get());
}

// Unlike leaving, this does not hide the connection: the hero stays a member of the party while
// the change screen is open.
void DskGameLobbyGUIMulti::OpenCharacterChange() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (!navigator || !hero || leaving_) return;
  leaving_ = true;
  // The others see the member changing hero while the change screen is open.
  hero->PushEnterLocationEvent(DskEnterLocationEvent::CHARACTER_CHANGE);
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(SCREEN_GAME_LOBBY_MULTI, SCREEN_CHARACTER_CHANGE));
  transition->SetStandardFade();
  Vyr::StrongRef<DskGameLobbyGUIMulti> self(this);
  transition->onStart = [self] {
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::CREATE_CHAR);
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    app->InsertObject(new DskCharacterChangeGUI(self->mode_, self->variant_));
    app->RemoveObject(self.Get());
  };
  navigator->QueueTransition(transition.Get());
}

void DskGameLobbyGUIMulti::Leave() {
  // Banked while the screen still holds the hero that the time belongs to.
  BankWaitingTime();
  QueueLeave();
}

// Asks a standard-run hero whether to stay with a party on other floors, at most once per screen.
// A hero who never agreed to stay is asked only on floor 12. One who did is asked again on any
// floor once the party's members differ.
void DskGameLobbyGUIMulti::StayInPartyCheck() {
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (stayPromptShown_ || !hero || hero->gameVariant != GAME_VARIANT_STANDARD) return;
  DskStayedInPartyEvent* stayed = hero->GetLastStayedInPartyEvent();
  if (!stayed && hero->GetCurrentFloor() != kLastFloor) return;
  const std::vector<uint16_t> floors = hero->GetPartyFloors();
  // Floors 12 and 12 need no question, while 12 and 5 do.
  if (floors.empty() || std::all_of(floors.begin(), floors.end(), [](uint16_t f) { return f == kLastFloor; })) return;
  if (stayed) {
    // Sorted copies make the comparison independent of order: A, B equals B, A, but A, C does not.
    std::vector<Vyr::VariantId> before = stayed->players;
    std::vector<Vyr::VariantId> now = hero->GetPartyPeerIds();
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    if (before == now) return;
  }
  Vyr::StrongRef<DskStayInPartyFrame> prompt(new DskStayInPartyFrame(DskStayInPartyFrame::kInstanceName));
  prompt->AddObserver(this);
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->AddOverlay(prompt.Get());
  else
    InsertObject(prompt.Get(), CONTROLS, 1);
  stayPrompt_ = prompt.Get();
  stayPromptShown_ = true;
}

// ---- countdown

void DskGameLobbyGUIMulti::ShowCountdown(int32_t seconds) {
  // Only 3 starts the bar, which then runs on its own Update, so 2 and 1 fall through without
  // touching it. Values above 3 hide it, and 0 or less stops it.
  DskInformationBar* bar = informationBar_.Get();
  if (seconds < 1) {
    bar->Stop();
  } else if (seconds == 3) {
    bar->SetTitle(OrvLocalizedText(kCountdownTooltip));
    bar->SetCountTexts("3", std::string());
    bar->SetState(DskInformationBar::APPEARING);
    bar->SetTime(0);
  } else if (seconds > 3) {
    bar->SetState(DskInformationBar::HIDDEN);
  }
}

// ---- frame

void DskGameLobbyGUIMulti::ProcessPathSelected(int32_t side) {
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (!hero) return;
  if (side < 0 || side > 1) {
    return Vyr::Fail<void>("DskGameLobbyGUIMulti::ProcessPathSelected -> Logic error");
  }
  // A choice the hero refuses ends here, before the status changes or anything is sent.
  if (!hero->SetSelectedPath(hero->GetCurrentFloor(), side)) return;
  SetReadyStatus(READY_POSSIBLE);
  // Sent after the path is stored, so the party receives the hero with the new choice.
  if (connection_) connection_->BroadcastLocalCharacter();
  if (const DskRunMapFloor* floor = CurrentFloorRecord(hero))
    for (size_t i = 0; i < floor->paths.size(); ++i) {
      // One event goes out per offered path, and only the picked one carries true: with two paths
      // and side 1 that is false, then true.
      DuskvaneAnalyticsRunMapChoiceEvent choice(floor->paths[i].locationClass.Get(), floor->paths[i].monsterClass.Get(),
                                                static_cast<int32_t>(i) == side);
      PostAnalyticsEvent(choice);
    }
  refresh_ = true;
}

void DskGameLobbyGUIMulti::ProcessSlotButton(int32_t id, DskCharacterSlotWidget* slot) {
  const bool acknowledging = connection_ && connection_->IsAcknowledging();
  const int32_t index = slot ? slot->GetSlotIndex() : -1;
  if (id == CHANGE_CHARACTER) {
    if (acknowledging || !hero_.Get()) return;
    OpenCharacterChange();
  } else if (id == FIND_PLAYERS) {
    RequestSlotState(index, SLOT_OPEN);
  } else if (id == INVITE_FRIEND) {
    // Tested before the overlay opens, because the slot request below would be dropped and the
    // invited friend would find no slot opened.
    if (acknowledging || !connection_ || !connection_->GetLobby()) return;
    if (Steam::ISteamFriends* friends = Steam::SteamFriends())
      friends->ActivateGameOverlayInviteDialog(Steam::CSteamID(connection_->GetLobby()->GetId().GetNumber()));
    // Requested even when the Steam friends interface is not available and no dialog opened.
    RequestSlotState(index, SLOT_OPEN_FRIENDS_ONLY);
  } else if (id == CLOSE_SLOT) {
    RequestSlotState(index, SLOT_CLOSED);
  }
}

int DskGameLobbyGUIMulti::Update(Vyr::VyrTime elapsed) {
  // Input handled below can lead to this screen being removed, so it holds itself until the frame
  // is done.
  Vyr::StrongRef<DskGameLobbyGUIMulti> held(this);
  if (refresh_) {
    // Cleared before the refresh, so a change announced during it is picked up in the next frame.
    // Several changes within one frame cost a single refresh.
    refresh_ = false;
    RefreshSlots();
  }
  if (stopwatchState_ == STOPWATCH_RUNNING) waitingTime_ += elapsed;
  heroDirty_ = false;
  UpdateReadyTooltip();
  DskCharacterInstanceMultiLocal* hero = hero_.Get();
  if (hero) {
    // A reward or location screen still to show takes this frame's input from the party screen.
    if (hero->locationState.pending != 0) {
      Vyr::Root::Get()->GetInputState().blocked = 1;
      readyButton_->SetEnabled(false);
    }
    // SetReadyStatus enables the button without looking at these conditions, so they are applied
    // again in each frame.
    if (IsHotJoinPending() || (connection_ && connection_->GetSlots().Has(SLOT_RESERVED)))
      readyButton_->SetEnabled(false);
  }
  PresentNextModifierInfo();
  informationBar_->Update(elapsed);
  const int result = DskGameLobbyGUI::Update(elapsed);
  // Comes after the checks above, so Enter cannot get past a disabled button. It does the same as
  // a click, including banking the time.
  if (hero && readyButton_->IsEnabled() && EnterPressed()) {
    BankWaitingTime();
    Ready();
  }
  return result;
}

int DskGameLobbyGUIMulti::Render(Vyr::VyrTime elapsed) {
  DskGameLobbyGUI::Render(elapsed);
  // Drawn last, so the countdown lies over the controls.
  informationBar_->Render(elapsed);
  return 1;
}

int DskGameLobbyGUIMulti::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskGameLobbyGUIMulti> held(this);
  // The cast comes before the kind is known, so its fields may be read only inside a branch that
  // has checked the kind.
  auto* plain = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated) {
    // The sender is tested first, so the ids of a slot's buttons are not compared with LEAVE and
    // READY.
    if (auto* slot = Vyr::Cast<DskCharacterSlotWidget>(plain->sender)) {
      ProcessSlotButton(plain->param, slot);
      return 1;
    }
    if (plain->param == LEAVE) {
      Leave();
    } else if (plain->param == READY) {
      BankWaitingTime();
      Ready();
    }
    return 1;
  }
  if (event->kind == &DskLobbyConnectionChanged) {
    // A member came, went or readied: the sections follow the party, the bars stay shown.
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RebuildBottomBar();
    refresh_ = true;
    return 1;
  }
  if (event->kind == &DskLobbyEventReadyAllowed) {
    // Has to come first, since it enables the button and the next lines decide that again. For
    // choosing a destination only the acknowledging state counts; otherwise the event's number
    // must be above 0.
    UpdateReadyStatus();
    const bool acknowledging = connection_ && connection_->IsAcknowledging();
    readyButton_->SetEnabled(readyStatus_ == READY_CHOOSE_DESTINATION ? !acknowledging : plain->param > 0);
    return 1;
  }
  if (event->kind == &DskLobbyEventReadyChanged) {
    refresh_ = true;
    return 1;
  }
  if (event->kind == &DskLobbyEventCountdown) {
    ShowCountdown(plain->param);
    if (DuskvaneGame* game = DuskvaneGame::Instance()) {
      DskEventGameNotify relay(event);
      game->ProcessEvent(&relay);
    }
    return 1;
  }
  if (event->kind == &DskProgressBarPathSelectedEvent) {
    ProcessPathSelected(plain->param);
    return 1;
  }
  if (event->kind == &DskLeavePartyChosenEvent) {
    // A floor event of 1 is the counterpart of the -1 pushed when the hero first agreed to stay.
    // It is left out for a hero who never stayed or who is on floor 12 again.
    if (DskCharacterInstanceMultiLocal* hero = hero_.Get();
        hero && hero->GetLastStayedInPartyEvent() && hero->GetCurrentFloor() != kLastFloor)
      hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, 1, false, false));
    Leave();
    return 1;
  }
  if (event->kind == &DskStayInPartyChosenEvent) {
    if (DskCharacterInstanceMultiLocal* hero = hero_.Get()) {
      // Read before the push, which makes the answer true from then on. Only the first agreement
      // pushes the floor event of -1; later ones just renew the list of players that
      // StayInPartyCheck compares with.
      const bool stayedBefore = hero->GetLastStayedInPartyEvent() != nullptr;
      auto* stayed = new DskStayedInPartyEvent();
      stayed->players = hero->GetPartyPeerIds();
      hero->PushRunEvent(stayed);
      if (!stayedBefore) hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, -1, false, false));
    }
    refresh_ = true;
    heroDirty_ = true;
    UpdateReadyStatus();
    return 1;
  }
  if (event->kind == &DskBannerNodeClickedEvent) {
    // Once the hero is ready the destination is settled, so the map does not open from the banner.
    if (!(connection_ && connection_->IsAcknowledging()) && readyStatus_ != READY_WAITING) OpenProgressBar(hero_.Get());
    return 1;
  }
  if (event->kind == &DskBannerEndlessClickedEvent) {
    OpenModifierSelection();
    return 1;
  }
  if (event->kind == &DskSoloStartResultEvent) {
    const int32_t id = plain->param;
    // Other answers leave readiness as it is.
    if (id != DskSoloStartPopup::kOpenAndStart && id != DskSoloStartPopup::kStart) return 1;
    // The slot requests go out before the toggle, because RequestSlotState drops them once the
    // connection is acknowledging.
    if (id == DskSoloStartPopup::kOpenAndStart && connection_)
      for (int i = 0; i < DskLobbySlots::kCount; ++i)
        if (connection_->GetSlots().slots[i].state == SLOT_CLOSED) RequestSlotState(i, SLOT_OPEN);
    SendToggleReady();
    return 1;
  }
  if (event->kind == &DskCharacterRunEventPushed || event->kind == &DskCharacterRunMapDecoded ||
      event->kind == &DskCharacterEndlessModifiersDecoded) {
    refresh_ = true;
    return 1;
  }
  if (event->kind == &DskEndlessEventModifierChosen::kKind) {
    refresh_ = true;
    // Forgotten at once, so a new selection can open even if the old widget has not gone yet. The
    // refresh then applies the choice through the draft controller.
    modifierSelection_ = nullptr;
    return 1;
  }
  // Refreshed at once and not in the next frame, and the event still goes on to the base, which
  // places the ready button anew.
  if (event->kind == &OrvResolutionChangedEvent) RefreshSlots();
  return DskGameLobbyGUI::ProcessEvent(event);
}
