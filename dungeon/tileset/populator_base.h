#pragma once
// The base of the populators, passes that fill a built board with objects no tile placed: its
// elements are built into a scratch builder and the batch is tried at positions until it fits.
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
