#pragma once
// Populators: passes that fill a built board with objects no tile placed, by building their element
// list into a scratch tile builder and trying random positions or reference points until the batch
// of objects can be inserted.
#include <cstdint>
#include <string>

#include "dungeon/scene/i_dung_populator.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/storage/random_engine.h"

class EmwBoard;

class EmwPopulatorBase : public Vyr::DynGroupHelper<EmwIDungPopulator>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwPopulatorBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  enum Group : Vyr::VyrGroup { ELEMENTS = 0 };

  explicit EmwPopulatorBase(std::string name = std::string());
  ~EmwPopulatorBase() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The count argument, or one drawn from the multipliers by the count mode; `exact` tells whether
  // it counts placements rather than attempts.
  int ComputeCount(EmwBoard* board, Vyr::RandomEngine& random, float pathLength, int count, bool& exact);
  // Builds the elements until the builder holds an object, at most ten times; false when it never
  // did ("Populator %s is broken...").
  bool FillBuilder(EmwDungeonBuilder& builder);
  void InstantiateElements(EmwDungeonBuilder& builder);
  // Tries to insert the builder's batch at a position; the objects stay in the builder on failure.
  bool TryPlaceAt(EmwBoard* board, EmwDungeonBuilder& builder, float x, float y, float stairsFactor,
                  int referencePoint);
  // The smallest squared distance from a point to the board's path segments; the largest float
  // without segments.
  static float PathDistanceSq(EmwBoard* board, float x, float y);

  Vyr::StdListDynGroup<EmwTilesetElement>& Elements() { return elements_; }

  float minMultiplier = 1.0f;
  float maxMultiplier = 1.0f;
  uint16_t minPathDistance = 15;
  uint16_t maxPathDistance = 150;
  uint16_t minStairsDistance = 400;
  uint8_t countMode = 0;
  bool capPathDistance = false;
  bool avoidDropColliders = false;

 protected:
  bool SerializeBase(Vyr::ObjectSerializator* serializator);

 private:
  Vyr::StdListDynGroup<EmwTilesetElement> elements_;
};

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
