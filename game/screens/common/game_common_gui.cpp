/*
 * Runs the layer that lies over the game's screens: the overlays, the game bars, the tutorials,
 * the pause menu and the messages between players. Requests arrive as events in ProcessEvent or as
 * direct calls. Overlays passed to AddOverlay wait in a queue until Update inserts them, while the
 * pause and options windows go in at once. On a screen change the hero in the character group is
 * settled first and the bars are set from him afterwards, so that order must stay. Much of the
 * code therefore has to cope with a missing hero or a missing bottom bar.
 */
#include "game/screens/common/game_common_gui.h"

#include <algorithm>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_showcase.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/almanac_screen.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/options_window.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/common/tutorial_frames.h"
#include "game/screens/common/tutorial_manager.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

// An event is told apart by the address of its kind, as the comparisons in ProcessEvent show, so
// the equal zero values do not matter.
const char DskEventPauseMenu::kKind = 0;
const char DskEventCloseOverlay::kKind = 0;
const char DskEventOptionsWindow::kKind = 0;
const char DskEventTormentModifiers::kKind = 0;
const char DskEventLobbyFocus::kKind = 0;
const char DskEventAlmanacOpened::kKind = 0;
const char DskEventCharacterDetailsOpened::kKind = 0;

void DskGameCommonGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("GUI Elements", DskGameCommonGUI::GUI_ELEMENTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Instance", DskGameCommonGUI::CHARACTER,
                                               DskCharacterInstanceBase::StaticClass()));
}

namespace {

constexpr int kVirtualKeyEscape = 27, kVirtualKeyQ = 0x51, kVirtualKeyI = 0x49;
constexpr const char* kDeckSettingsFile = "frames\\cards\\card_window_default_settings.vyr";

// The design size, which is the unit in which tutorials and the gamepad mark are placed here.
Vyr::Point2D<float> ScreenSize() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
}

// Without a navigator the answer is the launcher, which IsRunScreen counts as outside a run.
int32_t CurrentScreen() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  return navigator ? navigator->GetCurrentScreen() : SCREEN_LAUNCHER;
}

// The member of the application's groups of the named class, or null (also for a class not built in).
Vyr::Object* FindInApp(const char* className) {
  OrvApp* app = OrvApp::Instance();
  const Vyr::Class* cls = Vyr::Class::FindClass(className);
  return app && cls ? app->FindObject(nullptr, cls, Vyr::VYR_GROUP_MULTIPLE) : nullptr;
}

// Keeps the placed frame on screen with a margin of 10.
float ClampToScreen(float value, float screen, float frame) {
  // The far edge is applied last and wins when both margins cannot hold. On a screen of 1000, a
  // frame of 300 asked for at 900 moves to 690, and a frame of 1200 ends at -210.
  value = std::max(value, 10.0f);
  if (value >= screen - frame - 10.0f) value = screen - frame - 10.0f;
  return value;
}

}  // namespace

VYR_CLASS(DskGameCommonGUI, Vyr::AppObject)

DskGameCommonGUI::DskGameCommonGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  character_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Both groups are bound before the bars go in, because InsertObject addresses them by index.
  SetGroupCount(2);
  SetGroup(GUI_ELEMENTS, &elements_);
  SetGroup(CHARACTER, &character_);
  // The top bars live at the back of the elements, under every overlay; the bottom bar joins them
  // on the first run screen.
  optionsBar_ = new DskGameOptionsBar("Options Bar");
  InsertObject(optionsBar_.Get(), GUI_ELEMENTS, 1);
  infoBar_ = new DskGameInfoBar("Info Bar");
  InsertObject(infoBar_.Get(), GUI_ELEMENTS, 1);
  // Needs infoBar_ to be set, since the hidden position is worked out from the bar's height.
  SetInfoBarShown(false);
}

DskGameCommonGUI::~DskGameCommonGUI() {
  // Overlays leaving with the groups (the pause window) may still call in: they are not heard.
  tearingDown_ = true;
  // The groups are emptied while the flag is up and the bar pointers are still set, so an event
  // from a leaving overlay is answered with 1 and changes nothing.
  RemoveAllGroups(true);
  pendingOverlays_.clear();
  tutorialQueue_.clear();
  currentTutorial_.Reset();
  gamepadMark_.Reset();
  bottomBar_.Reset();
  optionsBar_.Reset();
  infoBar_.Reset();
}

// Looks the tutorial up by name and appends it to the queue that Update works through. The answer
// is false without a game or a manager, with tutorials turned off, for a name already seen and for
// a name that is not found. A name counts as seen from the moment ShowTutorial has made its frame,
// not from the queueing here.
bool DskGameCommonGUI::QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position,
                                     bool hasPosition, float delay, float display) {
  IDskScreensGame* game = DskScreenEdges::Game();
  if (!game) return false;
  const DskDuskvaneData& data = game->GetDuskvaneData();
  if (!data.tutorialsOn || data.tutorialsSeen.count(name) != 0) return false;
  DskTutorialManager* manager = DskTutorialManager::Instance();
  if (!manager) return false;
  DskTutorialClass* tutorial = nullptr;
  // Kind 2 searches both groups, and the full tutorial wins if both hold the name. A kind that is
  // neither 2 nor one of the two groups leaves the pointer null and ends as a missing resource.
  if (kind == 2) {
    tutorial = manager->FindTutorial(name, DskTutorialManager::FULL);
    if (!tutorial) tutorial = manager->FindTutorial(name, DskTutorialManager::CONTEXTUAL);
  } else if (kind == DskTutorialManager::FULL || kind == DskTutorialManager::CONTEXTUAL) {
    tutorial = manager->FindTutorial(name, static_cast<Vyr::VyrGroup>(kind));
  }
  if (!tutorial) {
    Vyr::MissingResources::Note("tutorial", name);
    return false;
  }
  tutorialQueue_.push_back({tutorial, kind, position, hasPosition, delay, display});
  return true;
}

// Gives the hero's zero-based place among the bar's sections: with sections for A, B and C, hero B
// gets 1. The answer is -1 without an overlay, a bar, a hero or a section for him.
int32_t DskGameCommonGUI::BottomBarSlotOf(DskCharacterInstanceBase* hero) {
  DskGameCommonGUI* common = Instance();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  DskGameBottomBarSection* section = bar && hero ? bar->FindSection(hero) : nullptr;
  if (!section) return -1;
  const auto& sections = bar->Sections().Members();
  const auto it = std::find(sections.begin(), sections.end(), section);
  return it == sections.end() ? -1 : static_cast<int32_t>(it - sections.begin());
}

// Draws the line between a run and everything else. Crossing it makes OnScreenChanged replace the
// hero; a step between two of these screens, such as from the party screen to a battle, keeps him.
bool DskGameCommonGUI::IsRunScreen(int32_t screen) {
  switch (screen) {
    case SCREEN_GAME_LOBBY_SINGLE:
    case SCREEN_BATTLE_SINGLE:
    case SCREEN_GAME_LOBBY_MULTI:
    case SCREEN_BATTLE_MULTI:
    case SCREEN_BATTLE_REWARD:
    case SCREEN_LOCATION:
      return true;
    default:
      return false;
  }
}

// The frame is only queued here and enters the elements in a later Update. The queue holds a
// strong reference, so callers such as ShowCards can let go of theirs on return. A null frame is
// ignored.
void DskGameCommonGUI::AddOverlay(Vyr::AppObject* frame) {
  if (!frame) return;
  pendingOverlays_.emplace_back(frame);
  // A queued frame is not shown yet: its background effect counts from the frame it is inserted.
  if (auto* guiFrame = Vyr::Cast<Vyr::GUIFrame>(frame)) guiFrame->SuspendPostProcess();
}

// Null until TakeRunHero has found a hero and again once the run is left, so callers have to check
// it.
DskCharacterInstanceBase* DskGameCommonGUI::GetCharacter() const {
  return Vyr::Cast<DskCharacterInstanceBase>(character_.Get());
}

int DskGameCommonGUI::Update(Vyr::VyrTime elapsed) {
  // In queue order at the front, so the overlay queued last ends up first (drawn on top).
  std::vector<Vyr::StrongRef<Vyr::AppObject>> pending;
  // The queue is swapped out first. An overlay queued during these insertions lands in the emptied
  // queue and waits for the next update, instead of changing the vector under the loop.
  pending.swap(pendingOverlays_);
  for (auto& overlay : pending) {
    InsertObject(overlay.Get(), GUI_ELEMENTS, 0);
    if (auto* guiFrame = Vyr::Cast<Vyr::GUIFrame>(overlay.Get())) guiFrame->ResumePostProcess();
  }

  // One tutorial at a time: the next starts once the shown one is gone; its follow-up waits behind
  // those already queued.
  if (currentTutorial_.IsAlive() && currentTutorialLife_ > 0) {
    // A life above zero is a time limit; zero or less means the tutorial stays until something
    // else ends it. With a life of 5 and updates of 2 it goes to 3, 1 and -1 and is closed on the
    // third. After that the outer test fails, so closing is asked for once.
    currentTutorialLife_ -= elapsed;
    if (currentTutorialLife_ <= 0) {
      // A contextual popup closes itself through its own Close; another frame is simply taken out
      // of its parents.
      if (auto* popup = currentTutorial_.GetAs<DskContextualTutorialFrame>())
        popup->Close();
      else if (auto* frame = currentTutorial_.GetAs<Vyr::Object>())
        frame->DetachFromParents();
    }
  }
  // Only the front entry's delay runs, and only while no tutorial is alive, so the delays in the
  // queue add up and do not run side by side. The next test sees the reduced value, so an entry
  // can appear in the same update in which its delay ends.
  if (!currentTutorial_.IsAlive() && !tutorialQueue_.empty() && tutorialQueue_.front().delay > 0)
    tutorialQueue_.front().delay -= elapsed;
  if (!currentTutorial_.IsAlive() && !tutorialQueue_.empty() && tutorialQueue_.front().delay <= 0) {
    // The entry leaves the queue before it is shown, so one whose content is missing is not tried
    // again on every update.
    TutorialQueueEntry entry = std::move(tutorialQueue_.front());
    tutorialQueue_.pop_front();
    ShowTutorial(entry);
    // The follow-up takes over kind and position but not the delay and display time. If A leads to
    // B and B back to A, the chain ends there, because A has been marked as seen when it was
    // shown.
    if (entry.tutorial && !entry.tutorial->followUp.empty())
      QueueTutorial(entry.tutorial->followUp, entry.kind, entry.position, entry.hasPosition);
  }

  communication_.Update(elapsed);

  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const bool escape = (input.keys[kVirtualKeyEscape] & Vyr::KEY_PRESSED) != 0;
  const bool start =
      input.activePad && (input.activePad->buttons[Vyr::VyrController::BUTTON_START] & Vyr::KEY_PRESSED) != 0;
  // A blocked input means that something has already used this press, as OpenPauseMenu marks it
  // too. Without the test, one Escape could serve a window and open the pause menu in the same
  // update. CanOpenPauseMenu comes last, so its searches run only on a press.
  if ((escape || start) && !input.blocked && CanOpenPauseMenu()) OpenPauseMenu();

  return DynGroupHelper::Update(elapsed);
}

// The mark is not one of the elements and is drawn after them, so it lies above the overlays and
// the bars.
int DskGameCommonGUI::Render(Vyr::VyrTime elapsed) {
  elements_.Render(elapsed);
  if (gamepadMark_ && gamepadMarkVisible) gamepadMark_->RenderWidget(elapsed, {}, 0);
  return 1;
}

// An answer of 0 keeps the event and 1 lets it go on. News about characters, cards and teammates
// is handed to the bottom bar; most other kinds open, close or notify something. A null event, or
// one that comes in while the overlay is being destroyed, is answered with 1 and has no effect.
int DskGameCommonGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || tearingDown_) return 1;
  if (event->kind == &DskCharacterRunEventPushed) {
    // The game object hands it on to the lighting.
    DskEventGameNotify relay(event);
    DskGameEvents::Post(&relay);
    RelayToGameBars(event);
    return 1;
  }
  if (event->kind == &DskEventCharacterParamChanged::kKind || event->kind == &DskEventCardMoved::kKind ||
      event->kind == &DskCharacterSectorColorChanged || event->kind == &DskLobbyComponentChanged ||
      event->kind == &DskEventRemoteConnectionChanged::kKind || event->kind == &DskEventRemoteConnectionState::kKind) {
    RelayToGameBars(event);
    return 1;
  }
  // A co-op battle's word of a teammate's link (its periodic check, its leaving and return): the teammate's section of
  // the bottom bar shows it.
  if (event->kind == &DskEventConnectionQuality::kKind) {
    auto* quality = static_cast<DskEventConnectionQuality*>(event);
    // Restated as the kind that the branch above relays directly, so the bar handles one kind of
    // event for both sources.
    DskEventRemoteConnectionState state(quality->instance, quality->quality);
    RelayToGameBars(&state);
    return 1;
  }
  if (event->kind == &DskEventRemotePresence::kKind) {
    auto* presence = static_cast<DskEventRemotePresence*>(event);
    DskEventRemoteConnectionChanged changed(presence->instance, presence->present ? 1 : 0);
    RelayToGameBars(&changed);
    return 1;
  }
  // There is no return in this branch: the event matches none of the tests below and is answered
  // with 1 at the end.
  if (event->kind == &DskNavigatorScreenChangedEvent) {
    auto* changed = static_cast<DskNavigatorScreenChanged*>(event);
    OnScreenChanged(changed->from, changed->to);
  }
  if (event->kind == &DskEventPauseMenu::kKind) return OnPauseMenu(static_cast<Vyr::Event*>(event)->param);
  if (event->kind == &DskEventOptionsWindow::kKind || event->kind == &DskEventLobbyFocus::kKind) {
    NotifyObservers(event);
    return 1;
  }
  if (event->kind == &DskEventOpenDeck) {
    ShowCards();
    return 0;
  }
  if (event->kind == &DskEventOpenAlmanac) {
    ShowAlmanacWithDefaultCharacter();
    return 0;
  }
  if (event->kind == &DskAlmanacEventClosed) {
    // Sent every update once its frame is gone: the screen goes with it.
    auto* sender = static_cast<Vyr::Event*>(event)->sender;
    if (Vyr::Cast<IDskAlmanacScreen>(sender)) {
      // RemoveObject gives up the group's reference, so this one keeps the screen from being
      // destroyed in the middle of its own removal.
      Vyr::StrongRef<Vyr::Object> held(sender);
      RemoveObject(sender, Vyr::VYR_GROUP_MULTIPLE);
    }
    return 0;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    // A new display mode reaches the overlay first (its windows chose it): the bars, then every
    // screen of the application lay out again. Out of the application while it passes the event on,
    // the overlay does not get it back; it returns on top.
    if (bottomBar_) bottomBar_->ProcessEvent(event);
    OrvApp* app = OrvApp::Instance();
    if (!app) return 1;
    // Leaving the application can drop the last reference to this overlay; this one carries it
    // over until it is inserted again.
    Vyr::StrongRef<DskGameCommonGUI> hold(this);
    // Remembered, so that an overlay that was not in the application is not put there by this
    // event.
    const bool inApp = app->FindObject(nullptr, StaticClass(), Vyr::VYR_GROUP_MULTIPLE) == this;
    if (inApp) app->RemoveObject(this);
    app->NotifyActiveLayers(event);
    if (inApp) app->InsertObject(this);
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    // Frames take it whatever they answer; another element answering 0 keeps it from the rest.
    const std::vector<Vyr::AppObject*> members(elements_.Members().begin(), elements_.Members().end());
    for (Vyr::AppObject* member : members) {
      Vyr::StrongRef<Vyr::AppObject> keep(member);
      if (member->ProcessEvent(event) == 0 && !Vyr::Cast<Vyr::GUIFrame>(member)) break;
    }
    return 1;
  }
  if (event->kind == &DskEventCommunication::kKind) {
    communication_.HandleEvent(static_cast<DskEventCommunication*>(event));
    return 0;
  }
  // Turning tutorials off empties the queue but leaves one that is already on screen.
  // QueueTutorial refuses new ones from here on, and the pending save makes the choice last.
  if (event->kind == &DskEventSkipTutorials::kKind) {
    if (IDskScreensGame* game = DskScreenEdges::Game()) {
      game->GetDuskvaneData().tutorialsOn = false;
      game->SetPendingSave(true);
    }
    tutorialQueue_.clear();
    return 1;
  }
  if (event->kind == &DskEventOpenCharacterDetails::kKind) {
    OpenCharacterDetails(Vyr::Cast<DskCharacterInstanceBase>(static_cast<Vyr::Event*>(event)->sender));
    return 0;
  }
  if (event->kind == &DskDetailsCloseRequestedEvent || event->kind == &DskDetailsClosedEvent) {
    // Only a details screen of this overlay is closed or taken out.
    auto* details = Vyr::Cast<DskCharacterDetailsGUI>(static_cast<Vyr::Event*>(event)->sender);
    const auto& members = elements_.Members();
    if (!details || std::find(members.begin(), members.end(), details) == members.end()) return 1;
    Vyr::StrongRef<DskCharacterDetailsGUI> held(details);
    // Closing takes two events. The request calls Hide on the screen; the closed event then takes
    // it out of the elements.
    if (event->kind == &DskDetailsCloseRequestedEvent)
      details->Hide();
    else
      RemoveObject(details);
    return 0;
  }
  if (event->kind == &DskEventCloseOverlay::kKind) {
    // The overlay to remove is the event's sender, so an overlay can name itself when it wants to
    // go.
    if (auto* overlay = Vyr::Cast<Vyr::Object>(static_cast<Vyr::Event*>(event)->sender)) RemoveObject(overlay);
    return 0;
  }
  return 1;
}

void DskGameCommonGUI::OnScreenChanged(int32_t from, int32_t to) {
  const bool entering = IsRunScreen(to) && !IsRunScreen(from);
  const bool leaving = IsRunScreen(from) && !IsRunScreen(to);
  // Cleared on entering as well as on leaving, so a new run never finds the hero of an earlier
  // one. UpdateGameBars runs last because it reads the hero from this group, and after leaving a
  // run it finds none.
  if (entering || leaving) character_.Clear(this, CHARACTER);
  if (entering) TakeRunHero();
  UpdateGameBars(from, to);
}

// Looks for the hero on the party screen and, if there is no such screen, in the running battle. A
// party screen that holds no hero ends the search. When nothing is found the group stays empty and
// GetCharacter answers null.
void DskGameCommonGUI::TakeRunHero() {
  // The run's hero is the one the party screen holds; a battle entered from the main menu (the debug
  // start) has no party screen, and its hero is the battle's own.
  Vyr::Object* hero = nullptr;
  if (Vyr::Object* party = FindInApp("DskGameLobbyGUI"))
    hero = party->FindObject(nullptr, DskCharacterInstanceBase::StaticClass(), Vyr::VYR_GROUP_MULTIPLE);
  else if (auto* runner = Vyr::Cast<DskBattleRunner>(FindInApp("DskBattleRunner")))
    if (DskBattleControllerBase* controller = runner->GetBattleController())
      hero = Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
  if (hero) InsertObject(hero, CHARACTER);
}

// ---- tutorials

void DskGameCommonGUI::QueueContextualTutorialAt(const std::string& name, float x, float y, float z) {
  QueueTutorial(name, DskTutorialManager::CONTEXTUAL, {x, y, z}, true);
}

// Makes the frame for the entry, hands it to AddOverlay and records it as the current tutorial.
// The frame appears with a later Update, but it counts as alive at once because the overlay queue
// holds it, and that keeps the next entry waiting.
void DskGameCommonGUI::ShowTutorial(const TutorialQueueEntry& entry) {
  if (!entry.tutorial) return;
  DskTutorialClass* tutorial = entry.tutorial.Get();
  int32_t kind = entry.kind;
  // An entry looked up in every group shows as the group that holds it.
  if (kind == 2) {
    DskTutorialManager* manager = DskTutorialManager::Instance();
    if (manager && manager->FindTutorial(tutorial->GetName(), DskTutorialManager::FULL) == tutorial)
      kind = DskTutorialManager::FULL;
    else if (manager && manager->FindTutorial(tutorial->GetName(), DskTutorialManager::CONTEXTUAL) == tutorial)
      kind = DskTutorialManager::CONTEXTUAL;
  }
  Vyr::StrongRef<Vyr::GUIWidget> frame;
  if (kind == DskTutorialManager::FULL) {
    auto* full = new DskTutorialFrame("Tutorial");
    frame = full;
    full->Setup(tutorial->contentPath);
    full->CenterOnScreen();
    full->AddObserver(this);
  } else if (kind == DskTutorialManager::CONTEXTUAL) {
    if (DskContextualTutorialFrame* popup = DskContextualTutorialFrame::Create(tutorial->contentPath)) {
      frame = popup;
      // Create's result carries a reference of its own, unlike the new frame above. Once frame
      // holds the popup that reference must go, or the popup would stay alive after closing and
      // hold up the tutorial queue.
      popup->Release();
    }
  }
  // Reached when Create gives no popup or when the kind could not be resolved to a group. The
  // tutorial is then neither made current nor marked as seen.
  if (!frame) {
    return Vyr::Fail<void>("DskGameCommonGUI::ShowTutorial(%s, %d) -> missing content",
                           tutorial->GetName().c_str(), entry.kind);
  }
  // Done after the content is loaded, because the clamp needs the frame's real size. The z value
  // passes through unchanged.
  if (entry.hasPosition) {
    const Vyr::Point2D<float> screen = ScreenSize();
    const Vyr::Point2D<float> size = frame->GetSize();
    frame->SetPosition({ClampToScreen(entry.position.x, screen.x, size.x),
                        ClampToScreen(entry.position.y, screen.y, size.y), entry.position.z});
  }
  AddOverlay(frame.Get());
  currentTutorial_ = frame.Get();
  currentTutorialName_ = tutorial->GetName();
  currentTutorialLife_ = entry.display;
  // Seen is recorded when the tutorial is put up and not when it is closed, so one that is cut
  // short is not offered again.
  if (IDskScreensGame* game = DskScreenEdges::Game()) {
    game->GetDuskvaneData().tutorialsSeen.insert(tutorial->GetName());
    game->SetPendingSave(true);
  }
}

// ---- pause menu and overlays

void DskGameCommonGUI::OpenPauseMenu() {
  // Marked as used before the screen is looked at, so the press is spent on the summary screen
  // too, where no menu opens.
  Vyr::Root::Get()->GetInputState().blocked = 1;
  const int32_t screen = CurrentScreen();
  if (screen == SCREEN_BATTLE_SUMMARY) return;
  DskEventPauseMenu open(IsRunScreen(screen) ? DskEventPauseMenu::IN_RUN : DskEventPauseMenu::OUTSIDE_RUN);
  ProcessEvent(&open);
}

// Tells whether Escape or Start may open the pause menu. The tests go from the current screen to
// what is open above it, and whatever is found there keeps the key for itself.
bool DskGameCommonGUI::CanOpenPauseMenu() {
  const int32_t screen = CurrentScreen();
  if (screen == SCREEN_MAIN_MENU || screen == SCREEN_BATTLE_SUMMARY) return false;
  if ((screen == SCREEN_CHARACTER_SELECTION_MULTI || screen == SCREEN_GAME_LOBBY_MULTI) &&
      GetDskScreenEdges().CoopPopupUp(screen))
    return false;
  // The reward screen itself allows the menu, but not while a reward layout is up inside it. If
  // the screen or the layout class cannot be found, this test does not refuse.
  if (screen == SCREEN_BATTLE_REWARD) {
    Vyr::Object* rewards = FindInApp("DskRewardGUI");
    const Vyr::Class* layout = Vyr::Class::FindClass("DskRewardLayout");
    if (rewards && layout && rewards->FindObject(nullptr, layout, Vyr::VYR_GROUP_MULTIPLE)) return false;
  }
  if (FindObject(nullptr, DskCharacterDetailsGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) || ShowsAlmanac())
    return false;
  if (FindObject(nullptr, Vyr::GUIFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) return false;
  // A tutorial popup is modal and closes on Escape itself.
  if (FindObject(nullptr, DskContextualTutorialFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) return false;
  return !IsCommunicationMenuOpen();
}

// Unlike CanOpenPauseMenu, this looks at the overlay's own contents and leaves the current screen
// aside. The casts give the three classes one pointer type, which the list in the loop needs.
bool DskGameCommonGUI::HasOpenOverlay() {
  for (const Vyr::Class* cls : {static_cast<const Vyr::Class*>(Vyr::GUIFrame::StaticClass()),
                                static_cast<const Vyr::Class*>(DskTutorialFrame::StaticClass()),
                                static_cast<const Vyr::Class*>(DskContextualTutorialFrame::StaticClass())})
    if (FindObject(nullptr, cls, Vyr::VYR_GROUP_MULTIPLE)) return true;
  return false;
}

// Uses the overlay if there is one and the application itself otherwise. With neither, the window
// is not inserted and remains the caller's concern.
void DskGameCommonGUI::InsertWindow(Vyr::Object* window) {
  if (DskGameCommonGUI* common = Instance())
    common->InsertObject(window);
  else if (OrvApp* app = OrvApp::Instance())
    app->InsertObject(window);
}

// An open pause window is replaced through SwapFrame; otherwise the options go in at the front.
// Both happen at once and not through the overlay queue, so the window is already in place when
// the observers are told.
void DskGameCommonGUI::OpenOptions() {
  Vyr::StrongRef<DskOptionsWindow> window(new DskOptionsWindow(DskOptionsWindow::kName));
  auto* pause = Vyr::Cast<DskPauseWindow>(FindObject(nullptr, DskPauseWindow::StaticClass(), GUI_ELEMENTS));
  if (pause)
    pause->SwapFrame(window.Get(), true, 0, false);
  else
    InsertObject(window.Get(), GUI_ELEMENTS, 0);
  DskEventOptionsWindow opened(DskEventOptionsWindow::OPENED, window.Get());
  NotifyObservers(&opened);
}

// Handles opening and closing alike. On opening, observers hear twice: first with the window in
// the event, then through a notice that carries just the param. On closing they get the notice
// alone. The notice needs an application, and a battle found in it receives the notice as well.
int DskGameCommonGUI::OnPauseMenu(int32_t param) {
  if (CurrentScreen() == SCREEN_BATTLE_SUMMARY) return 0;
  if (param != DskEventPauseMenu::CLOSED) {
    Vyr::StrongRef<DskPauseWindow> window(new DskPauseWindow(param == DskEventPauseMenu::IN_RUN));
    InsertObject(window.Get(), GUI_ELEMENTS, 0);
    DskEventPauseMenu opened(param, window.Get());
    NotifyObservers(&opened);
  }
  if (OrvApp* app = OrvApp::Instance()) {
    DskEventPauseMenu notice(param);
    NotifyObservers(&notice);
    if (Vyr::Object* battle =
            app->FindObject(nullptr, DskBattleControllerBase::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
      battle->ProcessEvent(&notice);
  }
  return 0;
}

// ---- gamepad mark

void DskGameCommonGUI::SetGamepadMark(Vyr::RefObj* target, const std::string& text) {
  // A null target, or one that cannot be placed, empties the label and keeps the mark for the next
  // call.
  if (!target) {
    if (gamepadMark_) gamepadMark_->SetLabel(std::string());
    return;
  }
  if (!gamepadMark_) {
    gamepadMark_ = new Vyr::GUITextWidget("gamepad_mark");
    gamepadMark_->SetSize({24, 24});
    uint32_t flags = gamepadMark_->GetTextFlags();
    // Sets bit 2, clears bits 1, 4, 8 and 32 and leaves the other flags as they were: 69 becomes
    // 66.
    flags = (flags | 2u) & ~(1u | 4u | 8u | 32u);
    gamepadMark_->SetTextFlags(flags);
    // The mark's text is a controller glyph: inline pictures of the shared sprite table.
    if (DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance())
      GUIUtils::SetTextIcons(gamepadMark_.Get(), sprites->GetSpriteTable());
  }
  const Vyr::Point2D<float> mark = gamepadMark_->GetSize();
  const Vyr::Point2D<float> screen = ScreenSize();
  Vyr::Point3D<float> place;
  if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(target)) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    // The three placements for a widget at (100, 50), 200 wide and 300 high, with the mark at 24
    // by 24: a showcase gets (188, 170), a card set (188, 118), and another widget (88, 38), which
    // centres the mark on its top left corner.
    if (Vyr::Cast<CardShowcase>(widget)) {
      place = {at.x + (size.x - mark.x) / 2, at.y + size.y / 2 - 30, widget->GetPosition().z};
    } else if (Vyr::Cast<CardSetWidget>(widget)) {
      place = {at.x + (size.x - mark.x) / 2, at.y + (size.y - mark.y) / 2 - size.y / 5 - 10, widget->GetPosition().z};
    } else {
      place = {at.x - mark.x / 2, at.y - mark.y / 2, at.z};
    }
  } else if (auto* boardObj = Vyr::Cast<EmwDungObj>(target); boardObj && EmwDungeonBase::GetCurrent()) {
    // A monster's anchor is its floor point, as for its overhead display; a hero's mark stands above
    // the figure's head.
    Vyr::Point2D<float> at = EmwDungeonBase::GetCurrent()->WorldToScreen(boardObj->x, boardObj->y);
    // Lifted before the clamp below, so a hero near the top of the screen still has his mark
    // inside the limits.
    if (Vyr::Cast<DskCharacterObj>(boardObj)) at.y -= 170.0f;
    // Board marks keep further from the edges than other marks: 40 at the sides, 100 at the top
    // and 240 at the bottom. The inner max keeps the upper limit from falling under the lower one,
    // which std::clamp does not allow: a height of 300 would give 60 and is raised to 100.
    place = {std::clamp(at.x - mark.x / 2, 40.0f, std::max(40.0f, screen.x - 40.0f)),
             std::clamp(at.y + 5.0f, 100.0f, std::max(100.0f, screen.y - 240.0f)), 0.0f};
  } else {
    gamepadMark_->SetLabel(std::string());
    return;
  }
  gamepadMark_->SetLabel(text);
  // Applied to widget marks and board marks alike, since a widget may itself lie at or beyond the
  // edge of the screen.
  place.x = std::clamp(place.x, 10.0f, std::max(10.0f, screen.x - 10.0f));
  place.y = std::clamp(place.y, 10.0f, std::max(10.0f, screen.y - 10.0f));
  gamepadMark_->SetPosition(place);
}

// ---- communication

void DskGameCommonGUI::CloseCommunicationMenu() {
  // An event made without arguments stands for closing. It goes straight to communication_ and
  // does not pass through ProcessEvent.
  DskEventCommunication close;
  communication_.HandleEvent(&close);
}

void DskGameCommonGUI::OpenCurrenctCharacterDetails() {
  DskCharacterInstanceBase* character = GetCharacter();
  if (!character) {
    return Vyr::Fail<void>("DskGameCommonGUI::OpenCurrenctCharacterDetails -> character not set");
  }
  OpenCharacterDetails(character);
}

void DskGameCommonGUI::ToggleCommunicationMenu() {
  DskEventCommunication toggle(DskEventCommunication::TOGGLE_MENU);
  communication_.HandleEvent(&toggle);
}

// Besides a local hero this needs the bottom bar fully slid in, because GetCommunicationAnchor
// takes its place from a button on that bar.
bool DskGameCommonGUI::IsCommunicationAvailable() {
  DskCharacterInstanceBase* hero = GetCharacter();
  if (!DskIsLocalHero(hero)) return false;
  return AreGameBarsAvailable();
}

std::string DskGameCommonGUI::GetCharacterClassName() {
  DskCharacterInstanceBase* hero = GetCharacter();
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return cls ? cls->GetName() : std::string();
}

// The common path of the Send methods. A hero under a lobby connection has the item broadcast
// there, and this is tested first; a single hero without one has it shown locally. Anything else,
// including no hero, is logged as an error under the caller's operation name.
void DskGameCommonGUI::SendCommunication(const char* operation, uint8_t messageType, int32_t incomingKind,
                                         const std::string& text, const std::string& secondText) {
  DskCharacterInstanceBase* hero = GetCharacter();
  auto* lobby = hero ? Vyr::Cast<DskLobbyConnection>(hero->FindParent(nullptr, DskLobbyConnection::StaticClass(), false))
                     : nullptr;
  if (lobby) {
    const DskCharacterInstanceMulti* multi = Vyr::Cast<DskCharacterInstanceMulti>(hero);
    // The message carries the sender's player id, or an empty peer id when the hero is not a co-op
    // instance.
    Vyr::MultiplayerMessage message(messageType, multi ? multi->GetPlayerId() : Vyr::NoPeerId());
    // The stream string: its own 32-bit length, then the bytes.
    message.GetStream()->WriteString(messageType == MESSAGE_CARD_UPGRADED ? text + ":" + secondText : text);
    lobby->BroadcastMessage(std::move(message));
    return;
  }
  if (Vyr::Cast<DskCharacterInstanceSingle>(hero)) {
    // Shown exactly as a teammate's item arriving over the lobby.
    DskEventCommunication incoming(incomingKind, {hero, text, secondText});
    ProcessEvent(&incoming);
    return;
  }
  Vyr::Log(Vyr::LOG_ERROR, "DskGameCommonGUI::%s -> unexpected communication state", operation);
}

void DskGameCommonGUI::SendVoiceline(const std::string& voicelineId) {
  SendCommunication("SendVoiceline", MESSAGE_VOICELINE, DskEventCommunication::INCOMING_VOICELINE, voicelineId);
}

void DskGameCommonGUI::SendEmoticon(const std::string& emoticonId) {
  SendCommunication("SendEmoticon", MESSAGE_EMOTICON, DskEventCommunication::INCOMING_EMOTICON, emoticonId);
}

// A null card does not stop the message; it goes out with an empty name, as in the two methods
// below.
void DskGameCommonGUI::SendCardAddedMessage(Vyr::Object* card) {
  SendCommunication("SendCardAddedMessage", MESSAGE_CARD_ADDED, DskEventCommunication::INCOMING_CARD_ADDED,
                    card ? card->GetName() : std::string());
}

void DskGameCommonGUI::SendCardRemovedMessage(Vyr::Object* card) {
  SendCommunication("SendCardRemovedMessage", MESSAGE_CARD_REMOVED, DskEventCommunication::INCOMING_CARD_REMOVED,
                    card ? card->GetName() : std::string());
}

void DskGameCommonGUI::SendCardUpgradedMessage(Vyr::Object* firstCard, Vyr::Object* secondCard) {
  SendCommunication("SendCardUpgradedMessage", MESSAGE_CARD_UPGRADED, DskEventCommunication::INCOMING_CARD_UPGRADED,
                    firstCard ? firstCard->GetName() : std::string(),
                    secondCard ? secondCard->GetName() : std::string());
}

// ---- game bars

void DskGameCommonGUI::RefreshBottomBar() {
  // Takes all three bars off the screen, as UpdateGameBars needs outside a run. The bar and its
  // sections are switched off before the refresh, so the refresh works from the new state.
  if (bottomBar_) {
    bottomBar_->SetShown(false);
    for (DskGameBottomBarSection* section : bottomBar_->Sections().Members()) section->shown = false;
    bottomBar_->Refresh(DskGameBottomBar::REFRESH_AUTO, true);
  }
  // This has to be cleared along with the bar: UpdateGameBars later passes the flag to
  // SetOptionsBarShown, and a stale true would bring the buttons back.
  optionsBarShown_ = false;
  optionsBar_->Hide(false);
  SetInfoBarShown(false);
}

void DskGameCommonGUI::InvalidateBottomBar() {
  if (bottomBar_) bottomBar_->Invalidate();
}

// Invalidates and refreshes in one go, where InvalidateBottomBar leaves the refresh to whoever
// calls it next.
void DskGameCommonGUI::RebuildBottomBar() {
  if (!bottomBar_) return;
  bottomBar_->Invalidate();
  bottomBar_->Refresh(DskGameBottomBar::REFRESH_AUTO, true);
}

// The counterpart of RefreshBottomBar. The info bar is the caller's choice, because the party
// screens show the other bars without it.
void DskGameCommonGUI::ShowGameBars(bool showInfoBar) {
  if (bottomBar_) {
    bottomBar_->SetShown(true);
    for (DskGameBottomBarSection* section : bottomBar_->Sections().Members()) section->shown = true;
    bottomBar_->Refresh(DskGameBottomBar::REFRESH_AUTO, true);
  }
  SetOptionsBarShown(true);
  SetInfoBarShown(showInfoBar);
}

void DskGameCommonGUI::SetOptionsBarShown(bool shown) {
  optionsBarShown_ = shown;
  if (!shown) {
    optionsBar_->Hide(false);
    return;
  }
  // Cards, almanac, menu: each button starts a quarter second after the one before.
  constexpr float kSlideStarts[3] = {-0.75f, -0.5f, -0.25f};
  for (size_t i = 0; i < 3; ++i) {
    OptionsBarButton& button = optionsBar_->GetButton(i);
    button.shown = true;
    // The max never sets a timer back, so a repeated call does not restart the slide. For the
    // first button a timer at -1 rises to -0.75, while one at 0.2 stays. UpdateGameBars relies on
    // this, as it gets here twice on a run screen.
    button.slideTimer = std::max(button.slideTimer, kSlideStarts[i]);
  }
  optionsBar_->Show();
}

void DskGameCommonGUI::SetInfoBarShown(bool shown) {
  // Hidden means moved just above the screen: a bar 60 high goes to y -60. The height is read at
  // each call, so a changed size is taken into account.
  const Vyr::Point3D<float> at = shown ? Vyr::Point3D<float>{20, 16, 0} : Vyr::Point3D<float>{20, -infoBar_->GetSize().y, 0};
  infoBar_->SetPosition(at);
  infoBar_->shown = shown;
}

// The mute state belongs to communication_, and each section holds a copy. The copies are renewed
// after relayed events and screen changes, when the bar may have changed its sections.
void DskGameCommonGUI::RefreshMuteFlags() {
  DskCharacterInstanceBase* hero = GetCharacter();
  if (!bottomBar_ || !hero) return;
  // The party group: a co-op hero's teammates, a single hero's companions.
  for (Vyr::Object* member : hero->GetTeammates()) {
    auto* teammate = Vyr::Cast<DskCharacterInstanceBase>(member);
    if (DskGameBottomBarSection* section = teammate ? bottomBar_->FindSection(teammate) : nullptr)
      section->muted = communication_.IsMuted(teammate);
  }
}

// Brings the bars in line with the new screen. It expects OnScreenChanged to have settled the hero
// already, and a null hero leaves the info bar's contents as they were.
void DskGameCommonGUI::UpdateGameBars(int32_t from, int32_t to) {
  const bool entering = IsRunScreen(to) && !IsRunScreen(from);
  DskCharacterInstanceBase* hero = GetCharacter();
  if (entering) {
    // Made on the first entry into a run and kept for later ones, so each new run has to hand its
    // own hero over below.
    if (!bottomBar_) {
      bottomBar_ = new DskGameBottomBar(DskGameBottomBar::kInstanceName);
      InsertObject(bottomBar_.Get(), GUI_ELEMENTS, 1);
    }
    bottomBar_->SetCharacter(hero);
    bottomBar_->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  }
  const bool partyScreen = to == SCREEN_GAME_LOBBY_SINGLE || to == SCREEN_GAME_LOBBY_MULTI;
  if (!IsRunScreen(to))
    RefreshBottomBar();
  else
    ShowGameBars(!partyScreen);

  if (hero) {
    infoBar_->SetFloor(hero->GetCharParam(CP_FLOOR));
    // An endless run leaves the torment points untouched. Otherwise the old count is read before
    // it is replaced, because UpdateTormentDisplay is given the earlier value.
    if (hero->gameVariant != GAME_VARIANT_ENDLESS) {
      const int32_t before = infoBar_->GetTormentPoints();
      infoBar_->SetTormentPoints(hero->SumTormentPoints());
      infoBar_->UpdateTormentDisplay(before);
    }
    infoBar_->SetTorments(hero);
  }
  // Uses the flag that RefreshBottomBar or ShowGameBars has just set, so this repeats their
  // decision and makes none of its own.
  SetOptionsBarShown(optionsBarShown_);

  if (bottomBar_) {
    // The screen id is set before the refresh, and the mute flags come after it, so that they
    // reach the sections the refresh leaves in place.
    bottomBar_->screenId = to;
    bottomBar_->Refresh(DskGameBottomBar::REFRESH_RUN, true);
    RefreshMuteFlags();
    // On a party screen the sections count as connected again, whatever a battle had reported
    // about them.
    if (partyScreen) {
      for (const DskGameBottomBar::Entry& entry : bottomBar_->GetSectionList())
        if (auto* section = entry.section.GetAs<DskGameBottomBarSection>()) section->connected = true;
    }
  }
}

// Before the first run there is no bottom bar, and events relayed until then are dropped.
void DskGameCommonGUI::RelayToGameBars(Vyr::VyrEvent* event) {
  if (!bottomBar_) return;
  bottomBar_->ProcessEvent(event);
  RefreshMuteFlags();
}

// A slide of 1 means fully in place; while the bar is still moving, the answer is false.
bool DskGameCommonGUI::AreGameBarsAvailable() {
  return bottomBar_ && bottomBar_->IsShown() && bottomBar_->GetSlide() >= 1.0f;
}

DskGameBottomBarSection* DskGameCommonGUI::CurrentSection() {
  DskCharacterInstanceBase* hero = GetCharacter();
  return bottomBar_ && hero ? bottomBar_->FindSection(hero) : nullptr;
}

Vyr::Point3D<float> DskGameCommonGUI::GetCommunicationAnchor() {
  // Asked only while communication is available; without a section the bar's centre stands in.
  DskGameBottomBarSection* section = CurrentSection();
  Vyr::GUIButton* button = section ? section->GetCommunicationButton() : nullptr;
  if (!button) return {ScreenSize().x / 2, ScreenSize().y, 0};
  // The button's position is relative to its section, so the two are added and half the button's
  // size brings the point to its centre. A section at (100, 900) with a 40 by 40 button at (20,
  // 10) gives (140, 930).
  const Vyr::Point3D<float> at = section->GetPosition() + button->GetPosition();
  return {at.x + button->GetSize().x / 2, at.y + button->GetSize().y / 2, at.z};
}

void DskGameCommonGUI::ChangeCommunicationGlow(float delta) {
  DskGameBottomBarSection* section = CurrentSection();
  if (!section) return;
  // The delta may be negative, and the glow stays between 0 and 1. The sprite changes above 0.1:
  // from 0.05, a delta of 0.1 gives 0.15 and the glowing sprite.
  section->communicationGlow = std::clamp(section->communicationGlow + delta, 0.0f, 1.0f);
  // The style ignores a sprite its table lacks.
  constexpr int32_t kGlowingSprite = 63, kRestingSprite = 460;
  if (EmwGUIButtonParam* style = EmwGUIButtonParam::Of(section->GetCommunicationButton()))
    style->SetSpriteId(section->communicationGlow > 0.1f ? kGlowingSprite : kRestingSprite);
}

// The point lies 30 above the middle of the portrait's top edge. No value is returned when the
// character has no section or no portrait, so the caller must check before placing a balloon.
std::optional<Vyr::Point3D<float>> DskGameCommonGUI::GetBalloonAnchor(DskCharacterInstanceBase* character) {
  if (!bottomBar_ || !character) return std::nullopt;
  DskGameBottomBarSection* section = bottomBar_->FindSection(character);
  // The search by instance comes first. A co-op hero is then looked up by player id, so that a
  // different instance of the same player still finds his section.
  if (!section && Vyr::Cast<DskCharacterInstanceMulti>(character)) section = bottomBar_->FindSectionByPlayerId(character);
  Vyr::GUIButton* avatar = section ? section->GetPortraitButton() : nullptr;
  if (!avatar) return std::nullopt;
  const Vyr::Point3D<float> at = section->GetPosition() + avatar->GetPosition();
  return Vyr::Point3D<float>{at.x + avatar->GetSize().x / 2, at.y - 30, at.z};
}

void DskGameCommonGUI::SetMuted(DskCharacterInstanceBase* character, bool muted) {
  // Changes the section's flag and nothing else. RefreshMuteFlags overwrites it for teammates from
  // communication_, so a lasting change has to be recorded there too.
  if (DskGameBottomBarSection* section = bottomBar_ && character ? bottomBar_->FindSection(character) : nullptr)
    section->muted = muted;
}

void DskGameCommonGUI::ShowCards() {
  // Outside a run there is no hero and nothing to show.
  DskCharacterInstanceBase* hero = GetCharacter();
  if (!hero) return;
  std::vector<DskCardInstance*> deck;
  for (DskCardInstance* card : hero->GetDeckCards())
    if (card) deck.push_back(card);
  Vyr::StrongRef<DskCardsFrame> frame(new DskCardsFrame("Cards"));
  frame->LoadSettings(kDeckSettingsFile);
  frame->SetTitle("deck_label", true);
  frame->CenterOnScreen();
  frame->AddCard(deck);
  frame->AddObserver(this);
  frame->UpdateWidget(0, {0, 0, 0});
  frame->AddCloseShortcut(kVirtualKeyQ, "Q");
  frame->SetShowUpgradesOnClick(true);
  AddOverlay(frame.Get());
}

bool DskGameCommonGUI::ShowsAlmanac() {
  return FindObject(nullptr, IDskAlmanacScreen::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) != nullptr;
}

void DskGameCommonGUI::ShowAlmanacWithDefaultCharacter() {
  // The I that closes an open almanac also reaches the options bar's shortcut.
  if (ShowsAlmanac()) return;
  // An almanac asked for a moment ago may still wait in the queue, where ShowsAlmanac does not
  // look. Without this loop a second request before the next Update would open two.
  for (const auto& pending : pendingOverlays_)
    if (Vyr::Cast<IDskAlmanacScreen>(pending.Get())) return;
  DskCharacterInstanceBase* hero = GetCharacter();
  if (!hero)
    Vyr::Log(Vyr::LOG_INFO,
             "DskGameCommonGUI::ShowAlmanacWithDefaultCharacter -> no character present in common gui");
  // Without a hero the almanac is still made, with no class given to start from.
  Vyr::StrongRef<Vyr::AppObject> almanac = GetDskScreenEdges().Almanac(hero ? hero->GetCharacterClass() : nullptr);
  auto* screen = Vyr::Cast<IDskAlmanacScreen>(almanac.Get());
  if (!screen) return Vyr::Fail<void>("DskGameCommonGUI::ShowAlmanacWithDefaultCharacter -> no almanac was made");
  OrvKeyShortcut close("almanac", kVirtualKeyI, 0, 0);
  // The almanac is held weakly because this action is stored in its own shortcuts; a strong
  // reference would form a cycle and keep it alive for good. While the communication menu is open
  // the key does nothing here.
  close.action = [this, open = Vyr::WeakRef(almanac.Get())] {
    if (IsCommunicationMenuOpen()) return;
    if (auto* shown = Vyr::Cast<IDskAlmanacScreen>(open.GetAs<Vyr::Object>())) shown->StartClosing();
  };
  screen->GetShortcuts().Add("almanac", close);
  AddOverlay(almanac.Get());
  // Observers hear of the almanac while it is still queued, so it is not among the elements yet.
  DskEventAlmanacOpened opened(almanac.Get());
  NotifyObservers(&opened);
}

// ---- end of game bars

std::vector<DskCharacterInstanceBase*> DskGameCommonGUI::DetailsParty(DskCharacterInstanceBase* character) {
  // The chosen character comes first and the rest of his party follows. A companion brings his
  // owner's other companions, a remote player the local hero's teammates, and anyone else his own.
  // The character may be in that list himself, so duplicates are skipped: opening B from the list
  // A, B gives B, A.
  std::vector<DskCharacterInstanceBase*> party;
  if (!character) return party;
  party.push_back(character);
  std::vector<Vyr::Object*> members;
  if (Vyr::Cast<DskCharacterInstanceCompanion>(character)) {
    auto* owner = Vyr::Cast<DskCharacterInstanceBase>(
        character->FindParent(nullptr, DskCharacterInstanceBase::StaticClass(), false));
    if (owner) members = owner->GetCompanions();
  } else if (Vyr::Cast<DskCharacterInstanceMultiRemote>(character)) {
    if (DskCharacterInstanceBase* local = GetCharacter()) members = local->GetTeammates();
  } else {
    members = character->GetTeammates();
  }
  for (Vyr::Object* member : members) {
    auto* other = Vyr::Cast<DskCharacterInstanceBase>(member);
    if (other && std::find(party.begin(), party.end(), other) == party.end()) party.push_back(other);
  }
  return party;
}

// Answers null without a character. Otherwise the overlay queue keeps the screen alive once the
// local reference is gone, so the returned pointer is good until the overlay lets the screen go.
// Callers do not own it.
DskCharacterDetailsGUI* DskGameCommonGUI::OpenCharacterDetails(DskCharacterInstanceBase* character,
                                                               bool withProgressBar) {
  if (!character) return nullptr;
  Vyr::StrongRef<DskCharacterDetailsGUI> details(new DskCharacterDetailsGUI(DetailsParty(character), withProgressBar));
  AddOverlay(details.Get());
  DskEventCharacterDetailsOpened opened(details.Get());
  NotifyObservers(&opened);
  return details.Get();
}
