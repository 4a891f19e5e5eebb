/*
 * Runs the launcher's main screen from its opening to the hand-over to a game. The constructor
 * builds the parts and decides whether the opening is skipped; Update then drives everything
 * through timers and flags: the black cover, the reveal, the greeting, the startup dialogs, the
 * pedestals and a pending launch. A skip goes through the same reveal as the timers, so the flags
 * keep either path from repeating the other's steps. Leaving means detaching from the parents, so
 * the methods that may do so hold a reference to the menu first. Render paints the parts in a
 * fixed order with the cover last.
 */
#include "launcher/menu/main_menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/app/app.h"
#include "engine/app/pad_emulator.h"
#include "engine/app/program_entry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/online/discord_api.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/simple_file.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/achievements/window_avatar_unlock.h"
#include "launcher/core/game_layer.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/icon_helper.h"
#include "launcher/gui/message_box2.h"
#include "launcher/menu/credits.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/logo.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestals_manager.h"
#include "launcher/menu/welcome_label.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/side_button.h"
#include "launcher/services/supporters_manager.h"
#include "launcher/services/survey_widget.h"
#include "launcher/services/window_news.h"
#include "launcher/services/window_newsletter.h"
#include "launcher/services/window_supporter_acknowledgement.h"
#include "platform/win32/disk_space.h"

namespace {
Vyr::Object* CreateNamed(const char* name) { return new OrvMainMenu(name ? name : "", false, false, false); }
Vyr::RefObj* CreateDefault() { return new OrvMainMenu("unnamed", false, false, false); }

bool HasConnectLobby() {
  std::vector<std::string> arguments = Vyr::GetCommandLineArgs();
  return OrvStartup::FindConnectLobbyArg(arguments) != arguments.end();
}

// Into the application object's default group.
bool InsertIntoApp(Vyr::Object* object) {
  return GetOrvMenuHooks().insertIntoApp(object);
}

constexpr uint32_t kBackgroundColor = 0xFF14181Eu;
constexpr uint64_t kBytesPerMegabyte = 1048576;
// Seconds between rebuilds of the pad targets, shared by every menu.
float g_padRefreshTimer = 0.0f;
// Virtual-key codes.
constexpr int kKeyBackspace = 0x08, kKeyEscape = 0x1B, kKeyControl = 0x11, kKeyAlt = 0x12, kKeyMinus = 0xBD,
              kKeyEquals = 0xBB, kKeyBackquote = 0xC0;

// An empty save path resolves to the current directory. The error-code overload does not throw for
// a path that cannot be resolved; the unresolved path is returned then.
std::string SaveFolder() {
  std::string path = Vyr::SaveManager2::Instance() ? Vyr::SaveManager2::Instance()->GetSavePath() : std::string();
  // The save path is kept with the engine's separators.
  path = Vyr::ToNativePath(path);
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, error);
  return error ? path : absolute.string();
}

// A box of the menu's own in the windows layer, its buttons labelled yes and no.
OrvMessageBox2* ShowMenuBox(Vyr::Object* listener, const char* title, const char* text, int buttons) {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!layer) return nullptr;
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2(title));
  box->Setup(listener, text, buttons, true, true, true);
  if (Vyr::GUIButton* ok = box->GetOkButton()) ok->SetLabel("wnd_btn_yes");
  if (Vyr::GUIButton* cancel = box->GetCancelButton()) cancel->SetLabel("wnd_btn_no");
  box->CenterOnScreen();
  // The layer's reference keeps the box alive once the local one ends, so a refused insert returns
  // null instead of a pointer to a box about to go. Callers get a borrowed pointer.
  if (layer->InsertObject(box.Get()) == Vyr::VYR_GROUP_NONE) return nullptr;
  return box.Get();
}
}  // namespace

void OrvMainMenu::RegisterProperties(Vyr::CppClass* cls) {
  // Index 0 is the slot the constructor gives to objects_.
  cls->AddGroupProperty(new Vyr::GroupProperty("Objects", 0, Vyr::AppObject::StaticClass()));
}

VYR_IMPLEMENT_CLASS(OrvMainMenu, "OrvMainMenu", &CreateNamed, &CreateDefault, nullptr, &OrvMainMenu::RegisterProperties,
                    VYR_BASE(OrvMainMenu, Vyr::AppObject))

OrvMainMenu::OrvMainMenu(std::string name, bool skipIntro, bool showChangelog, bool showNews)
    : Vyr::AppObject(std::move(name)), showChangelog_(showChangelog), showNews_(showNews) {
  SetGroupCount(1);
  SetGroup(0, &objects_);
  OrvMenuHooks& hooks = GetOrvMenuHooks();

  // The opening: skipped at once for a return from the game, an invite on the command line or the
  // direct-start setting; the game then starts by itself once per process.
  const bool connectLobby = HasConnectLobby();
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  const int skipToGame = config->skipToGame;
  if (skipIntro || connectLobby || skipToGame == 1) {
    // A return from the game skips the opening but does not start the game again.
    if (!skipIntro) autoStart_ = !hooks.getAutoStartDone();
    fade_ = 1.0f;
    // With the cover already full, the first Update clears skipRequested and starts the background
    // loop, and the second finds skipPending still set and runs ApplySkip.
    skipRequested = true;
    skipPending = true;
  }
  // News or a changelog holds back the direct start so the player can see it; an invite on the
  // command line still goes ahead.
  if (skipToGame == 1 && !connectLobby && (showNews || showChangelog)) autoStart_ = false;
  background_ = new OrvMenuBackground("main");
  // Takes both flags as arguments, so they must have their final values by now.
  background_->Setup(skipRequested, autoStart_);
  InsertObject(background_.Get());

  // Feedback tab: one per application.
  if (hooks.getFeedbackButton()) {
    Vyr::Log(Vyr::LOG_ERROR, "Orv: Feedback button already created");
  } else if (config->feedbackWidget) {
    Vyr::StrongRef<OrvSideButton> button(new OrvSideButton("feedback_button", 1));
    if (InsertIntoApp(button.Get())) hooks.setFeedbackButton(button.Get());
  }
  // Runs for a button found as well as for one just made. The menu keeps a plain pointer with a
  // reference of its own, which the destructor releases.
  if (OrvSideButton* b = hooks.getFeedbackButton()) {
    feedbackButton_ = b;
    b->AddRef();
  }
  if (OrvSideButton* b = hooks.getNewsletterButton()) {
    newsletterButton_ = b;
    b->AddRef();
  }
  // The tabs stay in until the menu is revealed.
  if (config->launcherGUI) {
    // Paired with the decrement in RevealMenu.
    for (OrvSideButton* b : {feedbackButton_, newsletterButton_})
      if (b) ++b->hideCount;
  }
  GetOrvLauncherHooks().returnToLauncher = &OrvMainMenu::GainControl;
  // Created but not inserted: RevealMenu puts it into the group, and until then Render sees a logo
  // without a parent and leaves it out.
  logo_ = new OrvLogo("OrvLogo");
  pedestals_ = new OrvPedestalsManager("Pedestals");
  InsertObject(pedestals_.Get());
  if (config->launcherGUI) {
    avatarButton_ = new OrvMenuAvatarButton("avatar button");
    InsertObject(avatarButton_.Get());
    welcome_ = new OrvWelcomeLabel("Label");
    InsertObject(welcome_.Get());
  }
  credits_ = new OrvCredits("Credits");
  InsertObject(credits_.Get());
  // The pad context and the cursor count taken here are given back in the destructor.
  // RefreshPadNavigation needs the list, so it is called after this.
  padList_ = Vyr::VyrPadEmulator::Get()->PushContext(0);
  ++Vyr::Root::Get()->GetInputState().cursorUsers;
  RefreshPadNavigation();
  UpdateRichPresence();
  if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->AddLobbyInviteListener(this);
}

OrvMainMenu::~OrvMainMenu() {
  if (padList_) Vyr::VyrPadEmulator::Get()->PopContext(padList_);
  if (Vyr::Root* root = Vyr::Root::Get()) {
    int32_t& users = root->GetInputState().cursorUsers;
    users = std::max(0, users - 1);
  }
  if (feedbackButton_) feedbackButton_->Release();
  if (newsletterButton_) newsletterButton_->Release();
  RemoveAllGroups(true);
}

void OrvMainMenu::GainControl() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "OrvMainMenu::GainControl()");
  GetOrvMenuHooks().startReturnLoader();
}

void OrvMainMenu::StartGameDirectly() {
  OrvGameIntroPlayer::UnmountLauncherPackages();
  // Detaching may drop the parents' last reference while this method is still running, so one is
  // held until the end.
  Vyr::StrongRef<OrvMainMenu> self(this);
  DetachFromParents();
  OrvGameLayer::Start();
}

// Brings up the logo and the side tabs. It does not check menuShown_ itself: both callers test it
// first and start the logo afterwards.
void OrvMainMenu::RevealMenu() {
  menuTimer_ = 0.0f;
  // Stops the timer branch in Update from revealing the menu a second time.
  menuShown_ = true;
  // A supporter who has not answered (or whose answer is still coming) is asked once the menu is up.
  if (OrvSupportersManager* supporters = OrvSupportersManager::Instance())
    supporterCheck_ = supporters->cachedStatus == OrvSupporterPending ||
                      supporters->cachedStatus == OrvSupporterUndetermined;
  if (logo_ && InsertObject(logo_.Get()) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
  // Undoes the constructor's increment; the floor at zero covers tabs that were never counted up.
  for (OrvSideButton* b : {feedbackButton_, newsletterButton_})
    if (b) b->hideCount = std::max(0, b->hideCount - 1);
  // The newsletter prompt, until the player has answered it.
  if (!newsletterButton_) return;
  OrvProfile* profile = OrvProfile::GetCurrent();
  if (profile && profile->GetShowNewsletter() && DuskvaneConfig::Instance()->skipToGame == 0) OrvSideButton::OpenWindow(2);
}

// Puts the menu into the state it would reach by itself, without the waiting. If the reveal has
// not happened yet, the logo is inserted and started before it is sent to its end.
void OrvMainMenu::ApplySkip() {
  skipped_ = true;
  if (!menuShown_) {
    RevealMenu();
    if (logo_) logo_->Start();
  }
  if (logo_) logo_->SkipToEnd();
  background_->SkipIntro();
  if (welcome_ && !welcome_->IsActive()) welcome_->Activate(1.0f);
  // Keeps the greeting timer in Update from activating the label again.
  greeted_ = true;
  if (avatarButton_) avatarButton_->visible = true;
  if (pedestals_)
    for (OrvPedestal* pedestal : pedestals_->Pedestals()) pedestal->ShowAtOnce();
  // Below the -1 limit tested in Update, so the countdown counts as finished and ShowPedestals is
  // not called on top of ShowAtOnce.
  pedestalTimer_ = -5.0f;
  menuShown_ = true;
  dialogsEnabled_ = true;
}

void OrvMainMenu::LaunchProduct(const std::string& codename, const std::array<std::string, 4>& introNames,
                                bool withIntro) {
  // A second click while the hand-over runs starts nothing again.
  if (launchTarget_) return;
  Vyr::Log(Vyr::LOG_INFO, "Launching %s%s", codename.c_str(), withIntro ? " with its intro" : "");
  Vyr::StrongRef<OrvGameIntroPlayer> intro(new OrvGameIntroPlayer("Game intro"));
  if (withIntro)
    intro->Setup(codename, introNames[0], introNames[1], "", introNames[2], introNames[3]);
  else
    intro->SetProductOnly(codename);
  BeginLaunch(intro.Get(), false);
}

// Takes a reference to the target and starts the countdown. With instant set, UpdateLaunch waits
// until Update has brought the cover to full black, and the countdown runs after that.
void OrvMainMenu::BeginLaunch(Vyr::AppObject* target, bool instant) {
  launchFading_ = instant;
  if (logo_) logo_->fadeOut = true;
  launchCountdown_ = kLaunchTime;
  background_->StopSounds(1.5f);
  if (avatarButton_) avatarButton_->visible = false;
  launchTarget_ = target;
}

// Returns true once the menu has left its parents; Update must then stop at once. During the
// countdown the target is not in any group of the menu, so it is updated from here.
bool OrvMainMenu::UpdateLaunch(Vyr::VyrTime dt) {
  if (!launchTarget_ || launchFading_) return false;
  launchTarget_->Update(dt);
  launchCountdown_ -= dt;
  if (launchCountdown_ > 0.0f) return false;
  // The intro goes on in the application; the menu is done.
  Vyr::StrongRef<Vyr::AppObject> target = std::move(launchTarget_);
  // The target goes in before the menu is detached, because the parent link used to reach the
  // application is gone afterwards.
  if (const Vyr::ParentLink* parent = FirstParentLink()) parent->parent->InsertObject(target.Get());
  DetachFromParents();
  return true;
}

void OrvMainMenu::UpdateSupporterCheck() {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  OrvSupportersManager* supporters = OrvSupportersManager::Instance();
  // An open window postpones the question to a later frame instead of covering it.
  if (!supporterCheck_ || !layer || !supporters || !layer->Windows().Members().empty()) return;
  // An undetermined status leaves supporterCheck_ set, so the test is repeated until the answer is
  // known.
  if (supporters->cachedStatus != OrvSupporterPending) return;
  supporterCheck_ = false;
  Vyr::StrongRef<OrvWindowSupporterAcknowledgement> window(
      new OrvWindowSupporterAcknowledgement("supporter acknowledgement"));
  layer->InsertObject(window.Get());
}

void OrvMainMenu::UpdateAvatarUnlockOffer() {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  // Waiting for an empty windows layer shows several offers one after another.
  if (!dialogsEnabled_ || !layer || !avatars || avatars->GetUnlockedOffers().empty() ||
      !layer->Windows().Members().empty())
    return;
  const int32_t id = avatars->TakeUnlockedOffer();
  Vyr::Class* cls = Vyr::Class::FindClass("OrvWindowAvatarUnlock");
  // Made through the class registry by name; an unknown class and a failed creation both end as a
  // null window.
  Vyr::StrongRef<OrvWindowAvatarUnlock> window(
      cls ? Vyr::Cast<OrvWindowAvatarUnlock>(cls->CreateObjInstance("avatar unlocked")) : nullptr);
  if (!window) {
    return Vyr::Fail<void>("OrvMainMenu -> cannot create the avatar unlock window");
  }
  window->SetAvatarId(id);
  if (avatarButton_) window->SetTargetPoint({avatarButton_->position.x, avatarButton_->position.y, 0});
  layer->InsertObject(window.Get());
}

void OrvMainMenu::UpdateSideButtons() {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!menuShown_ || !layer) return;
  // An open achievements window stops the refresh below and the pad shortcuts with it.
  for (Vyr::AppObject* window : layer->Windows().Members())
    if (Vyr::Cast<OrvWindowAchievements>(window)) return;
  // Set again each frame while the tab's window is closed; once that window opens, the time is no
  // longer renewed.
  if (feedbackButton_ && !OrvFeedbackWindow::Instance()) feedbackButton_->shownTime = 2.0f;
  if (newsletterButton_ && !OrvWindowNewsletter::Instance()) newsletterButton_->shownTime = 2.0f;
  Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!pad) return;
  if (pad->IsPressed(Vyr::VyrController::BUTTON_BACK)) {
    Vyr::StrongRef<OrvFeedbackWindow> feedback(new OrvFeedbackWindow("feedback"));
    InsertIntoApp(feedback.Get());
  }
  if (pad->IsPressed(Vyr::VyrController::BUTTON_LEFT_SHOULDER)) {
    // The shoulder button toggles: an open newsletter is sent back, otherwise a new one is made.
    if (OrvWindowNewsletter* open = OrvWindowNewsletter::Instance()) {
      open->SwapBack(true);
    } else {
      Vyr::StrongRef<OrvWindowNewsletter> newsletter(new OrvWindowNewsletter("newsletter"));
      InsertIntoApp(newsletter.Get());
    }
  }
}

int OrvMainMenu::Update(Vyr::VyrTime dt) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // Kept for the frame: a launch or a direct start takes the menu out of the application.
  Vyr::StrongRef<OrvMainMenu> self(this);
  if (input.IsKeyPressed(kKeyEscape)) {
    // Escape takes the same route as the credits' own close event, and ProcessEvent ignores it
    // when no credits are shown.
    Vyr::Event close(&Vyr::GUIEventActivated, kEventCloseCredits, this);
    ProcessEvent(&close);
  }
  OrvIconHelper::Instance()->Update(dt);
  // The menu has been detached at this point, so the rest of the frame is skipped.
  if (UpdateLaunch(dt)) return 0;
  UpdateSideButtons();
  UpdateSupporterCheck();

  // The black cover: it rises while a skip is requested and falls once the request has ended; the
  // entry steps run in the first update after it.
  if (!skipRequested) {
    // This block stands before the one that clears skipRequested, so ApplySkip waits one update
    // after the cover is full and its changes happen behind black.
    fade_ = std::max(0.0f, fade_ - kCoverFallRate * dt);
    if (skipPending) {
      skipPending = false;
      ApplySkip();
    }
  }
  if (skipRequested) {
    fade_ = std::min(1.0f, fade_ + kCoverRiseRate * dt);
    if (fade_ >= 1.0f) {
      skipRequested = false;
      background_->SkipIntro();
      background_->StartLoop();
    }
  }

  if (launchFading_) {
    fade_ = std::min(1.0f, fade_ + kCoverRiseRate * dt);
    if (fade_ >= 1.0f) launchFading_ = false;
  }
  // Keeps input from the rest of the launcher while a launch is under way.
  if (launchTarget_) input.blocked = 1;

  menuTimer_ = std::max(0.0f, menuTimer_ - dt);
  if (menuTimer_ <= 0.0f && !menuShown_) {
    RevealMenu();
    if (logo_) logo_->Start();
  }

  greetingTimer_ = std::max(0.0f, greetingTimer_ - dt);
  if (greetingTimer_ <= 0.0f && !greeted_) {
    greeted_ = true;
    if (welcome_ && !welcome_->IsActive()) welcome_->Activate(3.0f);
    dialogsEnabled_ = true;
  }

  // dialog_ is a weak reference and reads null once its window is gone, which lets the next
  // startup step run. A 0 from that step ends the update here.
  if (dialogsEnabled_ && OrvGUILayer::Instance() && !dialog_.GetAs<Vyr::Object>())
    if (UpdateStartupDialogs() == 0) return 0;
  UpdateAvatarUnlockOffer();
  // With a direct start due, the parts are not updated and the pedestals stay away, since the menu
  // is about to make room for the game.
  if (autoStart_) return 1;

  // Counts down to the pedestals once: at zero the timer is parked at -5, below this limit, and
  // the branch no longer runs.
  if (pedestalTimer_ > -1.0f) {
    pedestalTimer_ -= dt;
    if (pedestalTimer_ <= 0.0f) {
      pedestalTimer_ = -5.0f;
      if (avatarButton_) avatarButton_->visible = true;
      if (pedestals_) pedestals_->ShowPedestals();
    }
  }

  objects_.Update(dt);
  if (credits_ && credits_->IsVisible()) input.blocked = 1;

  // Hold any input to skip the opening while the pedestals have not come yet.
  if (pedestalTimer_ > 3.0f) {
    if (input.IsAnyDown()) {
      holdProgress_ = std::min(1.0f, holdProgress_ + 2.0f * dt);
      skipHintAlpha_ = std::min(1.0f, skipHintAlpha_ + 8.0f * dt);
      // skipRequested raises the cover and skipPending remembers that ApplySkip is still owed,
      // which also blocks a second request.
      if (holdProgress_ >= 1.0f && !skipPending) skipRequested = skipPending = true;
    } else {
      skipHintAlpha_ = std::max(0.0f, skipHintAlpha_ - dt);
      holdProgress_ = std::max(0.0f, holdProgress_ - 2.0f * dt);
    }
  } else {
    holdProgress_ = std::max(0.0f, holdProgress_ - 8.0f * dt);
  }
  g_padRefreshTimer -= dt;
  // Rebuilding about ten times a second lets the targets follow parts that move or appear, without
  // doing it each frame.
  if (g_padRefreshTimer < 0.0f) {
    RefreshPadNavigation();
    g_padRefreshTimer = 0.1f;
  }
  UpdateCrashTest();
  return 1;
}

// Without a pad this only decides the cursor: hidden before the reveal and during a launch. With
// one, the target list is thrown away and rebuilt from what is on screen.
void OrvMainMenu::RefreshPadNavigation() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.activePad) {
    GetOrvMenuHooks().setCursorHidden(!menuShown_ || launchTarget_);
    return;
  }
  if (!padList_) return;
  // Read before the list is cleared so that the selection can be restored by index.
  const int32_t selected = padList_->selected;
  padList_->Clear();
  if (pedestals_) {
    std::vector<OrvPedestal*> pedestals = pedestals_->Pedestals();
    for (auto it = pedestals.rbegin(); it != pedestals.rend(); ++it) (*it)->AddPadTargets(*padList_);
  }
  if (avatarButton_) {
    const Vyr::Point2D<float> at = avatarButton_->position;
    Vyr::PadNavigationTarget avatar;
    // The area reaches far above the button: at (1800, 900) the centre is (1820, 920) and the box
    // runs from y 300 to 950.
    avatar.centreX = at.x + 20;
    avatar.centreY = at.y + 20;
    avatar.left = at.x;
    avatar.top = at.y - 600;
    avatar.right = at.x + 50;
    avatar.bottom = at.y + 50;
    padList_->AddTarget(avatar);
  }
  padList_->selected = std::min(selected, static_cast<int32_t>(padList_->targets.size()) - 1);
  // The bottom-left side buttons, and the survey tab above them.
  const float h = static_cast<float>(OrvUtils::GetScreenHeight());
  Vyr::PadNavigationTarget sides;
  // On a 1080-high screen the centre is at y 1010 and the box spans 1000 to 1050; the survey entry
  // repeats it 60 higher, at 950 and 940 to 990.
  sides.centreX = 140;
  sides.centreY = h - 70;
  sides.left = 0;
  sides.top = h - 80;
  sides.right = 400;
  sides.bottom = h - 30;
  padList_->AddTarget(sides);
  if (OrvSurveyWidget::Instance()) {
    sides.centreY -= 60;
    sides.top -= 60;
    sides.bottom -= 60;
    padList_->AddTarget(sides);
  }
}

// Works through one step per call, in order: news, changelog, save path, free space, direct start,
// then invites. Each one-time step sets its flag before acting, so it cannot run twice. Returning
// 0 makes Update stop for the frame.
int OrvMainMenu::UpdateStartupDialogs() {
  OrvMenuHooks& hooks = GetOrvMenuHooks();
  if (showNews_ && !newsDone_) {
    newsDone_ = true;
    OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
    if (config && config->GetNews()) {
      OrvWindowNews* news = OrvWindowNews::Create(*config->GetNews());
      dialog_ = Vyr::WeakRef(news);
      OrvGUILayer::Instance()->InsertObject(news);
    } else {
      Vyr::Log(Vyr::LOG_WARNING, "no news to show");
    }
    return 1;
  }
  if (showChangelog_ && !changelogDone_) {
    changelogDone_ = true;
    dialog_ = Vyr::WeakRef(OrvGUILayer::Instance()->ShowChangelog());
    return 1;
  }
  if (!savePathDone_) {
    savePathDone_ = true;
    CheckCorruptSavePath();
    return 1;
  }
  if (!spaceDone_) {
    // Lets a message box held by the application, such as the save path warning, be answered
    // before the next one appears.
    if (hooks.appHoldsMessageBox()) return 1;
    spaceDone_ = true;
    CheckFreeSpace();
    return 1;
  }
  if (!autoStartEvaluated_) {
    if (hooks.appHoldsMessageBox()) return 1;
    autoStartEvaluated_ = true;
    if (pedestals_) pedestals_->autoOpenTimer = 1.0f;
    if ((HasConnectLobby() && !hooks.startupInviteConsumed()) || autoStart_) {
      // Recorded before the game starts, so a menu built later in the same process finds it set
      // and does not start the game again.
      if (autoStart_) hooks.setAutoStartDone(true);
      StartGameDirectly();
      return 0;
    }
    return 1;
  }
  // Has no done flag: once the steps above are through, a pending invite is picked up whenever it
  // arrives.
  if (!hooks.getPendingInvite().empty()) {
    ShowInviteDialog();
    return 0;
  }
  return 1;
}

void OrvMainMenu::CheckFreeSpace() {
  OrvMenuHooks& hooks = GetOrvMenuHooks();
  const std::string path = SaveFolder();
  uint64_t available = 0;
  std::string error;
  // Nothing known is nothing to warn about: a guessed "1 MB left" would only alarm the player.
  if (!Win32::GetDiskFreeSpaceEx(path, available, error)) {
    return Vyr::Fail<void>("Cannot identify amount of space available on %s: %s", path.c_str(), error.c_str());
  }
  if (available >= kMinFreeBytes) return;
  // Whole megabytes, rounded down but at least 1: 5,000,000 bytes read as 4, and 700,000 as 1
  // instead of 0.
  const std::string megabytes = std::to_string(std::max<uint64_t>(1, available / kBytesPerMegabyte));
  const std::string minimum = std::to_string(kMinFreeBytes / kBytesPerMegabyte);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("msg_not_enough_space");
  const std::string text = Vyr::FormatString(pattern, 2, std::string_view(megabytes), std::string_view(minimum));
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("msg_tit_info"));
  box->Setup(nullptr, text, ORV_MSGBOX_BTN_OK, true, false, true);
  InsertIntoApp(box.Get());
  hooks.setCursorHidden(false);
}

void OrvMainMenu::CheckCorruptSavePath() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Instance();
  if (!saves) return;
  const std::set<std::pair<std::string, bool>>& corrupted = saves->GetCorruptedSlots();
  // Warns only when the same name is listed with both flag values: (a, false) alone is not enough,
  // (a, false) with (a, true) is.
  const bool bothSlots = std::any_of(corrupted.begin(), corrupted.end(), [&](const auto& entry) {
    return !entry.second && corrupted.count({entry.first, true});
  });
  if (!bothSlots) return;
  std::string folder = SaveFolder();
  // Turns a doubled separator into a single one for the text shown to the player.
  for (size_t at = folder.find("\\\\"); at != std::string::npos; at = folder.find("\\\\", at + 1))
    folder.erase(at, 1);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("msg_corrupt_save_path");
  const std::string text = Vyr::FormatString(pattern, 1, std::string_view(folder));
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("msg_tit_info"));
  box->Setup(nullptr, text, ORV_MSGBOX_BTN_OK, true, false, true);
  InsertIntoApp(box.Get());
  GetOrvMenuHooks().setCursorHidden(false);
}

void OrvMainMenu::UpdateCrashTest() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The key test comes first, so the file is looked for only while both modifiers are down.
  if (!input.IsKeyDown(kKeyControl) || !input.IsKeyDown(kKeyAlt)) return;
  if (!std::ifstream(kCrashTestFile)) return;
  static constexpr struct {
    int key;
    int test;
  } kKeys[] = {{kKeyBackquote, 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4},           {'5', 5},
               {'6', 6},            {'7', 7}, {'8', 8}, {'9', 9}, {'0', 10},          {kKeyMinus, 11},
               {kKeyEquals, 12},    {kKeyBackspace, 13}};
  for (const auto& entry : kKeys) {
    if (!input.IsKeyPressed(entry.key)) continue;
    OrvUtils::CrashTest(entry.test);
  }
  // Keeps the key combination from acting on anything else that honours the block.
  input.blocked = 1;
}

void OrvMainMenu::UpdateRichPresence() {
  Vyr::DiscordActivityInfo activity;
  activity.largeImage = kPresenceImage;
  Vyr::VyrDiscord_API::Instance()->UpdateActivity(activity);
}

void OrvMainMenu::ShowInviteDialog() {
  // The weak reference allows one invite box at a time; this is called again on later frames while
  // the invite is pending.
  if (inviteBox_.GetAs<Vyr::Object>()) return;
  inviteBox_ = Vyr::WeakRef(
      ShowMenuBox(this, "wnd_invite_title", "wnd_invite_desc", ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL));
}

void OrvMainMenu::ShowDifferentBackendInvite() {
  // No listener is given, so the menu does not react to the answer.
  ShowMenuBox(nullptr, "wnd_invite_different_backend_title", "wnd_invited_different_backend_desc", ORV_MSGBOX_BTN_OK);
}

int OrvMainMenu::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // Accepting an invite detaches the menu in the middle of this method.
  Vyr::StrongRef<OrvMainMenu> self(this);
  OrvMenuHooks& hooks = GetOrvMenuHooks();
  if (event->kind == &Vyr::GUIEventActivated) {
    auto* e = static_cast<Vyr::Event*>(event);
    Vyr::Object* inviteBox = inviteBox_.GetAs<Vyr::Object>();
    // Comparing the sender keeps other boxes that send the same OK or cancel values from answering
    // the invite.
    if (inviteBox && e->sender == inviteBox) {
      if (e->param == ORV_MSGBOX_EVENT_OK) {
        // The game's own invite listener takes the pending invite from here.
        StartGameDirectly();
        return 1;
      } else if (e->param == ORV_MSGBOX_EVENT_CANCEL) {
        // Without clearing the text, UpdateStartupDialogs would find the invite again and reopen
        // the box.
        hooks.setPendingInvite(std::string());
      }
    }
    if (e->param == kEventCloseCredits && credits_ && credits_->IsShown()) {
      credits_->Hide();
      Vyr::Root::Get()->GetInputState().blocked = 1;
    }
    if (e->param == kEventManageProfiles) hooks.openManageProfiles();
    if (e->param == 99) Vyr::Log(Vyr::LOG_TRACE, "FEEDBACK pressed");
    return 1;
  }
  if (event->kind == &Vyr::VyrSteamGameInviteEvent) {
    // Only the platform's 64-bit id becomes the kept text; a parameter of another kind or no lobby
    // is no invite.
    auto* param = Vyr::Cast<Vyr::VyrSteamGameInviteEventParam>(static_cast<Vyr::Event*>(event)->sender);
    if (param && param->lobbyId != 0) hooks.setPendingInvite(std::to_string(param->lobbyId));
    return 0;
  }
  if (event->kind == &Vyr::VyrSteamGameInviteRichPresenceEvent) {
    ShowDifferentBackendInvite();
    return 0;
  }
  return 1;
}

// Quadratic ease in and out, with reveal capped at 1: 0.25 gives 0.125, 0.5 gives 0.5, 0.75 gives
// 0.875 and 1 gives 1. The halves meet at 0.5, so the slide has no jump.
float OrvMainMenu::CreditsEase(float reveal) {
  const float t = 2.0f * std::min(reveal, 1.0f);
  return t < 1.0f ? t * t / 2.0f : -((t - 1.0f) * (t - 3.0f) - 1.0f) / 2.0f;
}

int OrvMainMenu::Render(Vyr::VyrTime dt) {
  if (!DX8::IsDeviceUsable()) return 1;
  Vyr::FillScreen(true, 0.0f, kBackgroundColor);
  // The credits hide the logo, the pedestals and the avatar button, and take the logo down with them.
  const float reveal = credits_ ? credits_->GetReveal() : 0.0f;
  // Holds a reference while the object draws, and turns alpha blending on again because the
  // previous object may have changed it.
  auto draw = [dt](Vyr::AppObject* object) {
    if (!object) return;
    Vyr::StrongRef<Vyr::AppObject> held(object);
    DX8::SetAlphaBlending(true);
    object->Render(dt);
  };
  const bool logoShown = logo_ && logo_->FirstParentLink();
  // A reversed copy, so a group that changes during drawing does not upset the loop.
  const std::vector<Vyr::AppObject*> members(objects_.Members().rbegin(), objects_.Members().rend());
  draw(background_.Get());
  draw(welcome_.Get());
  // Anything else the menu holds (an intro player) over the scene, under the menu's own parts.
  for (Vyr::AppObject* member : members)
    if (member != background_.Get() && member != welcome_.Get() && member != logo_.Get() &&
        member != pedestals_.Get() && member != avatarButton_.Get() && member != credits_.Get())
      draw(member);
  if (launchTarget_) draw(launchTarget_.Get());
  if (reveal <= 0.001f) {
    if (logoShown) draw(logo_.Get());
    draw(pedestals_.Get());
    draw(avatarButton_.Get());
  }
  if (reveal > 0.0f) {
    draw(credits_.Get());
    if (logoShown) {
      const float w = static_cast<float>(OrvUtils::GetScreenWidth()), h = static_cast<float>(OrvUtils::GetScreenHeight());
      // Height of the bar above a 16:9 picture: on 1920 x 1200 it is (1200 - 1080) / 2 = 60, so
      // the logo slides down by up to 1200 - 330 - 60 = 810 units.
      const float band = (h - w * 9.0f / 16.0f) / 2.0f;
      const d3d9::D3DXMATRIX saved = DX8::GetTransform();
      DX8::Translate(0.0f, CreditsEase(reveal) * (h - 330.0f - band));
      draw(logo_.Get());
      // The slide must not carry over to the skip hint and the cover below.
      DX8::SetTransform(saved);
    }
  }
  // The skip hint and the hold ring, bottom left, while the opening plays.
  if (!background_->IsLoopPhase()) OrvDrawSkipHint(skipHintAlpha_, holdProgress_);
  if (fade_ > 0.0f) {
    // Black with the cover's strength in the top byte: 0.5 gives 127, or 0x7F000000. Drawn last so
    // that it lies over everything, and it relies on fade_ staying within 0 and 1.
    auto alpha = static_cast<uint32_t>(fade_ * 255.0f);
    Vyr::FillScreen(true, 0.0f, alpha << 24);
  }
  return 1;
}
