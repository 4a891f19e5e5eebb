#pragma once
// The populator that places its objects at the board's reference points, a share of them or all,
// at random or in order, kept apart by a minimum distance.
#include <cstdint>

#include "dungeon/tileset/populator_base.h"
#include "engine/storage/random_engine.h"

class EmwBoard;
class EmwTileset;

class EmwRefPointPopulator : public EmwPopulatorBase {
  VYR_DECLARE_CLASS(EmwRefPointPopulator)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRefPointVersion = 2;
  using EmwPopulatorBase::EmwPopulatorBase;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset, float pathLength, int count,
                       float stairsFactor) override;

  float fillPercent = -1.0f;
  float minObjDistance = 0.0f;
  bool placeRandomly = true;
};
