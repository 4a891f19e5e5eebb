#pragma once
// A small world for run-state tests: a game object with recording services, a hero class with
// starting cards and artifacts, locations, monster families with bosses, and a torment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/monsters/monster_feature_alter_dungeon_init_params.h"
#include "game/rules/run/character_variants.h"
#include "dungeon/scene/board_records.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/run_map.h"
#include "tests/game/screens/almanac/achievement_recorder.h"
#include "game/rules/run/torment_manager.h"
#include "tests/support/fresh_root.h"

namespace RunTest {

// Records every event it receives as a line of text.
class RecordingService : public Vyr::Object {
  VYR_DECLARE_CLASS(RecordingService)
 public:
  explicit RecordingService(std::string name) : Object(std::move(name)) {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  std::vector<std::string> lines;
  size_t Count(const std::string& prefix) const;
};

// Sets the tile type on every floor at or above `fromFloor`.
class TileTypeFeature : public DskMonsterFeatureAlterDungeonInitParams {
  VYR_DECLARE_CLASS(TileTypeFeature)
 public:
  explicit TileTypeFeature(std::string name) : DskMonsterFeatureAlterDungeonInitParams(std::move(name)) {}
  void Execute(uint32_t floor, EmwGenerationOptions& params) override;
  void CollectResources(DskResourceList&) override {}
  uint8_t tileType = 7;
  uint32_t fromFloor = 1;
};

class RunFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DskCardClass* Card(const std::string& name, uint8_t startingCards, int16_t damage = 6, int16_t cost = 1);
  DskArtifactClass* Artifact(const std::string& name, const std::string& className = std::string(),
                             bool forcesCard = false);
  DskLocationClass* Location(const std::string& name, const std::string& className = std::string(),
                             bool withAction = true);
  DskMonsterClass* Monster(const std::string& name, const std::string& family, uint16_t minFloor, uint16_t maxFloor,
                           bool boss = false);
  // The default world: 6 generic locations and one knight location, two families of regular
  // monsters, one boss per family and a final boss.
  void BuildWorld();

  Vyr::StrongRef<DskCharacterInstanceSingle> NewSingle(const std::string& name = "hero");

  // An event list written by SerializeRunEventList.
  std::vector<uint8_t> WriteList(const DskRunEventList& events);
  // Reads a list; false when the list is refused.
  bool ReadList(const std::vector<uint8_t>& bytes, DskRunEventList& events);

  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<RecordingService> services;
  Vyr::StrongRef<RecordingService> analytics;
  // The game's collector; what it hears is kept in the services' lines.
  Vyr::StrongRef<AchievementTest::AchievementRecorder> achievements;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskCardGroup> knightCards;
  Vyr::StrongRef<DskArtifactManager> artifacts;
  Vyr::StrongRef<DskCharacterManager> characters;
  Vyr::StrongRef<DskCharacterClass> knight;
  Vyr::StrongRef<DskLocationManager> locations;
  Vyr::StrongRef<DskMonsterManager> monsters;
  Vyr::StrongRef<DskTormentManager> torments;
};

// Bytes of one event record as the list writes it (type, length, payload).
std::vector<uint8_t> Record(uint8_t type, const std::vector<uint8_t>& payload);
// A list of version `version` holding the records.
std::vector<uint8_t> List(uint8_t version, const std::vector<std::vector<uint8_t>>& records);

}  // namespace RunTest
