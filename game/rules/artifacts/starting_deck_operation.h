#pragma once
// The artifact behaviour that reshapes the hero's own deck for the rest of the run when the
// artifact is gained, and its operations: add, remove or replace cards, or replace the whole deck
// with a list plus random cards by rarity. Every change is a run event, so a replayed log rebuilds
// the deck without running them again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/content/card_class.h"

class DskCardClass;
class DskCardInstance;
class DskCharacterInstanceBase;

class DskStartingDeckOperation : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskStartingDeckOperation)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskStartingDeckOperation(std::string name);
  ~DskStartingDeckOperation() override;

  virtual void Perform(DskCharacterInstanceBase* hero) = 0;

  // The first `count` cards of the deck, in deck order, whose class has the name of `cls`.
  static std::vector<DskCardInstance*> SelectCards(DskCharacterInstanceBase* hero, const DskCardClass& cls,
                                                   uint8_t count);
  static void PushAdd(DskCharacterInstanceBase* hero, DskCardClass* cls);
  static void PushRemove(DskCharacterInstanceBase* hero, DskCardInstance* card);

 protected:
  // One card class held in a group and stored by name; a loaded name resolves over every card
  // group, and a name no group has leaves the group empty.
  bool SerializeCard(Vyr::ObjectSerializator* serializator, Vyr::VyrGroup group);
  DskCardClass* GetCard(Vyr::VyrGroup group) const;
};

namespace DskStartingDeckOperationShared {

constexpr uint32_t kHeldOnly = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
template <class T>
void AddCountProperty(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Count", 0, [](T& t) { return t.count; }, [](T& t, const uint8_t& v) { t.count = v; }));
}
template <class T>
void RegisterCardAndCount(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Card", 0, DskCardClass::StaticClass()));
  AddCountProperty<T>(cls);
}
DskCardClass* FindCard(const std::string& name);
bool SerializeVersionOne(Vyr::ObjectSerializator* s);

}  // namespace DskStartingDeckOperationShared
