#include "launcher/core/game_base.h"

#include "engine/app/app.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_hooks.h"

namespace {
OrvGameBase* g_current = nullptr;

// Stops a stream that reads from a package about to go: marks it paused and pauses its playing
// source (nothing happens while the audio device is closed or the stream has no source).
void PauseManagedStream(const std::string& name) {
  if (Vyr::SoundManager* manager = Vyr::Singleton<Vyr::SoundManager>::Instance())
    if (Vyr::SoundStream* stream = manager->FindStream(name.c_str(), nullptr)) stream->Pause();
}

// Takes the package out of every group of the root; the caller drops its own reference after.
void Unmount(Vyr::Object* package) {
  if (Vyr::Root* root = Vyr::Root::Instance()) root->RemoveObject(package, Vyr::VYR_GROUP_MULTIPLE);
}
}  // namespace

VYR_IMPLEMENT_INTERFACE(OrvGameBase, "OrvGameBase", nullptr)

void* OrvGameBase::CastTo(const ::Vyr::Class* target) { return StaticClass()->CastObject(this, target); }
::Vyr::Class* OrvGameBase::GetClass() const { return StaticClass(); }

OrvGameBase::OrvGameBase() {
  g_current = this;
  OrvGamePlatformManager::Instance();
}

OrvGameBase::~OrvGameBase() {
  OrvLauncherHooks& hooks = GetOrvLauncherHooks();
  hooks.unloadLanguageDataPackage(gameId);
  if (hooks.application()) hooks.playMusic(std::string(), 0.0f);
  for (Vyr::Object* package : ownedPackages) {
    if (!package) continue;
    Unmount(package);
    package->Release();
  }
  ownedPackages.clear();
  if (g_current == this) g_current = nullptr;
}

OrvGameBase* OrvGameBase::Instance() { return g_current; }

int OrvGameBase::UnloadLanguagePackages() {
  int removed = 0;
  for (Vyr::Object*& package : ownedPackages) {
    if (!package || !Vyr::StartsWith(package->GetName(), "emw_lang_")) continue;
    if (package->GetName().find("_memstr") != std::string::npos) {
      // Streams still reading from the package must stop before it goes.
      if (auto* files = Vyr::Cast<Vyr::Package>(package)) {
        std::vector<std::string> names;
        files->EnumFiles(names);
        for (const std::string& name : names) PauseManagedStream(name);
      }
    }
    Unmount(package);
    package->Release();
    package = nullptr;
    ++removed;
  }
  ownedPackages.remove(nullptr);
  return removed;
}

void OrvGameBase::ReturnToLauncher() {
  OrvLauncherHooks& hooks = GetOrvLauncherHooks();
  // Copied first: detaching destroys this object.
  Vyr::Hook<void()> back = hooks.returnToLauncher;
  {
    // Held while the layers empty, as the game object may be one of their members.
    Vyr::StrongRef<Vyr::Object> self(Vyr::Cast<Vyr::Object>(this));
    if (Vyr::App* app = hooks.application()) {
      app->ActiveLayers().Clear(app, Vyr::App::ACTIVE_LAYERS);
      app->IdleLayers().Clear(app, Vyr::App::IDLE_LAYERS);
    }
    if (self) self->DetachFromParents();
  }
  if (back) back();
}
