/*
 * Plays several Steam users in one process by running each user's calls inside that user's client
 * scope. A member gets its hero in AddMember, its connection through Host or Join, and then lives
 * on Frame, which updates the connections and afterwards pumps the callbacks that carry messages
 * between them. Join and other waits repeat Frame until a condition such as Settled holds. The
 * small recorder classes store the events, messages and reports they are handed, so tests can
 * examine them after the frames have run.
 */
#include "tests/game/rules/coop_net/party_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/online/steam_multiplayer.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/run/run_events.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/core/profile.h"
#include "platform/win32/internet_state.h"
#include "tests/support/scratch_folder.h"

namespace CoopTest {

// The event is cast without a check of its kind, so this observer belongs only on objects that
// send Vyr::Event types carrying a `param`.
int ConnectionObserver::ProcessEvent(Vyr::VyrEvent* event) {
  seen.push_back({event->kind, static_cast<Vyr::Event*>(event)->param});
  return 1;
}

// Kinds are told apart by address, not by the character's value. That is why the parameter is a
// reference: a copy would have another address and match nothing.
size_t ConnectionObserver::Count(const char& kind) const {
  return static_cast<size_t>(std::count_if(seen.begin(), seen.end(), [&kind](const Seen& s) { return s.kind == &kind; }));
}

std::vector<int32_t> ConnectionObserver::ValuesOf(const char& kind) const {
  std::vector<int32_t> values;
  for (const Seen& s : seen)
    if (s.kind == &kind) values.push_back(s.value);
  return values;
}

int MessageTap::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::LobbyEventMessageReceived) {
    const Vyr::MultiplayerMessage& message = static_cast<Vyr::LobbyMessageEvent*>(event)->message;
    received.push_back({message.GetSender(), message.GetBytes()});
  }
  return 1;
}

// Byte 0 is the type and bytes 1 to 4 hold the mask, lowest byte first: 05 01 00 00 gives 0x105.
// Messages shorter than five bytes are skipped before any index is used, and each byte is widened
// to 32 bits before it is shifted.
std::vector<uint32_t> MessageTap::StateMasks(const Vyr::VariantId& sender) const {
  std::vector<uint32_t> masks;
  for (const auto& [from, bytes] : received)
    if (from == sender && bytes.size() >= 5 && bytes[0] == DskLobbyConnection::MSG_STATE)
      masks.push_back(uint32_t(bytes[1]) | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]) << 16 | uint32_t(bytes[4]) << 24);
  return masks;
}

size_t MessageTap::CountType(uint8_t type) const {
  return static_cast<size_t>(std::count_if(received.begin(), received.end(), [type](const auto& entry) {
    return !entry.second.empty() && entry.second[0] == type;
  }));
}

int DisconnectReports::ProcessEvent(Vyr::VyrEvent* event) {
  DuskvaneAnalyticsEvent* analytics = AsAnalyticsEvent(event);
  // Events that are not analytics yield null, and the kind is compared before the cast because
  // only a disconnection has this type.
  if (analytics && analytics->GetKind() == DuskvaneAnalyticsEvent::DISCONNECT)
    details.push_back(static_cast<DuskvaneAnalyticsDisconnectEvent*>(analytics)->Detail());
  return 1;
}

Vyr::VariantId PartyFixture::Member::Id() const { return Vyr::VariantId(IdOf(*client).ConvertToUint64()); }

void PartyFixture::SetUp() {
  LobbyFixture::SetUp();
  AddHeroClasses();
  Win32StandIn::SetInternetStateForTests([this] { return internet; });
  saveFolder_ = VyrTest::MakeScratchFolder("party_saves");
  Vyr::SaveManager2::SetClock([] { return std::time_t(1700000000); });
  saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  // The path is set before the profile is created, so that what is saved from here on lands in
  // this test's scratch folder.
  saves->SetSavePath(saveFolder_.string());
  ASSERT_NE(OrvProfile::CreateProfile("Ann"), nullptr);
  game->SetMultiplayer(std::make_unique<Vyr::SteamMultiplayer>());
  check = new DskMultiplayerCheck("Multiplayer check");
  // Made before any user started: the relay is taken as up until a test says otherwise.
  check->relayStatus.m_eAvail = Steam::k_ESteamNetworkingAvailability_Current;
  game->SetMultiplayerCheck(check.Get());
  game->GetDuskvaneData().tormentPresets.disclaimerShown = true;
  reports = new DisconnectReports;
  game->InsertObject(reports.Get(), DuskvaneGame::ANALYTICS, 1);
  navigator = new DskGUINavigator("GUI Navigator");
  GoToScreen(SCREEN_GAME_LOBBY_MULTI);
}

void PartyFixture::TearDown() {
  // With PARTY_LOG set, the line count is printed for every test, but the log itself only after a
  // failure.
  if (std::getenv("PARTY_LOG")) std::fprintf(stderr, "log lines: %zu failure %d\n", log->lines.size(), int(HasFailure()));
  if (HasFailure() && std::getenv("PARTY_LOG"))
    for (const std::string& line : log->lines) std::fprintf(stderr, "%s\n", line.c_str());
  members.clear();
  navigator.Reset();
  // Pending writes must end before the folder is removed below. The pointer is null if SetUp
  // stopped before fetching the manager.
  if (saves) saves->WaitForSaveThread();
  // The game object is given a raw pointer, so it has to forget the check before the reference is
  // dropped.
  game->SetMultiplayerCheck(nullptr);
  check.Reset();
  Win32StandIn::SetInternetStateForTests(nullptr);
  LobbyFixture::TearDown();
  Vyr::SaveManager2::SetClock(nullptr);
  std::error_code ec;
  // With an error code, a file that cannot be deleted does not throw out of TearDown.
  std::filesystem::remove_all(saveFolder_, ec);
}

PartyFixture::Member& PartyFixture::AddMember(const std::string& className, int32_t floor) {
  Steam::Client& client = AddUser();
  Member member;
  member.client = &client;
  // Made in the user's scope, the hero plays as that user.
  As(member, [&] { member.hero = new DskCharacterInstanceMultiLocal(className + " hero"); });
  DskCharacterInstanceMultiLocal* hero = member.hero.Get();
  hero->SetCharacterClass(characters->FindByName(className));
  std::vector<DskCharacterLook*> outfits = looks->GetLooksOfClass(className);
  if (!outfits.empty()) hero->SetLook(outfits.front());
  // Through the run log, as a run starts, so that every copy of the hero replays the same values.
  for (auto [param, value] : {std::pair<uint8_t, int32_t>{CP_MAX_HP, 60}, {CP_CURRENT_HP, 60}, {CP_FLOOR, floor}}) {
    Vyr::StrongRef<DskCharParamEvent> start(new DskCharParamEvent(param, value, false, true));
    hero->PushRunEvent(start.Get());
  }
  // The three starting values stay in the run log, but are taken off the list of unsent events, so
  // the hero begins with nothing waiting to go out.
  hero->runEventsPending = false;
  hero->UnsentEvents().clear();
  hero->saveId = "save" + std::to_string(client.Account());
  // `members` is a deque because push_back leaves references to its elements valid. FormParty
  // relies on this when it keeps `a` and `b` while adding a third member.
  members.push_back(member);
  return members.back();
}

DskLobbyConnection* PartyFixture::Connect(Member& member) {
  if (!member.connection) {
    member.connection = new DskLobbyConnection(&multiplayer);
    member.observer = new ConnectionObserver;
    // Attached once and before Init is called, so the observer also records what the connection
    // reports while binding.
    member.connection->AddObserver(member.observer.Get());
  }
  return member.connection.Get();
}

void PartyFixture::As(Member& member, const std::function<void()>& call) {
  Steam::ClientScope scope(*member.client);
  call();
}

void PartyFixture::Host(Member& host, int32_t friendsOnly, int32_t open) {
  std::shared_ptr<Vyr::MultiplayerLobby> lobby = LobbyFixture::Host(*host.client, host.hero.Get());
  ASSERT_NE(lobby, nullptr);
  // A host has no join to take a result from, so the same structure that a joiner receives is
  // filled in by hand.
  DskLobbyJoinResult result;
  result.localCharacter = host.hero.Get();
  result.lobby = lobby;
  result.slots = {friendsOnly, open, {}};
  DskLobbyConnection* connection = Connect(host);
  As(host, [&] { connection->Init(result); });
}

bool PartyFixture::Join(Member& joiner, const Vyr::VariantId& lobbyId, int32_t friendsOnly, int32_t open) {
  Vyr::StrongRef<DskLobbyWithIDJoin> join(
      new DskLobbyWithIDJoin(multiplayer, {joiner.hero.Get()}, friendsOnly, open, {}, lobbyId));
  As(joiner, [&] { join->Start(); });
  // At most 400 steps of 0.05 s, or 20 simulated seconds. Each one also runs a Frame, since the
  // join needs answers from the other users. A join still running at the end counts as failed.
  for (int frame = 0; frame < 400 && join->GetState() == DskLobbyJoin::STATE_RUNNING; ++frame) {
    As(joiner, [&] { join->Update(0.05f); });
    Frame();
  }
  if (join->GetState() != DskLobbyJoin::STATE_FINISHED) return false;
  DskLobbyConnection* connection = Connect(joiner);
  As(joiner, [&] { connection->Init(join->GetResult()); });
  return FramesUntil([this] { return Settled(); });
}

void PartyFixture::FormParty(bool third, int32_t floor, const std::function<void(Member&)>& prepare) {
  Member& a = AddMember("knight", floor);
  Member& b = AddMember("mage", floor);
  if (prepare) {
    prepare(a);
    prepare(b);
  }
  Host(a, 1, 1);
  ASSERT_TRUE(Join(b, a.connection->GetLobby()->GetId()));
  if (third) {
    Member& c = AddMember("rogue", floor);
    if (prepare) prepare(c);
    // The friendship has to exist before the join, as the one open place is already taken by B and
    // only the friends-only place is left.
    MakeFriends(*a.client, *c.client);
    ASSERT_TRUE(Join(c, a.connection->GetLobby()->GetId()));
  }
  // The whole run logs owed to the new teammates go out with the next state changes.
  Frame();
  Frame();
}

void PartyFixture::Deliver(Member& to, const Vyr::VariantId& sender, const std::vector<uint8_t>& bytes) {
  As(to, [&] { to.connection->ProcessLobbyMessage(Vyr::MultiplayerMessage(bytes.data(), bytes.size(), 0, sender)); });
}

void PartyFixture::Frame(float dt) {
  for (Member& member : members)
    if (member.connection) As(member, [&] { member.connection->Update(dt); });
  Pump();
}

bool PartyFixture::FramesUntil(const std::function<bool()>& done, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Tested before each frame and once more after the last, so a condition that already holds
    // costs no frame.
    if (done()) return true;
    Frame(dt);
  }
  return done();
}

bool PartyFixture::Settled() const {
  size_t connected = 0;
  for (const Member& member : members)
    if (member.connection) ++connected;
  for (const Member& member : members) {
    if (!member.connection) continue;
    // Each connection counts the others, so in a party of three it must know two: 2 + 1 = 3.
    // Members without a connection are left out on both sides, and with no connections at all the
    // result is true.
    if (member.connection->GetRemoteInstances().size() + 1 != connected || member.connection->IsAcknowledging())
      return false;
  }
  return true;
}

void PartyFixture::RunNavigator(float seconds, float dt) {
  // The last step is not shortened: 0.25 s in steps of 0.1 s runs three updates, 0.3 s in total.
  for (float t = 0; t < seconds; t += dt) navigator->Update(dt);
}

void PartyFixture::GoToScreen(DskScreenId screen) {
  Vyr::StrongRef<DskGUIScreenTransition> go(new DskGUIScreenTransition(navigator->GetCurrentScreen(), screen));
  navigator->QueueTransition(go.Get());
  navigator->Update(0.0f);
}

}  // namespace CoopTest
