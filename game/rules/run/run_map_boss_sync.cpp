/*
 * Brings one hero of a party in line with another: chosen paths, endless floor and sector colour.
 * The three steps are independent, and each returns false without touching anything when either
 * hero is missing or both are the same. Path choices and colour are written straight to the
 * target, while a floor change goes through its run events.
 */
#include "game/rules/run/run_map_boss_sync.h"

#include <algorithm>

#include "game/rules/board/sector_colors.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/char_param_event.h"

DskRunMapBossSync::DskRunMapBossSync(DskCharacterInstanceBase* target, DskCharacterInstanceBase* source)
    : target_(target), source_(source) {}

// Null is ignored, so AlignWithOwner can use each entry without a test.
void DskRunMapBossSync::AddTeammate(DskCharacterInstanceBase* teammate) {
  if (teammate) teammates_.emplace_back(teammate);
}

bool DskRunMapBossSync::Apply() {
  if (!target_ || !source_ || target_.Get() == source_.Get()) return false;
  // Floors are paired by stored index, not by floor number, so the endless split and offset of the
  // two maps play no part.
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
    if (chosen.monsterClass.Get() == wanted.monsterClass.Get() &&
        chosen.locationClass.Get() == wanted.locationClass.Get())
      continue;
    // Copies the path's content into the target's chosen slot and leaves the selected index alone:
    // if the target chose path 1 and the source path 0, the target still has 1 selected, now with
    // the source's monster and location.
    chosen = wanted;
    changed = true;
  }
  return changed;
}

bool DskRunMapBossSync::AlignEndlessProgress() {
  if (!target_ || !source_ || target_.Get() == source_.Get()) return false;
  if (target_->gameVariant != GAME_VARIANT_ENDLESS || source_->gameVariant != GAME_VARIANT_ENDLESS) return false;
  const int32_t mine = target_->GetCharParam(CP_FLOOR), wanted = source_->GetCharParam(CP_FLOOR);
  // A source that stands on no floor yet leads nowhere.
  if (mine == wanted || wanted < 1) return false;
  // Through the run log, so that the change is saved, replayed and sent to the party like any other.
  const int32_t change = static_cast<int32_t>(static_cast<uint32_t>(wanted) - static_cast<uint32_t>(mine));
  Vyr::StrongRef<DskCharParamEvent> moved(new DskCharParamEvent(CP_FLOOR, change, false, false));
  target_->PushRunEvent(moved.Get());
  // Reads the floor back, so an event that left it unchanged reports false.
  return target_->GetCharParam(CP_FLOOR) != mine;
}

bool DskRunMapBossSync::AlignWithOwner() {
  if (!target_ || !source_ || target_.Get() == source_.Get()) return false;
  // The target is skipped in the loop because its own colour would otherwise count as taken and it
  // could not keep it.
  std::vector<uint32_t> used = {source_->GetSectorColor()};
  for (const auto& teammate : teammates_)
    if (teammate.Get() != target_.Get()) used.push_back(teammate->GetSectorColor());
  const uint32_t color = DskSectorColorHelper::GetSectorColor(used, target_->GetSectorColor());
  if (color == target_->GetSectorColor()) return false;
  target_->SetSectorColor(color);
  return true;
}
