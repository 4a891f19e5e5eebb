/*
 * Builds the co-op hero selection screen, keeps its buttons and labels in step with the list, and
 * drives one join flow at a time. Button and popup events arrive in ProcessEvent, which starts or
 * drops flows; each flow begins in ShowJoinPopup, and Update then advances join_ every frame. When
 * it finishes, FinishJoin stores the result and queues a transition whose start hook opens the
 * party screen and removes this one. The flag leaving_ keeps the two play buttons disabled once a
 * way out has begun.
 */
#include "game/screens/coop_screens/character_select_gui_multi.h"

#include <cerrno>
#include <cstdlib>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/root.h"
#include "engine/gui/events.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/string_table.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/coop_screens/character_select_custom_popup.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/join_popups.h"
#include "game/screens/coop_screens/lobby_quickplay_selector.h"
#include "launcher/gui/gui_utils.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/rules/content/character_look.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/services/game_version_check.h"
#include "game/screens/services/out_of_date_widget.h"
#include "game/screens/town/town.h"
#include "launcher/gui/gui_events.h"

namespace {

constexpr int kKeyEnter = 13;
// A joiner keeps two normal places open and none for friends only.
constexpr int32_t kFriendsOnlyOpenings = 0;
constexpr int32_t kNormalOpenings = 2;

// May be null, so each caller tests it before building a join, which takes the service by
// reference.
Vyr::Multiplayer* Transport() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game ? game->GetMultiplayer() : nullptr;
}

}  // namespace

VYR_CLASS(DskCharacterSelectGUIMulti, DskCharacterSelectGUIBase)

DskCharacterSelectGUIMulti::DskCharacterSelectGUIMulti(int32_t mode, int32_t variant)
    : DskCharacterSelectGUIBase(mode, variant) {
  Init();
  DuskvaneGame* game = DuskvaneGame::Instance();
  auto* versionCheck =
      game ? Vyr::Cast<DskGameVersionCheck>(game->FindObject(nullptr, DskGameVersionCheck::StaticClass())) : nullptr;
  // The check runs after Init so that the prompt is inserted after the controls it has to cover.
  // When no check object is found, no prompt is shown.
  if (versionCheck && versionCheck->NeedsUpdate()) {
    Vyr::StrongRef<DskOutOfDateWidget> prompt(new DskOutOfDateWidget("Out of date prompt"));
    InsertObject(prompt.Get(), CONTROLS);
    outOfDate_ = Vyr::WeakRef(prompt.Get());
  }
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->QueueTutorial("multiplayer", 0, {}, false);
}

// This way in always uses the co-op mode, and neither looks for an outdated game nor queues the
// tutorial.
DskCharacterSelectGUIMulti::DskCharacterSelectGUIMulti(std::string name) : DskCharacterSelectGUIBase(std::move(name)) {
  mode_ = COOP;
  Init();
}

// Runs from both constructors and again from Rebuild, so it replaces every control reference. The
// frames are made before the heroes are loaded, because RefreshCharacterList does nothing without
// selectFrame_; the labels, details and search candidates come after, since they read the loaded
// lists.
void DskCharacterSelectGUIMulti::Init() {
  if (Vyr::GUIWidget* buttons = DskGUIHelpers::LoadVyrFile(kButtonsFile)) {
    InsertObject(buttons);
    // The loader's reference is dropped only after the insert, so that the screen's own hold keeps
    // the widget alive.
    buttons->Release();
  }
  selectFrame_ = new DskSelectCharacterFrame("Character select frame", DskSelectCharacterFrame::COOP_MODE);
  selectFrame_->SetBlockInput(false);
  InsertObject(selectFrame_.Get(), CONTROLS);
  detailsFrame_ = new DskCharacterDetailsMultiFrame("Character Details");
  detailsFrame_->SetBlockInput(false);
  InsertObject(detailsFrame_.Get(), CONTROLS);
  // The helper hands back a reference that belongs to the caller, hence the adoption. If the
  // buttons file has no such group, an empty one is created and bind below fills it with
  // placeholder buttons.
  floatingElements_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Floating Elements"));
  Vyr::GUIWidget* floating = floatingElements_.Get();
  auto bind = [floating](Vyr::StrongRef<Vyr::GUIButton>& slot, const char* name, int32_t id) {
    slot = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(floating, name));
    // A button file without it would leave the screen without that way on: a placeholder keeps it
    // working, and the log says what is missing.
    if (!slot) slot = Vyr::AdoptRef(GetWidgetOrCreateButton(floating, name));
    // The id comes back as the param of the activation event, which ProcessEvent switches on.
    slot->SetEventId(id);
  };
  // The custom button starts out as a plain custom game; UpdateButtons changes its id and label
  // when the selected hero calls for another road.
  bind(customButton_, "Custom play", CUSTOM_GAME);
  bind(quickButton_, "Quick Button", QUICK_PLAY);
  bind(backButton_, "Back Button", BACK);
  bind(menuButton_, "menu_btn", MENU);
  if (variant_ == GAME_VARIANT_ENDLESS)
    if (auto* title = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(floating, "Title")))
      title->SetLabel("char_sel_multi_title_endless");
  ReloadCharacters();
  detailsFrame_->SetCharacter(GetSelectedCharacter());
  advancedSearch_.ResetCandidates(Characters());
  UpdateQuickLabel();
  // After a rebuild the earlier choice is replayed to the list as a selection event. Items are
  // matched by save id, and if none matches, the list keeps whatever selection it has.
  if (!preselect_.empty()) {
    DskCharacterSelectListWidget* list = selectFrame_->GetList();
    for (DskCharacterSelectListItemWidget* item : list->Items())
      if (item->GetCharacter() && item->GetCharacter()->GetSaveId() == preselect_) {
        Vyr::Event pick(&DskCharacterSelectedEvent, 0, item);
        list->ProcessEvent(&pick);
      }
    // Cleared so that a later rebuild with no hero selected does not bring this old choice back.
    preselect_.clear();
  }
  UpdateTownDisplay();
  UpdateLayout();
}

void DskCharacterSelectGUIMulti::Rebuild() {
  // The id is read before the controls go, because Init makes a new select frame that knows
  // nothing of the old selection.
  if (DskCharacterInstanceBase* hero = GetSelectedCharacter()) preselect_ = hero->GetSaveId();
  Vyr::StrongRef<DskCharacterSelectGUIMulti> held(this);
  // The running join's popup (its only way to cancel) and the open boxes stay over the new controls.
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> kept;
  for (Vyr::WeakRef* open : {&popup_, &messageBox_, &outOfDate_})
    if (auto* widget = open->GetAs<Vyr::GUIWidget>()) kept.emplace_back(widget);
  // The popup and boxes are otherwise known here only by weak references, so the strong ones in
  // `kept` must be taken before the group is emptied.
  EmptyGroup(CONTROLS);
  Init();
  // The same objects go back in after Init, so popup_, messageBox_ and outOfDate_ still point at
  // them and a running join carries on undisturbed.
  for (const Vyr::StrongRef<Vyr::GUIWidget>& widget : kept) InsertObject(widget.Get(), CONTROLS);
}

void DskCharacterSelectGUIMulti::UpdateTownDisplay() {
  DskCharacterInstanceBase* hero = GetSelectedCharacter();
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  // The list passed on has exactly one entry, an empty one when there is no hero or the hero has
  // no look.
  DskTown::ShowCharacterPortraits({look ? look->animObj : std::string()});
}

void DskCharacterSelectGUIMulti::UpdateSelectAll() {
  if (!selectFrame_) return;
  const size_t listed = selectFrame_->GetList()->Items().size();
  // Without the test for an empty list, 0 ticked of 0 listed would tick the box. With 8 listed, 7
  // ticked leaves it clear and 8 ticks it.
  selectFrame_->GetSelectAllCheckbox()->SetChecked(listed > 0 && selectFrame_->GetCheckedCharacters().size() == listed);
}

DskOutOfDateWidget* DskCharacterSelectGUIMulti::GetOutOfDatePrompt() const {
  return outOfDate_.GetAs<DskOutOfDateWidget>();
}

void DskCharacterSelectGUIMulti::OpenRetirePrompt() {
  if (!GetSelectedCharacter()) {
    return Vyr::Fail<void>("CharacterSelectGUIMulti -> no character selected for retirement");
  }
  // Nothing is retired yet: the player's confirmation comes back as
  // DskRetireCharacterConfirmedEvent, and ProcessEvent then calls RetireLegacyCharacter.
  Vyr::StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(DskRetireCharacterFrame::RETIRE));
  InsertObject(prompt.Get(), CONTROLS);
}

// Serves both the custom button's retire id and the confirmed retire prompt, and acts on whichever
// hero is selected at that moment.
void DskCharacterSelectGUIMulti::RetireLegacyCharacter() {
  // A strong reference keeps the hero valid while RetireFromList takes it out of the lists.
  Vyr::StrongRef<DskCharacterInstanceBase> hero(GetSelectedCharacter());
  if (!hero) {
    return Vyr::Fail<void>("CharacterSelectGUIMulti -> no character selected for retirement");
  }
  // True means the run goes on to its summary screen, so this screen's list is left as it is.
  if (RetireFromList(hero.Get())) return;
  // The list is refilled first because the label, the portrait and the details below read the
  // ticks and the selection from it. Resetting the search candidates at the end keeps the retired
  // hero from being offered to a lobby.
  RefreshCharacterList();
  UpdateQuickLabel();
  UpdateTownDisplay();
  if (detailsFrame_) detailsFrame_->SetCharacter(GetSelectedCharacter());
  selectFrame_->RefreshItemButtons();
  advancedSearch_.ResetCandidates(Characters());
}

void DskCharacterSelectGUIMulti::RequestCreation() {
  leaving_ = true;
  // Both hooks capture this strong reference, so the screen stays valid until the transition lets
  // go of them.
  Vyr::StrongRef<DskCharacterSelectGUIMulti> self(this);
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(SCREEN_CHARACTER_SELECTION_MULTI, SCREEN_CHARACTER_CREATE));
  transition->SetFade(FADE_TIMED, 0.3f, 0.0f);
  // The start hook moves the camera and swaps the frames out while this screen is still in place;
  // the switch hook then inserts the creation screen before removing this one.
  transition->onStart = [self] {
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::CREATE_CHAR);
    if (self->detailsFrame_) self->detailsFrame_->SwapBack(false);
    self->selectFrame_->SwapBack(false);
  };
  transition->onSwitch = [self] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    // The creation screen comes back here (screen 7) with the screen's mode and variant.
    Vyr::StrongRef<DskCharacterCreateGUI> create(
        new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_MULTI, self->GetMode() != SINGLE_PLAYER,
                                  static_cast<DskGameVariant>(self->GetVariant())));
    app->InsertObject(create.Get());
    app->RemoveObject(self.Get(), Vyr::VYR_GROUP_MULTIPLE);
  };
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) navigator->QueueTransition(transition.Get());
}

// Works in design units. On a 1600 by 1000 design both frames sit at y = 140, a details frame 400
// wide starts at x = 1600 - 400 - 75 = 1125, and the two play buttons move to y = 900.
void DskCharacterSelectGUIMulti::UpdateLayout() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  const float w = static_cast<float>(screen.DesignWidth()), h = static_cast<float>(screen.DesignHeight());
  selectFrame_->SetPosition({75, 0.14f * h, 0});
  detailsFrame_->SetPosition({w - detailsFrame_->GetSize().x - 75, 0.14f * h, 0});
  floatingElements_->SetSize({w, h});
  for (Vyr::GUIButton* button : {quickButton_.Get(), customButton_.Get()}) {
    // Only y is recomputed; x and z stay as the buttons had them, so calling this again after each
    // resolution change does not make them drift.
    Vyr::Point3D<float> at = button->GetPosition();
    button->SetPosition({at.x, h - 100, at.z});
  }
}

// Null when nothing is selected. The details frame and RoadOf are handed that null unchanged,
// while code here that uses the hero itself tests for it.
DskCharacterInstanceBase* DskCharacterSelectGUIMulti::GetSelectedCharacter() const {
  return selectFrame_ ? selectFrame_->GetList()->GetSelectedCharacter() : nullptr;
}

std::vector<Vyr::WeakRef> DskCharacterSelectGUIMulti::GetPadButtons() {
  return {Vyr::WeakRef(quickButton_.Get()), Vyr::WeakRef(customButton_.Get())};
}

void DskCharacterSelectGUIMulti::UpdateQuickLabel() {
  if (!quickButton_ || !selectFrame_) return;
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("quickplay");
  const std::string count = std::to_string(selectFrame_->GetCheckedCharacters().size());
  // The label is finished text, with the number of ticked heroes already put into the pattern, so
  // it must not be looked up as a string id.
  quickButton_->SetUseTable(false);
  quickButton_->SetLabel(Vyr::FormatString(pattern, 1, std::string_view(count)));
}

// Update calls this every frame, so changes in availability, selection or leaving_ reach the
// buttons without any event of their own.
void DskCharacterSelectGUIMulti::UpdateButtons() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  DskMultiplayerCheck* check = game ? game->GetMultiplayerCheck() : nullptr;
  const bool available = check && check->IsMultiplayerAvailable();
  // Without a check object multiplayer counts as unavailable, and the missing connection is given
  // as the reason.
  const std::string reason = check ? check->GetUnavailableReason() : "mainmenu_multiplayer_no_internet";
  customButton_->SetEnabled(!leaving_ && available && hasCharacters_);
  const HeroRoad road = RoadOf(GetSelectedCharacter());
  // The road is used directly as an index, so this table must keep the order of HeroRoad and gain
  // an entry with each new road. Road 2, for example, gives CUSTOM_LOCATION, which is 14.
  constexpr int32_t kIds[] = {CUSTOM_GAME, CUSTOM_REWARD, CUSTOM_LOCATION, RETIRE_LEGACY};
  const int32_t id = kIds[road];
  // The label is set only when the id changes, not on every frame.
  if (customButton_->GetEventId() != id) {
    customButton_->SetEventId(id);
    customButton_->SetUseTable(true);
    customButton_->SetLabel(RoadLabel(road, "custom_game"));
  }
  switch (id) {
    case RETIRE_LEGACY: customButton_->SetTooltipText("char_sel_legacy_retire_tooltip"); break;
    case CUSTOM_GAME: customButton_->SetTooltipText(available ? "custom_game_tooltip" : reason); break;
    default: customButton_->SetTooltipText(""); break;
  }
  // Quick play depends on the selected hero's road too: while that hero calls for a reward, a
  // location or retirement, the button stays disabled even if other heroes are ticked.
  quickButton_->SetEnabled(!leaving_ && available && hasCharacters_ && id == CUSTOM_GAME);
  // This button is given looked-up text where the custom button above gets string ids;
  // UpdateQuickLabel has switched its table use off.
  quickButton_->SetTooltipText(Vyr::Root::Get()->GetStringTable().GetString(available ? "quickplay_tooltip" : reason));
}

int DskCharacterSelectGUIMulti::HandleEnterKey() {
  Vyr::Root* root = Vyr::Root::Instance();
  // The key is polled once per frame from Update. While input is blocked, Enter is ignored and 0
  // is returned.
  if (!root || !root->GetInputState().IsKeyPressed(kKeyEnter) || root->GetInputState().blocked) return 0;
  StartQuickPlay();
  return 1;
}

void DskCharacterSelectGUIMulti::StartQuickPlay() {
  // The ticked heroes count here, not the selected one, which is what StartCustomGame uses.
  const std::vector<DskCharacterInstanceBase*> heroes = selectFrame_->GetCheckedCharacters();
  if (heroes.empty()) return;
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::StartQuickPlay -> no multiplayer service");
  }
  // The matchmaking event is pushed only after the checks above, so a start that fails leaves the
  // heroes' runs untouched.
  for (DskCharacterInstanceBase* hero : heroes)
    hero->PushRunEvent(new DskEnterLocationEvent(DskEnterLocationEvent::MATCHMAKING));
  // The flag is used twice: it picks the popup with the lobby list here, and it makes UpdateJoin
  // feed that list on later frames.
  advancedQuickplay_ = UsesAdvancedQuickplay(heroes);
  ShowJoinPopup(new DskLobbyQuickPlayJoin(*multiplayer, kFriendsOnlyOpenings, kNormalOpenings, {}, heroes),
                advancedQuickplay_);
}

void DskCharacterSelectGUIMulti::StartCustomGame(bool openRemainingSlots) {
  DskCharacterInstanceBase* hero = GetSelectedCharacter();
  Vyr::Multiplayer* multiplayer = Transport();
  if (!hero || !multiplayer) return;
  advancedQuickplay_ = false;
  // Kept until the join has finished and OpenPartyScreen acts on it, since there is no party whose
  // slots could be opened yet.
  openRemainingSlots_ = openRemainingSlots;
  ShowJoinPopup(new DskLobbyCustomGameJoin(*multiplayer, hero), false);
}

// Defined here because the header only forward-declares the frame types its strong references
// hold, while this file includes them in full.
DskCharacterSelectGUIMulti::~DskCharacterSelectGUIMulti() = default;

// One torment point across the whole group is enough: heroes with 0 and 1 sum to 1 and get the
// list, while all zeros or an empty group get the plain popup. Null entries are skipped.
bool DskCharacterSelectGUIMulti::UsesAdvancedQuickplay(const std::vector<DskCharacterInstanceBase*>& heroes) {
  int32_t levels = 0;
  for (DskCharacterInstanceBase* hero : heroes)
    if (hero) levels += hero->SumTormentPoints();
  return levels >= 1;
}

void DskCharacterSelectGUIMulti::RefreshCharacterList() {
  if (!selectFrame_) return;
  DskCharacterSelectListWidget* list = selectFrame_->GetList();
  // Cleared first so that a repeated call does not list heroes twice. Co-op heroes are added ahead
  // of legacy ones.
  list->Clear();
  selectFrame_->UpdateScrollbar();
  for (DskCharacterInstanceBase* hero : Characters()) selectFrame_->AddCharacter(hero);
  for (DskCharacterInstanceBase* hero : LegacyCharacters()) selectFrame_->AddCharacter(hero);
  const size_t count = characters_.Size() + legacyCharacters_.Size();
  // Legacy heroes count as well. Eight heroes in all leave the scrollbar disabled, and a ninth
  // enables it.
  selectFrame_->GetScrollbar()->SetEnabled(count > kVisibleHeroes);
  hasCharacters_ = count > 0;
  selectFrame_->GetSelectAllCheckbox()->SetEnabled(hasCharacters_);
  if (detailsFrame_) detailsFrame_->SetHasCharacter(hasCharacters_);
}

void DskCharacterSelectGUIMulti::BeginWithIdJoin(const Vyr::VariantId& lobby) {
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::BeginWithIdJoin -> no multiplayer service");
  }
  advancedQuickplay_ = false;
  // Only co-op heroes are candidates; legacy heroes are listed on the screen but not offered to
  // the lobby.
  ShowJoinPopup(
      new DskLobbyWithIDJoin(*multiplayer, Characters(), kFriendsOnlyOpenings, kNormalOpenings, {}, lobby), false);
}

void DskCharacterSelectGUIMulti::OnQuickplayLobbySelected(const DskLobbyAdvancedSearch::Entry& entry) {
  // An entry without a result gives no hero and ends in the log line below, which is why
  // entry.result can be used without another test at the end.
  Vyr::StrongRef<DskCharacterInstanceBase> hero = entry.result ? advancedSearch_.SelectCharacterFor(*entry.result) : nullptr;
  if (!hero) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::OnQuickplayLobbySelected -> Cannot select or create character");
  }
  // The running flow may be of another kind, or already dropped, when the choice arrives. The cast
  // gives null in both cases, so one test covers them.
  auto* quickPlay = dynamic_cast<DskLobbyQuickPlayJoin*>(join_.Get());
  if (!quickPlay) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::OnQuickplayLobbySelected -> Current join is not quickplay");
  }
  // While the join is acknowledging, a new choice is refused and does not redirect it to another
  // lobby.
  if (quickPlay->IsAcknowledging()) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::OnQuickplayLobbySelected -> Acknowledging");
  }
  quickPlay->JoinSelectedLobby(hero.Get(), entry.result->lobbyId);
}

DskMessageBox* DskCharacterSelectGUIMulti::GetMessageBox() const { return messageBox_.GetAs<DskMessageBox>(); }

void DskCharacterSelectGUIMulti::BeginReconnectJoin(const DskReconnectCookie& cookie) {
  // The search covers the co-op heroes only, so a cookie naming a legacy hero ends in the notice
  // box as well.
  DskCharacterInstanceBase* hero = nullptr;
  for (DskCharacterInstanceBase* candidate : Characters())
    if (candidate->GetSaveId() == cookie.saveId) hero = candidate;
  if (!hero) {
    Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
    box->SetLabel("quickplay_join_error");
    box->SetUseTable(true);
    box->SetDescription("reconnect_no_character", true);
    box->SetButtons(true, false);
    InsertObject(box.Get(), CONTROLS);
    messageBox_ = Vyr::WeakRef(box.Get());
    return;
  }
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) return;
  advancedQuickplay_ = false;
  // The cookie's hero is the sole candidate, so the player cannot come back to that lobby with a
  // different one.
  ShowJoinPopup(
      new DskLobbyWithIDJoin(*multiplayer, {hero}, kFriendsOnlyOpenings, kNormalOpenings, {}, cookie.lobbyId), false);
}

// Unlike StartQuickPlay, this ignores the ticks, pushes no matchmaking event to the heroes, and
// logs an empty list where the other returns silently.
void DskCharacterSelectGUIMulti::BeginQuickPlayWithAllCharacters() {
  const std::vector<DskCharacterInstanceBase*> heroes = Characters();
  if (heroes.empty()) {
    return Vyr::Fail<void>(
        "DskCharacterSelectGUIMulti::BeginQuickPlayWithAllCharacters -> No character to join friend lobby");
  }
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) {
    return Vyr::Fail<void>("DskCharacterSelectGUIMulti::BeginQuickPlayWithAllCharacters -> no multiplayer service");
  }
  advancedQuickplay_ = UsesAdvancedQuickplay(heroes);
  ShowJoinPopup(new DskLobbyQuickPlayJoin(*multiplayer, kFriendsOnlyOpenings, kNormalOpenings, {}, heroes),
                advancedQuickplay_);
}

DskCharacterSelectJoinPopup* DskCharacterSelectGUIMulti::GetPopup() const {
  return popup_.GetAs<DskCharacterSelectJoinPopup>();
}

std::optional<int32_t> DskCharacterSelectGUIMulti::ParseProgress(const std::string& text) {
  size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // Catches both the empty text and a lone "-", neither of which has a digit.
  if (digits == text.size()) return std::nullopt;
  // Checked by hand because strtoll alone would accept leading spaces, a plus sign and trailing
  // text; "12%" gives no value here.
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would be
  // taken for this call's.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // The last step down to 32 bits must not wrap: "2147483647" is accepted, "2147483648" gives no
  // value.
  if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Callers pass a newly made join and keep no reference to it, so join_ holds it from here on. The
// old popup is closed first because popup_ is overwritten at the end.
void DskCharacterSelectGUIMulti::ShowJoinPopup(DskLobbyJoin* join, bool quickplayPopup) {
  // Starting a flow lets go of the previous one.
  ClosePopup();
  join_ = Vyr::StrongRef<DskLobbyJoin>(join);
  // Hides the result of an earlier join from GetFinishedResult while the new one runs.
  finished_ = false;
  // Started before the popup is filled, so the first status shown is that of a running flow.
  join_->Start();
  Vyr::StrongRef<DskCharacterSelectJoinPopup> popup;
  if (quickplayPopup)
    popup = new DskCharacterSelectQuickplayPopup("Join Popup");
  else
    popup = new DskCharacterSelectCustomPopup("Join Popup");
  popup->SetButtonsEnabled(true);
  PassStatus(popup.Get());
  popup->CenterOnScreen();
  InsertObject(popup.Get(), CONTROLS);
  popup_ = Vyr::WeakRef(popup.Get());
}

// Reads join_ without a test, so it may be called only while a flow is set.
void DskCharacterSelectGUIMulti::PassStatus(DskCharacterSelectJoinPopup* popup) {
  popup->SetStatus(join_->GetStatusTextId(), join_->GetProgressText(), join_->IsStatusPlain());
}

// Leaves join_ alone: code that cancels a flow has to reset that as well, or Update would go on
// running it without a popup.
void DskCharacterSelectGUIMulti::ClosePopup() {
  if (DskCharacterSelectJoinPopup* popup = GetPopup()) {
    // Detaching can drop the last reference to the popup, so one is held for the length of the
    // call.
    Vyr::StrongRef<DskCharacterSelectJoinPopup> held(popup);
    popup->DetachFromParents();
  }
  popup_ = Vyr::WeakRef();
}

void DskCharacterSelectGUIMulti::UpdateJoin(Vyr::VyrTime dt) {
  // FinishJoin resets join_, so this local reference keeps the join alive until the method
  // returns.
  Vyr::StrongRef<DskLobbyJoin> join = join_;
  join->Update(dt);
  DskCharacterSelectJoinPopup* popup = GetPopup();
  if (popup) {
    // Enabled again on every frame and disabled below while the join is acknowledging, so the
    // buttons come back by themselves when that ends.
    popup->SetButtonsEnabled(true);
    PassStatus(popup);
  }
  const int32_t state = join->GetState();
  // Tested before the popup is required, so a finished join leads on to the party even if its
  // popup is gone.
  if (state == DskLobbyJoin::STATE_FINISHED) {
    FinishJoin();
    return;
  }
  // In a state that is neither running nor finished, the popup stays up with its status and
  // enabled buttons, and join_ stays set until an event drops or replaces it.
  if (state != DskLobbyJoin::STATE_RUNNING || !popup) return;
  if (join->IsAcknowledging()) popup->SetButtonsEnabled(false);
  if (advancedQuickplay_) {
    auto* quickPlay = dynamic_cast<DskLobbyQuickPlayJoin*>(join.Get());
    auto* list = Vyr::Cast<DskCharacterSelectQuickplayPopup>(popup);
    if (Vyr::Multiplayer* multiplayer = Transport(); quickPlay && list && multiplayer)
      advancedSearch_.UpdateState_Searching(dt, *multiplayer, *quickPlay, *list);
  }
  // The second button is offered once per popup, which also keeps the tutorial from being queued
  // on every frame.
  if (popup->IsSecondShown()) return;
  if (std::optional<std::string> progress = join->GetProgressText()) {
    std::optional<int32_t> value = ParseProgress(*progress);
    // A progress of "99" is not enough and "100" is; text that is not a whole number is ignored.
    if (value && *value > kPlayAndSearchProgress) {
      popup->ShowSecondButton();
      const Vyr::Point3D<float> at = popup->GetPosition();
      if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
        common->QueueTutorial("play_and_search", DskTutorialManager::CONTEXTUAL, {at.x + 30, at.y, at.z}, true);
    }
  }
}

void DskCharacterSelectGUIMulti::FinishJoin() {
  // Stored in the screen because join_ is reset below, while the party screen reads the result
  // later, when the transition starts.
  result_ = join_->GetResult();
  finished_ = true;
  EmwSoundOutput* output = EmwSoundOutput::Get();
  // The sound is optional: no output, an output that is not ready or a missing sound file does not
  // hold up the join.
  if (output && output->IsReady())
    if (Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(kJoinedSound, false))
      output->Play(sound, 1.0f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_HIGH);
  leaving_ = true;
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) {
    Vyr::StrongRef<DskGUIScreenTransition> transition(
        new DskGUIScreenTransition(SCREEN_CHARACTER_SELECTION_MULTI, SCREEN_GAME_LOBBY_MULTI));
    transition->SetFade(FADE_TIMED, 0.6f, 0.0f);
    // A weak reference, unlike in RequestCreation: if the screen is gone before the transition
    // runs, both hooks do nothing.
    Vyr::WeakRef weak(this);
    transition->onStart = [weak] {
      if (auto* screen = weak.GetAs<DskCharacterSelectGUIMulti>()) screen->OpenPartyScreen();
    };
    transition->onSwitch = [weak] {
      auto* screen = weak.GetAs<DskCharacterSelectGUIMulti>();
      if (OrvApp* app = OrvApp::Instance(); screen && app) app->RemoveObject(screen);
    };
    navigator->QueueTransition(transition.Get());
  }
  // With join_ empty, Update no longer calls UpdateJoin, so a join is finished only once.
  join_.Reset();
  DskCharacterInstanceBase* hero = result_.localCharacter.Get();
  // A pending value of 1 opens the reward screen and 2 the location screen; with any other value
  // only the party transition follows.
  if (hero && hero->locationState.pending == 1)
    OpenRewardScreen(hero);
  else if (hero && hero->locationState.pending == 2)
    OpenLocationScreen(hero);
}

void DskCharacterSelectGUIMulti::OpenPartyScreen() {
  // The caller holds the screen only weakly, and the removal at the end can drop the application's
  // reference, so one is held here throughout.
  Vyr::StrongRef<DskCharacterSelectGUIMulti> held(this);
  if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::TOWN_MID);
  ClosePopup();
  Vyr::StrongRef<DskGameLobbyGUIMulti> party(new DskGameLobbyGUIMulti("Game Lobby", mode_, variant_));
  OrvApp* app = OrvApp::Instance();
  if (app) app->InsertObject(party.Get());
  // The party screen is already inserted when it takes over the result. If that fails it is taken
  // out again, and this screen's frames and buttons are left in place.
  if (!party->InitFromJoin(result_)) {
    if (app) app->RemoveObject(party.Get());
    return;
  }
  if (openRemainingSlots_) party->OpenRemainingSlots();
  if (detailsFrame_) detailsFrame_->SwapBack(false);
  selectFrame_->SwapBack(false);
  floatingElements_->DetachFromParents();
  // Removed last, since the steps above still use this screen's frames and flags.
  if (app) app->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
}

// Returning early keeps an event from the base class; creation requests, interface changes,
// selection and tick events are handled here and then passed on to it as well.
int DskCharacterSelectGUIMulti::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskJoinPopupCancelEvent) {
    ClosePopup();
    join_.Reset();
    return 0;
  }
  if (event && event->kind == &DskLobbyQuickplaySelectedEvent) {
    if (auto* selector = Vyr::Cast<DskLobbyQuickplaySelector>(static_cast<Vyr::Event*>(event)->sender))
      OnQuickplayLobbySelected(selector->GetEntry());
    return 0;
  }
  if (event && event->kind == &DskJoinPopupPlayAndSearchEvent) {
    // The search is dropped here and not left to ShowJoinPopup, because StartCustomGame returns
    // before reaching it when no hero is selected.
    ClosePopup();
    join_.Reset();
    StartCustomGame(true);
    return 0;
  }
  if (event && event->kind == &DskCreateCharacterRequestedEvent) {
    RequestCreation();
    return DskCharacterSelectGUIBase::ProcessEvent(event);
  }
  if (event && event->kind == &DskOutOfDateCloseEvent) {
    ReturnToMainMenu();
    return 0;
  }
  if (event && event->kind == &DskRetireCharacterConfirmedEvent) {
    RetireLegacyCharacter();
    return 0;
  }
  if (event && event->kind == &DskRetireCharacterRequestedEvent) {
    OpenRetirePrompt();
    return 0;
  }
  if (event && event->kind == &DskShowCharacterDetailsEvent) {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    if (DskCharacterInstanceBase* hero = GetSelectedCharacter(); hero && common) common->OpenCharacterDetails(hero);
    return 0;
  }
  if (event && event->kind == &OrvResolutionChangedEvent) {
    // A new resolution only moves the controls, while changed interface settings, handled next,
    // build them anew.
    UpdateLayout();
    return 1;
  }
  if (event && event->kind == &OrvEventUISettingsChanged) {
    Rebuild();
    return DskCharacterSelectGUIBase::ProcessEvent(event);
  }
  if (event && event->kind == &Vyr::GUIEventActivated) {
    // An action below may take this screen out of the application, so it is kept alive until the
    // switch is done.
    Vyr::StrongRef<DskCharacterSelectGUIMulti> held(this);
    switch (static_cast<Vyr::Event*>(event)->param) {
      case QUICK_PLAY: StartQuickPlay(); return 0;
      // All three ids host the same custom game; FinishJoin later looks at the hero's pending
      // value to open a reward or location screen.
      case CUSTOM_GAME:
      case CUSTOM_REWARD:
      case CUSTOM_LOCATION: StartCustomGame(false); return 0;
      case RETIRE_LEGACY: RetireLegacyCharacter(); return 0;
      case BACK: ReturnToMainMenu(); return 0;
      case MENU:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenPauseMenu();
        return 0;
      default: break;
    }
  }
  if (event && event->kind == &DskCharacterSelectedEvent) {
    // The sender here is expected to be the hero itself, whereas the event Init sends to the list
    // carries a list item. With another sender the cast gives null and the details show no hero.
    if (detailsFrame_)
      detailsFrame_->SetCharacter(Vyr::Cast<DskCharacterInstanceBase>(static_cast<Vyr::Event*>(event)->sender));
    UpdateQuickLabel();
    UpdateTownDisplay();
    UpdateSelectAll();
  } else if (event && event->kind == &DskCharacterListCheckboxEvent) {
    // Ticking a hero does not change which one is selected, so the details and the town are left
    // alone.
    UpdateQuickLabel();
    UpdateSelectAll();
  } else if (event && event->kind == &DskCharacterChecksChangedEvent) {
    UpdateQuickLabel();
  }
  return DskCharacterSelectGUIBase::ProcessEvent(event);
}

int DskCharacterSelectGUIMulti::Update(Vyr::VyrTime dt) {
  // Events and transitions set off during the update may release the screen, so it holds itself
  // until the end.
  Vyr::StrongRef<DskCharacterSelectGUIMulti> self(this);
  int result = DskCharacterSelectGUIBase::Update(dt);
  // Polled before the join is updated, so a flow started with Enter gets its first update in the
  // same frame.
  HandleEnterKey();
  if (join_) UpdateJoin(dt);
  // Comes after UpdateJoin so that a join finishing in this frame, which sets leaving_, disables
  // the play buttons at once.
  UpdateButtons();
  for (Vyr::GUIButton* button : {quickButton_.Get(), customButton_.Get(), backButton_.Get(), menuButton_.Get()})
    DskGamepadHelpers::UpdatePadSprite(button);
  return result;
}
