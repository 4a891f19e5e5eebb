#pragma once
// What a monster class does in a battle: it chooses the action a monster performs next, and its
// built-in actions are the kinds this folder defines (registered with DskMonsterClass at load).
#include "game/rules/content/monster_class.h"

class DskMonsterActionBase;
class DskMonsterObj;
class EmwDungeonBase;

namespace DskMonsterClassRules {

// The action the monster performs now; never null while the class holds its built-in actions. The
// first intent that answers one wins, else the fallback wait. With a movement after the target's
// death and the monster's hero gone (or dead), only a chosen action that stands without a target is
// kept (an attack on all, a special action other than waiting, an influence that belongs to no
// hero); otherwise the monster moves, in the class's style and speed.
DskMonsterActionBase* GetMonsterAction(DskMonsterClass& monsterClass, EmwDungeonBase* scene, DskMonsterObj* monster);

}  // namespace DskMonsterClassRules
