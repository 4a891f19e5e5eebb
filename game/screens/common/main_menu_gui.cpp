/*
 * Runs the main menu: it loads the menu frame from a file, stands it over a looping video or the
 * town, and turns button events into windows or screen changes. Construction and a change of UI
 * settings share the same order, the frame first and then the widgets looked up inside it by path.
 * Update drives whatever happens without a click: the reconnection offer, the unlock popups, the
 * Enter key and the video loop. Changes to another screen are queued as transitions, whose
 * callbacks run later and therefore hold the menu only weakly.
 */
#include "game/screens/common/main_menu_gui.h"

#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/video_player.h"
#include "engine/render/video_player2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/serializator.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/background_gui.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/common/menu_launcher_transition.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "platform/theoraplayer/theoraplayer.h"

namespace {
// The frame of the menu's own buttons; any other frame among the menu's children is a window over it.
constexpr const char* kContentFrame = "Main Menu Content";
constexpr int kKeyEnter = 13;
// The position in this table is the button's identity: entry i sends event id i + 1, and
// ProcessEvent switches on that id. Reordering the paths without the matching button constants
// would make buttons open the wrong things.
constexpr const char* kButtonPaths[] = {
    "Main Menu Content/Buttons/Singleplayer", "Main Menu Content/Buttons/Multiplayer",
    "Main Menu Content/Buttons/Statistics",   "Main Menu Content/Buttons/Almanac",
    "Main Menu Content/Buttons/Options",      "Main Menu Content/Buttons/Back",
    "Main Menu Content/Buttons/Exit",         "Main Menu Content/TwitchButton",
};

// The root widget of a frame file, or null when no package has it or its root is no widget.
Vyr::GUIWidget* LoadWidgetFile(const std::string& fileName) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(fileName));
  if (!file) return nullptr;
  Vyr::BasicSerializator serializator(file.Get());
  serializator.SetExpectedRootClass(Vyr::GUIWidget::StaticClass());
  Vyr::Object* root = serializator.LoadHierarchy(nullptr, true);
  auto* widget = Vyr::Cast<Vyr::GUIWidget>(root);
  // A root of another class still carries the reference from loading, which nobody would drop once
  // null is returned.
  if (!widget && root) root->Release();
  return widget;  // with the caller's reference
}
}  // namespace

VYR_CLASS(DskMainMenuGUI, Vyr::AppObject)

DskMainMenuGUI::DskMainMenuGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  // The group holds references, so a child inserted here stays alive after its creator lets go. It
  // is a member registered by address, which is why the destructor detaches it before the members
  // are destroyed.
  widgets_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(0, &widgets_);
  CreateBackground();
  // This has to come before the next three calls, which look up their widgets by paths inside the
  // loaded frame.
  LoadMenuFrame();
  ApplyVignette();
  BindButtons();
  PlaceTwitchButton();
}

DskMainMenuGUI::~DskMainMenuGUI() {
  ReleaseWidgets();
  video_.Reset();
  RemoveAllGroups(true);
}

// Drops the menu's own references to widgets inside the frame, so that they do not keep parts of a
// discarded frame alive. The video is left alone, and so keeps playing when only the frame is
// reloaded.
void DskMainMenuGUI::ReleaseWidgets() {
  for (Vyr::StrongRef<Vyr::GUIButton>& button : buttons_) button.Reset();
  vignette16x10_.Reset();
  vignette16x9_.Reset();
}

void DskMainMenuGUI::CreateBackground() {
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  if (!config || !config->videoBackground) {
    // The town stands behind the menu instead, with no hero in it.
    if (DskTown* town = DskTown::Instance()) {
      EmwTownCameraFrame* closeup = town->FindCameraFrame(kTownCameraFrame);
      town->SetCameraFrames(closeup, closeup, true, 0.0f);
    }
    if (DskTownCharBillboard* characters = DskTown::FindCharactersObject()) {
      const std::vector<DskCharacterWidget*>& figures = characters->Widgets();
      // At most the first three figures are touched, and empty slots among them are passed over.
      for (size_t i = 0; i < 3 && i < figures.size(); ++i)
        if (figures[i]) figures[i]->RequestAnimObjPath("");
    }
    return;
  }
  // The player exists even if the file cannot be opened, so a set video_ does not promise a clip.
  // Update tests the clip separately for that reason.
  video_ = new Vyr::VyrVideoPlayer2("Background");
  if (Vyr::File* file = Vyr::Root::Get()->OpenFile(kVideoFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    video_->Open(file, false, 25, false);
  }
}

void DskMainMenuGUI::LoadMenuFrame() {
  if (Vyr::GUIWidget* frame = LoadWidgetFile(kFrameFile)) {
    InsertObject(frame, 0);
    // The group now holds its own reference, so the one handed over by LoadWidgetFile is given
    // back. Without a frame file nothing is inserted and construction carries on.
    frame->Release();
  }
}

// Both vignettes stay in the frame and only their opacity differs. Both are set on every call,
// because a resolution change can turn a wide screen into a narrow one or back.
void DskMainMenuGUI::ApplyVignette() {
  vignette16x10_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Main Menu Content/Vignette/16_10"));
  vignette16x9_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Main Menu Content/Vignette/16_9"));
  bool narrow = IsNarrowAspectRatio();
  auto setAlpha = [](Vyr::GUISpriteWidget* widget, uint8_t alpha) {
    // Replaces the top byte of the colour and keeps the tint: 0x80112233 becomes 0xFF112233 at
    // alpha 255 and 0x00112233 at alpha 0.
    widget->SetColor(Vyr::Color((widget->GetColor().argb & 0x00FFFFFFu) | (uint32_t(alpha) << 24)));
  };
  setAlpha(vignette16x10_.Get(), narrow ? 255 : 0);
  setAlpha(vignette16x9_.Get(), narrow ? 0 : 255);
}

void DskMainMenuGUI::BindButtons() {
  for (int i = 0; i < 8; ++i) {
    buttons_[i] = Vyr::AdoptRef(GetWidgetOrCreateButton(this, kButtonPaths[i]));
    buttons_[i]->SetEventId(i + 1);
  }
}

void DskMainMenuGUI::PlaceTwitchButton() {
  Vyr::GUIButton* twitch = GetButton(TWITCH);
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  Vyr::Point2D<float> size = twitch->GetSize();
  // Keeps the button 20 units from the right and bottom edges in design coordinates. On a 1920 by
  // 1080 design size, a 200 by 60 button goes to (1700, 1000). The depth from the frame file is
  // kept.
  twitch->SetPosition({static_cast<float>(screen.DesignWidth()) - 20.0f - size.x,
                       static_cast<float>(screen.DesignHeight()) - 20.0f - size.y,
                       twitch->GetPosition().z});
}

// Runs on every update, so the button follows co-op becoming available or being lost while the
// menu is open. The result is true only if both the game and its check exist, which Update relies
// on.
bool DskMainMenuGUI::UpdateMultiplayerButton() {
  Vyr::GUIButton* multiplayer = GetButton(MULTIPLAYER);
  IDskScreensGame* game = DskScreenEdges::Game();
  DskMultiplayerCheck* check = game ? game->GetMultiplayerCheck() : nullptr;
  if (check && check->IsMultiplayerAvailable()) {
    multiplayer->SetEnabled(true);
    multiplayer->SetTooltipText("");
    return true;
  }
  // Without the check there is nothing to play co-op over.
  multiplayer->SetEnabled(false);
  multiplayer->SetTooltipText(check ? check->GetUnavailableReason() : "mainmenu_multiplayer_no_internet");
  return false;
}

void DskMainMenuGUI::ShowReconnectionPrompt() {
  Vyr::StrongRef<DskMessageBox> box =
      DskMessageBox::CreateYesNo("Message box", "mainmenu_reconnection_title", "mainmenu_reconnection_desc");
  // The answer comes back through ProcessEvent as DskMessageBoxAcceptedEvent, so the prompt does
  // nothing unless the menu observes it.
  box->AddObserver(this);
  InsertObject(box.Get(), 0);
}

int DskMainMenuGUI::Update(Vyr::VyrTime dt) {
  // The offer waits until co-op is available; the record is the one kept since the lobby was lost or, after the
  // game's start, the one in the profile.
  if (UpdateMultiplayerButton() && reconnectionCheck) {
    // Cleared before the record is looked for, so the offer is made at most once for each time the
    // flag is set.
    reconnectionCheck = false;
    // Neither pointer needs a test here, since UpdateMultiplayerButton has just returned true.
    DskMultiplayerCheck* check = DskScreenEdges::Game()->GetMultiplayerCheck();
    // The profile is consulted only when no record is held in memory.
    if (check->reconnectCookie || check->LoadReconnectCookie()) ShowReconnectionPrompt();
  }
  UpdateUnlockSequence();
  HandleEnterKey();
  if (video_) {
    theoraplayer::VideoClip* clip = video_->GetClip();
    // The loop is made here: a clip that has reached its end is sent back to frame 0 before the
    // player advances.
    if (clip && clip->IsEndOfFile()) clip->SeekToFrame(0);
    video_->Update(dt);
  }
  return Vyr::AppObject::Update(dt);
}

// Works in steps spread over updates. COLLECT gathers and records the unlocks once, SHOW opens one
// popup at a time, and IDLE follows when the list is empty. COLLECT returns at once, so the first
// popup opens on a later update.
void DskMainMenuGUI::UpdateUnlockSequence() {
  if (unlockState_ == UNLOCKS_COLLECT) {
    pendingUnlocks_ = DskCosmeticUnlocks::GetSeasonalCosmetics();
    // Recorded before they show, so that a later visit (or a closed game) does not announce them again.
    if (IDskScreensGame* game = DskScreenEdges::Game()) {
      for (const DskUnlockItem& item : pendingUnlocks_)
        game->GetDuskvaneData().unlockData.unlocks.push_back({item.kind, item.object->GetName()});
      if (!pendingUnlocks_.empty()) game->SetPendingSave(true);
    }
    unlockState_ = UNLOCKS_SHOW;
    return;
  }
  if (unlockState_ != UNLOCKS_SHOW) return;
  // The next popup waits until the one on screen has gone.
  if (auto* shown = currentUnlock_.GetAs<Vyr::GUIFrame>();
      shown && (shown->GetState() != Vyr::GUIFrame::DISAPPEARING || shown->GetProgress() > 0))
    return;
  // Reached when there is no earlier popup or it has finished leaving. One that is DISAPPEARING
  // with progress 0.4 still holds up the queue.
  if (pendingUnlocks_.empty()) {
    unlockState_ = UNLOCKS_IDLE;
    return;
  }
  // Items are taken from the back, so the last one collected is announced first. The item leaves
  // the list before the screens are asked for, so the list also empties when none are bound.
  const DskUnlockItem item = std::move(pendingUnlocks_.back());
  pendingUnlocks_.pop_back();
  IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
  if (!screens) return;
  Vyr::StrongRef<Vyr::GUIFrame> popup = screens->NewUnlockPopup(item, this);
  popup->SetBlur(1.0f);
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->AddOverlay(popup.Get());
  screens->PlayUnlockBadgeSound();
  currentUnlock_ = popup.Get();
}

// The kind is compared before each cast, because the event's real type depends on it. Every
// activation returns from inside the switch, so the tests below see only other kinds.
int DskMainMenuGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case SINGLEPLAYER:
        OpenGameModeSelection(DskGameModeGUI::SINGLE_PLAYER);
        return 0;
      case MULTIPLAYER:
        OpenGameModeSelection(DskGameModeGUI::COOP);
        return 0;
      case STATISTICS: {
        IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
        if (!screens) return 0;
        Vyr::StrongRef<Vyr::GUIWidget> statistics = screens->NewStatisticsFrame();
        InsertObject(statistics.Get(), 0);
        return 0;
      }
      case ALMANAC:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->ShowAlmanacWithDefaultCharacter();
        return 1;
      case OPTIONS:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenOptions();
        return 1;
      case BACK:
        if (OrvApp* app = OrvApp::Instance()) app->InsertObject(new DskMenuLauncherTransition("Launcher transition"));
        return 1;
      case EXIT:
        Vyr::Root::Get()->Close();
        return 1;
      case TWITCH:
        OpenTwitchWindow();
        return 1;
      default:
        return 1;
    }
  }
  // STANDARD is only a fallback here: StartMultiplayer takes the mode from the rejoin record when
  // there is one.
  if (event->kind == &DskMessageBoxAcceptedEvent) {
    StartMultiplayer(DskGameModeGUI::STANDARD, true);
    return 0;
  }
  // The bound screens decide whether this is a statistics event, as its kind is not known to the
  // menu.
  if (IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get(); screens && screens->IsStatisticsEvent(event))
    return OpenStatisticsSection(static_cast<Vyr::Event*>(event)->param);
  if (event->kind == &DskGameModeSelectedEvent) {
    const int32_t gameMode = static_cast<DskGameModeSelected*>(event)->gameMode;
    // The parameter tells which button opened the selection. OpenGameModeSelection gave it the
    // play kind as its event id.
    if (static_cast<Vyr::Event*>(event)->param == DskGameModeGUI::COOP)
      StartMultiplayer(gameMode);
    else
      StartSingleplayer(gameMode);
    return 1;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    ApplyVignette();
    PlaceTwitchButton();
    return 1;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    ReleaseWidgets();
    // The children are copied out first, because removing them changes the group being listed. The
    // whole group is cleared, so windows open over the menu go along with the old frame.
    std::vector<Vyr::Object*> old;
    EnumObjects(0, old);
    for (Vyr::Object* widget : old) RemoveObject(widget, 0);
    LoadMenuFrame();
    ApplyVignette();
    BindButtons();
    PlaceTwitchButton();
    return 1;
  }
  return 1;
}

// Builds a new menu rather than bringing an old one back. The town is set up first and the menu is
// inserted after it.
void DskMainMenuGUI::ReplaceScreens() {
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  DskTown::ShowAlone(app);
  Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  app->InsertObject(menu.Get());
}

// Without a navigator there is no fade, and both steps run immediately in the same order, the bars
// before the menu. With one, they wait for the start and the switch of the transition.
void DskMainMenuGUI::QueueReturn(int32_t from) {
  auto showMenu = [] { ReplaceScreens(); };
  auto hideBars = [] {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RefreshBottomBar();
  };
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    hideBars();
    showMenu();
    return;
  }
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(from, SCREEN_MAIN_MENU));
  transition->onStart = hideBars;
  transition->onSwitch = showMenu;
  transition->SetStandardFade();
  navigator->QueueTransition(transition.Get());
}

void DskMainMenuGUI::OpenTwitchWindow() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  auto* profile = saves ? Vyr::Cast<OrvProfile>(saves->GetCurProfile()) : nullptr;
  IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
  if (!screens) return;
  // The factory returns a raw pointer with one reference for the caller. Adopting takes that
  // reference over instead of adding a second that would never be released. The profile passed in
  // may be null.
  Vyr::StrongRef<Vyr::GUIFrame> window = Vyr::AdoptRef(screens->NewTwitchLinkWindow(DskScreenEdges::Game(), profile));
  DskGameCommonGUI::InsertWindow(window.Get());
}

// Looks only at the menu's direct children. Overlays and the disclaimer are held elsewhere, so
// HandleEnterKey tests for them itself.
bool DskMainMenuGUI::HasWindowOver() {
  for (Vyr::GUIWidget* child : widgets_.Members())
    if (Vyr::Cast<Vyr::GUIFrame>(child) && child->GetName() != kContentFrame) return true;
  return false;
}

// Enter stands for a click on the single-player button, but only while nothing covers the menu.
// The key is asked about last, after an unlock popup, a window, the mode selection, the disclaimer
// and open overlays have all been ruled out.
void DskMainMenuGUI::HandleEnterKey() {
  Vyr::GUIButton* single = GetButton(SINGLEPLAYER);
  if (!single || currentUnlock_.GetAs<Vyr::Object>() || HasWindowOver() ||
      FindObject(nullptr, DskGameModeGUI::StaticClass()))
    return;
  if (OrvApp* app = OrvApp::Instance(); app && app->FindObject(nullptr, DskDisclaimerWindow::StaticClass())) return;
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && common->HasOpenOverlay()) return;
  if (!DskGamepadHelpers::PressWidgetOnKeyboard(single, {kKeyEnter})) return;
  // Keeps the menu alive until this call ends, even if handling the click drops the last other
  // reference to it.
  Vyr::StrongRef<DskMainMenuGUI> held(this);
  // Built like a real activation with the button's own id, so the key and the mouse take the same
  // path through ProcessEvent.
  Vyr::Event click(&Vyr::GUIEventActivated, single->GetEventId(), single);
  ProcessEvent(&click);
}

void DskMainMenuGUI::OpenGameModeSelection(int32_t playKind) {
  Vyr::StrongRef<DskGameModeGUI> selection(new DskGameModeGUI("Game Mode Selection"));
  selection->SetEventId(playKind);
  selection->AddObserver(this);
  InsertObject(selection.Get(), 0);
}

int DskMainMenuGUI::OpenStatisticsSection(int32_t section) {
  IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
  // With no screens bound the section counts as unknown and is logged. Awards open over the menu,
  // while a statistics screen leaves the switch and replaces the menu through the transition
  // below.
  switch (screens ? screens->SectionOf(section) : IDskMainMenuScreens::SECTION_UNKNOWN) {
    case IDskMainMenuScreens::SECTION_AWARDS: {
      Vyr::StrongRef<OrvWindowAchievements> awards(OrvWindowAchievements::Create());
      InsertObject(awards.Get(), 0);
      return 0;
    }
    case IDskMainMenuScreens::SECTION_SCREEN:
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "DskMainMenuGUI::OpenStatisticsSection -> unexpected statistics event id");
      return 1;
  }
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return 1;
  Vyr::StrongRef<DskGUIScreenTransition> toStatistics(new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_STATISTICS));
  toStatistics->SetStandardFade();
  // The switch happens later, when the menu may already be gone. A strong reference in the
  // callback would keep the menu alive until then, and a bare pointer could dangle.
  Vyr::WeakRef weakMenu(this);
  toStatistics->onSwitch = [weakMenu, section] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    Vyr::StrongRef<DskBackgroundGUI> background(new DskBackgroundGUI("Background"));
    background->InitFrame(section);
    app->InsertObject(background.Get(), 0);
    if (auto* menu = Vyr::Cast<DskMainMenuGUI>(weakMenu.GetAs<Vyr::Object>())) app->RemoveObject(menu);
  };
  navigator->QueueTransition(toStatistics.Get());
  return 1;
}

// Null when no screens are bound, so callers have to test the result before they remove the menu.
Vyr::StrongRef<Vyr::AppObject> DskMainMenuGUI::CreateCharacterSelectSingle(int32_t gameMode) {
  IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
  return screens ? screens->NewCharacterSelectSingle(gameMode) : Vyr::StrongRef<Vyr::AppObject>();
}

Vyr::StrongRef<Vyr::AppObject> DskMainMenuGUI::CreateCharacterSelectMulti(int32_t gameMode) {
  IDskMainMenuScreens* screens = GetDskMainMenuEdges().Screens.Get();
  return screens ? screens->NewCharacterSelectMulti(gameMode) : Vyr::StrongRef<Vyr::AppObject>();
}

void DskMainMenuGUI::StartMultiplayer(int32_t gameMode, bool useRejoinRecord) {
  std::optional<DskReconnectCookie> rejoin;
  if (useRejoinRecord) {
    IDskScreensGame* game = DskScreenEdges::Game();
    if (DskMultiplayerCheck* check = game ? game->GetMultiplayerCheck() : nullptr) {
      // The record is copied and then cleared, so it serves for one attempt. Its mode wins over
      // the argument: a call with mode 0 and a record of mode 1 opens mode 1.
      rejoin = check->reconnectCookie;
      if (rejoin) gameMode = rejoin->gameVariant;
      check->reconnectCookie.reset();
    }
  }
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return;
  Vyr::StrongRef<DskGUIScreenTransition> toSelect(
      new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_CHARACTER_SELECTION_MULTI));
  toSelect->SetStandardFade();
  Vyr::WeakRef weakMenu(this);
  // The mode and the record are captured by value, because the arguments and locals are gone by
  // the time the transition switches.
  toSelect->onSwitch = [weakMenu, gameMode, rejoin] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::SELECT_CHAR);
    Vyr::StrongRef<Vyr::AppObject> screen = CreateCharacterSelectMulti(gameMode);
    if (!screen) return;
    // The slot needs no test, since a screen can exist only if the slot was bound a moment ago.
    // The rejoin starts before the screen is inserted.
    if (rejoin) GetDskMainMenuEdges().Screens.Get()->BeginReconnectJoin(screen.Get(), *rejoin);
    app->InsertObject(screen.Get(), 0);
    if (auto* menu = Vyr::Cast<DskMainMenuGUI>(weakMenu.GetAs<Vyr::Object>())) app->RemoveObject(menu);
  };
  navigator->QueueTransition(toSelect.Get());
}

void DskMainMenuGUI::StartSingleplayer(int32_t gameMode) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return;
  Vyr::StrongRef<DskGUIScreenTransition> toSelect(
      new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_CHARACTER_SELECTION_SINGLE));
  toSelect->SetStandardFade();
  Vyr::WeakRef weakMenu(this);
  toSelect->onSwitch = [weakMenu, gameMode] {
    // The screen is created before the camera moves or the menu is removed, so a failure leaves
    // both as they were.
    Vyr::StrongRef<Vyr::AppObject> screen = CreateCharacterSelectSingle(gameMode);
    if (!screen) {
      // Without the next screen the menu stays, so the player is never left with an empty screen.
      return Vyr::Fail<void>("DskMainMenuGUI::StartSingleplayer -> no single-player character selection");
    }
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::SELECT_CHAR);
    app->InsertObject(screen.Get(), 0);
    if (auto* menu = Vyr::Cast<DskMainMenuGUI>(weakMenu.GetAs<Vyr::Object>())) app->RemoveObject(menu);
  };
  navigator->QueueTransition(toSelect.Get());
}

int DskMainMenuGUI::Render(Vyr::VyrTime dt) {
  // The video is drawn first so that it lies behind the widgets. Among those the newest is on top,
  // which puts a window inserted later over the menu's buttons.
  if (video_) video_->Draw(2, 1.0f);
  DskGUIHelpers::RenderWidgetsNewestOnTop(this, dt);
  return 1;
}
