#pragma once
// Calls from the launcher's GUI layer up into folders that sit above it (the application object,
// the launcher configuration and services, the windows of other folders), bound at start-up.
#include <string>
#include <vector>

#include "engine/core/edges.h"

namespace Vyr {
class GUIFrame;
class Object;
}  // namespace Vyr

struct OrvGuiHooks {
  // OrvApp::ApplyDisplaySettings and OrvApp::Restart.
  Vyr::Hook<void()> applyDisplaySettings{"gui: apply display settings"};
  Vyr::Hook<void()> restart{"gui: restart the application"};
  // The application's cursor-hidden flag.
  Vyr::Hook<bool()> getCursorHidden{"gui: cursor hidden"};
  Vyr::Hook<void(bool)> setCursorHidden{"gui: hide cursor"};
  // The application object's pad flag: true when the last active pad was a Steam Input controller.
  Vyr::Hook<bool()> lastPadWasSteamInput{"gui: last pad was Steam Input"};

  // Launcher configuration: the launcher game ids of its enabled game lists, in order; its reload.
  Vyr::Hook<std::vector<int>()> enabledGameIds{"gui: enabled game ids"};
  Vyr::Hook<void()> reloadLauncherConfig{"gui: reload launcher configuration"};
  // Supporters: loads the supporters' string file.
  Vyr::Hook<void()> loadSupporterStrings{"gui: load supporter strings"};

  // Inserts a box into the application above every layer (OrvApp), so that it shows in the game too.
  Vyr::Hook<void(Vyr::GUIFrame*)> showAboveAll{"gui: show above all layers"};

  // Windows of higher folders.
  Vyr::Hook<bool()> mainMenuExists{"gui: main menu exists"};
  // OrvSurveyWidget: creates the survey side widget named "survey_widget" (not inserted anywhere).
  Vyr::Hook<Vyr::Object*()> createSurveyWidget{"gui: create survey widget"};
};

// The one hook table of the launcher's GUI layer.
OrvGuiHooks& GetOrvGuiHooks();
