// Binds the remaining upward hooks of the lower launcher folders: the GUI layer's sound, game,
// configuration and window hooks, the core's language-package unloading, and the launcher windows'
// stream fade and window minimising.
#include <SDL.h>

#include "engine/app/app_window.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "launcher/app/window_hooks.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/survey_widget.h"
#include "platform/win32/window.h"

namespace {

// Gives lower layers access to sound, game, configuration and window functions through three hook
// tables filled during static initialisation. Each hook finds its target when called. Game and
// configuration hooks tolerate a missing object, whereas the sound manager and the settings are
// used unchecked and must exist by then.
const bool kWired [[maybe_unused]] = [] {
  OrvGuiHooks& gui = GetOrvGuiHooks();
  gui.setGroupVolume = [](int group, float volume) {
    // The group must not be negative: the cast to unsigned would turn -1 into 4294967295.
    Vyr::SoundManager::Instance()->SetGroupVolume(static_cast<uint32_t>(group), volume);
  };
  gui.isSoundSilenced = [] { return Vyr::SoundManager::Instance()->IsMuted(); };
  gui.playSound = [](const std::string& file) { Vyr::SoundManager::Instance()->PlaySound(file); };
  gui.gameExists = [] { return OrvGameBase::Instance() != nullptr; };
  gui.gameLauncherId = [] {
    OrvGameBase* game = OrvGameBase::Instance();
    return game ? game->gameId : 2;
  };
  gui.gameLanguageChanged = [] {
    if (OrvGameBase* game = OrvGameBase::Instance()) game->OnLanguageChanged();
  };
  gui.reloadLauncherConfig = [] {
    if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->Reload();
  };
  gui.mainMenuExists = [] { return OrvMainMenu::Instance() != nullptr; };
  gui.createSurveyWidget = []() -> Vyr::Object* { return new OrvSurveyWidget("survey_widget"); };

  GetOrvLauncherHooks().unloadLanguageDataPackage = [](int gameId) {
    OrvSettings::Instance()->UnloadLanguageDataPackage(gameId);
  };

  OrvWindowHooks& windows = GetOrvWindowHooks();
  // The dynamic cast lets callers hand over a plain RefObj; null or an object of another type is
  // ignored. The stream's current volume is passed as the starting level, so the fade to 0.0f does
  // not begin with a jump.
  windows.fadeOutStream = [](Vyr::RefObj* object, float seconds) {
    if (auto* stream = dynamic_cast<Vyr::SoundStream*>(object))
      Vyr::SoundManager::Instance()->StopStream(stream, seconds, stream->GetVolume(), 0.0f);
  };
  windows.minimiseWindow = [] {
    // Nothing happens when the application window has no SDL window behind it.
    if (SDL_Window* window = Win32::GetSdlWindow(Vyr::GetAppWindow())) SDL_MinimizeWindow(window);
  };
  return true;
}();

}  // namespace
