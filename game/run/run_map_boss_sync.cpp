/*
 * Walks two heroes' run maps side by side and overwrites the target's chosen path where the source
 * chose another monster or location class. Floors without a usable choice on both sides stay as
 * they are.
 */
#include "game/run/run_map_boss_sync.h"

#include <algorithm>

#include "game/run/character_instance.h"

DskRunMapBossSync::DskRunMapBossSync(DskCharacterInstanceBase* target, DskCharacterInstanceBase* source)
    : target_(target), source_(source) {}

void DskRunMapBossSync::AddTeammate(DskCharacterInstanceBase* teammate) {
  if (teammate) teammates_.emplace_back(teammate);
}

bool DskRunMapBossSync::Apply() {
  if (!target_ || !source_ || target_.Get() == source_.Get()) return false;
  std::vector<DskRunMapFloor>& targetFloors = target_->GetRunMap().Floors();
  const std::vector<DskRunMapFloor>& sourceFloors = source_->GetRunMap().Floors();
  const size_t count = std::min(targetFloors.size(), sourceFloors.size());
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    DskRunMapFloor& mine = targetFloors[i];
    const DskRunMapFloor& theirs = sourceFloors[i];
    if (!mine.hasSelection || !theirs.hasSelection) continue;
    // A stored choice beyond its floor's paths names no path to compare or to copy.
    if (mine.selectedPath >= mine.paths.size() || theirs.selectedPath >= theirs.paths.size()) continue;
    DskRunMapPath& chosen = mine.paths[mine.selectedPath];
    const DskRunMapPath& wanted = theirs.paths[theirs.selectedPath];
    // Only the monster and location classes decide whether two paths differ; other differences
    // between them are left alone.
    if (chosen.monsterClass.Get() == wanted.monsterClass.Get() &&
        chosen.locationClass.Get() == wanted.locationClass.Get())
      continue;
    // Replaces the path's contents and leaves selectedPath as it is, since the two maps may hold
    // their choices at different indexes.
    chosen = wanted;
    changed = true;
  }
  return changed;
}
