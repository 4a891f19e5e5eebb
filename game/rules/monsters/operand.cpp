#include "game/rules/monsters/operand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/property.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

// The battle values of the hero in the monster's sector, or null.
DskCharacterDungeonComponent* HeroPilesInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  DskCharacterObj* hero = DskOperand::FindHeroInSector(dungeon, monster);
  return hero ? hero->GetBattleComponent() : nullptr;
}

}  // namespace

void DskParamCheckOperand::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskParamCheckOperand;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, int32_t>(
      "Value", 0, [](P& p) { return p.GetValue(); }, [](P& p, const int32_t& v) { p.SetValue(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Point2D<int32_t>>(
      "Value min, max", Vyr::ValueProperty::FLAG_READ_ONLY, [](P& p) { return p.GetValueRange(); }));
}

VYR_IMPLEMENT_INTERFACE(IDskTormentSource, "IDskTormentSource", nullptr)
VYR_CLASS(DskOperand, Vyr::Object)
VYR_CLASS(DskParamCheckOperand, DskOperand)

void DskLogicOperand::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", DskLogicOperand::OPERANDS, DskOperand::StaticClass()));
}

VYR_CLASS(DskLogicOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskLogicOperand)

void DskDummyOperand::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "True", &DskDummyOperand::value);
}

VYR_CLASS(DskDummyOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskDummyOperand)
VYR_CLASS(DskDistanceOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskDistanceOperand)

void DskTurnOperand::RegisterProperties(Vyr::CppClass* cls) { Vyr::AddMemberField(cls, "Turn", &DskTurnOperand::turn); }

VYR_CLASS(DskTurnOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskTurnOperand)

void DskTormentOperand::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Torment", &DskTormentOperand::torment);
}

VYR_CLASS(DskTormentOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskTormentOperand)

void DskIntentOperand::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intent", DskIntentOperand::INTENT, DskMonsterActionBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<DskIntentOperand, DskMonsterActionBase>(
      "Has intent", Vyr::ValueProperty::FLAG_READ_ONLY, DskMonsterActionBase::StaticClass(),
      [](DskIntentOperand& o) { return o.GetIntent(); }));
}

VYR_CLASS(DskIntentOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskIntentOperand)
VYR_CLASS(DskMonsterHPPercentOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterHPPercentOperand)
VYR_CLASS(DskMonsterBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBlockOperand)
VYR_CLASS(DskMonsterStrengthOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterStrengthOperand)
VYR_CLASS(DskMonsterBossOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBossOperand)
VYR_CLASS(DskHeroHPOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPOperand)
VYR_CLASS(DskHeroHPPercOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPPercOperand)
VYR_CLASS(DskHeroBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroBlockOperand)
VYR_CLASS(DskHeroManaOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroManaOperand)

// ---- shared rules ----

bool DskOperand::EvaluateAll(const std::vector<DskOperand*>& operands, int32_t combineMode, EmwDungeonBase* dungeon,
                             DskMonsterObj* monster) {
  if (operands.empty()) return true;
  bool result = operands.front()->Evaluate(dungeon, monster);
  for (size_t i = 1; i < operands.size(); ++i) {
    bool next = operands[i]->Evaluate(dungeon, monster);
    switch (combineMode) {
      case COMBINE_ALL: result = result && next; break;
      case COMBINE_ANY: result = result || next; break;
      default: result = false; break;
    }
  }
  return result;
}

bool DskOperand::Compare(int32_t comparison, int32_t measured, int32_t configured) {
  switch (comparison) {
    case LESS: return measured < configured;
    case EQUAL: return measured == configured;
    case NOT_EQUAL: return measured != configured;
    case GREATER: return measured > configured;
    default: return false;
  }
}

uint8_t DskOperand::GetDistanceBand(DskDungeon* dungeon, Vyr::Point2D<float> position) {
  if (!dungeon) return 2;
  return static_cast<uint8_t>(dungeon->GetSpace().GetRangeRing(position.x, position.y));
}

DskCharacterObj* DskOperand::FindHeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskDungeonHelpers::FindCharacterInSameSector(Vyr::Cast<DskDungeon>(dungeon), monster);
}

// ---- logic ----

DskLogicOperand::DskLogicOperand(std::string name) : DynGroupHelper(std::move(name)) {
  operands_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(OPERANDS, &operands_);
}

DskLogicOperand::~DskLogicOperand() { RemoveAllGroups(true); }

bool DskLogicOperand::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, combineMode);
}

bool DskLogicOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  std::vector<Vyr::StrongRef<DskOperand>> held(operands_.Members().begin(), operands_.Members().end());
  return EvaluateAll(operands_.Members(), combineMode, dungeon, monster);
}

// ---- plain operands ----

bool DskDummyOperand::Serialize(Vyr::ObjectSerializator* s) {
  // The flag is kept as the low byte of a 32-bit word.
  uint32_t word = value ? 1u : 0u;
  if (!DskSerializeExactVersion(s, kVersion) || !DskRecord::SerializeU32(s, word)) return false;
  value = (word & 0xFFu) != 0;
  return true;
}

bool DskDistanceOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeByte(s, band);
}

bool DskDistanceOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  if (!monster) return false;
  return GetDistanceBand(Vyr::Cast<DskDungeon>(dungeon), {monster->x, monster->y}) == band;
}

bool DskTurnOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, turn);
}

bool DskTurnOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj*) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  return arena && Compare(comparison, arena->GetRound(), turn);
}

bool DskTormentOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, torment);
}

int32_t DskTormentOperand::GetLocalTormentLevel(EmwDungeonBase* dungeon) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena) return -1;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    auto* source = Vyr::Cast<IDskTormentSource>(hero->GetCharacterInstance());
    if (source && source->IsLocalPlayer()) return source->SumTormentPoints();
  }
  return -1;
}

bool DskTormentOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj*) {
  return Compare(comparison, GetLocalTormentLevel(dungeon), torment);
}

// ---- intent ----

DskIntentOperand::DskIntentOperand(std::string name) : DynGroupHelper(std::move(name)) {
  intent_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(INTENT, &intent_);
}

DskIntentOperand::~DskIntentOperand() { RemoveAllGroups(true); }

bool DskIntentOperand::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeByte(s, matchMode);
}

bool DskIntentOperand::Evaluate(EmwDungeonBase*, DskMonsterObj* monster) {
  DskMonsterActionBase* intent = intent_.Get();
  if (!intent) return true;
  if (!monster) return false;
  std::vector<DskMonsterActionBase*> history;
  for (const auto& entry : monster->GetActionHistory()) history.push_back(entry.Get());
  return DskMonsterActionBase::IntentMatches(matchMode, intent, monster->GetRunningAction(), history);
}

// ---- parameter checks ----

bool DskParamCheckOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, value_);
}

void DskParamCheckOperand::SetValue(int32_t value) {
  Vyr::Point2D<int32_t> range = GetValueRange();
  value_ = value < range.x ? range.x : std::min(value, range.y);
}

bool DskParamCheckOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  int32_t measured = 0;
  if (!GetMeasuredValue(dungeon, monster, measured)) return false;
  Vyr::Point2D<int32_t> range = GetValueRange();
  int32_t clamped = measured < range.x ? range.x : std::min(measured, range.y);
  return Compare(comparison, clamped, value_);
}

int32_t DskParamCheckOperand::Percent(int32_t part, int32_t whole) {
  if (whole <= 0) return 0;
  float percent = std::floor(static_cast<float>(part) * 100.0f / static_cast<float>(whole));
  // Far above the range (HP many times the maximum) is the range's top anyway.
  return percent >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(percent);
}

bool DskMonsterHPPercentOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = Percent(monster->hitPoints, monster->maxHitPoints);
  return true;
}
Vyr::Point2D<int32_t> DskMonsterHPPercentOperand::GetValueRange() { return {0, 100}; }

bool DskMonsterBlockOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->block;
  return true;
}
Vyr::Point2D<int32_t> DskMonsterBlockOperand::GetValueRange() { return {0, 1000000000}; }

bool DskMonsterStrengthOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->strength;
  return true;
}
Vyr::Point2D<int32_t> DskMonsterStrengthOperand::GetValueRange() { return {0, 1000000000}; }

bool DskMonsterBossOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->IsBoss() ? 1 : 0;
  return true;
}
Vyr::Point2D<int32_t> DskMonsterBossOperand::GetValueRange() { return {0, 1}; }

bool DskHeroHPOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->hitPoints;
  return true;
}
Vyr::Point2D<int32_t> DskHeroHPOperand::GetValueRange() { return {0, 65000}; }

bool DskHeroHPPercOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = Percent(hero->hitPoints, hero->maxHitPoints);
  return true;
}
Vyr::Point2D<int32_t> DskHeroHPPercOperand::GetValueRange() { return {0, 100}; }

bool DskHeroBlockOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->block;
  return true;
}
Vyr::Point2D<int32_t> DskHeroBlockOperand::GetValueRange() { return {0, 65000}; }

bool DskHeroManaOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = HeroPilesInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->mana;
  return true;
}
Vyr::Point2D<int32_t> DskHeroManaOperand::GetValueRange() { return {0, 65000}; }
