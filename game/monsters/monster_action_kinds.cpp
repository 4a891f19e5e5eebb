/*
 * Makes the three built-in monster actions, reads an action's kind and writes a move's settings,
 * each through a runtime cast to the concrete class. The single instance is built inside Get on
 * first use, so the binding made during static initialisation gets a finished object whatever
 * order the program's other statics run in.
 */
#include "game/monsters/monster_action_kinds.h"

#include "game/monsters/monster_actions.h"
#include "game/monsters/monster_attack_action.h"

namespace {

// Monster classes made while content loads need their built-in actions from the start.
const bool kBound [[maybe_unused]] = (DskMonsterHooks::BindActionKinds(&DskMonsterActionKinds::Get()), true);

}  // namespace

DskMonsterActionKinds& DskMonsterActionKinds::Get() {
  static DskMonsterActionKinds kinds;
  return kinds;
}

// The name is passed on unchanged and the action comes back as a raw pointer to a new object.
DskMonsterActionBase* DskMonsterActionKinds::CreateBuiltIn(BuiltIn which, const std::string& name) {
  switch (which) {
    case FALLBACK_WAIT: return new DskMonsterSpecialAction(name);
    case MOVE_IF_NO_TARGET: return new DskMonsterActionMove(name);
    case STUN: return new DskMonsterActionStun(name);
  }
  // Reached only by a value outside the three cases.
  return nullptr;
}

IDskMonsterActionKinds::Facts DskMonsterActionKinds::Describe(DskMonsterActionBase* action) {
  // An action that is neither special nor attack leaves with the default Facts, so a caller must
  // read specialType or attackTarget only after checking kind.
  Facts facts;
  if (auto* special = Vyr::Cast<DskMonsterSpecialAction>(action)) {
    facts.kind = KIND_SPECIAL;
    facts.specialType = special->specialType;
  }
  if (auto* attack = Vyr::Cast<DskMonsterAttackAction>(action)) {
    facts.kind = KIND_ATTACK;
    facts.attackTarget = attack->GetTarget();
  }
  return facts;
}

void DskMonsterActionKinds::SetMove(DskMonsterActionBase* move, uint8_t style, float speed) {
  // Actions of another class are left untouched, so callers need not check the kind first.
  if (auto* action = Vyr::Cast<DskMonsterActionMove>(move)) {
    action->style = style;
    action->SetSpeed(speed);
  }
}
