#include "launcher/menu/game_intro_player.h"

#include "engine/storage/package.h"
#include "engine/storage/root.h"

void OrvGameIntroPlayer::UnmountLauncherPackages() {
  Vyr::Root* root = Vyr::Root::Get();
  for (const char* name : {"launcher_memstr", "launcher", "launcher_memstr.pac", "dsk_movies"}) {
    Vyr::Object* package = root->FindObject(name, Vyr::Package::StaticClass(), Vyr::Root::PACKAGES);
    if (!package) continue;
    Vyr::StrongRef<Vyr::Object> held(package);
    root->RemoveObject(package, Vyr::VYR_GROUP_MULTIPLE);
  }
}
