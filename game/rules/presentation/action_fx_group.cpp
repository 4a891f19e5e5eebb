/*
 * Fans each spawn call out to a list of child effects, giving all of them the same position or
 * target, offsets and direction. The constructor ties the member list to the ACTIONS slot, and the
 * property, resource collection and destructor work through that slot. Each spawn loop runs over a
 * copy of the list taken by Children, not over the list itself.
 */
#include "game/rules/presentation/action_fx_group.h"

#include "engine/core/property.h"

void DskActionFXGroup::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", DskActionFXGroup::ACTIONS, DskActionFXBase::StaticClass()));
}

VYR_CLASS(DskActionFXGroup, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXGroup)

DskActionFXGroup::DskActionFXGroup(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// The group is a member: it is emptied before it goes.
DskActionFXGroup::~DskActionFXGroup() { RemoveAllGroups(true); }

bool DskActionFXGroup::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskActionFXBase::Serialize(s);
}

void DskActionFXGroup::CollectResources(DskResourceList& list) { CollectGroupResources(this, ACTIONS, list); }

std::vector<Vyr::StrongRef<DskActionFXBase>> DskActionFXGroup::Children() {
  // The copies are strong references, so a child dropped from the list during the loop stays
  // alive. With children A, B and C, if A's spawn removes B, B still spawns this time; a child
  // added meanwhile waits for the next spawn.
  return {actions_.Members().begin(), actions_.Members().end()};
}

// The children's own delays are not consulted here: the whole group spawns in one frame.
void DskActionFXGroup::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  for (auto& child : Children()) child->SpawnDungObj(dungeon, x, y, offsetX, offsetY);
}

void DskActionFXGroup::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  // The target is handed on unchecked, null included; each child decides what to do without one.
  for (auto& child : Children()) child->SpawnDungObj(dungeon, target, offsetX, offsetY);
}

void DskActionFXGroup::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX,
                                                     float offsetY, float dirX, float dirY) {
  // Children get the directed call as well, since plain SpawnDungObj has no parameters to carry
  // dirX and dirY.
  for (auto& child : Children()) child->SpawnDungObjInTargetDirection(dungeon, x, y, offsetX, offsetY, dirX, dirY);
}

void DskActionFXGroup::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX,
                                                     float offsetY, float dirX, float dirY) {
  for (auto& child : Children())
    child->SpawnDungObjInTargetDirection(dungeon, target, offsetX, offsetY, dirX, dirY);
}
