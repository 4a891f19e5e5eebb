#include "game/rules/artifacts/starting_deck_operation.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

namespace {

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

}  // namespace

void DskStartingDeckReplaceCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskStartingDeckReplaceCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card to replace", T::TO_REPLACE, DskCardClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Replacement card", T::REPLACEMENT, DskCardClass::StaticClass()));
  AddCountProperty<T>(cls);
}

void DskStartingDeckReplaceStartingDeckOperation::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskStartingDeckReplaceStartingDeckOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("New deck", 0, DskCardClass::StaticClass()));
  const char* const names[] = {"Random Cards\\Starter", "Random Cards\\Common", "Random Cards\\Rare",
                               "Random Cards\\Legendary"};
  for (size_t i = 0; i < 4; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
        names[i], 0, [i](T& t) { return t.randomCounts[i]; }, [i](T& t, const uint8_t& v) { t.randomCounts[i] = v; }));
}

void DskModifyStartingDeckBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operations", DskModifyStartingDeckBehaviour::OPERATIONS,
                                               DskStartingDeckOperation::StaticClass()));
}

namespace {

DskCardClass* FindCard(const std::string& name) {
  DskCardManager* manager = DskCardManager::Instance();
  return manager && !name.empty() ? manager->FindCardClass(name.c_str()) : nullptr;
}

bool SerializeVersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = DskStartingDeckOperation::kVersion;
  return DskRecord::SerializeVersion(s, DskStartingDeckOperation::kVersion, version) &&
         version == DskStartingDeckOperation::kVersion;
}

// The cards of the hero's class of one rarity that may be offered: level up to the hero's progress,
// weight above 0, never a status card; only attacks when asked.
std::vector<DskCardClass*> RarityPool(DskCharacterInstanceBase* hero, uint8_t rarity, bool attacksOnly) {
  std::vector<DskCardClass*> pool;
  DskCardManager* manager = DskCardManager::Instance();
  if (!manager) return pool;
  manager->CollectCardPoolOfKind(hero->GetHeroClassName().c_str(), rarity, 0, hero->GetCardLevelLimit(), pool);
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [&](const DskCardClass* c) {
                              return c->type == DskCardClass::TYPE_STATUS || c->weight <= 0.0f ||
                                     (attacksOnly && c->type != DskCardClass::TYPE_ATTACK);
                            }),
             pool.end());
  return pool;
}

DskCardClass* Draw(Vyr::RandomEngine& engine, const std::vector<DskCardClass*>& pool) {
  return pool[engine.Next() % pool.size()];
}

}  // namespace

VYR_CLASS(DskStartingDeckOperation, Vyr::Object)

VYR_IMPLEMENT_CLASS(DskStartingDeckAddCardOperation, "DskStartingDeckAddCardOperation",
                    &Vyr::NamedFactoryOf<DskStartingDeckAddCardOperation>,
                    &Vyr::DefaultFactoryOf<DskStartingDeckAddCardOperation>, nullptr,
                    &RegisterCardAndCount<DskStartingDeckAddCardOperation>,
                    VYR_BASE(DskStartingDeckAddCardOperation, DskStartingDeckOperation))
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckAddCardOperation)

VYR_IMPLEMENT_CLASS(DskStartingDeckRemoveCardOperation, "DskStartingDeckRemoveCardOperation",
                    &Vyr::NamedFactoryOf<DskStartingDeckRemoveCardOperation>,
                    &Vyr::DefaultFactoryOf<DskStartingDeckRemoveCardOperation>, nullptr,
                    &RegisterCardAndCount<DskStartingDeckRemoveCardOperation>,
                    VYR_BASE(DskStartingDeckRemoveCardOperation, DskStartingDeckOperation))
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckRemoveCardOperation)

VYR_CLASS(DskStartingDeckReplaceCardOperation, DskStartingDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckReplaceCardOperation)

VYR_CLASS(DskStartingDeckReplaceStartingDeckOperation, DskStartingDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskStartingDeckReplaceStartingDeckOperation)

VYR_CLASS(DskModifyStartingDeckBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskModifyStartingDeckBehaviour)

// ---- the operation base ----

DskStartingDeckOperation::DskStartingDeckOperation(std::string name) : DynGroupHelper(std::move(name)) {}

DskStartingDeckOperation::~DskStartingDeckOperation() { RemoveAllGroups(true); }

std::vector<DskCardInstance*> DskStartingDeckOperation::SelectCards(DskCharacterInstanceBase* hero,
                                                                    const DskCardClass& cls, uint8_t count) {
  std::vector<DskCardInstance*> selected;
  for (DskCardInstance* card : hero->GetDeckCards()) {
    if (selected.size() >= count) break;
    DskCardClass* own = card->GetCardClass();
    if (own && own->GetName() == cls.GetName()) selected.push_back(card);
  }
  return selected;
}

void DskStartingDeckOperation::PushAdd(DskCharacterInstanceBase* hero, DskCardClass* cls) {
  // Quiet: a starting-deck change announces no deck change.
  Vyr::StrongRef<DskRunEvent> event(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), true));
  hero->PushRunEvent(event.Get());
}

void DskStartingDeckOperation::PushRemove(DskCharacterInstanceBase* hero, DskCardInstance* card) {
  Vyr::StrongRef<DskRunEvent> event(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::STARTING_DECK));
  hero->PushRunEvent(event.Get());
}

bool DskStartingDeckOperation::SerializeCard(Vyr::ObjectSerializator* s, Vyr::VyrGroup group) {
  DskCardClass* held = GetCard(group);
  std::string name = held ? held->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    GetGroup(group)->Clear(this, group);
    if (DskCardClass* found = FindCard(name)) InsertObject(found, group, 1);
  }
  return true;
}

DskCardClass* DskStartingDeckOperation::GetCard(Vyr::VyrGroup group) const {
  std::vector<Vyr::Object*> held;
  if (Vyr::IDynGroup* g = GetGroup(group)) g->EnumInto(held);
  return held.empty() ? nullptr : Vyr::Cast<DskCardClass>(held.front());
}

// ---- add ----

DskStartingDeckAddCardOperation::DskStartingDeckAddCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  card_.flags = kHeldOnly;
  SetGroupCount(1);
  SetGroup(0, &card_);
}

DskStartingDeckAddCardOperation::~DskStartingDeckAddCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckAddCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, 0);
}

void DskStartingDeckAddCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* cls = GetCard();
  if (!cls) {
    return Vyr::Fail<void>("DskStartingDeckAddCardOperation::Perform -> card not set");
  }
  for (uint8_t i = 0; i < count; ++i) PushAdd(hero, cls);
}

// ---- remove ----

DskStartingDeckRemoveCardOperation::DskStartingDeckRemoveCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  card_.flags = kHeldOnly;
  SetGroupCount(1);
  SetGroup(0, &card_);
}

DskStartingDeckRemoveCardOperation::~DskStartingDeckRemoveCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckRemoveCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, 0);
}

void DskStartingDeckRemoveCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* cls = GetCard();
  if (!cls) {
    return Vyr::Fail<void>("DskStartingDeckRemoveCardOperation::Perform -> card not set");
  }
  for (DskCardInstance* card : SelectCards(hero, *cls, count)) PushRemove(hero, card);
}

// ---- replace ----

DskStartingDeckReplaceCardOperation::DskStartingDeckReplaceCardOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  toReplace_.flags = kHeldOnly;
  replacement_.flags = kHeldOnly;
  SetGroupCount(2);
  SetGroup(TO_REPLACE, &toReplace_);
  SetGroup(REPLACEMENT, &replacement_);
}

DskStartingDeckReplaceCardOperation::~DskStartingDeckReplaceCardOperation() { RemoveAllGroups(true); }

bool DskStartingDeckReplaceCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, count) && SerializeCard(s, TO_REPLACE) &&
         SerializeCard(s, REPLACEMENT);
}

void DskStartingDeckReplaceCardOperation::Perform(DskCharacterInstanceBase* hero) {
  DskCardClass* old = GetCardToReplace();
  DskCardClass* replacement = GetReplacement();
  if (!old) {
    return Vyr::Fail<void>("DskStartingDeckReplaceCardOperation::Perform -> card to replace not set");
  }
  if (!replacement) {
    return Vyr::Fail<void>("DskStartingDeckReplaceCardOperation::Perform -> replacement card not set");
  }
  for (DskCardInstance* card : SelectCards(hero, *old, count)) {
    PushRemove(hero, card);
    PushAdd(hero, replacement);
  }
}

// ---- whole deck ----

DskStartingDeckReplaceStartingDeckOperation::DskStartingDeckReplaceStartingDeckOperation(std::string name)
    : DskStartingDeckOperation(std::move(name)) {
  newDeck_.flags = kHeldOnly;
  SetGroupCount(1);
  SetGroup(0, &newDeck_);
}

DskStartingDeckReplaceStartingDeckOperation::~DskStartingDeckReplaceStartingDeckOperation() { RemoveAllGroups(true); }

bool DskStartingDeckReplaceStartingDeckOperation::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeVersionOne(s)) return false;
  for (uint8_t& n : randomCounts)
    if (!DskRecord::SerializeByte(s, n)) return false;
  uint32_t size = static_cast<uint32_t>(newDeck_.Size());
  if (!DskRecord::SerializeU32(s, size)) return false;
  if (!s->IsLoading()) {
    for (DskCardClass* card : newDeck_.Members()) {
      std::string name = card->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  // Every name takes at least its 4-byte length.
  if (!Vyr::CountFits(s, size, 4)) return false;
  newDeck_.Clear(this, 0);
  for (uint32_t i = 0; i < size; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    if (DskCardClass* found = FindCard(name)) InsertObject(found, 0, 1);
  }
  return true;
}

void DskStartingDeckReplaceStartingDeckOperation::Perform(DskCharacterInstanceBase* hero) {
  for (DskCardInstance* card : hero->GetDeckCards()) PushRemove(hero, card);
  const std::vector<Vyr::StrongRef<DskCardClass>> deck(newDeck_.Members().begin(), newDeck_.Members().end());
  for (const auto& cls : deck) PushAdd(hero, cls.Get());
  AddRandomCards(hero);
}

void DskStartingDeckReplaceStartingDeckOperation::AddRandomCards(DskCharacterInstanceBase* hero) {
  // The same hero always gets the same cards.
  Vyr::RandomEngine engine(hero->GetMapSeed());
  std::vector<DskCardClass*> cards;
  for (size_t i = 0; i < 4; ++i) {
    if (randomCounts[i] == 0) continue;
    const std::vector<DskCardClass*> pool = RarityPool(hero, kRarities[i], false);
    if (pool.empty()) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskStartingDeckReplaceStartingDeckOperation::AddRandomCards -> no available cards of requested "
               "rarity (%d)",
               int(kRarities[i]));
      continue;
    }
    for (uint8_t n = 0; n < randomCounts[i]; ++n) cards.push_back(Draw(engine, pool));
  }
  const bool hasAttack = std::any_of(cards.begin(), cards.end(),
                                     [](const DskCardClass* c) { return c->type == DskCardClass::TYPE_ATTACK; });
  if (!cards.empty() && !hasAttack) {
    // One card, of a rarity picked at random among those drawn, becomes an attack of its rarity.
    Vyr::Shuffle(engine, cards.begin(), cards.end());
    std::stable_sort(cards.begin(), cards.end(),
                     [](const DskCardClass* a, const DskCardClass* b) { return a->rarity < b->rarity; });
    std::vector<DskCardClass*> representatives;
    for (DskCardClass* card : cards)
      if (representatives.empty() || representatives.back()->rarity != card->rarity) representatives.push_back(card);
    Vyr::Shuffle(engine, representatives.begin(), representatives.end());
    for (DskCardClass* representative : representatives) {
      const std::vector<DskCardClass*> attacks = RarityPool(hero, representative->rarity, true);
      if (attacks.empty()) continue;
      DskCardClass* attack = Draw(engine, attacks);
      *std::find(cards.begin(), cards.end(), representative) = attack;
      break;
    }
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](const DskCardClass* a, const DskCardClass* b) { return a->GetName() < b->GetName(); });
  for (DskCardClass* card : cards) PushAdd(hero, card);
}

// ---- the behaviour ----

DskModifyStartingDeckBehaviour::DskModifyStartingDeckBehaviour(std::string name)
    : DskArtifactOnPickupBehaviour(std::move(name)) {
  operations_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERATIONS, &operations_);
}

DskModifyStartingDeckBehaviour::~DskModifyStartingDeckBehaviour() { RemoveAllGroups(true); }

bool DskModifyStartingDeckBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  // The reader puts each child in front: handed over back to front, the operations keep their order.
  Vyr::HandOverMembersBackToFront(*this, s);
  return true;
}

bool DskModifyStartingDeckBehaviour::Validate() {
  bool ok = DskArtifactOnPickupBehaviour::Validate();
  if (operations_.Size() == 0) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': operations list is empty", GetName().c_str());
    ok = false;
  }
  return ok;
}

void DskModifyStartingDeckBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  const std::vector<Vyr::StrongRef<DskStartingDeckOperation>> operations(operations_.Members().begin(),
                                                                         operations_.Members().end());
  for (const auto& operation : operations) operation->Perform(hero);
}
