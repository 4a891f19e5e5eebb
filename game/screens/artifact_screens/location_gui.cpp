/*
 * Runs the screen where a hero uses options at several locations between floors: it builds a
 * column of option buttons per location, pays for and executes the chosen ones, then raises the
 * floor and opens the party screen. The hero's locationState is the lasting record: options are
 * generated into it from a seed and restored from it when the screen is rebuilt. An option that
 * needs a window finishes later, through AnswerWindow's ticket and CompleteOption. Parameter
 * changes and used options only request a refresh, which the next Update performs and saves. Leave
 * starts the exit, which happens once.
 */
#include "game/screens/artifact_screens/location_gui.h"

#include <algorithm>
#include <list>

#include "engine/core/log_fail.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_option_player_icons.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/gui_screen_transition_base.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "engine/gui/gui_button.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/town/town.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/text/font_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "game/rules/artifacts/upgrade_random_card.h"
#include "game/rules/artifacts/upgrade_selected_card.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/run_hooks.h"
#include "game/screens/battle_gui/battle/battle_error_frame.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/location_choice_controller.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr int kKeyEnter = 13;
// Hotkey adds 0 to 8 to this code, which gives the keys 1 to 9.
constexpr int kKeyDigitOne = 49;

}  // namespace

// The group numbers here must stay the ones the constructor passes to SetGroup.
void DskLocationGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskLocationGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Instance", DskLocationGUI::INSTANCE, DskCharacterInstanceBase::StaticClass()));
}

namespace {

// A single-player hero leaves only for a floor its party screen takes: after the floor rose and was
// saved a refusal would leave the run nowhere to go. An endless map grows as the floor rises and the
// co-op party screen takes any floor, so for those only the party screen itself can tell.
bool NextFloorTakesHero(DskCharacterInstanceBase* hero) {
  if (!Vyr::Cast<DskCharacterInstanceSingle>(hero) || hero->gameVariant == GAME_VARIANT_ENDLESS) return true;
  return DskGameLobbyGUISingle::TakesHeroOn(hero, static_cast<int32_t>(hero->GetCurrentFloor()) + 1);
}

// Told as the damaged files are: a titled box with one button, over the screens, where a change of
// screen does not take it away.
Vyr::WeakRef ShowRunNotice(const char* text) {
  // The local reference ends with this function, so from then on the common GUI keeps the box
  // alive. The caller gets a weak one and can see when the box is gone.
  Vyr::StrongRef<DskMessageBox> box = DskMessageBox::CreateNotice("Message box", DskLocationGUI::kNoticeTitle, text);
  DskGameCommonGUI::InsertWindow(box.Get());
  return Vyr::WeakRef(box.Get());
}

// A companion counts as single-player too. GetLocations and RestoreOptions pass the answer to each
// location instance they create.
bool IsSingle(DskCharacterInstanceBase* hero) {
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
}

// The co-op hero of that player as the hero sees the party: itself, else a remote teammate. An id that
// is no valid peer answers nothing, since heroes whose player is not known yet hold it too.
DskCharacterInstanceBase* FindCharacterByPlayerId(DskCharacterInstanceBase* hero, const Vyr::VariantId& playerId) {
  if (!hero || !Vyr::PeerIdIsValid(playerId)) return nullptr;
  if (auto* multi = Vyr::Cast<DskCharacterInstanceMulti>(hero); multi && multi->GetPlayerId() == playerId)
    return hero;
  std::vector<Vyr::Object*> teammates;
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, teammates);
  for (Vyr::Object* member : teammates)
    if (auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(member); remote && remote->GetPlayerId() == playerId)
      return remote;
  return nullptr;
}

// A location and the column position it claims; a negative slot means it takes whichever position
// is left over.
struct SlottedLocation {
  Vyr::StrongRef<DskLocationClassInstance> location;
  int32_t slot = -1;
};

// Locations without a slot take the free slot numbers of 0..n-1 in ascending order; a claimed number
// outside that range counts as no claim. Then the list is sorted by slot.
void ReorderBySlot(std::vector<SlottedLocation>& locations) {
  const int32_t count = static_cast<int32_t>(locations.size());
  for (SlottedLocation& entry : locations)
    if (entry.slot >= count) entry.slot = -1;
  // Claims are collected before any free number is given out, so a later claim cannot lose its
  // place to an earlier entry without one. Slots {2, -1, 0, -1} claim 0 and 2; the unclaimed
  // entries get 1 and 3, and the sorted order is third, second, first, fourth entry.
  std::vector<bool> claimed(locations.size(), false);
  for (const SlottedLocation& entry : locations)
    if (entry.slot >= 0) claimed[static_cast<size_t>(entry.slot)] = true;
  int32_t next = 0;
  for (SlottedLocation& entry : locations) {
    if (entry.slot >= 0) continue;
    while (next < count && claimed[static_cast<size_t>(next)]) ++next;
    entry.slot = next;
    if (next < count) claimed[static_cast<size_t>(next)] = true;
  }
  // Two entries may claim the same slot; the stable sort then keeps them in the order they were
  // added.
  std::stable_sort(locations.begin(), locations.end(),
                   [](const SlottedLocation& a, const SlottedLocation& b) { return a.slot < b.slot; });
}

// The event may be a temporary, since it only has to live until ProcessEvent returns. Without a
// game instance it is dropped.
void PostAchievement(DskAchievementEvents::AchievementEvent&& event) {
  if (DuskvaneGame* game = DuskvaneGame::Instance()) game->ProcessEvent(&event);
}

// Health decides the kind of save: at 0 or below the run is stored as finished, otherwise as one
// to continue.
void SaveHero(DskCharacterInstanceBase* hero) {
  if (hero->GetCharParam(CP_CURRENT_HP) > 0)
    hero->SaveContinuingRun();
  else
    hero->SaveFinishedRun();
}

// The event kinds that carry a window's result; ProcessEvent sends them on to AnswerWindow.
bool IsOptionResult(const Vyr::VyrEvent* event) {
  return event->kind == &DskGUIEventArtifactChosen || event->kind == &DskGUIEventCardChosen ||
         event->kind == &DskCardsSelectedEventKind || event->kind == &DskCardUpgradeChosenEventKind;
}

}  // namespace

VYR_CLASS(DskLocationGUI, Vyr::AppObject)

DskLocationGUI::DskLocationGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  // Both groups hold references, so the screen keeps its widgets and its hero alive. Only the
  // controls have the update flag; the hero is not marked for updating through this screen.
  controls_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  hero_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(CONTROLS, &controls_);
  SetGroup(INSTANCE, &hero_);
}

DskLocationGUI::DskLocationGUI(float screenTime, DskCharacterInstanceBase* hero, DskLobbyConnection* lobby,
                               int32_t partyVariant)
    : DskLocationGUI(kInstanceName) {
  lobby_ = lobby;
  partyVariant_ = partyVariant;
  if (hero) {
    hero->PushRunEvent(new DskEnterLocationEvent(DskEnterLocationEvent::LOCATION_SCREEN));
    if (InsertObject(hero, INSTANCE, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  }
  // The order matters: BuildOptions reads the hero inserted above, Layout places the columns
  // BuildOptions made, and QueueTutorials takes its positions from the placed columns. The screen
  // time starts from the caller's value, not from zero, and runs from here on.
  LoadFrame();
  BuildOptions();
  Layout();
  QueueTutorials();
  screenTime_ = screenTime;
  timerRunning_ = 1;
  PostAchievement(DskAchievementEvents::EnteredAdventure());
}

// The groups are members registered by address, so they are emptied while they still exist; the
// base class's destructor runs after they are gone.
DskLocationGUI::~DskLocationGUI() { RemoveAllGroups(true); }

Vyr::StrongRef<DskLocationGUI> DskLocationGUI::Open(float screenTime, DskCharacterInstanceBase* hero,
                                                    DskLobbyConnection* lobby, int32_t partyVariant) {
  // The new screen is built before the old ones are removed, so it already holds the hero when
  // they let go of theirs. Without an app the screen is returned without being inserted anywhere.
  Vyr::StrongRef<DskLocationGUI> screen(new DskLocationGUI(screenTime, hero, lobby, partyVariant));
  OrvApp* app = OrvApp::Instance();
  if (!app) return screen;
  // The screens of the previous step go; the overlay, the lobby connection's runner and the town stay.
  std::vector<Vyr::Object*> members;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  for (Vyr::Object* member : members)
    if (Vyr::Cast<DskGameLobbyGUI>(member) || Vyr::Cast<DskLocationGUI>(member)) app->RemoveObject(member);
  DskTown::ShowBehindScreens(app);
  app->InsertObject(screen.Get());
  return screen;
}

DskCharacterInstanceBase* DskLocationGUI::GetHero() const { return hero_.Get(); }

// The pointers are borrowed: they are good only while columns_ keeps its widgets, so they must not
// be stored past a rebuild.
std::vector<DskLocationWidget*> DskLocationGUI::GetColumnPointers() const {
  std::vector<DskLocationWidget*> columns;
  for (const auto& column : columns_) columns.push_back(column.Get());
  return columns;
}

void DskLocationGUI::LoadFrame() {
  // A missing file is logged where it is opened; the screen goes on with an empty frame.
  Vyr::StrongRef<Vyr::GUIWidget> frame = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kFrameFile));
  if (!frame) frame = new Vyr::GUIWidget("adventure_screen");
  InsertObject(frame.Get(), CONTROLS, 1);
  Vyr::GUIButton* button = GetWidgetOrCreateButton(frame.Get(), kGoDownName);
  // Adopting takes over the reference the helper returned with the button instead of adding a
  // second one, which would never be released.
  goDown_ = Vyr::AdoptRef<Vyr::GUIWidget>(button);
  goDown_->SetEventId(kGoDownEventId);
  if (DskGUIHelpers::IsLargeTextInterface())
    if (Vyr::FontManager* fonts = Vyr::FontManager::Get())
      if (Vyr::Font* font = fonts->GetFont(kLargeFont, true)) button->SetFont(font);
  DskGamepadHelpers::UpdatePadLabel(goDown_.Get());
}

std::vector<Vyr::StrongRef<DskLocationClassInstance>> DskLocationGUI::GetLocations(DskCharacterInstanceBase* hero) {
  std::vector<Vyr::StrongRef<DskLocationClassInstance>> result;
  if (!hero) return result;
  const bool single = IsSingle(hero);
  const int32_t floor = hero->GetLastStayedInPartyEvent() ? 11 : static_cast<int16_t>(hero->GetCharParam(CP_FLOOR));
  std::vector<SlottedLocation> locations;

  // A hero who died since the last battle is offered the camp in place of the location on the run
  // map.
  DskLocationClass* own = hero->HasDiedSinceLastBattle() ? DskLocationManager::FindByName("camp")
                                                         : hero->GetRunMap().GetLocation(floor);
  locations.push_back({new DskLocationClassInstance(own, hero, single), DskGameCommonGUI::BottomBarSlotOf(hero)});

  int32_t teammateFloors = 0;
  for (const DskTeammatePathChoice& entry : hero->teammatePathChoices) {
    // The owner may be null when no party member matches the player id; the location is still
    // offered, in the slot the teammate's choice names.
    DskCharacterInstanceBase* owner = FindCharacterByPlayerId(hero, entry.playerId);
    locations.push_back(
        {new DskLocationClassInstance(entry.locationClass.Get(), owner, single), static_cast<int32_t>(entry.barSlot)});
    teammateFloors += entry.floor;
  }

  const int32_t teammates = static_cast<int32_t>(hero->teammatePathChoices.size());
  for (int32_t k = 0; locations.size() < kColumnCount; ++k) {
    // Spare columns use the party's average floor, rounded down: a hero on floor 5 with teammates
    // on 6 and 6 gives 17 / 3 = 5. A result of 0 becomes 1, and one beyond the map's visible count
    // is cut to that count. Each spare column k reads its own adventure map.
    int32_t spareFloor = (floor + teammateFloors) / (teammates + 1);
    if (spareFloor == 0) spareFloor = 1;
    DskRunMap& map = hero->GetAdventureMap(k);
    const int32_t limit = map.GetVisibleCount();
    if (spareFloor > limit) {
      Vyr::Log(Vyr::LOG_WARNING, "DskLocationGUI::GetLocations: empty slot location floor out of bounds");
      spareFloor = limit;
    }
    // No owner and no slot: ReorderBySlot puts the spare location into a position that nobody
    // claimed.
    locations.push_back({new DskLocationClassInstance(map.GetLocation(spareFloor), nullptr, single), -1});
  }

  ReorderBySlot(locations);
  for (SlottedLocation& entry : locations) result.push_back(entry.location);
  return result;
}

void DskLocationGUI::BuildOptions() {
  DskCharacterInstanceBase* hero = GetHero();
  if (!hero) return;
  const DskLocationScreenState state = hero->locationState;
  // State 2 with stored columns means that options were already rolled for this stop, so they are
  // shown again as they were, and the refresh neither draws a new seed nor saves. Anything else,
  // such as the state 0 that AdvanceFloor leaves, rolls a new seed, generates the options and
  // saves them.
  if (state.pending == 2 && !state.widgetStates.empty()) {
    RestoreOptions(hero);
    RefreshOptions(false);
  } else {
    hero->locationState.Set(2, state.widgetStates, static_cast<int32_t>(Vyr::SharedRandomEngine().Next()));
    GenerateOptions(hero);
    RefreshOptions(true);
  }
  // SendAnalytics compares prices with this amount, so that gemstones spent or gained on the
  // screen do not change which options count as affordable.
  gemstonesAtBuild_ = static_cast<int16_t>(hero->GetCharParam(CP_GEMSTONES));
}

DskLocationWidget* DskLocationGUI::MakeColumn(DskLocationClassInstance* location, int32_t usableOptionCount,
                                              size_t index) {
  DskLocationClass* cls = location->locationClass.Get();
  // The instance may have no class, for example after a failed lookup; the column then gets a
  // general text id.
  Vyr::StrongRef<DskLocationWidget> column(new DskLocationWidget(cls ? cls->GetTextId() : "adventure_location"));
  column->SetLocation(location, usableOptionCount);
  // Column ids run on from the first one by index, so the column at index 2 answers to
  // kFirstColumnEventId + 2.
  column->SetEventId(kFirstColumnEventId + static_cast<int32_t>(index));
  columns_.push_back(column);
  return column.Get();
}

void DskLocationGUI::AddColumn(DskLocationWidget* column) { InsertObject(column, CONTROLS, 1); }

namespace {

// The digit key of option j of column i: 1 to 9 over the first three columns and options.
int32_t Hotkey(size_t column, size_t option) {
  // Counts through the columns: column 1, option 2 gives 49 + 3 + 2 = 54, the key 6. Beyond the
  // third column or option the result is 0, for no key.
  return column < 3 && option < 3 ? kKeyDigitOne + static_cast<int32_t>(3 * column + option) : 0;
}

}  // namespace

void DskLocationGUI::GenerateOptions(DskCharacterInstanceBase* hero) {
  const uint8_t phase = hero->locationState.pending;
  const uint32_t seed = static_cast<uint32_t>(hero->locationState.seed);
  std::vector<DskLocationWidgetState> records = hero->locationState.widgetStates;
  // `held` owns the instances while the plain pointers go through the hook and the loop below, so
  // it has to outlive both.
  std::vector<Vyr::StrongRef<DskLocationClassInstance>> held = GetLocations(hero);
  std::vector<DskLocationClassInstance*> locations;
  for (const auto& location : held) locations.push_back(location.Get());
  // One context serves the hook and then each option in column order. Where they draw from its
  // random numbers, another order would give other items for the same seed.
  DskLocationGenerationContext context(hero, seed);
  DskRunHooks::AlterLocations(hero, locations, context.random);

  for (size_t i = 0; i < locations.size(); ++i) {
    DskLocationClassInstance* location = locations[i];
    if (!location) continue;
    const int32_t usable = DskAlterUsableLocationOptionCountBehaviour::GetUsableOptionCount(hero, *location);
    DskLocationWidget* column = MakeColumn(location, usable, i);
    const std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
    for (size_t j = 0; j < buttons.size(); ++j) {
      DskLocationActionInstance* option = buttons[j]->GetAction();
      DskLocationActionType* type = option && option->action ? option->action->GetActionType() : nullptr;
      buttons[j]->SetItems(type ? type->GenerateItems(context) : DskLocationItemList{});
      buttons[j]->hotkey = Hotkey(i, j);
    }
    AddColumn(column);
    // A null location is skipped and gets no column, so records are counted by columns_ and not by
    // i. With the entry at index 1 null, the column made for i = 2 is stored as record 1.
    if (records.size() < columns_.size()) records.resize(columns_.size());
    records[columns_.size() - 1] = column->SaveState();
  }
  // The state number and the seed go back unchanged; RefreshOptions starts its own context from
  // this same seed.
  hero->locationState.Set(phase, std::move(records), static_cast<int32_t>(seed));
}

void DskLocationGUI::RestoreOptions(DskCharacterInstanceBase* hero) {
  const bool single = IsSingle(hero);
  // A copy, so the record references in the loop do not depend on the hero's state, which
  // GenerateOptions replaces.
  const std::vector<DskLocationWidgetState> records = hero->locationState.widgetStates;
  for (size_t i = 0; i < records.size(); ++i) {
    const DskLocationWidgetState& record = records[i];
    DskLocationClass* cls = DskLocationManager::FindByName(record.locationName);
    Vyr::StrongRef<DskLocationClassInstance> location(cls ? new DskLocationClassInstance(cls, hero, single) : nullptr);
    // A record that no longer fits its location (a changed or damaged save) is offered anew.
    if (!location || !record.HasOptionCount(location->actions.size())) {
      // One record that does not fit gives up the whole restore: the columns built so far are
      // removed from the group and the list, as GenerateOptions adds a full set and numbers its
      // records by columns_.
      for (const auto& column : columns_) RemoveObject(column.Get(), CONTROLS);
      columns_.clear();
      GenerateOptions(hero);
      return;
    }
    for (size_t j = 0; j < location->actions.size(); ++j) {
      DskLocationActionInstance* option = location->actions[j].Get();
      // Prices and flags come from the record and are not worked out again, so the player sees the
      // same offer after loading. The count check above comes before these reads by index j.
      option->price = record.optionPrices[j];
      option->extraPrice = record.optionPriceAdditions[j];
      // Only a stored 1 sets a flag; any other value is read as 0.
      option->free = record.optionFreeFlags[j] == 1 ? 1 : 0;
      option->usable = record.optionSecondFlags[j] == 1 ? 1 : 0;
    }
    // The column is made with its full number of uses and then set to what is left: one with 1 of
    // 2 uses spent comes back with 1 remaining.
    DskLocationWidget* column = MakeColumn(location.Get(), record.maxUses, i);
    column->SetRemainingUses(record.usesLeft);
    const std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
    for (size_t j = 0; j < buttons.size(); ++j) {
      buttons[j]->SetState(record.optionStates[j]);
      buttons[j]->SetItems(record.optionObjects[j]);
      buttons[j]->hotkey = Hotkey(i, j);
    }
    AddColumn(column);
  }
}

void DskLocationGUI::RefreshOptions(bool store) {
  DskCharacterInstanceBase* hero = GetHero();
  if (!hero) return;
  // The context starts from the stored seed, so refreshing twice without storing begins with the
  // same random sequence both times. All columns share it, in column order.
  DskLocationGenerationContext context(hero, static_cast<uint32_t>(hero->locationState.seed));
  for (const auto& column : columns_) column->Refresh(context);
  if (!store) return;
  std::vector<DskLocationWidgetState> records;
  for (const auto& column : columns_) records.push_back(column->SaveState());
  // The next number drawn becomes the stored seed, so the following refresh starts a new sequence.
  // The records are taken after the columns were refreshed, and the save comes last so that it
  // contains both.
  hero->locationState.Set(hero->locationState.pending, std::move(records),
                          static_cast<int32_t>(context.random.Next()));
  SaveHero(hero);
}

int DskLocationGUI::ChooseOption(DskLocationWidget* column, DskLocationOptionButton* button) {
  if (!column) {
    return Vyr::Fail("DskLocationGUI: logic error");
  }
  DskCharacterInstanceBase* hero = GetHero();
  DskLocationActionInstance* option = button ? button->GetAction() : nullptr;
  DskLocationActionType* type = option && option->action ? option->action->GetActionType() : nullptr;
  // The button is checked again here because the hero may have changed since it was last
  // refreshed. A refusal is logged and returns 1 with nothing paid or marked.
  if (!hero || !type || !option->usable || !option->CanAfford(hero) || !type->IsAvailable(hero, button->GetItems())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLocationGUI::ChooseOption -> option '%s' cannot be used now",
             option && option->action ? option->action->GetName().c_str() : "");
    return 1;
  }
  // Held: the action may open a window that replaces the screen's children.
  Vyr::StrongRef<DskLocationGUI> self(this);
  Vyr::StrongRef<DskLocationWidget> heldColumn(column);
  Vyr::StrongRef<DskLocationOptionButton> heldButton(button);
  // The amount is read before Execute, which may itself change the gemstones, and PayPrice is
  // given this earlier value.
  const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
  // Set before Execute, because CompleteOption finds the waiting option through these two fields.
  pendingColumn_ = column;
  pendingOption_ = option;
  DskLocationClassInstance* location = column->GetLocation();
  DskLocationItemList& items = button->items_;
  const bool done = type->Execute(hero, location ? location->owner.Get() : nullptr, items, this);
  // There are three outcomes. A finished action is paid, marked and followed up at once. An
  // unfinished one that pays on start is paid and marked now, and CompleteOption only does the
  // follow-up. An unfinished one that does not pay on start leaves here unpaid, and CompleteOption
  // does all three.
  if (!done && !type->PaysOnStart()) return 0;
  option->PayPrice(hero, items, gems);
  column->MarkOptionUsed(option);
  if (done) AfterOptionUsed(column, button);
  return 0;
}

void DskLocationGUI::AnswerWindow(const Vyr::Event& event) {
  // An event that AnswerOf cannot turn into an answer is ignored, and the ticket stays as it was.
  if (std::optional<DskLocationAnswer> answer = DskLocationWindows::AnswerOf(event))
    DskAnswers::Give(windowTicket_, *answer);
}

void DskLocationGUI::CompleteOption(DskLocationActionType* type, int32_t gemstonesBefore) {
  DskCharacterInstanceBase* hero = GetHero();
  Vyr::StrongRef<DskLocationWidget> column = pendingColumn_;
  Vyr::StrongRef<DskLocationActionInstance> option = pendingOption_;
  // Only the option waiting on its window: a late answer of another completes nothing.
  if (!hero || !type || !column || !option || !option->action || option->action->GetActionType() != type) return;
  DskLocationOptionButton* button = nullptr;
  // The button is looked up again by its action instance, since only the column and the option
  // were remembered. If the column no longer has it, nothing is paid.
  for (DskLocationOptionButton* candidate : column->GetOptionButtons())
    if (candidate->GetAction() == option.Get()) button = candidate;
  if (!button) return;
  Vyr::StrongRef<DskLocationOptionButton> heldButton(button);
  // An option that pays on start was already charged and marked in ChooseOption; doing it again
  // here would charge it twice.
  if (!type->PaysOnStart()) {
    option->PayPrice(hero, button->GetItems(), gemstonesBefore);
    column->MarkOptionUsed(option.Get());
  }
  // Cleared before the follow-up, so a second answer for the same option finds nothing waiting.
  pendingColumn_.Reset();
  pendingOption_.Reset();
  AfterOptionUsed(column.Get(), button);
}

void DskLocationGUI::AfterOptionUsed(DskLocationWidget* column, DskLocationOptionButton* button) {
  DskCharacterInstanceBase* hero = GetHero();
  if (!hero || !column || !button) return;
  DskLocationClassInstance* location = column->GetLocation();
  DskLocationActionInstance* option = button->GetAction();
  auto* selection = new DskAdventureSelectionEvent();
  selection->locationClass = location ? location->locationClass.Get() : nullptr;
  selection->chosenAction = option && option->action ? option->action->GetName() : std::string();
  hero->PushRunEvent(selection);
  DskLocationEventOptionUsed used(button->GetEventId(), hero, location ? location->owner.Get() : nullptr);
  hero->SendEventToParents(&used);
  const std::vector<DskLocationWidget*> columns = GetColumnPointers();
  DskRunHooks::ModifyLocationsAfterLocationUsed(hero, std::vector<IDskLocationColumn*>(columns.begin(), columns.end()),
                                                button);
  // Only a request: the columns are rebuilt from the next Update and not while the caller still
  // works with this column and button.
  refreshRequested_ = 1;
}

void DskLocationGUI::OnTeammateOptionUsed(Vyr::VyrEvent* event) {
  auto* used = static_cast<DskLocationEventOptionUsed*>(event);
  // The hero's own use is left out here, and so is any user that is not a co-op hero; the column
  // to mark is then found by the location's owner.
  if (!Vyr::Cast<DskCharacterInstanceMulti>(used->user) || used->user == GetHero()) return;
  for (const auto& column : columns_) {
    DskLocationClassInstance* location = column->GetLocation();
    if (!location || location->owner.Get() != used->locationOwner) continue;
    const std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
    // The index comes from a peer: outside the column's options it names nothing.
    if (used->optionIndex < 0 || static_cast<size_t>(used->optionIndex) >= buttons.size()) return;
    DskLocationOptionPlayerIcons* icons = buttons[static_cast<size_t>(used->optionIndex)]->GetPlayerIcons();
    DskCharacterLook* look = used->user->GetLook();
    if (icons)
      icons->AddPlayerIcon(look ? look->GetAvatarTexture() : nullptr, look ? look->defaultAvatar : 0,
                           used->user->GetUsername());
    return;
  }
}

// Render draws the controls from the last to the first: a window goes in front of them, to be drawn
// over the columns and the frame and to take the input before them.
void DskLocationGUI::ShowCardWindow(Vyr::Object* window, DskNoticeTicket ticket) {
  auto* frame = Vyr::Cast<DskCardsFrame>(window);
  if (!frame) return;
  // As an observer the screen receives the window's events in ProcessEvent, which is how the
  // player's choice gets back to the option.
  frame->AddObserver(this);
  InsertObject(frame, CONTROLS);
  // There is one ticket for the whole screen, so the window opened last is the one that
  // AnswerWindow answers for.
  windowTicket_ = ticket;
}

void DskLocationGUI::ShowRewardWindow(Vyr::Object* window, DskNoticeTicket ticket) {
  if (!window) return;
  InsertObject(window, CONTROLS);
  windowTicket_ = ticket;
}

void DskLocationGUI::ObserveUpgradeWindow(DskCardUpgradeFrame* window, DskNoticeTicket ticket) {
  // This window is not put among the controls, so it is remembered separately; HasOpenWindow would
  // otherwise not see it.
  if (!window) return;
  window->AddObserver(this);
  upgradeWindow_ = window;
  windowTicket_ = ticket;
}

bool DskLocationGUI::HasOpenWindow() const {
  // The window counts as open while something still has it as a child. The object may outlive its
  // removal, so its existence alone proves nothing.
  if (auto* upgrade = upgradeWindow_.GetAs<DskCardUpgradeFrame>(); upgrade && upgrade->GetParentCount() > 0) return true;
  for (Vyr::GUIWidget* control : controls_.Members())
    if (Vyr::Cast<DskCardsFrame>(control) || Vyr::Cast<DskRewardLayout>(control)) return true;
  return false;
}

int DskLocationGUI::Update(Vyr::VyrTime elapsed) {
  Vyr::StrongRef<DskLocationGUI> self(this);
  if (timerRunning_) screenTime_ += elapsed;
  if (refreshRequested_) {
    RefreshOptions(true);
    // Cleared after the refresh, so requests raised while it runs do not cause another one on the
    // next update.
    refreshRequested_ = 0;
  }
  DskGamepadHelpers::UpdatePadLabel(goDown_.Get());
  const int result = Vyr::AppObject::Update(elapsed);
  Vyr::Root* root = Vyr::Root::Instance();
  // Enter belongs to an option's open window: leaving under it would drop a choice already paid for.
  if (root && root->GetInputState().IsKeyPressed(kKeyEnter) && !root->GetInputState().blocked && !HasOpenWindow()) {
    Leave();
    return 0;
  }
  return result;
}

int DskLocationGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    if (static_cast<Vyr::Event*>(event)->param != kGoDownEventId) return 1;
    Leave();
    return 0;
  }
  if (event->kind == &DskLocationEventOptionChosen) {
    auto* chosen = static_cast<Vyr::Event*>(event);
    auto* column = Vyr::Cast<DskLocationWidget>(chosen->sender);
    DskLocationOptionButton* button = nullptr;
    // The event's parameter is the option's index. A number outside the column's buttons leaves
    // the button null, which ChooseOption refuses with a log entry; a sender that is no location
    // column ends in its logic error.
    if (column) {
      const std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
      if (chosen->param >= 0 && static_cast<size_t>(chosen->param) < buttons.size())
        button = buttons[static_cast<size_t>(chosen->param)];
    }
    return ChooseOption(column, button);
  }
  if (IsOptionResult(event)) {
    AnswerWindow(*static_cast<Vyr::Event*>(event));
    return 0;
  }
  if (event->kind == &DskCharacterRunEventPushed) {
    // A changed parameter may alter what the hero can afford. Several changes before the next
    // Update are covered by one refresh and one save.
    if (Vyr::Cast<DskCharParamEvent>(static_cast<DskCharacterRunEventPushedEvent*>(event)->runEvent))
      refreshRequested_ = 1;
    return 1;
  }
  if (event->kind == &DskLocationEventOptionUsed::kKind) {
    OnTeammateOptionUsed(event);
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    // The whole screen is built again for the new settings. The options survive because
    // BuildOptions restores them from the hero's state; Layout comes last, once the new columns
    // exist.
    ClearControls();
    LoadFrame();
    BuildOptions();
    Layout();
    return 1;
  }
  if (event->kind == &OrvEventDisplayChanged || event->kind == &OrvResolutionChangedEvent) {
    Layout();
    return 1;
  }
  return 1;
}

void DskLocationGUI::ClearControls() {
  columns_.clear();
  std::vector<Vyr::Object*> members;
  // The members are listed first because removing them changes the group that is being walked.
  EnumObjects(CONTROLS, members);
  for (Vyr::Object* member : members) RemoveObject(member, CONTROLS);
}

int DskLocationGUI::Render(Vyr::VyrTime elapsed) {
  DskGUIHelpers::RenderWidgetsNewestOnTop(this, elapsed);
  return 1;
}

void DskLocationGUI::Layout() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  const float height = static_cast<float>(settings.DesignHeight());
  const bool narrow = IsNarrowAspectRatio();
  if (goDown_) {
    const Vyr::Point3D<float> at = goDown_->GetPosition();
    // The distance is measured from the bottom of the design height, so the button follows that
    // edge; its x and z stay as the layout file set them.
    goDown_->SetPosition({at.x, height - (narrow ? kNarrowGoDownFromBottom : kGoDownFromBottom), at.z});
  }
  float x = kColumnsLeft;
  for (const auto& column : columns_) {
    column->SetPosition({x, narrow ? kNarrowColumnsTop : kColumnsTop, 0});
    // Each column starts where the one before it ends, so the widths must be known by now: with a
    // gap of 10, a column 300 wide at x = 40 puts the next at 350.
    x += column->GetSize().x + kColumnGap;
  }
}

void DskLocationGUI::QueueTutorials() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!common) return;
  // Collects whether any tutorial was accepted. `|=` does not stop early, so QueueTutorial is
  // still called for later columns after one succeeded. A column whose owner died shows the death
  // tutorial, even if it is the second one, which otherwise explains the locations.
  bool queued = false;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Vyr::Point3D<float> at = columns_[i]->GetAbsolutePosition();
    const Vyr::Point3D<float> position{at.x + 60, at.y + 110, at.z};
    DskLocationClassInstance* location = columns_[i]->GetLocation();
    DskCharacterInstanceBase* owner = location ? location->owner.Get() : nullptr;
    if (owner && owner->HasDiedSinceLastBattle())
      queued |= common->QueueTutorial("after_death", DskTutorialManager::CONTEXTUAL, position, true);
    else if (i == 1)
      queued |= common->QueueTutorial("locations", DskTutorialManager::CONTEXTUAL, position, true);
  }
  // The card tutorial waits for a visit on which neither of the others was queued.
  if (queued) return;
  for (const auto& column : columns_) {
    DskLocationClassInstance* location = column->GetLocation();
    if (!location) continue;
    const bool upgrades = std::any_of(location->actions.begin(), location->actions.end(), [](const auto& option) {
      DskLocationActionType* type = option->action ? option->action->GetActionType() : nullptr;
      return Vyr::Cast<DskLocationActions::UpgradeRandomCard>(type) ||
             Vyr::Cast<DskLocationActions::UpgradeSelectedCard>(type);
    });
    if (!upgrades) continue;
    const Vyr::Point3D<float> at = column->GetAbsolutePosition();
    common->QueueTutorial("card_transform", DskTutorialManager::CONTEXTUAL, {at.x + 60, at.y + 110, at.z}, true);
  }
}

Vyr::GUIWidget* DskLocationGUI::GetOpenNotice() const {
  auto* notice = notice_.GetAs<Vyr::GUIWidget>();
  // A box that was closed but still exists has no parent and counts as no notice, so the player
  // can try to leave again.
  return notice && notice->GetParentCount() > 0 ? notice : nullptr;
}

void DskLocationGUI::Leave() {
  DskCharacterInstanceBase* hero = GetHero();
  // Once: a second Enter before the transition removed the screen would raise the floor twice. The
  // Enter or click that answers the notice is no new try.
  if (leaving_ || !hero || GetOpenNotice()) return;
  if (!NextFloorTakesHero(hero)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskLocationGUI::Leave -> hero '%s' has no run map for floor %d; the hero stays",
             hero->GetName().c_str(), int(hero->GetCurrentFloor()) + 1);
    notice_ = ShowRunNotice(kNoWayDownText);
    return;
  }
  leaving_ = true;
  timerRunning_ = 0;
  // The time is added before TransitionOut, whose AdvanceFloor step saves the hero, so that save
  // includes it. The analytics also go first, as they report the floor the hero is still on.
  hero->locationTime += screenTime_;
  SendAnalytics();
  TransitionOut();
}

void DskLocationGUI::SendAnalytics() {
  DskCharacterInstanceBase* hero = GetHero();
  for (const auto& column : columns_)
    for (DskLocationOptionButton* button : column->GetOptionButtons()) {
      DskLocationActionInstance* option = button->GetAction();
      DskLocationAction* action = option ? option->action.Get() : nullptr;
      if (!action) continue;
      if (button->GetState() == DskLocationOptionButton::STATE_USED) {
        DuskvaneAnalyticsLocationActionEvent taken(action, DuskvaneAnalyticsLocationActionEvent::TAKEN);
        PostAnalyticsEvent(taken);
        continue;
      }
      // An option the hero could not pay for on arrival is not reported as declined: with 50
      // gemstones at build, a price of 60 is skipped, while 50 or 40 is reported as not taken.
      if (gemstonesAtBuild_ < option->GetCurrentPrice()) continue;
      DuskvaneAnalyticsLocationActionEvent notTaken(action, DuskvaneAnalyticsLocationActionEvent::NOT_TAKEN);
      PostAnalyticsEvent(notTaken);
      DskLocationActionType* type = action->GetActionType();
      // Offered items are reported only for options that were affordable, not taken, and of a type
      // that reveals its items.
      if (!type || !type->RevealsItems()) continue;
      for (const DskLocationOptionObject& item : button->GetItems()) {
        if (type->OffersArtifacts())
          if (auto* artifact = Vyr::Cast<DskArtifactClass>(item.object.Get())) {
            DuskvaneAnalyticsArtifactEvent offered(artifact, DuskvaneAnalyticsArtifactEvent::OFFERED);
            PostAnalyticsEvent(offered);
          }
        if (type->OffersCards())
          if (auto* card = Vyr::Cast<DskCardClass>(item.object.Get())) {
            DuskvaneAnalyticsCardEvent offered(card, DuskvaneAnalyticsCardEvent::OFFERED);
            PostAnalyticsEvent(offered);
          }
      }
    }
  DuskvaneAnalyticsTimeEvent time(DuskvaneAnalyticsTimeEvent::ADVENTURE_TIME, hero ? hero->GetCharParam(CP_FLOOR) : 0,
                                  screenTime_);
  PostAnalyticsEvent(time);
}

void DskLocationGUI::TransitionOut() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  Vyr::StrongRef<DskLocationGUI> self(this);
  // `self` keeps the screen alive here, because TransitionToLobby removes it from the app while
  // its own method is still running.
  if (!navigator) {
    // Nothing runs transitions: take both steps now.
    AdvanceFloor();
    TransitionToLobby();
    PostAchievement(DskAchievementEvents::LeftAdventure());
    return;
  }
  const bool multi = Vyr::Cast<DskCharacterInstanceMulti>(GetHero()) != nullptr;
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(SCREEN_LOCATION, multi ? SCREEN_GAME_LOBBY_MULTI : SCREEN_GAME_LOBBY_SINGLE));
  // The floor is raised and saved in the start step, and the screens are exchanged in the switch
  // step. Both callbacks hold the screen, since it must last until the second one has run.
  transition->onStart = [self] { self->AdvanceFloor(); };
  transition->onSwitch = [self] { self->TransitionToLobby(); };
  transition->SetStandardFade();
  navigator->QueueTransition(transition.Get());
  PostAchievement(DskAchievementEvents::LeftAdventure());
}

void DskLocationGUI::AdvanceFloor() {
  DskCharacterInstanceBase* hero = GetHero();
  if (!hero) return;
  hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, 1, false, false));
  if (auto* single = Vyr::Cast<DskCharacterInstanceSingle>(hero)) {
    std::vector<Vyr::Object*> companions = hero->GetCompanions();
    // Each companion is levelled from its own floor, so one on floor 3 goes to 4 whatever floor
    // the hero is on.
    for (Vyr::Object* member : companions)
      if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(member))
        companion->LevelUpTo(companion->GetCharParam(CP_FLOOR) + 1);
    // The companions go the hero's way on the floors ahead.
    single->SyncCompanionBosses();
  }
  if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::TOWN_MID);
  // Clearing the state makes the next location screen roll new options instead of restoring these.
  // It has to come before the save, or a loaded run would bring the used options back.
  hero->locationState.Set(0, {}, 0);
  hero->SaveContinuingRun();
}

void DskLocationGUI::TransitionToLobby() {
  // The static overload removes location screens from the app, this one included, so the screen
  // holds itself until the call returns.
  Vyr::StrongRef<DskLocationGUI> self(this);
  TransitionToLobby(GetHero(), lobby_, DskCharacterSelectGUIBase::SINGLE_PLAYER, partyVariant_, std::nullopt);
}

void DskLocationGUI::TransitionToLobby(DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t mode,
                                       int32_t variant, std::optional<int32_t> errorCode) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskLocationGUI::TransitionToLobby");
  // The hero may be held by the very screens that are removed below, so it gets its own reference
  // for the whole change.
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  Vyr::StrongRef<Vyr::AppObject> party;
  // Either a given connection or a co-op hero leads to the party screen for several players;
  // without a given connection it is searched for among the hero's parents.
  if (lobby || Vyr::Cast<DskCharacterInstanceMulti>(hero)) {
    // The party's connection holds the local hero.
    Vyr::StrongRef<DskLobbyConnection> connection(
        lobby ? lobby
              : (hero ? Vyr::Cast<DskLobbyConnection>(hero->FindParent(nullptr, DskLobbyConnection::StaticClass(), false))
                      : nullptr));
    if (!connection) {
      Vyr::Log(Vyr::LOG_ERROR, "DskLocationGUI::TransitionToLobby -> no lobby connection for the co-op party");
    } else {
      // Back from a battle the party's controllers and places start over for the next floor.
      if (connection->inDungeon) connection->OnReturnedFromDungeon();
      Vyr::StrongRef<DskGameLobbyGUIMulti> multi(new DskGameLobbyGUIMulti("Game Lobby", mode, variant));
      // `party` is set only when Init succeeds, so a refused hero or connection ends in the same
      // fallback as a missing connection.
      if (multi->Init(connection.Get())) party = multi.Get();
    }
  } else {
    Vyr::StrongRef<DskGameLobbyGUISingle> single(new DskGameLobbyGUISingle("Game Lobby", mode, variant));
    if (single->Init(Vyr::Cast<DskCharacterInstanceSingle>(hero))) party = single.Get();
  }
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  if (!party) {
    // The run is saved at its new floor: the main menu, with the reason, rather than a bare town with
    // no screen to act on.
    Vyr::Log(Vyr::LOG_ERROR, "DskLocationGUI::TransitionToLobby -> the party screen could not be built");
    ShowRunNotice(kRunHaltedText);
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    DskGUIScreenTransitionBase* active = navigator ? navigator->GetActiveTransition() : nullptr;
    // The return starts from the screen a running transition is heading for, since the current one
    // is about to be replaced. Without a transition it is the navigator's current screen, and
    // without a navigator the main menu.
    DskMainMenuGUI::QueueReturn(active ? active->GetToScreen() : navigator ? navigator->GetCurrentScreen() : SCREEN_MAIN_MENU);
    return;
  }
  // The screens of the previous step go; the overlay, the lobby connection's runner and the town stay.
  std::vector<Vyr::Object*> members;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  // The old screens are removed only now that the new party screen is ready; the failure path
  // above leaves them in place.
  for (Vyr::Object* member : members)
    if (Vyr::Cast<DskGameLobbyGUI>(member) || Vyr::Cast<DskLocationGUI>(member)) app->RemoveObject(member);
  DskTown::ShowBehindScreens(app);
  app->InsertObject(party.Get());
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->InvalidateBottomBar();
  // The error frame goes onto the overlay and not into the party screen, and is shown only if that
  // screen was built.
  if (errorCode)
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) {
      Vyr::StrongRef<DskBattleErrorFrame> frame(new DskBattleErrorFrame("Error", *errorCode));
      common->InsertObject(frame.Get(), DskGameCommonGUI::GUI_ELEMENTS);
    }
}
