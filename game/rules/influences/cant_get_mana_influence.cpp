/*
 * Blocks mana gains of the linked character by answering 0 to positive changes of the mana kind.
 * The end of the heroes' turn sets the counter to 0, which ShouldBeRemoved then reports.
 */
#include "game/rules/influences/cant_get_mana_influence.h"

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"

namespace {
// Mana kind of the hero values a card block changes.
constexpr uint8_t kManaKind = 3;
}  // namespace

VYR_CLASS(DskCantGetManaInfluence, DskInfluenceInstanceBase, ICardParamValueModifierInfluence)

bool DskCantGetManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskCantGetManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) SetCounter(0);
}

int32_t DskCantGetManaInfluence::GetModifiedParamValue(DskCardContext, uint8_t kind, EmwDungObj* receiver,
                                                       int32_t value) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(receiver);
  // Only gains are cut: +2 becomes 0, while -2 stays -2 so that spending still works.
  if (value > 0 && kind == kManaKind && figure && figure->id == GetLinkedCharacterId()) return 0;
  return value;
}
