/*
 * Builds the world in which the lobby tests run: a scripted multiplayer backend that hands out
 * recording lobbies, functions that post events to a lobby's observers, and a fixture that creates
 * heroes and drives lobby flows for several Steam users in one process. Heroes are assembled from
 * classes, looks and torments registered in the managers, so SetUp has to run first and a hero's
 * class has to be added before the hero. Each flow runs inside the client scope of its own user,
 * and pumping follows once all flows have had their turn.
 */
#include "tests/game/rules/coop_net/lobby_fixture.h"

#include "engine/storage/random_engine.h"

namespace CoopTest {

std::unique_ptr<Vyr::MultiplayerLobbySearch> ScriptedMultiplayer::CreateLobbySearch() {
  ++searchesMade;
  return std::make_unique<ScriptedSearch>(searches);
}

// The local user is both owner and first member, and ids count up from nextCreatedId. The list of
// created lobbies shares ownership, so a test can still inspect a lobby after the flow has let go
// of it.
std::shared_ptr<Vyr::MultiplayerLobby> ScriptedMultiplayer::CreateLobby(const Vyr::LobbyCreateParams& params) {
  auto lobby = std::make_shared<VyrTest::RecordingLobby>();
  lobby->id = Vyr::VariantId(nextCreatedId++);
  lobby->owner = lobby->local = local;
  lobby->memberLimit = params.memberLimit;
  lobby->access = params.access;
  lobby->members.push_back(std::make_shared<RecordedMember>(lobby->id, local, true));
  created.push_back(lobby);
  return lobby;
}

// Any id is accepted: the lobby takes its state, owner, metadata and members from joinTemplate,
// which has to be filled in before the call. The local user is appended after the template's
// members, so listing that user in the template too would make a duplicate.
std::shared_ptr<Vyr::MultiplayerLobby> ScriptedMultiplayer::JoinLobby(const Vyr::VariantId& id) {
  auto lobby = std::make_shared<VyrTest::RecordingLobby>();
  lobby->state = joinTemplate.state;
  lobby->id = id;
  lobby->owner = joinTemplate.owner;
  lobby->local = local;
  lobby->metadata = joinTemplate.metadata;
  lobby->members = joinTemplate.members;
  lobby->members.push_back(std::make_shared<RecordedMember>(id, local, true));
  joined.push_back(lobby);
  return lobby;
}

void PostMessage(VyrTest::RecordingLobby& lobby, const Vyr::VariantId& sender, const std::vector<uint8_t>& bytes) {
  Vyr::LobbyMessageEvent event(lobby.id, Vyr::MultiplayerMessage(bytes.data(), bytes.size(), 0, sender));
  lobby.NotifyObservers(&event);
}

// Only the event is sent; the lobby's own member list stays as it was, so a test that needs both
// must change the list itself.
void PostMember(VyrTest::RecordingLobby& lobby, const void* kind, const Vyr::VariantId& member) {
  Vyr::LobbyMemberEvent event(kind, lobby.id, member);
  lobby.NotifyObservers(&event);
}

void LobbyFixture::SetUp() {
  root_.emplace();
  log = root_->log;
  StandInUsers::SetUp();
  // A fixed seed makes draws from the shared engine repeat from run to run.
  Vyr::SharedRandomEngine().seed(1234u);
  game = new DuskvaneGame("Duskvane");
  characters = new DskCharacterManager("Characters");
  looks = new DskCharacterLookManager("Looks");
  torments = new DskTormentManager("Torments");
}

// The managers and the game are released in reverse order of creation, and the root, which was
// made first, goes last.
void LobbyFixture::TearDown() {
  StandInUsers::TearDown();
  torments.Reset();
  looks.Reset();
  characters.Reset();
  game.Reset();
  root_.reset();
}

void LobbyFixture::AddHeroClasses() {
  for (const char* name : {"knight", "mage", "rogue"}) {
    Class(name);
    // The look carries the class name, which is how Hero later finds an outfit for the class.
    Look(std::string(name) + "_default", name);
  }
}

DskCharacterClass* LobbyFixture::Class(const std::string& name, bool unlocked) {
  auto* cls = new DskCharacterClass(name);
  cls->startHp = 60;
  cls->SetUnlockedFromStart(unlocked);
  characters->InsertObject(cls, 0, 1);
  return cls;
}

DskCharacterLook* LobbyFixture::Look(const std::string& name, const std::string& className, uint8_t rarity) {
  auto* look = new DskCharacterLook(name);
  look->className = className;
  look->rarity = rarity;
  looks->InsertObject(look, 0, 1);
  return look;
}

DskTormentClass* LobbyFixture::Torment(const std::string& name, uint16_t points, bool unlocked) {
  auto* torment = new DskTormentClass(name);
  torment->tormentPoints = points;
  torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
  // The unlock is recorded by name in the game's data, not on the torment, so the game must
  // already exist.
  if (unlocked) game->GetDuskvaneData().unlockData.unlockedTorments.push_back(name);
  return torment;
}

// The class is looked up by name and must have been added before. A look is optional: the first
// one registered for the class is used, and without one the hero keeps none.
Vyr::StrongRef<DskCharacterInstanceMultiLocal> LobbyFixture::Hero(const std::string& className, int32_t floor,
                                                                  const std::vector<DskTormentClass*>& tormentClasses,
                                                                  int32_t variant) {
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal(className + " hero"));
  DskCharacterClass* cls = characters->FindByName(className);
  hero->SetCharacterClass(cls);
  std::vector<DskCharacterLook*> outfits = looks->GetLooksOfClass(className);
  if (!outfits.empty()) hero->SetLook(outfits.front());
  hero->gameVariant = variant;
  hero->SetCharParam(CP_FLOOR, floor);
  for (DskTormentClass* torment : tormentClasses)
    hero->InsertObject(new DskTormentInstance(torment, static_cast<int16_t>(hero->GenerateTormentInstanceId())),
                       DskCharacterInstanceBase::TORMENTS, 1);
  return hero;
}

Vyr::StrongRef<DskCharacterInstanceMultiLocal> LobbyFixture::HeroOf(
    Steam::Client& user, const std::string& className, int32_t floor,
    const std::vector<DskTormentClass*>& tormentClasses) {
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero = Hero(className, floor, tormentClasses);
  hero->SetNativePlatformId(Vyr::PeerIdToString(PeerOf(user)));
  hero->SetPlayerId(PeerOf(user));
  return hero;
}

// Each client keeps its own friends set, so the friendship has to be entered on both sides.
void LobbyFixture::MakeFriends(Steam::Client& a, Steam::Client& b) {
  a.State().friends.insert(b.Account());
  b.State().friends.insert(a.Account());
}

void LobbyFixture::Start(const Run& run) {
  Steam::ClientScope scope(*run.client);
  run.flow->Start();
}

// Every flow updates under its own user before the single pump, so one step is a full round for
// all users.
void LobbyFixture::Step(const std::vector<Run>& runs, float dt) {
  for (const Run& run : runs) {
    Steam::ClientScope scope(*run.client);
    run.flow->Update(dt);
  }
  Pump();
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no step and one met by the final step still counts. With 3 frames there are at most 3
// steps and 4 tests.
bool LobbyFixture::StepUntil(const std::vector<Run>& runs, const std::function<bool()>& done, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step(runs, dt);
  }
  return done();
}

std::shared_ptr<Vyr::MultiplayerLobby> LobbyFixture::Host(Steam::Client& owner, DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskLobbyCustomGameJoin> custom(new DskLobbyCustomGameJoin(multiplayer, hero));
  Start({&owner, custom.Get()});
  // A failed wait is recorded but doesn't stop the function: gtest's ASSERT macros can't be used
  // in one that returns a value. The caller then gets whatever lobby the result holds.
  EXPECT_TRUE(StepUntil({{&owner, custom.Get()}}, [&] { return custom->GetState() == DskLobbyJoin::STATE_FINISHED; }));
  return custom->GetResult().lobby;
}

void LobbyFixture::SendJoined(Steam::Client& user, Vyr::MultiplayerLobby& lobby) {
  // The scope covers both reading the local peer id and sending, so the message is built and sent
  // as this user.
  Steam::ClientScope scope(user);
  Vyr::MultiplayerMessage message(4, Vyr::SteamMultiplayer().GetLocalPeerId());
  lobby.Send(message.GetBytes().data(), message.GetBytes().size());
}

}  // namespace CoopTest
