// Binds the start-up hooks to the launcher core's translation importer and game base, and the
// core's upward hooks to the application object.
#include "launcher/app/app.h"
#include "launcher/app/startup_hooks.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/translation_importer.h"

namespace {

// Fills two hook tables as part of static initialisation, when the lambda that yields kWired runs.
// The hooks hold no game or application pointer: each call asks Instance() again, so it sees the
// object of that moment and falls back or does nothing when there is none.
Vyr::Object* GameObject() {
  OrvGameBase* game = OrvGameBase::Instance();
  return game ? static_cast<Vyr::Object*>(game->CastTo(Vyr::Object::StaticClass())) : nullptr;
}

const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.isCsvFile = &OrvTranslationImporter::IsCsvFile;
  h.importTranslation = &OrvTranslationImporter::Import;
  h.gameObject = &GameObject;
  h.gameCursorSprite = [] {
    OrvGameBase* game = OrvGameBase::Instance();
    return game ? game->GetCursorSprite() : OrvApp::kDefaultCursorSprite;
  };
  h.gameLauncherId = [] {
    OrvGameBase* game = OrvGameBase::Instance();
    // With no game the id is 2, the same fallback that gui.gameLauncherId gives.
    return game ? game->gameId : 2;
  };
  h.gameInitLoader = [](Vyr::Object* object) {
    auto* game = static_cast<OrvGameBase*>(object->CastTo(OrvGameBase::StaticClass()));
    if (game) game->InitLoader(false);
  };

  OrvLauncherHooks& core = GetOrvLauncherHooks();
  core.application = []() -> Vyr::App* { return OrvApp::Instance(); };
  core.playMusic = [](const std::string& name, float fadeOut) {
    // An empty name reaches PlayMusic as a null pointer, not as an empty string.
    if (OrvApp* app = OrvApp::Instance()) app->PlayMusic(name.empty() ? nullptr : name.c_str(), 0, nullptr, false, 0, fadeOut);
  };
  return true;
}();

}  // namespace
