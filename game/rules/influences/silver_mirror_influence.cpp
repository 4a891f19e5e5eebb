/*
 * Sends part of the block that one hero gives another back to the giver. ProcessEvent watches for
 * block controllers starting on the linked hero, finds the giver through the controller's source
 * id, and queues the share computed by GetReturnedBlock. The influence keeps no state of its own
 * between events.
 */
#include "game/rules/influences/silver_mirror_influence.h"

#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlockPercentage = "block_percentage";
}  // namespace

VYR_CLASS(DskSilverMirrorInfluence, DskInfluenceInstanceBase)

void DskSilverMirrorInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockPercentage));
}

int32_t DskSilverMirrorInfluence::GetReturnedBlock(int32_t given) const {
  DskInfluenceClass* cls = GetInfluenceClass();
  auto* percentage = cls ? cls->FindParam<ParamObjectInt>(kBlockPercentage) : nullptr;
  // A missing influence class ends here as well, since the parameter is looked up through it.
  if (!percentage) {
    return Vyr::Fail("DskSilverMirrorInfluence::GetReturnedBlock -> missing param 'block'");
  }
  if (given <= 0) return 0;
  // Working in double keeps the product from overflowing 32 bits. The result is rounded down: 50
  // percent of 5 is 2.5, so 2 goes back.
  const auto back = static_cast<int32_t>(std::floor(double(percentage->value) * double(given) / 100.0));
  // A share below 1 returns nothing, and a negative percentage cannot take block away from the
  // giver.
  return back < 1 ? 0 : back;
}

int DskSilverMirrorInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    auto* block = Vyr::Cast<DskCharacterBlockController>(started->controller);
    auto* receiver = Vyr::Cast<DskCharacterObj>(started->figure);
    DskDungeon* arena = started->arena ? started->arena : DskDungeon::GetCurrentArena();
    // Controllers of other kinds fail the cast above, which leaves the giver null and the
    // condition below false.
    DskCharacterObj* giver = block ? FindHero(arena, block->sourceId) : nullptr;
    // Block a hero gives itself is left out, and the return is queued only where the giver is
    // authoritative.
    if (started->param == DskDungeonObjController::kHeroSide && giver && receiver && giver != receiver &&
        giver->authoritative && receiver->id == GetLinkedCharacterId()) {
      const int32_t back = GetReturnedBlock(block->change);
      if (back != 0) QueueBlock(giver, back, true);
      // This runs for a matching gift even when the share came to 0.
      NotifyUsed();
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
