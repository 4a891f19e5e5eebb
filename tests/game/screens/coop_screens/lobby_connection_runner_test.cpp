// The party's connection in the application through its runner: stepped once a frame while shown,
// found by the screens, and taken away with its runner.
#include "game/screens/core/lobby_connection_runner.h"

#include <gtest/gtest.h>

#include "launcher/app/app.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace {

using Vyr::StrongRef;

class LobbyConnectionRunnerTest : public CoopTest::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app.Get());
  }
  void TearDown() override {
    if (app) {
      app->RemoveAllGroups(true);
      Vyr::Root::Get()->RemoveObject(app.Get());
    }
    app.Reset();
    PartyFixture::TearDown();
  }
  StrongRef<OrvApp> app;
};

// The connection's own frame tells its observers that the places changed: a frame of the application
// runs it once while the runner is in, never after the runner went.
TEST_F(LobbyConnectionRunnerTest, TheApplicationStepsTheShownConnectionOnceAFrame) {
  Member& a = AddMember("knight");
  Host(a, 0, 2);
  const size_t before = a.observer->Count(DskLobbyConnectionChanged);
  a.connection->GetSlots().changed = true;
  ASSERT_NE(DskLobbyConnectionRunner::Show(a.connection.Get()), nullptr);
  As(a, [&] { app->Update(0.05f); });
  EXPECT_EQ(a.observer->Count(DskLobbyConnectionChanged), before + 1);
  EXPECT_FALSE(a.connection->GetSlots().changed);

  DskLobbyConnectionRunner::Hide(a.connection.Get());
  a.connection->GetSlots().changed = true;
  As(a, [&] { app->Update(0.05f); });
  EXPECT_EQ(a.observer->Count(DskLobbyConnectionChanged), before + 1) << "a connection no longer shown is not stepped";
  EXPECT_TRUE(a.connection->GetSlots().changed);
}

// Two connections shown (an old party's still going): each is found by its own runner, hiding one
// leaves the other, and a connection nobody else holds goes with its runner.
TEST_F(LobbyConnectionRunnerTest, EachConnectionIsFoundAndHiddenByItsOwnRunner) {
  StrongRef<DskLobbyConnection> first(new DskLobbyConnection(&multiplayer));
  StrongRef<DskLobbyConnection> second(new DskLobbyConnection(&multiplayer));
  EXPECT_EQ(DskLobbyConnectionRunner::Shown(), nullptr) << "no party before one is shown";
  DskLobbyConnectionRunner* firstRunner = DskLobbyConnectionRunner::Show(first.Get());
  DskLobbyConnectionRunner* secondRunner = DskLobbyConnectionRunner::Show(second.Get());
  ASSERT_NE(firstRunner, nullptr);
  ASSERT_NE(secondRunner, nullptr);
  EXPECT_EQ(DskLobbyConnectionRunner::Of(first.Get()), firstRunner);
  EXPECT_EQ(DskLobbyConnectionRunner::Of(second.Get()), secondRunner);

  DskLobbyConnectionRunner::Hide(second.Get());
  EXPECT_EQ(DskLobbyConnectionRunner::Of(second.Get()), nullptr);
  EXPECT_EQ(DskLobbyConnectionRunner::Of(first.Get()), firstRunner);
  EXPECT_EQ(DskLobbyConnectionRunner::Shown(), first.Get());

  Vyr::WeakRef gone(first.Get());
  first.Reset();
  ASSERT_TRUE(gone.IsAlive()) << "the runner holds the shown connection";
  DskLobbyConnectionRunner::Hide(gone.GetAs<DskLobbyConnection>());
  EXPECT_FALSE(gone.IsAlive());
  EXPECT_EQ(DskLobbyConnectionRunner::Shown(), nullptr);
}

}  // namespace
