/*
 * Builds a monster class from its three groups of blocks, exposes its fields as properties, and
 * saves and loads them. The constructor asks a registered maker for the built-in actions, so the
 * maker has to be set before the first class is made. Each insertion, removal and successful load
 * ends in AssignBlockIds, which keeps ids and counter ranges dense and in a fixed order.
 * FindAction and GetTotalSequenceCounters walk the same blocks in that order.
 */
#include "game/rules/content/monster_class.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

using namespace DskMonsterClassShared;

namespace {
constexpr const char* kTormentRangeKey = "Min-max torment";
constexpr const char* kAfterDeathCategory = "After target's death";

// The static inside the function is null until a maker is registered, which lets other code
// register while the program is still loading.
DskMonsterClass::BuiltInMaker& BuiltInMakerSlot() {
  static DskMonsterClass::BuiltInMaker maker = nullptr;
  return maker;
}

}  // namespace

// A later call replaces the maker; classes already built keep the actions they have.
void DskMonsterClass::RegisterBuiltInMaker(BuiltInMaker maker) { BuiltInMakerSlot() = maker; }

void DskMonsterClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskMonsterClass;
  // The group numbers must match the slots filled in the constructor. BUILT_IN gets no property
  // here.
  cls->AddGroupProperty(new Vyr::GroupProperty("Intents", C::INTENTS, DskMonsterIntentBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Features", C::FEATURES, DskMonsterFeatureBase::StaticClass()));
  Vyr::AddMemberField(cls, "UTF prefix", &C::utfPrefix);
  Vyr::AddMemberField(cls, "Min-max floor", &C::floorRange);
  Vyr::AddMemberField(cls, "Define torment range", &C::defineTormentRange);
  // Reading goes through GetTormentRange and so shows (0, 99) while no range is defined, although
  // the stored range may differ.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Point2D<uint16_t>>(
      kTormentRangeKey, 0, [](C& c) { return c.GetTormentRange(); },
      [](C& c, const Vyr::Point2D<uint16_t>& v) { c.SetTormentRange(v); }));
  Vyr::AddMemberField(cls, "Monster points", &C::monsterPoints);
  Vyr::AddMemberField(cls, "Boss", &C::boss);
  Vyr::AddMemberField(cls, "Max HP", &C::maxHp);
  Vyr::AddMemberField(cls, "Min-max starting HP", &C::startingHp);
  Vyr::AddMemberField(cls, "Min-max strength", &C::strength);
  Vyr::AddMemberField(cls, "Visual script path", &C::visualScriptPath);
  Vyr::AddMemberField(cls, "Family name", &C::familyName);
  Vyr::AddMemberField(cls, "Species", &C::species);
  Vyr::AddMemberField(cls, "Attack type", &C::attackType);
  // Registered with a getter alone, since the texture is the same constant for every class.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Heart\\Texture", 129, [](C&) { return std::string(C::kHeartTexture); }));
  Vyr::AddMemberField(cls, "Heart\\Sprite", &C::heartSprite);
  Vyr::AddMemberField(cls, "Icon Sprite ID", &C::iconSprite);
  Vyr::AddMemberField(cls, "Disabled Icon Sprite ID", &C::disabledIconSprite);
  Vyr::AddMemberField(cls, "Spawn pattern", &C::spawnPattern);
  Vyr::AddMemberField(cls, "Group mode", &C::groupMode);
  Vyr::AddMemberField(cls, "Random sector chance", &C::randomSectorChance);
  Vyr::AddMemberField(cls, "Monster radius", &C::monsterRadius);
  Vyr::AddMemberField(cls, "Collider size", &C::colliderSize);
  Vyr::AddMemberField(cls, "Collider center offset", &C::colliderCenterOffset);
  Vyr::AddMemberField(cls, "Bar offset", &C::barOffset);
  Vyr::AddMemberField(cls, "Light\\Size", &C::lightSize);
  Vyr::AddMemberField(cls, "Light\\Color", &C::lightColor);
  Vyr::AddMemberField(cls, "Light\\Flicker", &C::lightFlicker);
  Vyr::AddMemberField(cls, "Light\\Sharp", &C::lightSharp);
  Vyr::AddMemberField(cls, "Light\\Additive", &C::lightAdditive);
  // An empty movement is shown as 255, and writing 255 empties it again, so the value survives a
  // round trip through the property.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, uint8_t>(
      "After target's death\\Movement", 0, [](C& c) { return c.GetMovement().value_or(C::kNoMovement); },
      [](C& c, const uint8_t& v) { c.SetMovement(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, float>(
      "After target's death\\Move speed", 0, [](C& c) { return c.GetMoveSpeed(); },
      [](C& c, const float& v) { c.SetMoveSpeed(v); }));
}

VYR_CLASS(DskMonsterClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterClass)

DskMonsterClass::DskMonsterClass(std::string name) : DynGroupHelper(std::move(name)) {
  intents_.flags = kGroupFlags;
  features_.flags = kGroupFlags;
  // Unlike the other two groups, this one is not flagged as serialized: its actions are made anew
  // by each constructor.
  builtIn_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(3);
  SetGroup(INTENTS, &intents_);
  SetGroup(FEATURES, &features_);
  SetGroup(BUILT_IN, &builtIn_);
  // Leaving early keeps the three references null, which is why the loops over them further down
  // test each action.
  if (!BuiltInMakerSlot()) {
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterClass -> no maker of the built-in actions is registered");
    return;
  }
  // These calls come after SetGroup because AddBuiltIn inserts into the BUILT_IN slot.
  AddBuiltIn(fallbackWait_, FALLBACK_WAIT, "fallback_wait");
  AddBuiltIn(moveIfNoTarget_, MOVE_IF_NO_TARGET, "move_if_no_target");
  AddBuiltIn(stun_, STUN, "stun");
}

DskMonsterClass::~DskMonsterClass() {
  // The built-in actions are held twice, by these references and by their group, so both are let
  // go here.
  fallbackWait_.Reset();
  moveIfNoTarget_.Reset();
  stun_.Reset();
  RemoveAllGroups(true);
}

void DskMonsterClass::AddBuiltIn(Vyr::StrongRef<DskMonsterActionBase>& member, BuiltIn kind, const char* name) {
  // The member is set before the insertion because InsertObject renumbers at its end, and
  // AssignBlockIds reaches built-in actions through the members, not through the group.
  member = BuiltInMakerSlot()(kind, name);
  if (member) InsertObject(member.Get(), BUILT_IN, 1);
}

Vyr::VyrGroup DskMonsterClass::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                            Vyr::Object* parameter) {
  Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
  // Runs whatever the base call answered. Ids can shift with every change to the groups, so an id
  // kept from before may afterwards mean another block.
  AssignBlockIds();
  return result;
}

int DskMonsterClass::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  int result = DynGroupHelper::RemoveObject(object, group, flags);
  AssignBlockIds();
  return result;
}

bool DskMonsterClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // Older versions are accepted, unlike newer ones, whose layout this code does not know.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // The optional travels as a single byte, with 255 standing for no movement. On loading, this
  // local receives the byte and movement_ is set only after everything has succeeded.
  uint8_t movement = movement_.value_or(kNoMovement);
  bool ok = s->SerializeString(utfPrefix) && s->Serialize16(&floorRange.x, 1) && s->Serialize16(&floorRange.y, 1) &&
            s->Serialize16(&tormentRange_.x, 1) && s->Serialize16(&tormentRange_.y, 1) &&
            DskRecord::SerializeI32(s, monsterPoints) && DskRecord::SerializeBool(s, boss) &&
            DskRecord::SerializeI32(s, maxHp) && DskRecord::SerializeI32(s, startingHp.x) &&
            DskRecord::SerializeI32(s, startingHp.y) && DskRecord::SerializeI32(s, strength.x) &&
            DskRecord::SerializeI32(s, strength.y) && s->SerializeString(visualScriptPath) &&
            s->SerializeString(familyName) && DskRecord::SerializeByte(s, attackType) &&
            DskRecord::SerializeByte(s, spawnPattern) && DskRecord::SerializeByte(s, groupMode) &&
            DskRecord::SerializeFloat(s, randomSectorChance) && DskRecord::SerializeFloat(s, monsterRadius) &&
            DskRecord::SerializeFloat(s, colliderSize.x) && DskRecord::SerializeFloat(s, colliderSize.y) &&
            DskRecord::SerializeFloat(s, colliderSize.z) && DskRecord::SerializeFloat(s, colliderCenterOffset) &&
            DskRecord::SerializeFloat(s, barOffset) && DskRecord::SerializeFloat(s, lightSize) &&
            DskRecord::SerializeU32(s, lightColor.argb) && DskRecord::SerializeByte(s, lightFlicker) &&
            DskRecord::SerializeBool(s, lightSharp) && DskRecord::SerializeBool(s, lightAdditive) &&
            DskRecord::SerializeU32(s, heartSprite) && DskRecord::SerializeU32(s, iconSprite) &&
            DskRecord::SerializeU32(s, disabledIconSprite) && DskRecord::SerializeByte(s, movement) &&
            DskRecord::SerializeFloat(s, moveSpeed_) && DskRecord::SerializeBool(s, reservedFlag);
  // Each later version appended one field, so a field is handled only from its version on. A
  // version 2 record ends after reservedText, and defineTormentRange and species keep the values
  // they had. New fields belong at the end, behind a higher version.
  if (ok && version >= 2) ok = s->SerializeString(reservedText);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, defineTormentRange);
  if (ok && version >= 4) ok = s->SerializeString(species);
  if (!ok) return false;
  if (s->IsLoading()) {
    movement_ = movement == kNoMovement ? std::nullopt : std::optional<uint8_t>(movement);
    // Numbers the blocks once the class has been read completely.
    AssignBlockIds();
  }
  return true;
}

// Only adds the read-only flag and never removes one. Properties that are not value properties,
// such as the groups, pass through unchanged.
uint32_t DskMonsterClass::AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) {
  auto* value = dynamic_cast<Vyr::ValueProperty*>(property);
  if (!value) return flags;
  // The name registered as "After target's death\Move speed" is compared here as a category and a
  // name, so renaming the property means changing this test as well.
  if (!movement_ && value->GetCategory() == kAfterDeathCategory && value->GetName() == "Move speed")
    flags |= Vyr::ValueProperty::FLAG_READ_ONLY;
  if (!defineTormentRange && value->GetName() == kTormentRangeKey) flags |= Vyr::ValueProperty::FLAG_READ_ONLY;
  return flags;
}

void DskMonsterClass::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, INTENTS, list);
  CollectGroupResources(this, BUILT_IN, list);
  CollectGroupResources(this, FEATURES, list);
  for (DskMonsterActionBase* action : {fallbackWait_.Get(), moveIfNoTarget_.Get(), stun_.Get()})
    if (action) action->CollectResources(list);
}

Vyr::Point2D<uint16_t> DskMonsterClass::GetTormentRange() const {
  // Defining the range later brings the stored values back: (10, 20) is hidden as (0, 99), not
  // overwritten.
  return defineTormentRange ? tormentRange_ : Vyr::Point2D<uint16_t>{0, 99};
}

void DskMonsterClass::SetMovement(uint8_t style) {
  movement_ = style == kNoMovement ? std::nullopt : std::optional<uint8_t>(style);
}

// An input of 0 or -3 stores 0.1, so a speed set here stays above zero.
void DskMonsterClass::SetMoveSpeed(float speed) { moveSpeed_ = speed <= kMinMoveSpeed ? kMinMoveSpeed : speed; }

void DskMonsterClass::AssignBlockIds() {
  // Both counters run on through all blocks. If the three built-in actions use no sequence
  // counters, they take ids 0 to 2 and the first intent gets id 3 with index 0; if that intent has
  // no children and uses two counters, the next starts at id 4 and index 2.
  int32_t id = 0;
  int32_t index = 0;
  for (DskMonsterActionBase* action : {fallbackWait_.Get(), moveIfNoTarget_.Get(), stun_.Get()})
    if (action) action->AssignIds(id, index);
  for (DskMonsterIntentBase* intent : intents_.Members()) intent->AssignIds(id, index);
  for (DskMonsterFeatureBase* feature : features_.Members()) feature->AssignIds(id, index);
}

// Adds up the same blocks that AssignBlockIds numbers, asking them afresh instead of keeping a
// total that could go stale.
int32_t DskMonsterClass::GetTotalSequenceCounters() {
  int32_t total = 0;
  for (DskMonsterActionBase* action : {fallbackWait_.Get(), moveIfNoTarget_.Get(), stun_.Get()})
    if (action) total += action->GetTotalSequenceCounters();
  for (DskMonsterIntentBase* intent : intents_.Members()) total += intent->GetTotalSequenceCounters();
  for (DskMonsterFeatureBase* feature : features_.Members()) total += feature->GetTotalSequenceCounters();
  return total;
}

DskMonsterBlockBase* DskMonsterClass::FindAction(int32_t id) {
  // Built-in actions are compared by their own id only, while intents and features are asked
  // through FindById and can also answer with a block below them.
  for (DskMonsterActionBase* action : {fallbackWait_.Get(), moveIfNoTarget_.Get(), stun_.Get()})
    if (action && action->GetId() == id) return action;
  for (DskMonsterIntentBase* intent : intents_.Members())
    if (DskMonsterBlockBase* found = intent->FindById(id)) return found;
  for (DskMonsterFeatureBase* feature : features_.Members())
    if (DskMonsterBlockBase* found = feature->FindById(id)) return found;
  // Reached for ids that were not handed out, such as negative ones, so callers have to expect
  // null.
  return nullptr;
}
