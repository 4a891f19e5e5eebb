/*
 * An intent node that answers with the first of its children to accept, so the order of the list
 * sets the priority.
 */
#include "game/rules/monsters/monster_action_group.h"

#include "engine/core/property.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterFunctionalActionBaseShared;

VYR_IMPLEMENT_CLASS(DskMonsterActionGroup, "DskMonsterActionGroup", &Vyr::NamedFactoryOf<DskMonsterActionGroup>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionGroup>, nullptr, &AddIntentsGroup,
                    VYR_BASE(DskMonsterActionGroup, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionGroup)

DskMonsterActionBase* DskMonsterActionGroup::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return FirstAccepting(Children(Intents()), scene, monster);
}

// A single child that cannot fail makes the whole group unable to fail.
bool DskMonsterActionGroup::CanFail() { return EveryChildCanFail(Intents()); }

bool DskMonsterActionGroup::Validate() {
  // A failed check does not end the method: the remaining children are still validated, so one run
  // reports the problems of all of them.
  bool valid = DskMonsterActionBase::Validate();
  if (Intents().Size() == 0) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Group is empty", GetName().c_str());
    valid = false;
  }
  for (DskMonsterActionBase* child : Children(Intents()))
    if (!child->Validate()) valid = false;
  return valid;
}
