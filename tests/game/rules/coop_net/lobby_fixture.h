#pragma once
// The matchmaking world: a game object with its progress record, hero classes with outfits, torment
// classes, and stand-in users of one process, each with the multiplayer service, whose join flows the
// tests step frame by frame. A scripted multiplayer of recording lobbies and searches serves the cases
// that need a peer to say exactly what a test wants.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/steam_multiplayer.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/coop_net/lobby_join.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tests/support/fresh_root.h"
#include "tests/support/recording_lobby.h"
#include "tests/support/stand_in_users.h"

namespace CoopTest {

using VyrTest::RecordedMember;

class ScriptedSearchResult : public Vyr::MultiplayerLobbySearchResult {
 public:
  explicit ScriptedSearchResult(const Vyr::VariantId& lobby) : MultiplayerLobbySearchResult(lobby) {}
  std::string GetMetadata(const std::string& key) const override {
    auto it = metadata.find(key);
    return it == metadata.end() ? std::string() : it->second;
  }
  int32_t GetMemberCount() const override { return members; }
  int32_t GetMemberLimit() const override { return 3; }
  std::map<std::string, std::string> metadata;
  int32_t members = 1;
};

// Lists itself in `live` while it exists.
class ScriptedSearch : public Vyr::MultiplayerLobbySearch {
 public:
  explicit ScriptedSearch(std::vector<ScriptedSearch*>& live) : live_(live) { live_.push_back(this); }
  ~ScriptedSearch() override { std::erase(live_, this); }
  bool Start(bool force) override {
    ++starts;
    state = SEARCHING;
    return true;
  }
  int32_t starts = 0;

 private:
  std::vector<ScriptedSearch*>& live_;
};

// Every lobby it makes or joins is a recording lobby the test can reach; the next joined lobby is
// copied from `joinTemplate`.
class ScriptedMultiplayer : public Vyr::Multiplayer {
 public:
  void Init() override {}
  Vyr::VariantId GetLocalPeerId() const override { return local; }
  std::unique_ptr<Vyr::MultiplayerLobbySearch> CreateLobbySearch() override;
  std::shared_ptr<Vyr::MultiplayerLobby> CreateLobby(const Vyr::LobbyCreateParams& params) override;
  std::shared_ptr<Vyr::MultiplayerLobby> JoinLobby(const Vyr::VariantId& lobby) override;
  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> CreateLobbyMetadataCheck(const Vyr::VariantId&) override {
    return nullptr;
  }
  void OpenInviteDialog(const std::shared_ptr<Vyr::MultiplayerLobby>&) override {}
  void ReservedSlot3(uint32_t) override {}
  std::shared_ptr<Vyr::P2PConnectionPool> CreateConnectionPool(int32_t, int32_t) override { return nullptr; }

  Vyr::VariantId local{uint64_t{7}};
  VyrTest::RecordingLobby joinTemplate;
  std::vector<std::weak_ptr<VyrTest::RecordingLobby>> joined;
  std::vector<std::weak_ptr<VyrTest::RecordingLobby>> created;
  // The searches that exist, and how many were made.
  std::vector<ScriptedSearch*> searches;
  int32_t searchesMade = 0;
  uint64_t nextCreatedId = 1000;
};

// Hands a recording lobby one event as the platform would post it.
void PostMessage(VyrTest::RecordingLobby& lobby, const Vyr::VariantId& sender, const std::vector<uint8_t>& bytes);
void PostMember(VyrTest::RecordingLobby& lobby, const void* kind, const Vyr::VariantId& member);

class LobbyFixture : public VyrTest::StandInUsers {
 protected:
  // A flow and the user it runs for.
  struct Run {
    Steam::Client* client;
    DskLobbyJoin* flow;
  };

  void SetUp() override;
  void TearDown() override;

  // The hero classes knight, mage and rogue, each with its starter outfit "<class>_default".
  void AddHeroClasses();
  DskCharacterClass* Class(const std::string& name, bool unlocked = true);
  DskCharacterLook* Look(const std::string& name, const std::string& className, uint8_t rarity = 0);
  DskTormentClass* Torment(const std::string& name, uint16_t points, bool unlocked = true);
  // A local co-op hero that was never started: class, its first outfit, the stored floor, torments.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> Hero(const std::string& className, int32_t floor,
                                                      const std::vector<DskTormentClass*>& torments = {},
                                                      int32_t variant = GAME_VARIANT_STANDARD);
  // The same hero owned by that user (its owner id is the user's id).
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> HeroOf(Steam::Client& user, const std::string& className,
                                                        int32_t floor,
                                                        const std::vector<DskTormentClass*>& torments = {});

  static Vyr::VariantId PeerOf(Steam::Client& client) { return Vyr::VariantId(IdOf(client).ConvertToUint64()); }
  static void MakeFriends(Steam::Client& a, Steam::Client& b);

  // Starts the flow in its user's scope.
  static void Start(const Run& run);
  // One frame: every flow updates in its user's scope by `dt`, then every user runs its callbacks.
  void Step(const std::vector<Run>& runs, float dt);
  // Frames until `done` holds, at most `frames` of them.
  bool StepUntil(const std::vector<Run>& runs, const std::function<bool()>& done, float dt = 0.05f, int frames = 400);
  // A lobby of `owner` alone, created by a custom game for the hero.
  std::shared_ptr<Vyr::MultiplayerLobby> Host(Steam::Client& owner, DskCharacterInstanceBase* hero);
  // What a joiner's lobby connection sends once it is bound: the join message.
  static void SendJoined(Steam::Client& user, Vyr::MultiplayerLobby& lobby);

  VyrTest::CapturingLogOutput* log = nullptr;
  Vyr::SteamMultiplayer multiplayer;
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskCharacterManager> characters;
  Vyr::StrongRef<DskCharacterLookManager> looks;
  Vyr::StrongRef<DskTormentManager> torments;

 private:
  std::optional<VyrTest::FreshRootScope> root_;
};

}  // namespace CoopTest
