/*
 * Starts a co-op quick play once, when the trigger file is present. Update does the check and
 * queues a transition; the transition's onStart later swaps the application's active layers for
 * the hero selection.
 */
#include "game/screens/coop_screens/debug_multiplayer.h"

#include <filesystem>
#include <vector>

#include "engine/app/app.h"
#include "engine/storage/root.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

VYR_CLASS(DskDebugMultiplayer, Vyr::Object)

DskDebugMultiplayer::DskDebugMultiplayer(std::string name) : Vyr::Object(std::move(name)) {}

int DskDebugMultiplayer::Update(Vyr::VyrTime) {
  if (started_) return 1;
  // Set before the checks, so neither a file that turns up later nor a missing navigator leads to
  // another try.
  started_ = true;
  // With an error code exists does not throw, and a failed lookup counts as no file.
  std::error_code error;
  if (!std::filesystem::exists(kTriggerFile, error)) return 1;
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    Vyr::Log(Vyr::LOG_ERROR, "DskDebugMultiplayer -> no screen navigator, quick play not started");
    return 1;
  }
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI));
  transition->onStart = [] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    Vyr::Object* town = DskTown::Instance();
    // Layers are collected first and removed afterwards, so the removal does not disturb the
    // enumeration.
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    for (Vyr::Object* layer : layers)
      if (layer != town) app->RemoveObject(layer, Vyr::App::ACTIVE_LAYERS);
    Vyr::StrongRef<DskCharacterSelectGUIMulti> select(
        new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
    select->BeginQuickPlayWithAllCharacters();
    app->InsertObject(select.Get(), Vyr::App::ACTIVE_LAYERS);
  };
  navigator->QueueTransition(transition.Get());
  return 1;
}
