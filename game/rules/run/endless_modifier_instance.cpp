/*
 * Keeps one drafted modifier, or a skip entry, and decides whether its torment acts on a given
 * floor. A skip entry is built without a class and has no torment, so the methods test isSkip_
 * before they use one. Saves hold the class by name and the torment instance in full, and loading
 * finds the class among the endless manager's modifiers, which therefore have to be there first.
 */
#include "game/rules/run/endless_modifier_instance.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/run_hooks.h"

using namespace DskEndlessShared;

VYR_CLASS(DskEndlessModifierInstance, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskEndlessModifierInstance)

void DskEndlessModifierInstance::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskEndlessModifierInstance;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, bool>("Is Skip", kReadOnly, [](I& i) { return i.IsSkip(); }));
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<I, int32_t>("Floor begin", kReadOnly, [](I& i) { return i.GetFloorBegin(); }));
}

DskEndlessModifierInstance::DskEndlessModifierInstance(std::string name) : Object(std::move(name)) {}

DskEndlessModifierInstance::DskEndlessModifierInstance(DskEndlessModifierClass* modifierClass, int32_t floorBegin,
                                                       int16_t tormentId, std::optional<int32_t> duration,
                                                       std::optional<int32_t> parameter)
    : Object(modifierClass ? modifierClass->GetName() : std::string("Skip")),
      class_(modifierClass),
      floorBegin_(floorBegin),
      isSkip_(modifierClass == nullptr),
      duration_(duration),
      parameter_(parameter) {
  // The last argument keeps an absent parameter apart from a zero one: absent passes 0 with false,
  // a parameter of 0 passes 0 with true.
  if (modifierClass)
    torment_ = new DskTormentInstance(modifierClass->GetTormentClass(), tormentId, parameter.value_or(0),
                                      parameter.has_value());
}

DskEndlessModifierInstance::~DskEndlessModifierInstance() = default;

bool DskEndlessModifierInstance::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Only the exact version is accepted, unlike the class record, which lets lower numbers through.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  std::string className = class_ ? class_->GetName() : std::string();
  if (!s->SerializeString(className)) return false;
  if (s->IsLoading()) {
    // Cleared first, so that a name that is not found leaves no class from before the load.
    class_ = nullptr;
    if (DskEndlessManager* manager = DskEndlessManager::Instance())
      for (DskEndlessModifierClass* cls : manager->Modifiers().Members())
        if (cls->GetName() == className) {
          class_ = cls;
          break;
        }
  }
  // isSkip_ has to be read before the torment, since it decides whether torment data follows.
  if (!DskRecord::SerializeBool(s, isSkip_) || !DskRecord::SerializeBool(s, pickedUp) ||
      !DskRecord::SerializeBool(s, announced) || !DskRecord::SerializeI32(s, floorBegin_) ||
      !SerializeOptional(s, duration_) || !SerializeOptional(s, parameter_))
    return false;
  if (!isSkip_) {
    // The name is a placeholder for an instance whose content the Serialize call below reads.
    if (s->IsLoading()) torment_ = new DskTormentInstance(std::string("Empty"));
    if (!torment_ || !torment_->Serialize(s)) return false;
  }
  if (s->IsLoading()) {
    // A missing class is logged but does not fail the load. The torment's data has been consumed
    // by then, so the stream stays in step, and GetActiveTorment gives null for such an entry.
    if (!isSkip_ && !class_)
      Vyr::Log(Vyr::LOG_ERROR, "DskEndlessModifierInstance::Serialize: Failed to find endless modifier class '%s'",
               className.c_str());
    SetName(class_ ? class_->GetName() : std::string("Skip"));
  }
  return true;
}

void DskEndlessModifierInstance::PickUp(DskCharacterInstanceBase* hero) {
  if (!isSkip_ && torment_) DskRunHooks::OnTormentPickup(torment_.Get(), hero);
  pickedUp = true;
}

DskTormentInstance* DskEndlessModifierInstance::GetActiveTorment(DskCharacterInstanceBase* hero, int32_t floor) const {
  // With floor begin 10 and duration 3 the covered floors are 10, 11 and 12.
  if (isSkip_ || !CoversFloor(floor) || !class_) return nullptr;
  if (class_->singlePathFloorsOnly) {
    if (!hero) return nullptr;
    DskRunMap& map = hero->GetRunMap();
    // From the split floor on, the map is looked up by the floor less the offset: with split 50
    // and offset 10, floor 55 reads map floor 45, while floor 49 stays 49. The 64-bit difference
    // is range-checked before it is narrowed.
    const int64_t number = floor >= map.endlessSplitFloor ? int64_t(floor) - map.endlessOffset : int64_t(floor);
    if (number < INT32_MIN || number > INT32_MAX) return nullptr;
    DskRunMapFloor* mapFloor = map.GetFloor(static_cast<int32_t>(number));
    // A floor missing from the map counts as not single-path, so the torment stays off there.
    if (!mapFloor || mapFloor->paths.size() != 1) return nullptr;
  }
  return torment_.Get();
}

bool DskEndlessModifierInstance::Matches(const DskEndlessModifierInstance& other) const {
  // Classes are compared by identity, so two skip entries, both with a null class, match when the
  // other fields agree.
  return class_.Get() == other.class_.Get() && floorBegin_ == other.floorBegin_ && parameter_ == other.parameter_ &&
         duration_ == other.duration_;
}
