#pragma once
// The populator that places its objects at random positions away from the path, alone or in groups
// on a uniform or a loose grid.
#include <cstdint>

#include "dungeon/tileset/populator_base.h"
#include "engine/storage/random_engine.h"

class EmwBoard;
class EmwDungeonBuilder;
class EmwTileset;

class EmwAdvancedPopulator : public EmwPopulatorBase {
  VYR_DECLARE_CLASS(EmwAdvancedPopulator)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kAdvancedVersion = 2;
  using EmwPopulatorBase::EmwPopulatorBase;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset, float pathLength, int count,
                       float stairsFactor) override;

  float groupChance = 0.0f;
  uint8_t uniformMinWidth = 1, uniformMaxWidth = 3, uniformMinHeight = 1, uniformMaxHeight = 3;
  float uniformElementChance = 0.7f;
  Vyr::Point2D<int32_t> uniformStride{30, 30};
  float nonUniformRange = 300.0f;
  uint8_t nonUniformMinCount = 3, nonUniformMaxCount = 8;
  uint8_t groupMode = 0;

 private:
  // One random position, alone or as a group; true when the count is used up.
  bool TryPlace(EmwBoard* board, EmwDungeonBuilder& builder, Vyr::RandomEngine& random, int& count,
                bool exact, int& failures, float stairsFactor);
};
