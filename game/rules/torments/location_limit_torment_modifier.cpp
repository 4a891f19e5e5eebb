/*
 * Keeps one common budget of uses for a list of location actions and blocks them all once it is
 * spent. Both hooks lead to BlockWhenSpent, which asks GetRemainingUses for the balance and, at 0
 * or below, clears the usable flag of matching offers. Uses and offers are matched by name, while
 * the member list holds pointers to actions owned elsewhere. That is why Serialize stores names
 * and resolves them again on loading, which needs the location manager to be filled by then.
 */
#include "game/rules/torments/location_limit_torment_modifier.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

namespace {
// Clears the usable flag of every offered action named like one of the names.
void BlockNamed(const std::vector<DskLocationClassInstance*>& locations, const std::set<std::string>& names) {
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    // The flag is only ever cleared here; nothing in this modifier sets it again.
    if (names.count(ActionName(&action))) action.usable = 0;
  });
}
}  // namespace

VYR_CLASS(DskLocationLimitTormentModifier, DskTormentModifier, IDskAlterLocations, IDskModifyLocationsAfterLocationUsed)
VYR_BUILDABLE_FROM_STREAMS(DskLocationLimitTormentModifier)

void DskLocationLimitTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", DskLocationLimitTormentModifier::ACTIONS,
                                               DskLocationAction::StaticClass()));
}

DskLocationLimitTormentModifier::DskLocationLimitTormentModifier(std::string name)
    : DskTormentModifier(std::move(name)) {
  // The actions belong to the location manager: held, not saved as children.
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The slot has to exist before the group is placed in it.
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// The base was given the address of actions_, and members are destroyed before their base class.
// Detaching the group here keeps the base from reaching a destroyed member.
DskLocationLimitTormentModifier::~DskLocationLimitTormentModifier() { RemoveAllGroups(true); }

bool DskLocationLimitTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeVersionOne(s)) return false;
  if (!s->IsLoading()) {
    auto count = static_cast<uint32_t>(actions_.Size());
    if (!s->Serialize32(&count, 1)) return false;
    // Writing backwards pairs with the insertion at position 0 on loading: members A, B, C are
    // written as C, B, A, and inserting each at the front restores A, B, C.
    for (auto it = actions_.Members().rbegin(); it != actions_.Members().rend(); ++it) {
      std::string name = (*it)->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  uint32_t count = 0;
  if (!s->Serialize32(&count, 1)) return false;
  // Each name takes at least its 4-byte length: a count the record cannot hold fails before any read.
  if (!Vyr::CountFits(s, count, 4)) return false;
  DskLocationManager* manager = DskLocationManager::Instance();
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    // Without a manager the names are still read, so the stream ends up behind this record, but no
    // action is added.
    if (!manager) continue;
    for (DskLocationClass* location : manager->Locations().Members()) {
      std::vector<Vyr::Object*> members;
      // Actions may sit in any group of a location, so all groups are gathered and the cast below
      // picks out the actions. A name that matches nothing is dropped without failing the load.
      for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(location->GetGroupCount()); ++group)
        location->EnumObjects(group, members);
      for (Vyr::Object* member : members)
        // A record lists a shared name once per member: an action already held is not added again, so
        // a written record reads back to the same members.
        if (member->GetName() == name && Vyr::Cast<DskLocationAction>(member) && !HoldsAction(member))
          InsertObject(member, ACTIONS, 0);
    }
  }
  return true;
}

bool DskLocationLimitTormentModifier::HoldsAction(const Vyr::Object* action) const {
  const auto& members = actions_.Members();
  // Compares pointers, not names: two different actions sharing a name are both held.
  return std::find(members.begin(), members.end(), action) != members.end();
}

int32_t DskLocationLimitTormentModifier::GetRemainingUses(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  // A set, so a name shared by several members is looked up as one. The torment must not be null
  // here; BlockWhenSpent checks that before calling.
  std::set<std::string> names;
  for (DskLocationAction* action : actions_.Members()) names.insert(action->GetName());
  const int32_t used =
      torment->CountUsedLocationActions(hero, [&](const std::string& name) { return names.count(name) != 0; });
  // Subtracted in 64 bits because a very low parameter less the uses could leave the 32-bit range.
  // With a parameter of 3, two uses of one action and one of another leave 0; more uses make the
  // result negative.
  const int64_t remaining = int64_t(torment->GetEffectiveParam()) - used;
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, INT32_MIN, INT32_MAX));
}

void DskLocationLimitTormentModifier::BlockWhenSpent(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                     const std::vector<DskLocationClassInstance*>& locations) {
  // The null check must stay first, as GetRemainingUses dereferences the torment. A parameter of 0
  // or less blocks the actions from the first offer on.
  if (!torment || GetRemainingUses(torment, hero) > 0) return;
  std::set<std::string> names;
  for (DskLocationAction* action : actions_.Members()) names.insert(action->GetName());
  BlockNamed(locations, names);
}

void DskLocationLimitTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                     std::vector<DskLocationClassInstance*>& locations,
                                                     Vyr::RandomEngine&) {
  BlockWhenSpent(torment, hero, locations);
}

void DskLocationLimitTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                       DskCharacterInstanceBase* hero,
                                                                       const std::vector<IDskLocationColumn*>& columns,
                                                                       IDskLocationOption*) {
  // Works on the locations behind the columns already on screen, so offers made before the budget
  // ran out are blocked too.
  BlockWhenSpent(torment, hero, ColumnLocations(columns));
}
