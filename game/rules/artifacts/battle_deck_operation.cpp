#include "game/rules/artifacts/battle_deck_operation.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"

namespace {

DskCardClass* FindCard(const std::string& name) {
  DskCardManager* cards = DskCardManager::Instance();
  return cards && !name.empty() ? cards->FindCardClass(name.c_str()) : nullptr;
}

}  // namespace

void DskBattleDeckAddCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckAddCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card", O::CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

void DskBattleDeckRemoveCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckRemoveCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card", O::CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

void DskBattleDeckReplaceCardOperation::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskBattleDeckReplaceCardOperation;
  cls->AddGroupProperty(new Vyr::GroupProperty("Card to replace", O::CARD_TO_REPLACE, DskCardClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Replacement card", O::REPLACEMENT_CARD, DskCardClass::StaticClass()));
  Vyr::AddMemberField(cls, "Count", &O::count);
}

void DskBattleDeckReplaceBattleDeckOperation::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("New deck", DskBattleDeckReplaceBattleDeckOperation::NEW_DECK,
                                               DskCardClass::StaticClass()));
}

void DskModifyBattleDeckBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operations", DskModifyBattleDeckBehaviour::OPERATIONS,
                                               DskBattleDeckOperation::StaticClass()));
}

VYR_CLASS(DskBattleDeckOperation, Vyr::Object)
VYR_CLASS(DskBattleDeckAddCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckAddCardOperation)
VYR_CLASS(DskBattleDeckRemoveCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckRemoveCardOperation)
VYR_CLASS(DskBattleDeckReplaceCardOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckReplaceCardOperation)
VYR_CLASS(DskBattleDeckReplaceBattleDeckOperation, DskBattleDeckOperation)
VYR_BUILDABLE_FROM_STREAMS(DskBattleDeckReplaceBattleDeckOperation)
VYR_CLASS(DskModifyBattleDeckBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskModifyBattleDeckBehaviour)

// ---- the operation base ----

DskBattleDeckOperation::DskBattleDeckOperation(std::string name) : DynGroupHelper(std::move(name)) {}

DskBattleDeckOperation::~DskBattleDeckOperation() { RemoveAllGroups(true); }

void DskBattleDeckOperation::MakeCard(DskCharacterDungeonComponent* piles, DskCardClass* cls) {
  DskCharacterObj* figure = piles->GetCharacterObj();
  auto* hero = figure ? Vyr::Cast<IDskInfluenceCharacter>(figure->GetCharacterInstance()) : nullptr;
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
  card->Init(cls, hero ? hero->GenerateCardInstanceId() : 0, false);
  piles->AddCard(card.Get(), PILE_DRAW, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

bool DskBattleDeckOperation::TakeOut(DskCharacterDungeonComponent* piles, DskCardClass* cls) {
  DskCardInstance* card = piles->FindDrawPileCardByClass(cls);
  if (!card) return false;
  piles->MoveCardFromAnyPile(card, PILE_VOID, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  return true;
}

bool DskBattleDeckOperation::SerializeVersion(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion;
}

bool DskBattleDeckOperation::SerializeCard(Vyr::ObjectSerializator* s, Vyr::VyrGroup group,
                                           Vyr::SingleObjectDynGroup<DskCardClass>& card) {
  std::string name = card.Get() ? card.Get()->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (!s->IsLoading()) return true;
  if (DskCardClass* previous = card.Get()) RemoveObject(previous, group);
  // A name no card has leaves the operation without card: it reports that when it runs.
  if (DskCardClass* cls = FindCard(name)) InsertObject(cls, group, 1);
  return true;
}

// ---- add ----

DskBattleDeckAddCardOperation::DskBattleDeckAddCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  card_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CARD, &card_);
}

DskBattleDeckAddCardOperation::~DskBattleDeckAddCardOperation() { RemoveAllGroups(true); }

bool DskBattleDeckAddCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD, card_);
}

void DskBattleDeckAddCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* cls = card_.Get();
  if (!cls) {
    return Vyr::Fail<void>("DskBattleDeckAddCardOperation::Perform -> card not set");
  }
  for (uint8_t i = 0; i < count; ++i) MakeCard(piles, cls);
}

// ---- remove ----

DskBattleDeckRemoveCardOperation::DskBattleDeckRemoveCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  card_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CARD, &card_);
}

DskBattleDeckRemoveCardOperation::~DskBattleDeckRemoveCardOperation() { RemoveAllGroups(true); }

bool DskBattleDeckRemoveCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD, card_);
}

void DskBattleDeckRemoveCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* cls = card_.Get();
  if (!cls) {
    return Vyr::Fail<void>("DskBattleDeckRemoveCardOperation::Perform -> card not set");
  }
  for (uint8_t i = 0; i < count; ++i)
    if (!TakeOut(piles, cls)) {
      Vyr::Log(Vyr::LOG_INFO, "DskBattleDeckRemoveCardOperation::Perform -> card '%s' not in deck",
               cls->GetName().c_str());
      return;
    }
}

// ---- replace one card ----

DskBattleDeckReplaceCardOperation::DskBattleDeckReplaceCardOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  toReplace_.flags = replacement_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(CARD_TO_REPLACE, &toReplace_);
  SetGroup(REPLACEMENT_CARD, &replacement_);
}

DskBattleDeckReplaceCardOperation::~DskBattleDeckReplaceCardOperation() { RemoveAllGroups(true); }

bool DskBattleDeckReplaceCardOperation::Serialize(Vyr::ObjectSerializator* s) {
  return DskBattleDeckOperation::Serialize(s) && SerializeVersion(s) && DskRecord::SerializeByte(s, count) &&
         SerializeCard(s, CARD_TO_REPLACE, toReplace_) && SerializeCard(s, REPLACEMENT_CARD, replacement_);
}

void DskBattleDeckReplaceCardOperation::Perform(DskCharacterDungeonComponent* piles) {
  DskCardClass* from = toReplace_.Get();
  DskCardClass* to = replacement_.Get();
  if (!from) {
    return Vyr::Fail<void>("DskBattleDeckReplaceCardOperation::Perform -> card to replace not set");
  }
  if (!to) {
    return Vyr::Fail<void>("DskBattleDeckReplaceCardOperation::Perform -> replacement card not set");
  }
  for (uint8_t i = 0; i < count; ++i) {
    if (!TakeOut(piles, from)) {
      Vyr::Log(Vyr::LOG_INFO, "DskBattleDeckReplaceCardOperation::Perform -> card '%s' not in deck",
               from->GetName().c_str());
      return;
    }
    MakeCard(piles, to);
  }
}

// ---- replace the whole pile ----

DskBattleDeckReplaceBattleDeckOperation::DskBattleDeckReplaceBattleDeckOperation(std::string name)
    : DskBattleDeckOperation(std::move(name)) {
  newDeck_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(NEW_DECK, &newDeck_);
}

DskBattleDeckReplaceBattleDeckOperation::~DskBattleDeckReplaceBattleDeckOperation() { RemoveAllGroups(true); }

bool DskBattleDeckReplaceBattleDeckOperation::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskBattleDeckOperation::Serialize(s) || !SerializeVersion(s)) return false;
  uint32_t count = static_cast<uint32_t>(newDeck_.Size());
  if (!DskRecord::SerializeU32(s, count)) return false;
  if (!s->IsLoading()) {
    for (DskCardClass* cls : newDeck_.Members()) {
      std::string name = cls->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  // Each name takes at least its 4-byte length.
  Vyr::File* file = s->GetFile();
  if (file && int64_t(count) * 4 > DskRecord::BytesLeft(file)) return false;
  std::vector<Vyr::Object*> previous;
  EnumObjects(NEW_DECK, previous);
  for (Vyr::Object* cls : previous) RemoveObject(cls, NEW_DECK);
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    if (DskCardClass* cls = FindCard(name)) InsertObject(cls, NEW_DECK, 1);
  }
  return true;
}

void DskBattleDeckReplaceBattleDeckOperation::Perform(DskCharacterDungeonComponent* piles) {
  piles->MoveAllCards(PILE_DRAW, PILE_VOID);
  const std::vector<DskCardClass*> deck(newDeck_.Members().begin(), newDeck_.Members().end());
  for (DskCardClass* cls : deck) MakeCard(piles, cls);
}

// ---- the behaviour ----

DskModifyBattleDeckBehaviour::DskModifyBattleDeckBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {
  // Saved with the behaviour so that a saved artifact keeps its operations.
  operations_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERATIONS, &operations_);
}

DskModifyBattleDeckBehaviour::~DskModifyBattleDeckBehaviour() { RemoveAllGroups(true); }

bool DskModifyBattleDeckBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return true;
}

bool DskModifyBattleDeckBehaviour::Validate() {
  if (operations_.Size() == 0) return Vyr::Fail("Object '%s': operations list is empty", GetName().c_str());
  return DskArtifactBehaviour::Validate();
}

void DskModifyBattleDeckBehaviour::Perform(DskCharacterDungeonComponent* piles) {
  const std::vector<Vyr::StrongRef<DskBattleDeckOperation>> operations(operations_.Members().begin(),
                                                                       operations_.Members().end());
  for (const auto& operation : operations) operation->Perform(piles);
}
