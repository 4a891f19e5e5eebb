#pragma once
// A hierarchy-drawn stand holding a prize in the level: it shows its "select" part and the hand
// cursor while the pointer is over it, and its "consumed" state once used.
#include <cstdint>

#include "dungeon/objects/visual_base_obj.h"

class EmwPrizeStandViewObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwPrizeStandViewObj)
 public:
  static constexpr int kSelectCursorSprite = 104;
  static constexpr const char* kSelectPart = "select";
  static constexpr const char* kConsumedState = "consumed";

  EmwPrizeStandViewObj();

  // The instance advances; the "select" part follows the pointer, and the cursor while it is over.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Passes 0 and 1 of the instance.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Pass 2 of the instance.
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // The visual record, the two stored values and the consumed flag; a consumed stand reads back in
  // its "consumed" state.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  bool IsUsable() override { return !consumed; }

  uint32_t valueA = 0, valueB = 0;  // stored and saved for the stand's owner
  bool selected = false;
  bool consumed = false;

 private:
  void DrawPass(float dt, int32_t pass, EmwDungeonBase* scene);
};
