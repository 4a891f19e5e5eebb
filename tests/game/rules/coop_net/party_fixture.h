#pragma once
// Co-op parties of stand-in users in one process: each member has a hero and, once in a lobby, a lobby connection
// that the tests step frame by frame in that member's scope. The game object holds the multiplayer service, the
// connectivity check and a profile for the reconnect record; the navigator stands on the co-op party screen.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/save_manager2.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/common/gui_navigator.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {

// Records what a connection tells its observers.
class ConnectionObserver : public Vyr::Object {
 public:
  ConnectionObserver() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  size_t Count(const char& kind) const;
  std::vector<int32_t> ValuesOf(const char& kind) const;

  struct Seen {
    const void* kind;
    int32_t value;
  };
  std::vector<Seen> seen;
};

// What a lobby delivers to one member, by type.
class MessageTap : public Vyr::Object {
 public:
  MessageTap() : Object("tap") {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The part masks of the state messages from that sender, in arrival order.
  std::vector<uint32_t> StateMasks(const Vyr::VariantId& sender) const;
  size_t CountType(uint8_t type) const;
  std::vector<std::pair<Vyr::VariantId, std::vector<uint8_t>>> received;
};

// Records the details of the disconnection reports that reach the game object.
class DisconnectReports : public Vyr::Object {
 public:
  DisconnectReports() : Object("disconnect reports") {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  std::vector<std::string> details;
};

class PartyFixture : public LobbyFixture {
 protected:
  struct Member {
    Steam::Client* client = nullptr;
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero;
    Vyr::StrongRef<DskLobbyConnection> connection;
    Vyr::StrongRef<ConnectionObserver> observer;
    Vyr::VariantId Id() const;
  };

  void SetUp() override;
  void TearDown() override;

  // A user with a hero of that class on that floor, with a save id of its own.
  Member& AddMember(const std::string& className, int32_t floor = 3);
  // The member's connection, made and observed (already made: the same one).
  DskLobbyConnection* Connect(Member& member);
  // The member hosts a custom game and binds its connection to it with these open places.
  void Host(Member& host, int32_t friendsOnly, int32_t open);
  // The member joins the lobby by id, offering these places, and binds its connection to the result. True when the
  // join finished and every member's connection sees the whole party.
  bool Join(Member& joiner, const Vyr::VariantId& lobbyId, int32_t friendsOnly = 0, int32_t open = 2);
  // The usual party: A hosts with one friends-only and one open place and B, a stranger, joins by id; with `third`,
  // C, A's friend, takes the friends-only place. Every hero is on `floor`; `prepare` sees each before it plays.
  void FormParty(bool third = false, int32_t floor = 3, const std::function<void(Member&)>& prepare = {});
  // A message as the member's lobby hands it to its connection.
  void Deliver(Member& to, const Vyr::VariantId& sender, const std::vector<uint8_t>& bytes);
  // One frame: every connection updates in its member's scope, then every user runs its callbacks.
  void Frame(float dt = 0.05f);
  bool FramesUntil(const std::function<bool()>& done, float dt = 0.05f, int frames = 400);
  // Every member's connection knows every other member and no join acknowledgement runs.
  bool Settled() const;
  // Runs the member's call in its scope.
  void As(Member& member, const std::function<void()>& call);
  // The navigator's transitions for that long.
  void RunNavigator(float seconds, float dt = 0.1f);
  // Queues and runs a transition to the screen at once.
  void GoToScreen(DskScreenId screen);

  std::deque<Member> members;
  Vyr::StrongRef<DskGUINavigator> navigator;
  Vyr::StrongRef<DskMultiplayerCheck> check;
  Vyr::StrongRef<DisconnectReports> reports;
  Vyr::SaveManager2* saves = nullptr;
  bool internet = true;

 private:
  std::filesystem::path saveFolder_;
};

}  // namespace CoopTest
