#pragma once
// Steps the party's connection the application shows. The connection is a rules object that never
// draws; the application's lists hold only what updates and draws, so whoever shows the party inserts
// a runner of its connection, and the screens find the party's connection through it.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"

class DskLobbyConnection;

class DskLobbyConnectionRunner : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskLobbyConnectionRunner)
 public:
  static constexpr const char* kInstanceName = "Lobby Connection Runner";

  explicit DskLobbyConnectionRunner(DskLobbyConnection* connection, std::string name = kInstanceName);
  ~DskLobbyConnectionRunner() override;

  DskLobbyConnection* GetConnection() const { return connection_.Get(); }

  // The connection's frame; its answer is the runner's, so that the application's walk stops where
  // the connection asks.
  int Update(Vyr::VyrTime elapsed) override;
  // What the application tells its members reaches the connection as it did when it was one of them.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Inserts a runner of the connection into the application's screens; null without an application.
  static DskLobbyConnectionRunner* Show(DskLobbyConnection* connection);
  // Takes every runner of the connection out of the application.
  static void Hide(const DskLobbyConnection* connection);
  // The first runner of the connection among the application's members, or null.
  static DskLobbyConnectionRunner* Of(const DskLobbyConnection* connection);
  // The connection of the first runner the application holds: the party's, or null outside a party.
  static DskLobbyConnection* Shown();
  // The connection `member` steps when it is a runner, else null.
  static DskLobbyConnection* HeldBy(Vyr::Object* member);

 private:
  Vyr::StrongRef<DskLobbyConnection> connection_;
};
