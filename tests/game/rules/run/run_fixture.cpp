/*
 * Builds the world that run tests share and turns the events sent inside it into text that a test
 * can search. SetUp creates the game, the two recorders and empty content managers; the builder
 * helpers then fill those managers on request, and TearDown releases everything before the base
 * fixture ends. Achievement events reach the services recorder through a callback, so they land in
 * the same lines as events sent there directly. The byte helpers at the end build event lists by
 * hand, while WriteList and ReadList go through the real serializer.
 */
#include "tests/game/rules/run/run_fixture.h"

#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/run/location_action.h"
#include "game/screens/services/duskvane_analytics_event.h"

namespace RunTest {

VYR_IMPLEMENT_CLASS(RecordingService, "RunTestRecordingService", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingService, Vyr::Object))
VYR_IMPLEMENT_CLASS(TileTypeFeature, "RunTestTileTypeFeature", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TileTypeFeature, DskMonsterFeatureAlterDungeonInitParams))

int RecordingService::ProcessEvent(Vyr::VyrEvent* event) {
  // Analytics events are handled here and return early, so the tag check further down only sees
  // events that AsAnalyticsEvent did not recognise.
  if (auto* analyticsEvent = AsAnalyticsEvent(event)) {
    switch (analyticsEvent->GetKind()) {
      case DuskvaneAnalyticsEvent::CHANGE_CHARACTER: {
        auto* e = static_cast<DuskvaneAnalyticsChangeCharacterEvent*>(analyticsEvent);
        lines.push_back("change " + std::to_string(e->tormentPoints) + " " + std::to_string(e->heroSerial));
        break;
      }
      case DuskvaneAnalyticsEvent::BATTLE_START:
        lines.push_back("battle start");
        break;
      case DuskvaneAnalyticsEvent::RUN_END:
        lines.push_back("run end " + std::to_string(static_cast<DuskvaneAnalyticsRunEndEvent*>(analyticsEvent)->result));
        break;
      case DuskvaneAnalyticsEvent::TIME: {
        auto* e = static_cast<DuskvaneAnalyticsTimeEvent*>(analyticsEvent);
        // The cast keeps the text a whole number, so tests compare "time load 2" and not a string
        // with decimals.
        lines.push_back("time " + e->id + " " + std::to_string(int(e->value)));
        break;
      }
      case DuskvaneAnalyticsEvent::CRASH:
        lines.push_back("crash " + static_cast<DuskvaneAnalyticsCrashEvent*>(analyticsEvent)->version);
        break;
      case DuskvaneAnalyticsEvent::GAME_MODE:
        lines.push_back("game mode " + std::to_string(static_cast<DuskvaneAnalyticsGameModeEvent*>(analyticsEvent)->mode));
        break;
      // Other analytics kinds leave no line but still return 1, like every other path through this
      // method.
      default:
        break;
    }
    return 1;
  }
  // The kind is compared by the address of the tag, and the casts below rely on this match.
  if (event->kind == &DskAchievementEvents::kTag) {
    auto* e = static_cast<Vyr::Event*>(event);
    if (e->param == DskAchievementEvents::KIND_CHARACTER_PARAM_CHANGED) {
      auto* changed = static_cast<DskAchievementEvents::CharacterParamChanged*>(e);
      lines.push_back("param " + std::to_string(changed->param) + " " + std::to_string(changed->value));
    } else if (e->param == DskAchievementEvents::KIND_DECK_EVENT) {
      lines.push_back("deck");
    }
  }
  return 1;
}

// Counts lines that start with the prefix; a match further into a line does not count. "param 1"
// also matches "param 12 5", so end the prefix with a space to pin a number. An empty prefix
// counts every line.
size_t RecordingService::Count(const std::string& prefix) const {
  size_t n = 0;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Floors below the threshold leave the options untouched: with the default fromFloor of 1, floor 0
// keeps its functions and floor 1 gets tileType at both start and end.
void TileTypeFeature::Execute(uint32_t floor, EmwGenerationOptions& params) {
  if (floor < fromFloor) return;
  params.startFunction = tileType;
  params.endFunction = tileType;
}

void RunFixture::SetUp() {
  FreshRootTest::SetUp();
  // A fixed seed makes draws from the shared engine repeat from test to test; drawing before this
  // point would not be repeatable.
  Vyr::SharedRandomEngine().seed(1234u);
  game = new DuskvaneGame("Duskvane");
  services = new RecordingService("services");
  analytics = new RecordingService("analytics");
  game->InsertObject(services.Get(), DuskvaneGame::SERVICES, 1);
  game->InsertObject(analytics.Get(), DuskvaneGame::ANALYTICS, 1);
  achievements = AchievementTest::AchievementRecorder::Install(game.Get());
  // The callback looks up services through the fixture each time it runs, so it needs both the
  // fixture and that reference alive.
  achievements->onEvent = [this](DskAchievementEvents::AchievementEvent& event) { services->ProcessEvent(&event); };
  cards = new DskCardManager("Cards");
  knightCards = new DskCardGroup("knight");
  cards->InsertObject(knightCards.Get(), DskCardManager::GROUPS, 1);
  artifacts = new DskArtifactManager("Artifacts");
  characters = new DskCharacterManager("Characters");
  knight = new DskCharacterClass("knight");
  knight->startHp = 70;
  knight->startGemstones = 100;
  characters->InsertObject(knight.Get(), 0, 1);
  locations = new DskLocationManager("Locations");
  monsters = new DskMonsterManager("Monsters");
  torments = new DskTormentManager("Torments");
}

// Content goes first, then the recorders, then the game, and the base TearDown runs only when the
// fixture holds no more references.
void RunFixture::TearDown() {
  torments.Reset();
  monsters.Reset();
  locations.Reset();
  knight.Reset();
  characters.Reset();
  artifacts.Reset();
  knightCards.Reset();
  cards.Reset();
  analytics.Reset();
  achievements.Reset();
  services.Reset();
  game.Reset();
  FreshRootTest::TearDown();
}

DskCardClass* RunFixture::Card(const std::string& name, uint8_t startingCards, int16_t damage, int16_t cost) {
  auto* card = new DskCardClass(name);
  card->startingCards = startingCards;
  // Only slots 0 and 3 are set; the other values stay as the class constructor left them.
  card->values[0] = damage;
  card->values[3] = cost;
  knightCards->InsertObject(card, DskCardGroup::CARDS, 1);
  return card;
}

DskArtifactClass* RunFixture::Artifact(const std::string& name, const std::string& className, bool forcesCard) {
  auto* artifact = new DskArtifactClass(name);
  artifact->className = className;
  // An artifact without a class name gets type 1, and one tied to a class becomes innate.
  artifact->type = className.empty() ? 1 : DskArtifactClass::TYPE_INNATE;
  if (forcesCard) artifact->InsertObject(new DskForceStartingCardBehaviour("force"), DskArtifactClass::BEHAVIOURS, 1);
  artifacts->InsertObject(artifact, 0, 1);
  return artifact;
}

DskLocationClass* RunFixture::Location(const std::string& name, const std::string& className, bool withAction) {
  auto* location = new DskLocationClass(name);
  location->className = className;
  if (withAction) location->InsertObject(new DskLocationAction("none"), DskLocationClass::ACTIONS, 1);
  locations->InsertObject(location, 0, 1);
  return location;
}

DskMonsterClass* RunFixture::Monster(const std::string& name, const std::string& family, uint16_t minFloor,
                                     uint16_t maxFloor, bool boss) {
  auto* monster = new DskMonsterClass(name);
  monster->familyName = family;
  monster->floorRange = {minFloor, maxFloor};
  monster->boss = boss;
  monsters->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
  return monster;
}

// SetUp does not call this, so a test that wants the default world must. The ranges differ on
// purpose-relevant floors: floor 5 lies in the rat and bat ranges but not in the slimes', which
// start at 6, and floor 12 lies only in the devil's. The class names cover generic, matching and
// foreign locations for a knight.
void RunFixture::BuildWorld() {
  for (const char* name : {"camp", "shrine", "forge", "market", "well", "library"}) Location(name);
  Location("knight_hall", "knight");
  Location("mage_tower", "mage");
  // The one location here without an action.
  Location("empty_room", "", false);
  Monster("rat", "rats", 1, 11);
  Monster("rat_king", "rats", 4, 10, true);
  Monster("bat", "bats", 1, 11);
  Monster("bat_queen", "bats", 4, 10, true);
  Monster("slime", "slimes", 6, 11);
  Monster("slime_lord", "slimes", 8, 10, true);
  Monster("devil", "hell", 12, 12, true);
}

Vyr::StrongRef<DskCharacterInstanceSingle> RunFixture::NewSingle(const std::string& name) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle(name));
  hero->SetCharacterClass(knight.Get());
  return hero;
}

std::vector<uint8_t> RunFixture::WriteList(const DskRunEventList& events) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  // The serializer takes a list it may modify, as the same function also reads, so it is given a
  // copy of the const argument.
  DskRunEventList copy = events;
  EXPECT_TRUE(SerializeRunEventList(&out, copy));
  return file->Bytes();
}

bool RunFixture::ReadList(const std::vector<uint8_t>& bytes, DskRunEventList& events) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::StreamSerializator in(file.Get(), true);
  return SerializeRunEventList(&in, events);
}

// The length counts its own four bytes but not the type byte: a payload of 2 bytes gives length 6,
// stored low byte first as 6, 0, 0, 0, and 7 bytes in total.
std::vector<uint8_t> Record(uint8_t type, const std::vector<uint8_t>& payload) {
  uint32_t length = uint32_t(payload.size() + 4);
  std::vector<uint8_t> bytes = {type, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
                                uint8_t(length >> 24)};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

// The header holds the number of records, not their size in bytes, so no records gives five bytes.
// Records are appended unchecked, which lets a test pass malformed ones.
std::vector<uint8_t> List(uint8_t version, const std::vector<std::vector<uint8_t>>& records) {
  uint32_t count = uint32_t(records.size());
  std::vector<uint8_t> bytes = {version, uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16),
                                uint8_t(count >> 24)};
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

}  // namespace RunTest
