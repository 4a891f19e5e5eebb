/*
 * Aims a card at a whole subsector of the floor, found from the cursor's range ring and sector
 * index. AimAtPointer stores the two values and gathers the monsters that share them; Update then
 * swaps the floor outline when either value changed. Validity hangs on targetPosition and not on
 * the target list, so a subsector without monsters is still a valid target.
 */
#include "game/screens/battle_gui/battle/subsector_card_targetting.h"

#include <utility>

#include "engine/core/log_sink.h"
#include "engine/render/texture.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

VYR_CLASS(DskSubsectorCardTargetting, DskCardTargetting)

DskSubsectorCardTargetting::DskSubsectorCardTargetting(std::string name) : DskCardTargetting(std::move(name)) {}

DskSubsectorCardTargetting::DskSubsectorCardTargetting(CardWidget* widget, const DskCardContext& cardContext)
    : DskCardTargetting(widget, cardContext), texture(LoadGuiTexture()) {}

void DskSubsectorCardTargetting::AimAtPointer() {
  DskDungeon* dungeon = context.dungeon;
  // Once finished, the subsector and targets stay as the drop left them.
  if (!dungeon || finished) return;
  const DskDungeonSpace& space = dungeon->GetSpace();
  const Vyr::Point2D<float> cursor = dungeon->GetCursorWorldPos();
  const int ring = space.GetRangeRing(cursor.x, cursor.y);
  const int32_t previousSector = sector;
  const uint8_t previousRing = rangeRing;
  if (ring == 0 || ring == 1) {
    context.targetPosition = cursor;
    sector = space.GetSectorIndex(cursor.x, cursor.y);
    rangeRing = static_cast<uint8_t>(ring);
  } else {
    context.targetPosition.reset();
    // Sector -1 with ring 2 stands for no subsector, and the reset position makes HasValidTarget
    // false.
    sector = -1;
    rangeRing = 2;
  }
  changed = changed || sector != previousSector || rangeRing != previousRing;
  context.targets.clear();
  // Dying monsters standing in the subsector count too.
  CollectMonsters([&](DskMonsterObj& monster) {
    return space.GetRangeRing(monster.x, monster.y) == rangeRing && space.GetSectorIndex(monster.x, monster.y) == sector;
  });
}

int DskSubsectorCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  DskDungeon* dungeon = context.dungeon;
  // Cleared before aiming, so a cursor resting in one subsector keeps its outline instead of
  // rebuilding it every frame.
  changed = false;
  AimAtPointer();
  if (changed && dungeon) {
    // The old outline is ended first, because coneRenderer is the one handle to it and is
    // overwritten below.
    EndRenderer(coneRenderer);
    if (Vyr::StrongRef<DskConeRendererObj> cone = DskConeRendererObj::CreateForSubsector(dungeon, sector, rangeRing)) {
      cone->fade.owner = this;
      // coneRenderer is weak and the local reference ends with this block, so the dungeon has to
      // hold the outline from here on.
      dungeon->InsertDungObj(cone.Get(), false);
      coneRenderer = cone.Get();
    }
  }
  return DskCardTargetting::Update(dt);
}

void DskSubsectorCardTargetting::EndCone() {
  if (context.dungeon) EndRenderer(coneRenderer);
}

void DskSubsectorCardTargetting::OnUse() {
  Vyr::Log(Vyr::LOG_TRACE, "DskSubsectorCardTargetting::OnUse");
  EndCone();
  ClearTargetHighlights(context.targets);
}

void DskSubsectorCardTargetting::OnCancel() {
  Vyr::Log(Vyr::LOG_TRACE, "DskSubsectorCardTargetting::OnCancel");
  EndCone();
  ClearTargetHighlights(context.targets);
}
