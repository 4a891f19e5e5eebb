#include "game/screens/common/menu_launcher_transition.h"

#include <utility>

#include "engine/app/fade_transition.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"
#include "launcher/core/game_base.h"

VYR_CLASS(DskMenuLauncherTransition, Vyr::FadeTransition)

DskMenuLauncherTransition::DskMenuLauncherTransition(std::string name) : Vyr::FadeTransition(std::move(name)) {
  fadeOutTime = 1.0f;
  fadeInTime = 1.0f;
  duration = 2.0f;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.blocked = 1;
  input.autoUnblock = 0;
  if (OrvApp* app = OrvApp::Instance()) app->PlayMusic(nullptr, 0.0f, nullptr, false, 0.0f, 1.0f);
}

DskMenuLauncherTransition::~DskMenuLauncherTransition() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.blocked = 0;
  input.autoUnblock = 1;
}

void DskMenuLauncherTransition::OnMidpoint() {
  // Leaving empties the application's layers, this fade among them: it stays alive through the
  // call and goes back on top to fade in over the launcher's menu.
  Vyr::StrongRef<DskMenuLauncherTransition> self(this);
  if (OrvGameBase* game = OrvGameBase::Instance()) game->ReturnToLauncher();
  if (OrvApp* app = OrvApp::Instance())
    if (!app->FindObject(GetName().c_str(), StaticClass())) app->InsertObject(this);
}
