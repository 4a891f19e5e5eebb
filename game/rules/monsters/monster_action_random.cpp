/*
 * Draws a child with a chance proportional to its weight and returns the action that child accepts
 * with. The selection mode sets whether one draw is made or refused children are removed and the
 * draw repeated, and whether a failure ends in FallbackWait or in null. CanFail mirrors these
 * modes without drawing.
 */
#include "game/rules/monsters/monster_action_random.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterFunctionalActionBaseShared;

VYR_IMPLEMENT_CLASS(DskMonsterActionRandom, "DskMonsterActionRandom", &Vyr::NamedFactoryOf<DskMonsterActionRandom>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionRandom>, nullptr, &AddIntentsGroup,
                    VYR_BASE(DskMonsterActionRandom, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionRandom)

bool DskMonsterActionRandom::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, selectionMode);
}

DskMonsterActionBase* DskMonsterActionRandom::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<DskMonsterActionBase*> candidates;
  float sum = 0;
  // Children with a weight of zero or less never enter the draw.
  for (DskMonsterActionBase* child : Intents().Members())
    if (child->weight > 0) {
      candidates.push_back(child);
      sum += child->weight;
    }
  if (sum <= 0) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskMonsterActionRandom::GetMonsterAction() -> no actions to choose from (count=%d, sum_weights=%.2f)",
             static_cast<int>(candidates.size()), static_cast<double>(sum));
  } else {
    size_t tries = selectionMode == ONE_TRY || selectionMode == ONE_TRY_OR_WAIT ? 1 : candidates.size();
    for (; tries > 0 && !candidates.empty(); --tries) {
      // Scales a 32-bit draw to the range from 0 to sum. With weights 1 and 3 and f = 2.5, the
      // first child is passed, f drops to 1.5, and the second is picked.
      float f = static_cast<float>(Vyr::SharedRandomEngine().Next()) * (1.0f / 4294967296.0f) * sum;
      // The last candidate stands in when float rounding leaves f above every weight.
      size_t pick = candidates.size() - 1;
      for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i]->weight >= f) {
          pick = i;
          break;
        }
        f -= candidates[i]->weight;
      }
      DskMonsterActionBase* chosen = candidates[pick];
      if (DskMonsterActionBase* action = FirstAccepting({chosen}, scene, monster)) return action;
      // The refused child's weight leaves the sum along with the child, so the next draw stays
      // proportional among those left.
      sum -= chosen->weight;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  Vyr::Log(Vyr::LOG_WARNING, "DskMonsterActionRandom::GetMonsterAction() -> failed to find any valid action");
  return selectionMode == ONE_TRY_OR_WAIT || selectionMode == EVERY_CHILD_OR_WAIT ? FallbackWait(monster) : nullptr;
}

bool DskMonsterActionRandom::CanFail() {
  if (Intents().Size() == 0) return true;
  switch (selectionMode) {
    case ONE_TRY:
      for (DskMonsterActionBase* child : Intents().Members())
        if (child->weight <= 0 || child->CanFail()) return true;
      return false;
    case EVERY_CHILD:
      // One drawable child that cannot fail is enough, because this mode goes on until every
      // candidate has been asked.
      for (DskMonsterActionBase* child : Intents().Members())
        if (child->weight > 0 && !child->CanFail()) return false;
      return true;
    case ONE_TRY_OR_WAIT:
    case EVERY_CHILD_OR_WAIT: return false;
    default: return true;
  }
}
