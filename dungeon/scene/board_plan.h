#pragma once
// A board built as data, on any thread: the geometry a scene will take, and every object as a recipe,
// in the order a scene would have placed them and told them (and their populators) so. The scene
// is made from it on the main thread (EmwDungeonBase::BuildFromPlan), with the same board as a build
// straight into a scene would give. A plan makes no object, counts no texture and writes nothing
// outside itself; its tileset must stay alive (the caller holds it) until the scene is made.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dungeon/scene/board.h"

class EmwBoardPlan : public EmwBoard {
 public:
  // An object the plan placed.
  struct Placed {
    std::shared_ptr<EmwObjectRecipe> recipe;
    Vyr::Object* companion;  // the element that built it
    int cellX, cellY;        // the sector it went to
  };
  // One step of the placement, replayed in order by the scene.
  struct Step {
    enum Kind : uint8_t { PLACE, ANNOUNCE };
    Kind kind;
    size_t object;                  // index into Objects()
    EmwIDungPopulator* populator;   // ANNOUNCE: the populator that placed it, or null
    int referencePoint;             // ANNOUNCE
  };

  bool FindBlockingObj(float radius, float x, float y) override;
  bool HasDropColliderAt(float x, float y) override;
  bool PlaceBuilt(EmwBuiltObject& built, bool test) override;
  void BuiltPlaced(EmwBuiltObject& built, EmwIDungPopulator* populator, int referencePoint) override;
  void MoveBuilt(EmwBuiltObject& built, float dx, float dy) override;
  bool DefersObjects() const override { return true; }
  const EmwBuildState* BuildState() const override { return hasBuildState_ ? &buildState_ : nullptr; }
  // Kept for the tileset, which the scene's thread sets as a build into a scene would have.
  void SetBuildState(EmwTileset* tileset, EmwRandomRuleSet* ruleSet, const EmwBuildState& state) override;
  std::string GetBoardClassName() const override { return "EmwBoardPlan"; }

  const std::vector<Placed>& Objects() const { return objects_; }
  const std::vector<Step>& Steps() const { return steps_; }
  bool HasBuildState() const { return hasBuildState_; }
  EmwRandomRuleSet* GetRuleSet() const { return ruleSet_; }

 private:
  std::vector<Placed> objects_;
  std::vector<Step> steps_;
  std::unordered_map<const EmwObjectRecipe*, size_t> index_;
  EmwBuildState buildState_;
  bool hasBuildState_ = false;
  EmwRandomRuleSet* ruleSet_ = nullptr;
};
