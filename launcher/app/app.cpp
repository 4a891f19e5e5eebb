/*
 * Runs the launcher's application object: per-frame services and hotkeys, display modes, music,
 * the cursor and the restart of the running game. Update handles its own hotkeys and overlays
 * before it passes the frame to the base class, and Render then draws what belongs on top, with
 * the cursor last. Settings changes arrive as events that only set a flag, and the next Update
 * spreads them to the active layers. Insertions pass through an override that puts the two side
 * buttons back after each new object. Whether saving is enabled is kept in one file-wide flag,
 * which Restart switches off while it replaces the game.
 */
#include "launcher/app/app.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/app/pad_emulator.h"
#include "engine/app/script_manager.h"
#include "engine/app/steam_input_source.h"
#include "engine/app/window_proc.h"
#include "engine/app/x_input_source.h"
#include "engine/core/log_fail.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/pad_keyboard.h"
#include "engine/gui/tooltip_system.h"
#include "engine/online/platform_overlay.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/startup_logic.h"
#include "launcher/app/surveys.h"
#include "launcher/core/game_base.h"
#include "launcher/core/game_info.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/theme_calendar.h"
#include "launcher/core/translation_importer.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/settings.h"
#include "launcher/services/side_button.h"
#include "platform/win32/message_box.h"

// Serves as an identity: ProcessEvent compares an event's kind with the address of this object,
// and its value plays no part.
const char OrvEventDisplayChanged = 0;

namespace {

// Mirrors what the save manager was last told through SetSaveSystemEnabled, so change it only
// there.
bool g_saveSystemEnabled = true;

// The game object, when the game base is one.
Vyr::Object* GameObject() {
  OrvGameBase* game = OrvGameBase::Instance();
  return game ? static_cast<Vyr::Object*>(game->CastTo(Vyr::Object::StaticClass())) : nullptr;
}

// Coordinates after this call are in design units, not window pixels. Render calls it before each
// part because the part drawn before may have left other renderer state behind.
void Setup2D() {
  Vyr::AppRenderer& r = Vyr::GetAppRenderer();
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  r.SetRenderMode(1);
  r.Set2DProjection(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()),
                    0.5f);
  r.ResetTransform();
  r.Flush();
}

void RefreshMousePosition() {
  if (auto refresh = Vyr::GetAppGuiHooks().UpdateMousePosition) refresh();
}

}  // namespace

OrvApp::OrvApp(std::string name) : Vyr::App(std::move(name)) {
  supporters_.emplace();
  // The texture must be there before SetCursorSprite, which reads the sprite's size from it to set
  // the tooltip gaps.
  guiTexture_ = Vyr::TextureManager::Get()->GetTexture(kGuiTextureName, true);
  SetCursorSprite(kDefaultCursorSprite);
  cursorSuppressed_ = false;
  musicName_.clear();
  pendingSurvey = 0;
  halloween_ = OrvThemeCalendar::PickTheme() == "halloween";
  Vyr::SaveManager2::Get()->InsertObject(this, Vyr::SaveManager2::OBSERVERS, 0);
}

OrvApp::~OrvApp() {
  OrvSurveys::ShowPendingSurvey(pendingSurvey);
  supporters_.reset();
  feedbackButton_ = Vyr::WeakRef();
  newsletterButton_ = Vyr::WeakRef();
  music_.reset();
  // Gives back the texture obtained in the constructor; the pointer is cleared so that it cannot
  // be released twice.
  if (guiTexture_) guiTexture_->Release();
  guiTexture_ = nullptr;
}

int OrvApp::Update(Vyr::VyrTime dt) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  OrvOnlinePlatform* online = OrvDevices::Online();

  if (supporters_) supporters_->Update();
  if (online) online->TickDiscord();
  if (OrvStartupLogic::PeripheralFilePresent())
    if (OrvLightingDevices* lighting = OrvDevices::Lighting()) lighting->Update(dt);

  Vyr::SteamInputSource* steamInput = Vyr::SteamInputSource::Instance();
  Vyr::XInputSource* xinput = Vyr::XInputSource::Instance();
  // The pad source that was active last stays chosen. If both were active in this frame Steam
  // Input wins, and if neither was the choice is unchanged.
  if (steamInput && steamInput->HadActivity())
    steamInputPad_ = true;
  else if (xinput && xinput->HadActivity())
    steamInputPad_ = false;

  // Behind a Steam overlay that covers the game the whole application holds still.
  if (online) dt *= online->TimeFactor();

  // A blocked input state (a text field took the keyboard, or a hotkey already fired) answers no
  // key presses, so none of the hotkeys below can fire then.
  if (input.IsKeyPressed(kKeyEnter) && input.IsKeyDown(kKeyAlt)) {
    OrvSettings* settings = OrvSettings::Instance();
    // The mode is copied before it is changed, so switching to full screen cannot satisfy the
    // second test and switch straight back. A full-window mode matches neither test, and the
    // settings are then just applied again.
    uint8_t mode = root->GetSettings().windowMode;
    if (mode == Vyr::GraphicsSettings::WINDOWED) settings->SetFullscreen(1, true);
    if (mode == Vyr::GraphicsSettings::FULL_SCREEN) settings->SetFullscreen(0, true);
    ApplyDisplaySettings();
  }

  // Several change events between two updates lead to one round of notifications, since each of
  // them only sets the flag.
  if (settingsChanged_) {
    Vyr::VyrEvent changed{&OrvEventUISettingsChanged};
    int count = NotifyActiveLayers(&changed);
    Vyr::Log(4, "UI SETTINGS CHANGED (%d notified)", count);
    settingsChanged_ = false;
  }

  if (input.IsKeyDown(kKeyAlt) && input.IsKeyPressed(kKeyF4)) root->Close();

  if (input.IsKeyDown(kKeyShift) && input.IsKeyDown(kKeyControl) && input.IsKeyPressed(kKeyR)) {
    Vyr::Log(Vyr::LOG_INFO, "Rebuilding string tables");
    RebuildStringTables();
    // Blocks the input for the screens updated further down, so that they do not react to the same
    // key press.
    input.blocked = 1;
    input.autoUnblock = 1;
  }

  OrvGameBase* game = OrvGameBase::Instance();
  // Set again each frame because the game can change its cursor at any time; the tooltip gaps
  // follow the new sprite.
  SetCursorSprite(game ? game->GetCursorSprite() : kDefaultCursorSprite);

  UpdateTooltipTiming(dt);

  // The pad's on-screen keyboard, while open, takes the pad before the screens beneath it.
  Vyr::GUIPadKeyboard::UpdateCurrent(dt);
  // So does the platform's overlay with the mouse and the keyboard.
  Vyr::PlatformOverlay::Get().Update();
  // From here the active layers run with the dt already scaled by the overlay's time factor,
  // whereas the lighting above got the unscaled one.
  int result = Vyr::App::Update(dt);
  Vyr::VyrPadEmulator::Get()->Update(dt);
  return result;
}

bool OrvApp::InsertSingleInstanceWindow(Vyr::Object* window) {
  // The set insertion is test and record in one: its second value is false when a window of that
  // class was accepted before. On false the window has not been inserted and remains the caller's
  // to deal with.
  if (!window || !singleInstanceClasses_.insert(window->GetClass()).second) return false;
  InsertObject(window);
  return true;
}

// Compares this frame's tooltip request with the last frame's. The request flag is cleared at the
// end, so a widget has to ask again each frame to keep its tooltip showing.
void OrvApp::UpdateTooltipTiming(Vyr::VyrTime dt) {
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  if (!tooltips) return;
  float restart = 0;
  // True only on the first frame of a request, so the notification goes out once per tooltip
  // rather than each frame.
  if (tooltips->requested && !tooltips->requestedBefore) {
    if (Vyr::IGUIDrawer* drawer = tooltips->GetDrawer()) {
      int code = 17;  // a tooltip is shown: the drawers play their sound
      drawer->NotifyWidget(nullptr, code, Vyr::Point3D<float>{0, 0, 0}, 0);
    }
  }
  if (tooltips->requested || tooltips->requestedBefore) {
    tooltips->visible = true;
    tooltips->fadeTime = std::min(tooltips->fadeDuration, tooltips->fadeTime + dt);
    // The linger time is refilled while a tooltip is wanted and runs down afterwards. Moving to
    // another widget before it reaches zero keeps the fade progress, so the next tooltip does not
    // fade in from the start.
    tooltips->lingerTime = tooltips->lingerDuration;
  } else {
    tooltips->visible = false;
    tooltips->lingerTime = std::max(restart, tooltips->lingerTime - dt);
  }
  if (restart >= tooltips->lingerTime) tooltips->fadeTime = 0;
  tooltips->requestedBefore = tooltips->requested;
  tooltips->requested = false;
}

void OrvApp::SetCursorSprite(int sprite) {
  cursorSprite_ = sprite;
  auto* texture = static_cast<Vyr::Texture*>(guiTexture_);
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  // The sprite number has been stored already; these checks only protect the lookup of its size,
  // and on failure the gaps keep their earlier values.
  if (!texture || !tooltips || sprite < 0 || static_cast<uint32_t>(sprite) >= texture->GetSpriteCount()) return;
  const Vyr::SpriteRecord& record = texture->GetSprite(static_cast<uint32_t>(sprite));
  // The gaps are measured from the hot spot to the sprite's edges plus 5. A sprite 32 wide with
  // its hot spot at 8 gives 29 on the right and 13 on the left.
  tooltips->gapRight = static_cast<int>(record.width) - record.hotX + 5;
  tooltips->gapLeft = record.hotX + 5;
}

Vyr::VyrGroup OrvApp::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object* parameter) {
  Vyr::VyrGroup result = Vyr::App::InsertObject(object, group, flags, parameter);
  Vyr::Object* feedback = GetFeedbackButton();
  Vyr::Object* newsletter = GetNewsletterButton();
  // The newsletter button is raised second, so when both are present it ends up inserted after the
  // feedback button.
  RaiseSideButton(feedback, object, newsletter);
  RaiseSideButton(newsletter, object, feedback);
  return result;
}

void OrvApp::RaiseSideButton(Vyr::Object* button, Vyr::Object* inserted, Vyr::Object* other) {
  // Inserting either side button moves neither.
  if (!button || inserted == button || inserted == other) return;
  // A button that is not in the application at the moment is left out instead of being inserted
  // here.
  if (!FindObject(button->GetName().c_str(), nullptr, Vyr::VYR_GROUP_MULTIPLE)) return;
  // Removal may drop the last reference to the button, so one is held until it is back in.
  Vyr::StrongRef<Vyr::Object> keep(button);
  Vyr::App::RemoveObject(button, Vyr::VYR_GROUP_DEFAULT);
  // Calls the base class directly; the override would start raising the buttons again for this
  // insertion.
  Vyr::App::InsertObject(button, Vyr::VYR_GROUP_DEFAULT, 0);
}

int OrvApp::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::EventFilesDropped) {
    const std::vector<std::string>& dropped = Vyr::Root::Get()->droppedFiles;
    // Only the last file of a drop is looked at. If it is not a CSV file the drop is ignored, and
    // the event still counts as handled.
    if (!dropped.empty() && OrvTranslationImporter::IsCsvFile(dropped.back())) {
      // Copied because the list belongs to the root and may change while the import runs.
      std::string path = dropped.back();
      OrvTranslationImporter::Import(path, false);
      // The language is loaded again after the import so that the new texts come into use.
      OrvSettings::Instance()->LoadLanguage(false);
    }
    return 0;
  }
  if (event->kind == &OrvEventDisplayChanged) return NotifyActiveLayers(event);
  if (event->kind == &OrvEventUISettingsChanged) {
    settingsChanged_ = true;
    return 1;
  }
  if (event->kind == &Vyr::SaveEventCreateDirectoryFailed) {
    // The save thread cannot show a box: the failure to make a folder of the profile shows here.
    Win32::MessageBoxRequest box;
    box.title = "Error";
    box.text = "Could not create profile directory";
    box.buttons = Win32::MB_OK;
    Win32::ShowMessageBox(box);
    return 1;
  }
  if (event->kind == &Vyr::SaveEventSyncFailed) {
    // The cursor is made visible again because the player needs it to answer the box.
    cursorSuppressed_ = false;
    auto* box = new OrvMessageBox2("msg_tit_info");
    box->Setup(this, "msg_synchronize_save_error", 1, true, true, true);
    InsertObject(box, Vyr::VYR_GROUP_DEFAULT, 0);
    return 1;
  }
  return 1;
}

int OrvApp::NotifyActiveLayers(Vyr::VyrEvent* event) {
  std::vector<Vyr::Object*> members;
  EnumObjects(ACTIVE_LAYERS, members);
  // A handler may close windows, its own included, so each member is held until all have been
  // told.
  std::vector<Vyr::StrongRef<Vyr::Object>> held(members.begin(), members.end());
  int count = 0;
  for (Vyr::Object* member : members) {
    Vyr::GUIFrame* frame = Vyr::Cast<Vyr::GUIFrame>(member);
    if (!frame) {
      member->ProcessEvent(event);
      ++count;
      continue;
    }
    // Along the chain of frames kept for swapping back; a chain that loops is walked once.
    std::set<Vyr::GUIFrame*> seen;
    // Frames waiting behind the visible one are told as well, so they are up to date when swapped
    // back. A frame with two frames behind it, plus one object that is no frame, gives a count of
    // 4.
    for (; frame && seen.insert(frame).second; frame = frame->GetReplacedFrame()) {
      frame->ProcessEvent(event);
      ++count;
    }
  }
  return count;
}

int OrvApp::Render(Vyr::VyrTime dt) {
  Vyr::Root* root = Vyr::Root::Get();
  const Vyr::InputState& input = root->GetInputState();
  if (Vyr::GUIPadKeyboard::Current()) {
    Setup2D();
    Vyr::GUIPadKeyboard::RenderCurrent();
  }
  if (Vyr::PlatformOverlay::Get().IsOpen()) {
    Setup2D();
    Vyr::PlatformOverlay::Get().Render();
  }
  // With the pad in use and nobody asking for a cursor, the debug note and the cursor are both
  // left out.
  if (input.padMode && input.cursorUsers == 0) return 1;
  if (IsStatsOn() && !g_saveSystemEnabled && GetDebugFont()) {
    Setup2D();
    float w = static_cast<float>(root->GetSettings().DesignWidth());
    Vyr::GetAppRenderer().DrawTextInRect(GetDebugFont(), w - 200, 50, w - 5, 200, 0, 0, "SAVE SYSTEM DISABLED",
                                         0xFFFF2020u, 1.2f);
  }
  if (root->IsCursorOverWindow()) {
    Setup2D();
    DrawCursor();
  }
  return 1;
}

void OrvApp::DrawCursor() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.GetDeviceKind() == Vyr::InputState::DEVICE_TOUCH) return;
  if (cursorSuppressed_) {
    // The position is refreshed even while the cursor is hidden, so it is current when the cursor
    // returns.
    RefreshMousePosition();
    return;
  }
  Vyr::AppRenderer& r = Vyr::GetAppRenderer();
  r.SetRenderMode(1);
  // Refreshed just before drawing, so the sprite follows the mouse as it is now and not as it was
  // at the start of the frame.
  RefreshMousePosition();
  if (!guiTexture_) return;
  float scale = DuskvaneConfig::Instance()->cursorScale;
  r.DrawSprite(guiTexture_, cursorSprite_, static_cast<float>(input.cursorX), static_cast<float>(input.cursorY),
               scale);
}

// Replaces the current music. A null name only fades out what is playing, and asking for the piece
// that already plays returns at once, leaving its position, volume and looping alone.
void OrvApp::PlayMusic(const char* name, float position, Vyr::Object* owner, bool playOnce, float fadeIn,
                       float fadeOut, bool effectsGroup) {
  if (music_) {
    if (name && music_->GetName() == name) return;
    music_->Fade(fadeOut > 0.00001f ? fadeOut : 0.0f, -1.0f, 0.0f);
    music_.reset();
    musicName_.clear();
  }
  if (!name) return;
  OrvSoundDevice* sound = OrvDevices::Sound();
  music_ = sound ? sound->OpenMusic(name, owner) : nullptr;
  if (music_) {
    // A piece resumed from a position fades in even when no fade was asked for: position 30 with
    // fadeIn 0 takes 2 seconds, with fadeIn 5 it takes 5. From the beginning without a fade it
    // starts directly.
    if (position > 0) music_->SetPosition(position);
    music_->Play(effectsGroup ? 0 : 1, !playOnce);
    if (fadeIn > 0) music_->SetVolume(0);
    if (music_->IsPlaying()) {
      if (position > 0)
        music_->Fade(fadeIn > 0 ? fadeIn : 2.0f, 0.0f, musicVolume);
      else if (fadeIn > 0)
        music_->Fade(fadeIn, 0.0f, musicVolume);
    }
  }
  // The name is recorded even when the device is missing or the music could not be opened.
  musicName_ = name;
}

void OrvApp::CreateNewsletterButton() {
  if (GetNewsletterButton()) {
    return Vyr::Fail<void>("Orv: Newsletter button already created");
  }
  auto* button = new OrvSideButton("newsletter_button", 2);
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  float w = static_cast<float>(settings.DesignWidth()), h = static_cast<float>(settings.DesignHeight());
  Vyr::GUIRect r = button->GetRect(Vyr::Point3D<float>{0, 0, 0});
  // The margin is the height left above a centred 16:9 picture. At 1024 by 768 the picture is 576
  // high, so the margin is 96 and the offset is 384 - 96 - 10 = 278, less half the button's width.
  float margin = (h - w * 9.0f / 16.0f) / 2.0f;
  button->verticalOffset = h / 2 - margin - 10 - (r.right - r.left) / 2;
  newsletterButton_ = Vyr::WeakRef(button);
  InsertObject(button, Vyr::VYR_GROUP_DEFAULT, 0);
}

void OrvApp::RebuildStringTables() {
  Vyr::Root* root = Vyr::Root::Get();
  root->LoadStrings("launcher.utf8");
  root->LoadStrings("config.utf8");
  OrvGameBase* game = OrvGameBase::Instance();
  if (!game) return;
  int id = game->gameId;
  root->LoadStrings(OrvGameInfo::GetGameName(id) + "_intro.utf8");
  // Each game id needs an entry in this table, since at throws for one that is missing. Without a
  // game only the two launcher tables are loaded.
  for (const std::string& file : OrvGameInfo::GameStringFiles().at(id)) root->LoadStrings(file);
}

void OrvApp::SetSaveSystemEnabled(bool on) {
  // The save manager hears only of real changes, so repeated calls with the same value cost
  // nothing and log nothing.
  if (g_saveSystemEnabled == on) return;
  g_saveSystemEnabled = on;
  Vyr::SaveManager2::Get()->SetSavingEnabled(on);
  Vyr::Log(Vyr::LOG_INFO, on ? "Save system enabled" : "Save system disabled");
}

bool OrvApp::IsSaveSystemEnabled() { return g_saveSystemEnabled; }

void OrvApp::ApplyDisplaySettings() {
  OrvSettings* s = OrvSettings::Instance();
  Vyr::Root* root = Vyr::Root::Get();
  // An unsupported full-screen resolution is replaced before the width and height are copied
  // below; a windowed size is not checked.
  if (s->GetFullscreen() == 1 && !s->IsResolutionSupported(s->GetResolutionWidth(), s->GetResolutionHeight()))
    s->SetDefaultResolution();
  Vyr::GraphicsSettings copy = root->GetSettings();
  // Tests the mode being left, as the new one is written further down. Coming from exclusive full
  // screen, the first initialisation therefore runs without proportional scaling.
  if (copy.windowMode != Vyr::GraphicsSettings::WINDOWED && copy.windowMode != Vyr::GraphicsSettings::FULL_WINDOW)
    copy.proportionalScaling = false;
  copy.width = s->GetResolutionWidth();
  copy.height = s->GetResolutionHeight();
  copy.windowMode = s->GetFullscreen();
  copy.vsync = s->GetVSync();
  copy.resizable = false;
  auto size = s->GetNearestGameSize();
  copy.designWidth = size.first;
  copy.designHeight = size.second;
  root->VyrInit(copy);
  bool scaling = s->GetScreenPropScaling();
  // A second initialisation is needed only when the player's scaling choice differs from the one
  // the first ran with.
  if (scaling != copy.proportionalScaling) {
    copy.proportionalScaling = scaling;
    root->VyrInit(copy);
  }
}

void OrvApp::LeaveExclusiveFullscreen() {
  Vyr::Root* root = Vyr::Root::Get();
  if (root->GetSettings().windowMode != Vyr::GraphicsSettings::FULL_SCREEN) return;
  Vyr::GraphicsSettings copy = root->GetSettings();
  // Changes only the running mode and leaves the stored settings alone, so the next
  // ApplyDisplaySettings goes back to the player's chosen mode.
  copy.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  root->VyrInit(copy);
}

// Rebuilds the game in place: its name and class are noted, the layers and the game are removed,
// the saves are loaded again and a new object of the same class is made. The steps depend on this
// order, because the new game must start from the reloaded data. Without a game object nothing
// happens.
void OrvApp::Restart() {
  Vyr::Object* game = GameObject();
  if (!game) return;
  Vyr::LogScope scope(Vyr::LOG_INFO, "Restart App TRIGGERED");
  // Both are read now because the game object may no longer exist when its successor is created.
  const std::string name = game->GetName();
  Vyr::Class* cls = game->GetClass();
  const bool saveWasOn = g_saveSystemEnabled;
  // Saving stays off during the teardown, so that a half-removed game is not written over the
  // player's progress.
  if (saveWasOn) SetSaveSystemEnabled(false);

  // Nothing is unloaded while the game object is gone.
  Vyr::Root* root = Vyr::Root::Get();
  // These references last until the function returns, so the new game finds the resources still
  // loaded. What the script manager holds is not kept.
  std::vector<Vyr::StrongRef<Vyr::Object>> kept;
  std::vector<Vyr::Object*> managers;
  root->EnumObjects(Vyr::Root::RESOURCE_MANAGERS, managers);
  for (Vyr::Object* manager : managers) {
    if (Vyr::Cast<Vyr::ScriptManager>(manager)) continue;
    std::vector<Vyr::Object*> resources;
    manager->EnumObjects(0, resources);
    kept.insert(kept.end(), resources.begin(), resources.end());
  }

  {
    // The game object may itself sit in a layer group: held until it is detached from every parent.
    Vyr::StrongRef<Vyr::Object> held(game);
    for (Vyr::VyrGroup group : {ACTIVE_LAYERS, IDLE_LAYERS}) {
      // The members are copied to a list first, because RemoveObject changes the group that is
      // being walked.
      std::vector<Vyr::Object*> members;
      EnumObjects(group, members);
      for (Vyr::Object* member : members) RemoveObject(member, group);
    }
    game->DetachFromParents();
  }
  // The holding reference has just ended and the object may be destroyed, so the pointer must not
  // be used any more.
  game = nullptr;

  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->ResetManager(1);
  Vyr::Log(Vyr::LOG_INFO, "OrvApp::Restart() -> reusing previous path");
  saves->LoadInternal(1);
  Vyr::Log(Vyr::LOG_INFO, "SaveManager2::Load() ... DONE");
  // Avatars and achievements are read again only after the save manager has loaded, as they would
  // otherwise keep the state from before the restart.
  if (OrvAvatarManager* avatars = OrvAvatarManager::Instance()) avatars->Load();
  if (OrvAchievManager* achievements = OrvAchievManager::Instance()) achievements->LoadAchievements();

  if (Vyr::Object* fresh = cls->CreateObjInstance(name.c_str())) {
    if (auto* freshGame = static_cast<OrvGameBase*>(fresh->CastTo(OrvGameBase::StaticClass()))) {
      // Puts saving back as it was before the restart, ahead of the loader, so the new game starts
      // with the setting the old one had.
      SetSaveSystemEnabled(saveWasOn);
      freshGame->InitLoader(nullptr);
    }
  }
}

VYR_CLASS(OrvApp, Vyr::App)
