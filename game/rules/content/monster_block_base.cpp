#include "game/rules/content/monster_block_base.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"

namespace {

constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;

}  // namespace

void DskMonsterActionBase::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskMonsterActionBase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Action chain", A::ACTION_CHAIN, cls));
  Vyr::AddMemberField(cls, "Repeat control counter", &A::repeatControlCounter);
  Vyr::AddMemberField(cls, "Repeat check type", &A::repeatCheckType);
  Vyr::AddMemberField(cls, "Utf prefix override", &A::utfPrefixOverride);
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<A, std::string>("Default utf prefix", kReadOnly, [](A& a) { return a.GetDefaultUtfPrefix(); }));
  Vyr::AddMemberField(cls, "Sprite id override", &A::spriteIdOverride);
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<A, int32_t>("Default sprite id", kReadOnly, [](A& a) { return a.GetDefaultSpriteId(); }));
  Vyr::AddMemberField(cls, "Texture path override", &A::texturePathOverride);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, std::string>("Default texture path", kReadOnly,
                                                                   [](A& a) { return a.GetDefaultTexturePath(); }));
  Vyr::AddMemberField(cls, "Intent FX", &A::intentFx);
}

void DskMonsterBlockBase::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterBlockBase;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>("Id", kReadOnly, [](B& b) { return b.GetId(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "First sequence counter index", kReadOnly, [](B& b) { return b.GetFirstSequenceCounterIndex(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Total sequence counters", kReadOnly, [](B& b) { return b.GetTotalSequenceCounters(); }));
}

VYR_CLASS(DskMonsterBlockBase, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)

void DskMonsterIntentBase::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Weight", &DskMonsterIntentBase::weight);
  Vyr::AddMemberField(cls, "Skip chance", &DskMonsterIntentBase::skipChance);
}

VYR_CLASS(DskMonsterIntentBase, DskMonsterBlockBase)

void DskMonsterFeatureBase::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "UTF Prefix", &DskMonsterFeatureBase::utfPrefix);
}

VYR_CLASS(DskMonsterFeatureBase, DskMonsterBlockBase)
VYR_CLASS(DskMonsterFeatureOnDamageAction, DskMonsterBlockBase)
VYR_CLASS(DskMonsterActionBase, DskMonsterIntentBase)

DskMonsterBlockBase::DskMonsterBlockBase(std::string name) : Object(std::move(name)) {}

DskMonsterBlockBase::~DskMonsterBlockBase() = default;

void DskMonsterBlockBase::RenumberOwningClass() {
  if (auto* owner = Vyr::Cast<DskMonsterClass>(FindParent(nullptr, DskMonsterClass::StaticClass(), true)))
    owner->AssignBlockIds();
}

Vyr::VyrGroup DskMonsterBlockBase::InsertObject(Vyr::Object*, Vyr::VyrGroup, uint32_t, Vyr::Object*) {
  RenumberOwningClass();
  return Vyr::VYR_GROUP_NONE;
}

int DskMonsterBlockBase::RemoveObject(Vyr::Object*, Vyr::VyrGroup, uint32_t) {
  RenumberOwningClass();
  return 0;
}

int32_t DskMonsterBlockBase::GetTotalSequenceCounters() { return 0; }

int32_t DskMonsterBlockBase::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  int32_t total = GetTotalSequenceCounters();
  indexCounter += total;
  return total;
}

DskMonsterBlockBase* DskMonsterBlockBase::FindById(int32_t) { return nullptr; }

DskMonsterFeatureBase::DskMonsterFeatureBase(std::string name) : DskMonsterBlockBase(name), utfPrefix(std::move(name)) {}

bool DskMonsterFeatureBase::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return s->SerializeString(utfPrefix);
}

bool DskMonsterFeatureBase::GetDisplayValue(EmwDungeonBase*, DskMonsterObj*, int32_t&) { return false; }

bool DskMonsterFeatureBase::Validate() {
  bool nameValid = DskValidateObjectName(*this);
  if (!utfPrefix.empty() && DskIsPlainIdentifier(utfPrefix)) return nameValid;
  return Vyr::Fail("Object '%s': Prefix <%s> can contain only alphanumeric and '_' characters!", GetName().c_str(),
                   utfPrefix.c_str());
}

DskMonsterActionBase::DskMonsterActionBase(std::string name) : DynGroupHelper(std::move(name)) {
  chain_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ACTION_CHAIN, &chain_);
}

DskMonsterActionBase::~DskMonsterActionBase() { RemoveAllGroups(true); }

bool DskMonsterActionBase::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t intentVersion = 0;
  if (!DskRecord::SerializeVersion(s, kIntentVersion, intentVersion) || intentVersion != kIntentVersion) return false;
  if (!DskRecord::SerializeFloat(s, weight) || !DskRecord::SerializeFloat(s, skipChance)) return false;
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kActionVersion, version) || version > kActionVersion) return false;
  bool ok = DskRecord::SerializeByte(s, repeatCheckType) && DskRecord::SerializeI32(s, spriteIdOverride) &&
            DskRecord::SerializeI32(s, reservedValue) && s->SerializeString(texturePathOverride) &&
            s->SerializeString(utfPrefixOverride) && DskRecord::SerializeI32(s, repeatControlCounter);
  if (ok && version > 1) ok = s->SerializeString(intentFx);
  return ok;
}

int32_t DskMonsterActionBase::GetTotalSequenceCounters() {
  DskMonsterActionBase* chained = chain_.Get();
  return GetOwnSequenceCounters() + (chained ? chained->GetTotalSequenceCounters() : 0);
}

int32_t DskMonsterActionBase::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  indexCounter += GetOwnSequenceCounters();
  if (DskMonsterActionBase* chained = chain_.Get()) chained->AssignIds(idCounter, indexCounter);
  return GetTotalSequenceCounters();
}

DskMonsterBlockBase* DskMonsterActionBase::FindById(int32_t id) {
  if (GetId() == id) return this;
  DskMonsterActionBase* chained = chain_.Get();
  return chained ? chained->FindById(id) : nullptr;
}

DskMonsterActionBase* DskMonsterActionBase::GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) { return nullptr; }

bool DskMonsterActionBase::IsSameAction(DskMonsterActionBase* other) { return other == this; }

bool DskMonsterActionBase::IsOtherAction(DskMonsterActionBase* other) { return !IsSameAction(other); }

bool DskMonsterActionBase::Validate() {
  if (!ValidateFilePath(GetName(), texturePathOverride)) return false;
  if (!DskIsPlainIdentifier(utfPrefixOverride)) {
    return Vyr::Fail("Object '%s': Prefix <%s> can contain only alphanumeric and '_' characters!", GetName().c_str(),
                     utfPrefixOverride.c_str());
  }
  return true;
}

std::string DskMonsterActionBase::GetEffectiveUtfPrefix() {
  return utfPrefixOverride.empty() ? GetDefaultUtfPrefix() : utfPrefixOverride;
}

bool DskMonsterActionBase::Matches(uint8_t mode, DskMonsterActionBase* stored, DskMonsterActionBase* other) {
  if (!stored || !other) return false;
  switch (mode) {
    case COMPARE_SAME_CLASS: return stored->GetClass() == other->GetClass();
    case COMPARE_SAME_PREFIX: return stored->GetEffectiveUtfPrefix() == other->GetEffectiveUtfPrefix();
    case COMPARE_CUSTOM: return stored->IsOtherAction(other);
    default: return false;
  }
}

bool DskMonsterActionBase::IntentMatches(uint8_t mode, DskMonsterActionBase* stored, DskMonsterActionBase* current,
                                         const std::vector<DskMonsterActionBase*>& recent) {
  if (!stored) return true;
  if (current) {
    Vyr::StrongRef<DskMonsterActionBase> held(current);
    if (Matches(mode, stored, current)) return true;
  }
  for (DskMonsterActionBase* entry : recent) {
    if (!entry) continue;
    Vyr::StrongRef<DskMonsterActionBase> held(entry);
    if (Matches(mode, stored, entry)) return true;
  }
  return false;
}
