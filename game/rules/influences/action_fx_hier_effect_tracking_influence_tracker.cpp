/*
 * Switches a figure's attached particle effects on and off with the state of a weakly held
 * influence. Each update first checks that the figure still exists, then that the influence does.
 * Losing the influence ends the effects and lets go of the figure, and a missing figure makes the
 * tracker leave the board.
 */
#include "game/rules/influences/action_fx_hier_effect_tracking_influence_tracker.h"

#include <memory>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_attached_effects.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/influences/nekomata_influence.h"

namespace {
Vyr::RefObj* CreateTracker() { return new DskActionFXHierEffectTrackingInfluenceTracker; }

using EffectList = std::vector<std::unique_ptr<Vyr::HierAttachedEffect>>;

// The first record of the list with that id, or null.
Vyr::HierAttachedEffect* Find(EffectList& list, uint8_t id) {
  for (auto& record : list)
    if (record && record->id == id) return record.get();
  return nullptr;
}

// Records are looked up by id on every call instead of being kept as pointers, so an effect that
// has left the hierarchy's lists is simply skipped.
template <class F>
void ForEachTracked(Vyr::HierHierarchyInstance& instance, const std::vector<uint8_t>& front,
                    const std::vector<uint8_t>& back, F apply) {
  for (uint8_t id : front)
    if (Vyr::HierAttachedEffect* record = Find(instance.front_effects, id)) apply(*record);
  for (uint8_t id : back)
    if (Vyr::HierAttachedEffect* record = Find(instance.back_effects, id)) apply(*record);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskActionFXHierEffectTrackingInfluenceTracker, "DskActionFXHierEffectTrackingInfluenceTracker",
                    nullptr, &CreateTracker, nullptr, nullptr,
                    VYR_BASE(DskActionFXHierEffectTrackingInfluenceTracker, EmwDungObj))

bool DskActionFXHierEffectTrackingInfluenceTracker::UpdateObj(float, EmwDungeonBase* dungeon) {
  auto* visual = figure.GetAs<EmwVisualBaseObj>();
  if (!visual) {
    if (dungeon && IsInScene()) dungeon->RemoveDungObj(this, 0.0f);
    return true;
  }
  Vyr::HierHierarchyInstance* instance = visual->GetInstance();
  if (Vyr::RefObj* dependent = influence.Get()) {
    auto* nekomata = Vyr::Cast<DskNekomataInfluence>(dependent);
    if (!nekomata) return true;
    const int32_t repeat = nekomata->GetParamInt("Repeat count", 10);
    // The effects burn one count ahead of the repeat: with a repeat count of 10, a counter of 9
    // burns if the influence is active, and 8 does not.
    const bool burn = nekomata->GetCounter() + 1 >= repeat && nekomata->GetActive();
    if (instance)
      ForEachTracked(*instance, frontIds, backIds, [burn](Vyr::HierAttachedEffect& record) {
        if (burn)
          record.effect_instance.flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
        else
          record.effect_instance.Stop();
      });
    return true;
  }
  if (instance)
    ForEachTracked(*instance, frontIds, backIds, [](Vyr::HierAttachedEffect& record) {
      record.dying = 1;
      record.effect_instance.Stop();
    });
  // Clearing the figure sends the next update into the removal branch at the top, so the effects
  // are ended only once.
  figure.Assign(nullptr);
  return true;
}
