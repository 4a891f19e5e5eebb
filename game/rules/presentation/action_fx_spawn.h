#pragma once
// Spawning action effects on the battle board: postponed spawns through the delay spawner, the lists
// of effects that cards, monster actions and influences spawn, and the damage numbers that rise
// above hit figures.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskDungeon;

namespace DskActionFX {
// The centre of the battle dungeon's space, where a spawn without a target stands; (0, 0) in any
// other scene.
Vyr::Point2D<float> ArenaCentre(EmwDungeonBase* dungeon);
// A kind's record up to its own fields: the base block, then the kind's version byte; a version
// other than the kind's own fails.
bool SerializeKindBlock(DskActionFXBase& effect, Vyr::ObjectSerializator* serializator, uint8_t version);
// Puts a spawner on the board at `at` that spawns the effect on the target (or, once the target is
// gone, at its own place) when the effect's delay has run; bound to `dependent` when one is given.
void InsertDelaySpawner(EmwDungeonBase* dungeon, DskActionFXBase* effect, EmwDungObj* target, Vyr::Point2D<float> at,
                        float dirX, float dirY, bool inTargetDirection, float offsetX, float offsetY,
                        Vyr::RefObj* dependent = nullptr);
// The target's position, or the arena centre without one, plus the offset.
Vyr::Point2D<float> SpawnPoint(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY);
// Spawns each effect of a list on a target object (or, with none, where each kind places itself),
// with no offset and no direction; dependent effects are skipped.
void SpawnEffectList(const std::vector<DskActionFXBase*>& effects, DskDungeon* dungeon, EmwDungObj* target);
// The same at a board position.
void SpawnEffectListAt(const std::vector<DskActionFXBase*>& effects, DskDungeon* dungeon, float x, float y);
// The first effect of the lists, in the lists' order, whose name is exactly `name`; null when none.
DskActionFXBase* FindEffectByName(const std::vector<std::vector<DskActionFXBase*>>& lists, const std::string& name);
// A damage number rising above a figure: the text of -amount in white at (x, y) with the height,
// drawn on top; null without an arena.
EmwDungObj* ShowDamageNumber(int32_t amount, DskDungeon* arena, float height, float x, float y);
// Spawns a copy of the effect, named "copy", at a board position after `delay` seconds; the effect
// itself stays as it is. False, with an error line, when the effect cannot be copied.
bool SpawnCopyAt(DskActionFXBase* effect, DskDungeon* dungeon, float x, float y, float delay);
}  // namespace DskActionFX
