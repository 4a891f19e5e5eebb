/*
 * Puts a party's connection among the application's members, so that the application's frames and
 * events reach it. Show inserts a runner and Hide removes a connection's runners, while Of and
 * Shown search the application's own groups, so no separate record has to be kept in step.
 */
#include "game/screens/core/lobby_connection_runner.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/core/class_registry.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "launcher/app/app.h"

VYR_IMPLEMENT_CLASS(DskLobbyConnectionRunner, "DskLobbyConnectionRunner", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskLobbyConnectionRunner, Vyr::AppObject))

DskLobbyConnectionRunner::DskLobbyConnectionRunner(DskLobbyConnection* connection, std::string name)
    : Vyr::AppObject(std::move(name)), connection_(connection) {}

DskLobbyConnectionRunner::~DskLobbyConnectionRunner() = default;

int DskLobbyConnectionRunner::Update(Vyr::VyrTime elapsed) {
  if (!connection_) return 1;
  // The local reference keeps the connection alive to the end of the call, even if its step takes
  // this runner out and connection_ goes with it.
  Vyr::StrongRef<DskLobbyConnection> held(connection_);
  return held->Update(elapsed);
}

int DskLobbyConnectionRunner::ProcessEvent(Vyr::VyrEvent* event) {
  if (!connection_) return 1;
  Vyr::StrongRef<DskLobbyConnection> held(connection_);
  return held->ProcessEvent(event);
}

DskLobbyConnectionRunner* DskLobbyConnectionRunner::Show(DskLobbyConnection* connection) {
  OrvApp* app = OrvApp::Instance();
  if (!app || !connection) return nullptr;
  Vyr::StrongRef<DskLobbyConnectionRunner> runner(new DskLobbyConnectionRunner(connection));
  // When insertion is refused, the local reference is the last one and frees the runner on return.
  if (app->InsertObject(runner.Get()) == Vyr::VYR_GROUP_NONE) return nullptr;
  return runner.Get();
}

void DskLobbyConnectionRunner::Hide(const DskLobbyConnection* connection) {
  OrvApp* app = OrvApp::Instance();
  // The null check matters: HeldBy gives null for a member that is no runner, so a null connection
  // would match such members and remove them.
  if (!app || !connection) return;
  for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(app->GetGroupCount()); ++group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    // The walk goes over a copied list, so removing a member does not disturb it.
    for (Vyr::Object* member : members)
      if (HeldBy(member) == connection) app->RemoveObject(member, group);
  }
}

DskLobbyConnectionRunner* DskLobbyConnectionRunner::Of(const DskLobbyConnection* connection) {
  OrvApp* app = OrvApp::Instance();
  if (!app || !connection) return nullptr;
  for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(app->GetGroupCount()); ++group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (HeldBy(member) == connection) return Vyr::Cast<DskLobbyConnectionRunner>(member);
  }
  return nullptr;
}

DskLobbyConnection* DskLobbyConnectionRunner::Shown() {
  OrvApp* app = OrvApp::Instance();
  return app ? HeldBy(app->FindObject(nullptr, StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
}

DskLobbyConnection* DskLobbyConnectionRunner::HeldBy(Vyr::Object* member) {
  auto* runner = Vyr::Cast<DskLobbyConnectionRunner>(member);
  return runner ? runner->GetConnection() : nullptr;
}
