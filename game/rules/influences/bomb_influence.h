#pragma once
// A bomb a card planted in one subsector of the arena (a sector and range ring 0 or 1). It keeps the
// planting card's context and the id of its planting block; when a detonator reaches it, the
// global group lets it go and it explodes: the planting block's children run against the living
// monsters standing in its subsector at that moment.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskArenaVisualObj;
class DskConeRendererObj;

// Sent to a bomb by the detonator block on the server.
extern const char BombDetonated;

class DskBombInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBombInfluence)
 public:
  static constexpr const char* kHierarchyParam = "Hierarchy path";
  enum OutlineState : int32_t { OUTLINE_HIDDEN = 0, OUTLINE_SHOW = 1, OUTLINE_SHOWN = 2, OUTLINE_HIDE = 3 };

  explicit DskBombInfluence(std::string name = "unnamed");

  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  // A detonated bomb leaves its group at the next sweep.
  bool ShouldBeRemoved(DskDungeon*) override { return detonated; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The base record, then the card context, the block id, the ring and the sector.
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Every frame: the prop and the hover outline, then the base's frame.
  void Tick(IDskRunningBattle* controller) override;

  // Puts the prop on the board once, and shows or hides the outline of the bomb's subsector as the
  // hover asks.
  void InitVisualObj(DskDungeon* arena);
  // Runs the planting block's children once; nothing after the first time or without a context.
  // The prop leaves in any case.
  void Explode();

  DskArenaVisualObj* GetProp() const;
  DskConeRendererObj* GetAreaOutline() const;

  // The planting block's id in its card class; -1 once exploded.
  int32_t blockIndex = 0;
  DskCardContextCache cardContext;
  uint8_t ring = 0;
  int32_t sector = 0;
  bool detonated = false;
  int32_t outlineState = OUTLINE_HIDDEN;

 private:
  Vyr::StrongRef<DskArenaVisualObj> prop_;
  Vyr::WeakRef areaOutline_;
};
