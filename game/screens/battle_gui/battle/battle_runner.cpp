/*
 * Steps a battle from the application's frame calls and finds the runner of a given controller.
 * The controller is held strongly, while the arena last prepared for drawing is remembered weakly.
 * Both frame calls return 1 in every case, even with no controller or arena.
 */
#include "game/screens/battle_gui/battle/battle_runner.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/dungeon.h"
#include "launcher/app/app.h"

VYR_IMPLEMENT_CLASS(DskBattleRunner, "DskBattleRunner", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskBattleRunner, Vyr::AppObject))

DskBattleRunner::DskBattleRunner(std::string name) : Vyr::AppObject(std::move(name)) {}

DskBattleRunner::~DskBattleRunner() {
  // The arena may outlive the battle through other holders; it must not call back into it.
  if (controller_)
    if (DskDungeon* arena = controller_->GetArena()) arena->RemoveObserver(controller_.Get());
}

void DskBattleRunner::SetController(DskBattleControllerBase* controller) { controller_ = controller; }

DskBattleRunner* DskBattleRunner::Of(const DskBattleControllerBase* controller) {
  OrvApp* app = OrvApp::Instance();
  if (!app || !controller) return nullptr;
  std::vector<Vyr::Object*> members;
  // Just the active layers are searched, so a runner outside them is not found. The first match
  // wins.
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  for (Vyr::Object* member : members)
    if (auto* runner = Vyr::Cast<DskBattleRunner>(member); runner && runner->controller_.Get() == controller)
      return runner;
  return nullptr;
}

DskDungeon* DskBattleRunner::GetArena() const { return controller_ ? controller_->GetArena() : nullptr; }

int DskBattleRunner::Update(Vyr::VyrTime elapsed) {
  if (!controller_) return 1;
  // The controller's update may replace controller_, so a local strong reference keeps the old one
  // alive until its arena has been updated too.
  Vyr::StrongRef<DskBattleControllerBase> held(controller_);
  held->Update(elapsed);
  if (Vyr::StrongRef<DskDungeon> arena = held->GetArena()) arena->Update(elapsed);
  return 1;
}

int DskBattleRunner::Render(Vyr::VyrTime elapsed) {
  DskDungeon* arena = GetArena();
  if (!arena) return 1;
  // The view is reset once for each change of arena, not every frame, so later changes to the view
  // survive.
  if (viewSet_.Get() != arena) {
    arena->ResetViewRect();
    viewSet_ = arena;
  }
  arena->Render(elapsed);
  return 1;
}
