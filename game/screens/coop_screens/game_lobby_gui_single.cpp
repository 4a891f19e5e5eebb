/*
 * Runs the single-player lobby between floors: the hero stands in slot 1 with up to two companions
 * beside it, picks a path on the run map, in an endless run also a modifier, and then goes into
 * battle. Init must come first and binds one hero, which the other methods read through hero_. Run
 * events and path picks set refresh_, and the next Update redraws the slots and works out the
 * ready status that decides what the ready button does. Play and Leave queue transitions whose
 * callbacks swap the screens, and StartBattle hands the hero to a battle controller.
 */
#include "game/screens/coop_screens/game_lobby_gui_single.h"

#include <utility>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/class_registry.h"
#include "engine/core/cpp_class.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font_manager.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/run_events.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/ready_button.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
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

VYR_CLASS(DskGameLobbyGUISingle, DskGameLobbyGUI)

void DskGameLobbyGUISingle::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGameLobbyGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Instance", DskGameLobbyGUI::CHARACTER_INSTANCE,
                                               DskCharacterInstanceSingle::StaticClass()));
}

DskGameLobbyGUISingle::DskGameLobbyGUISingle(std::string name, int32_t mode, int32_t variant)
    : DskGameLobbyGUI(std::move(name), mode, variant) {
  hero_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(CHARACTER_INSTANCE, &hero_);
}

DskGameLobbyGUISingle::~DskGameLobbyGUISingle() {
  // hero_ belongs to this class but is registered with the base through SetGroup. Members are
  // destroyed before the base destructor runs, so the groups are emptied here while hero_ still
  // exists.
  CloseProgressBar();
  RemoveAllGroups(true);
}

// Binds the hero once. The three checks come before the first change, so a refused call inserts
// nothing and pushes no event.
bool DskGameLobbyGUISingle::Init(DskCharacterInstanceSingle* hero) {
  if (!hero) return Vyr::Fail("DskGameLobbyGUISingle::Init -> no hero");
  if (hero_.Get()) return Vyr::Fail("DskGameLobbyGUISingle::Init -> the screen has a hero already");
  if (!TakesHeroOn(hero, hero->GetCurrentFloor())) {
    return Vyr::Fail("DskGameLobbyGUISingle::Init -> hero '%s' has no run map for floor %d; the run cannot continue",
                     hero->GetName().c_str(), int(hero->GetCurrentFloor()));
  }
  hero->PushEnterLocationEvent(DskEnterLocationEvent::LOBBY);
  InsertObject(hero, CHARACTER_INSTANCE, 1);
  // The draft controller is created for endless heroes alone, so elsewhere a null draftController_
  // means the run has no modifiers to draft or apply.
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    draftController_ = new DskEndlessDraftController(kDraftControllerName);
    draftController_->SetHero(hero);
    draftController_->UpdatePermanentModifiers(hero);
    CollectPendingModifierInfos(hero);
  }
  // Needs the hero in its group and the draft controller in place, because both calls read them.
  RefreshSlots();
  UpdateReadyStatus();
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    DskAchievementEvents::EnteredLobby entered(hero);
    game->ProcessEvent(&entered);
  }
  return true;
}

bool DskGameLobbyGUISingle::TakesHeroOn(DskCharacterInstanceBase* hero, int32_t floor) {
  // A save whose run map lost the floor's paths would leave nothing to choose or fight.
  if (!hero) return false;
  DskRunMap& map = hero->GetRunMap();
  // The floor check must stay first: it short-circuits before GetFloor's result is dereferenced.
  return map.IsValidFloor(floor) && !map.GetFloor(floor)->paths.empty();
}

DskEndlessDraftController* DskGameLobbyGUISingle::GetDraftController() const { return draftController_.Get(); }

// The path comes before the modifier: an endless hero on a draft floor sees
// READY_CHOOSE_DESTINATION until a path is selected, then READY_CHOOSE_MODIFIER until the draft is
// settled, then READY_PLAY. Without a draft controller the middle step drops out. A missing floor
// record counts as no path chosen.
void DskGameLobbyGUISingle::UpdateReadyStatus() {
  DskCharacterInstanceSingle* hero = hero_.Get();
  const DskRunMapFloor* floor = CurrentFloorRecord(hero);
  if (!floor || !floor->hasSelection)
    SetReadyStatus(READY_CHOOSE_DESTINATION);
  else if (draftController_ && DskEndlessDraftController::IsDraftFloor(hero))
    SetReadyStatus(READY_CHOOSE_MODIFIER);
  else
    SetReadyStatus(READY_PLAY);
}

// Covers the hero and its companions, and does nothing outside an endless run. RefreshSlots passes
// force as false on each redraw; Play passes true just before the battle.
void DskGameLobbyGUISingle::ApplyEndlessModifiers(bool force) {
  DskCharacterInstanceSingle* hero = hero_.Get();
  if (!draftController_ || !hero) return;
  draftController_->ApplyEndlessModifiers(hero, force);
  for (Vyr::Object* member : hero->GetCompanions())
    if (auto* companion = Vyr::Cast<DskCharacterInstanceBase>(member))
      draftController_->ApplyEndlessModifiers(companion, force);
}

void DskGameLobbyGUISingle::RefreshSlots() {
  ApplyEndlessModifiers(false);
  DskCharacterInstanceSingle* hero = hero_.Get();
  if (!hero) return;
  // True just for an endless run whose current floor has no draft waiting; other runs get false.
  const bool chosen = draftController_ && !DskEndlessDraftController::IsDraftFloor(hero);
  slots_[1]->ShowBanner(hero, false, chosen);
  ShowInTown(1, hero);
  std::vector<Vyr::Object*> companions = hero->GetCompanions();
  // Companion 0 goes to slot 0 and companion 1 to slot 2, leaving slot 1 to the hero. With one
  // companion, slot 2 shows as closed and locked; a third would not be shown.
  const int places[] = {0, 2};
  for (size_t i = 0; i < 2; ++i) {
    auto* companion = i < companions.size() ? Vyr::Cast<DskCharacterInstanceBase>(companions[i]) : nullptr;
    if (companion)
      slots_[places[i]]->ShowBanner(companion, true, false);
    else
      slots_[places[i]]->SetEmptyState(SLOT_CLOSED_LOCKED, false);
    ShowInTown(places[i], companion);
  }  ApplyButtonFonts();
}

// Shared by the button and the Enter key. It trusts the last computed readyStatus_; a status other
// than the two choices falls through to Play, which checks for READY_PLAY itself.
void DskGameLobbyGUISingle::Ready() {
  if (!hero_.Get()) return;
  if (readyStatus_ == READY_CHOOSE_DESTINATION)
    OpenProgressBar(hero_.Get());
  else if (readyStatus_ == READY_CHOOSE_MODIFIER)
    OpenModifierSelection(draftController_.Get(), hero_.Get());
  else
    Play();
}

int DskGameLobbyGUISingle::Update(Vyr::VyrTime elapsed) {
  // Ready can reach StartBattle directly when there is no navigator, and that removes this screen
  // from the app in the middle of Update. The reference keeps the object alive until the method
  // returns.
  Vyr::StrongRef<DskGameLobbyGUISingle> held(this);
  if (refresh_) {
    // Cleared before the refresh, so an event that arrives during RefreshSlots marks the next
    // frame instead of being lost.
    refresh_ = false;
    RefreshSlots();
    UpdateReadyStatus();
  }
  // Runs after the refresh, so Enter acts on the current status. Play disables the button once its
  // transition is queued, which stops a second Enter as well. The early return skips the rest of
  // the frame, since the screen may have left the app by then.
  if (readyButton_->IsEnabled() && !IsInputBlocked() && EnterPressed()) {
    Ready();
    return 1;
  }
  if (draftController_) draftController_->Update(elapsed);
  PresentNextModifierInfo();
  return DskGameLobbyGUI::Update(elapsed);
}

int DskGameLobbyGUISingle::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == READY) Ready();
    if (id == LEAVE) Leave();
    return 1;
  }
  if (event->kind == &DskProgressBarPathSelectedEvent) {
    auto* selected = static_cast<Vyr::Event*>(event);
    // The sender is the progress bar whose path was clicked; true lets a companion's change ask
    // for confirmation first.
    ProcessPathSelectedEvent(selected->param, selected->sender, true);
    return 1;
  }
  if (event->kind == &DskMessageBoxAcceptedEvent || event->kind == &DskMessageBoxCancelledEvent) {
    auto* box = Vyr::Cast<DskMessageBox>(static_cast<Vyr::Event*>(event)->sender);
    // An answer from a box other than the pending one is consumed without effect.
    if (!box || box != confirmBox_.GetAs<Vyr::Object>()) return 1;
    // Emptied before the bar is looked up, so input is unblocked even if the bar has gone in the
    // meantime.
    confirmBox_ = nullptr;
    auto* bar = Vyr::Cast<DskProgressBarFrame>(pendingPathSender_.GetAs<Vyr::Object>());
    pendingPathSender_ = nullptr;
    if (!bar) return 1;
    Vyr::StrongRef<DskProgressBarFrame> held(bar);
    if (event->kind == &DskMessageBoxAcceptedEvent) {
      // Repeats the stored choice with confirmation off, so this time the change is spent and the
      // path is set. The bar is closed only if it is still the one this screen shows.
      ProcessPathSelectedEvent(pendingPathChoice_, bar, false);
      if (bar == GetProgressBar()) CloseProgressBar();
    } else {
      // Declining leaves the path alone and turns the bar's keys back on, which
      // AskCompanionPathChange had switched off.
      bar->keysSelectPath = true;
    }
    return 1;
  }
  if (event->kind == &DskBannerNodeClickedEvent) {
    auto* slot = Vyr::Cast<DskCharacterSlotWidget>(static_cast<Vyr::Event*>(event)->sender);
    auto* banner = Vyr::Cast<DskLobbyPlayerBannerWidget>(static_cast<Vyr::Event*>(event)->sender);
    // The sender may be the slot or the banner itself; a slot is resolved to the banner it holds.
    if (slot) banner = slot->GetBanner();
    if (banner) OpenCompanionProgressBar(banner->GetCharacter());
    return 1;
  }
  if (event->kind == &DskBannerEndlessClickedEvent) {
    OpenModifierSelection(draftController_.Get(), hero_.Get());
    return 1;
  }
  if (event->kind == &DskCharacterRunEventPushed) {
    // Only marks the refresh, so several events in one frame cost a single redraw in Update.
    refresh_ = true;
    if (draftController_) draftController_->ProcessEvent(event);
    return 1;
  }
  if (event->kind == &DskEndlessEventModifierChosen::kKind || event->kind == &DskEndlessEventSelectionClosed::kKind) {
    refresh_ = true;
    return 1;
  }
  return DskGameLobbyGUI::ProcessEvent(event);
}

bool DskGameLobbyGUISingle::IsInputBlocked() const { return confirmBox_.GetAs<Vyr::Object>() != nullptr; }

// Also receives clicks on the hero's own banner; the bar then opens as usual and the method
// returns before the companion title and limits.
void DskGameLobbyGUISingle::OpenCompanionProgressBar(DskCharacterInstanceBase* companion) {
  DskCharacterInstanceSingle* hero = hero_.Get();
  if (!hero || !companion) return;
  OpenProgressBar(companion);
  DskProgressBarFrame* bar = GetProgressBar();
  Vyr::GUIWidget* title = GetProgressBarTitle();
  if (!bar || bar->GetCharacter() != companion || !Vyr::Cast<DskCharacterInstanceCompanion>(companion)) return;
  const uint8_t left = hero->companionMapChanges;
  // With no changes left the map can still be viewed, with the current path highlighted, but no
  // path can be picked.
  if (left == 0) {
    bar->HighlightSelectedPath();
    bar->DisablePathSelection();
  }
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(title);
  if (!text) return;
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  text->SetPosition({0, 10, text->GetPosition().z});
  text->SetSize({static_cast<float>(screen.DesignWidth()), 40});
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get())
    if (Vyr::Font* font = fonts->GetFont(kCompanionTitleFont, false)) text->SetFont(font);
  // The label below is already localized and filled in, for example with "2" when two changes
  // remain, so the table lookup is turned off first.
  text->SetUseTable(false);
  const std::string pattern = OrvLocalizedText(left > 0 ? kCompanionTitlePositive : kCompanionTitleNegative);
  text->SetLabel(Vyr::FormatString(pattern, 1, std::to_string(left)));
}

// Applies a pick for the hero or a companion, whichever the bar belongs to. Calls from the bar
// allow a confirmation; the call after an accepted box does not, which keeps it from asking again.
void DskGameLobbyGUISingle::ProcessPathSelectedEvent(int32_t side, Vyr::Object* sender, bool allowConfirmation) {
  auto* bar = Vyr::Cast<DskProgressBarFrame>(sender);
  DskCharacterInstanceBase* barHero = bar ? bar->GetCharacter() : nullptr;
  if (!barHero) {
    return Vyr::Fail<void>("DskGameLobbyGUISingle::ProcessPathSelectedEvent -> Character Event origin unknown");
  }
  if (side < 0 || side > 1) {
    return Vyr::Fail<void>("DskGameLobbyGUISingle::ProcessPathSelectedEvent -> Logic errror");
  }
  if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(barHero)) {
    const DskRunMapFloor* own = CurrentFloorRecord(companion);
    DskCharacterInstanceSingle* hero = hero_.Get();
    // A change is charged only when a companion already has a valid path and the other one is
    // picked. With selectedPath 0, side 1 asks and costs one, while side 0 again, or a first pick,
    // is free.
    if (hero && own && own->hasSelection && own->selectedPath < own->paths.size() && own->selectedPath != side) {
      if (hero->companionMapChanges > 0) {
        if (allowConfirmation) {
          // Returns with nothing changed yet; the accepted answer comes back through this method
          // and reaches the decrement below.
          AskCompanionPathChange(side, bar);
          return;
        }
        --hero->companionMapChanges;
      } else {
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskGameLobbyGUISingle::ProcessPathSelectedEvent -> Companion path switch logic errror");
      }
    }
  }
  // A refused selection leaves the highlight, the ready status and the analytics as they were.
  if (!barHero->SetSelectedPath(barHero->GetCurrentFloor(), side)) return;
  bar->HighlightSelectedPath();
  refresh_ = true;
  // Companions stop here: the ready status and the analytics follow the hero's path alone.
  if (!Vyr::Cast<DskCharacterInstanceSingle>(barHero)) return;
  UpdateReadyStatus();
  // Posts one event per path offered, flagged by whether it was taken: with two paths and side 1,
  // the first is sent as false and the second as true.
  if (const DskRunMapFloor* floor = CurrentFloorRecord(barHero))
    for (size_t i = 0; i < floor->paths.size(); ++i) {
      DuskvaneAnalyticsRunMapChoiceEvent choice(floor->paths[i].locationClass.Get(), floor->paths[i].monsterClass.Get(),
                                                static_cast<int32_t>(i) == side);
      PostAnalyticsEvent(choice);
    }
}

void DskGameLobbyGUISingle::AskCompanionPathChange(int32_t side, DskProgressBarFrame* bar) {
  // Keeps a key press from picking another path while the question is open; declining switches it
  // back on.
  bar->keysSelectPath = false;
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Confirm"));
  box->SetLabel(kConfirmTitle);
  box->SetUseTable(true);
  box->SetDescription(kConfirmText, true);
  box->SetButtons(true, true);
  if (Vyr::GUIButton* yes = box->GetAcceptButton()) yes->SetLabel(kConfirmYes);
  if (Vyr::GUIButton* no = box->GetCancelButton()) no->SetLabel(kConfirmNo);
  // The box may go into the common overlay instead of this screen, so the answer reaches
  // ProcessEvent through this observer link.
  box->AddObserver(this);
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->AddOverlay(box.Get());
  else
    InsertObject(box.Get(), CONTROLS, 1);
  // These three fields carry the question over to ProcessEvent. While confirmBox_ is set,
  // IsInputBlocked keeps Enter from triggering Ready.
  confirmBox_ = box.Get();
  pendingPathChoice_ = side;
  pendingPathSender_ = bar;
}

// Returns true once the battle has started or its transition is queued, and false without a hero
// or before READY_PLAY.
bool DskGameLobbyGUISingle::Play() {
  DskCharacterInstanceSingle* hero = hero_.Get();
  if (!hero || readyStatus_ != READY_PLAY) return false;
  if (draftController_) {
    // A modifier is picked up once: pickedUp skips it on a later call. The pickup comes before the
    // forced apply below, so the new modifier is already the hero's when the party's modifiers are
    // applied.
    if (DskEndlessModifierInstance* modifier = hero->FindEndlessModifierForCurrentFloor();
        modifier && !modifier->pickedUp) {
      modifier->PickUp(hero);
      hero->endlessModifiersPending = true;
    }
    ApplyEndlessModifiers(true);
  }
  // The companions' choices as they leave, for their columns on the location screen after the battle.
  hero->RebuildPartyLocations();
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    StartBattle();
    return true;
  }
  Vyr::StrongRef<DskGUIScreenTransition> toBattle(
      new DskGUIScreenTransition(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE));
  toBattle->SetStandardFade();
  // The callback holds the screen weakly, so a queued transition does not keep it alive; if the
  // screen is gone at the switch, no battle starts.
  Vyr::WeakRef weakScreen(this);
  toBattle->onSwitch = [weakScreen] {
    if (auto* screen = Vyr::Cast<DskGameLobbyGUISingle>(weakScreen.GetAs<Vyr::Object>())) screen->StartBattle();
  };
  navigator->QueueTransition(toBattle.Get());
  // One start per choice: a second Enter while the fade runs queues nothing.
  readyButton_->SetEnabled(false);
  return true;
}

void DskGameLobbyGUISingle::Leave() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator || leaving_) return;
  // Set once and not reset here, so repeated clicks queue a single transition. Without a navigator
  // it stays false and the screen remains.
  leaving_ = true;
  Vyr::StrongRef<DskGUIScreenTransition> toSelect(
      new DskGUIScreenTransition(SCREEN_GAME_LOBBY_SINGLE, SCREEN_CHARACTER_SELECTION_SINGLE));
  toSelect->SetStandardFade();
  // Held strongly, unlike in Play, because the callback still reads mode_ and variant_ from this
  // screen before removing it.
  Vyr::StrongRef<DskGameLobbyGUISingle> self(this);
  toSelect->onStart = [self] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    app->InsertObject(new DskCharacterSelectGUISingle(self->mode_, self->variant_));
    app->RemoveObject(self.Get());
  };
  navigator->QueueTransition(toSelect.Get());
}

void DskGameLobbyGUISingle::StartBattle() {
  Vyr::StrongRef<DskGameLobbyGUISingle> held(this);
  // Keeps the hero alive between its removal from this screen's group and the end of the method.
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(hero_.Get());
  if (!hero) return;
  CloseProgressBar();
  Vyr::StrongRef<DskBattleGUI> screen(new DskBattleGUI("Battle GUI"));
  Vyr::StrongRef<DskBattleControllerSingle> controller(new DskBattleControllerSingle("Battle Controller", mode_, variant_));
  Vyr::StrongRef<DskBattleRunner> runner(new DskBattleRunner());
  // Passes no leaving screen, because this one still has to give up the hero; it removes itself
  // from the app afterwards.
  EnterBattle(runner.Get(), screen.Get(), controller.Get(), hero.Get(), nullptr);
  RemoveObject(hero.Get(), CHARACTER_INSTANCE);
  if (OrvApp* app = OrvApp::Instance()) app->RemoveObject(this);
}

// Puts a battle on screen in place of `leaving`, which may be null. Without an app the controller
// is still initialized with the hero and screen, but nothing is shown or removed.
void DskGameLobbyGUISingle::EnterBattle(DskBattleRunner* runner, DskBattleGUI* screen,
                                        DskBattleControllerSingle* controller, DskCharacterInstanceSingle* hero,
                                        Vyr::Object* leaving) {
  Vyr::StrongRef<Vyr::Object> left(leaving);
  OrvApp* app = OrvApp::Instance();
  // The runner gets its controller before it is inserted, so the app does not receive a runner
  // without one.
  runner->SetController(controller);
  if (app) {
    // The board is drawn before the screen over it.
    app->InsertObject(runner);
    app->InsertObject(screen);
  }
  controller->Init(hero, screen);
  if (!app) return;
  // A screen left under the board would still be drawn and take the clicks that miss the battle's widgets.
  if (leaving) app->RemoveObject(leaving);
  // The town stays loaded under the battle but is no longer updated and drawn as a screen.
  if (Vyr::StrongRef<DskTown> town = DskTown::Instance(); town && app->RemoveObject(town.Get(), 0))
    app->InsertObject(town.Get(), 1);
}
