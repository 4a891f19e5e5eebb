#pragma once
// Calls from the launcher's GUI layer up into folders that sit above it (the application object,
// the launcher configuration and services, the windows of other folders), bound at start-up; and
// the platform wrappers, which stand in for them in tests and otherwise take the stated fallback.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/core/edges.h"

namespace Vyr {
class GUIFrame;
class Object;
}  // namespace Vyr

struct OrvGuiHooks {
  // Steam: the user's account number (low 32 bits of the Steam id), absent without a Steam user.
  std::function<std::optional<uint32_t>()> steamAccountId;
  // Steam: true when the program runs on a handheld (Steam Deck).
  std::function<bool()> isSteamDeck;
  // Steam: the persona name, absent without the friends interface.
  std::function<std::optional<std::string>()> steamPersonaName;
  // Steam: the game language code, absent or empty without Steam.
  std::function<std::optional<std::string>()> steamGameLanguage;

  // Sound manager: sets the volume of group 0 (effects), 1 (music) or 2 (voice).
  std::function<void(int group, float volume)> setGroupVolume;
  // Sound manager: true while its silence flag is set.
  std::function<bool()> isSoundSilenced;
  // Sound manager: plays an interface sound once (volume 1, pitch 1, group 0, priority 1).
  std::function<void(const std::string& file)> playSound;

  // OrvApp::ApplyDisplaySettings and OrvApp::Restart.
  OrvHook<void()> applyDisplaySettings{"gui: apply display settings"};
  OrvHook<void()> restart{"gui: restart the application"};
  // The application's cursor-hidden flag.
  OrvHook<bool()> getCursorHidden{"gui: cursor hidden"};
  OrvHook<void(bool)> setCursorHidden{"gui: hide cursor"};
  // The application object's pad flag: true when the last active pad was a Steam Input controller.
  OrvHook<bool()> lastPadWasSteamInput{"gui: last pad was Steam Input"};

  // Launcher configuration: the launcher game ids of its enabled game lists, in order; its reload.
  OrvHook<std::vector<int>()> enabledGameIds{"gui: enabled game ids"};
  OrvHook<void()> reloadLauncherConfig{"gui: reload launcher configuration"};
  // Supporters: loads the supporters' string file.
  OrvHook<void()> loadSupporterStrings{"gui: load supporter strings"};

  // Windows of higher folders. The options window and the changelog window do not exist yet.
  OrvHook<bool()> mainMenuExists{"gui: main menu exists"};
  OrvHook<void()> refreshOptionsCaptions{"gui: refresh options captions", OrvEdges::OPTIONAL};
  // OrvWindowLanguages::AskRestart(window); the window is the listener of the question.
  OrvHook<void(Vyr::GUIFrame* window)> askRestart{"gui: ask restart", OrvEdges::OPTIONAL};
  // OrvSurveyWidget: creates the survey side widget named "survey_widget" (not inserted anywhere).
  OrvHook<Vyr::Object*()> createSurveyWidget{"gui: create survey widget"};
  // OrvWindowChangelog: creates the window named "Changelog" and has it load the file.
  OrvHook<Vyr::GUIFrame*(const std::string& file)> createChangelogWindow{"gui: create changelog window",
                                                                          OrvEdges::OPTIONAL};

  // Steam Input, for the icon helper. The controller handle when the root's current controller is
  // the Steam controller; the action-set handle of "Launcher"; the origins bound to a digital action
  // of the Launcher set; the glyph number of an origin in the origin set of input type 1.
  std::function<std::optional<uint64_t>()> steamControllerHandle;
  std::function<uint64_t(const std::string& actionSet)> steamActionSetHandle;
  std::function<std::vector<int32_t>(uint64_t controller, uint64_t actionSet, int digitalAction)> steamActionOrigins;
  std::function<int32_t(int32_t origin)> steamOriginGlyph;
};

// The one hook table of the launcher's GUI layer.
OrvGuiHooks& GetOrvGuiHooks();
