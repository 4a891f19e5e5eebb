#include "game/rules/run/locations.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/location_basic_actions.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/influences/reaction_influences.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

void DskLocationAction::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskLocationAction;
  Vyr::AddMemberField(cls, "Cost", &A::cost);
  Vyr::AddMemberField(cls, "Utf id", &A::utfId);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, std::string>(
      "Action type", 0, [](A& a) { return a.GetActionTypeName(); },
      [](A& a, const std::string& name) { a.SetActionType(name); }));
}

void DskLocationClass::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskLocationClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", L::ACTIONS, DskLocationAction::StaticClass()));
  Vyr::AddMemberField(cls, "Back sprite enabled", &L::backSpriteEnabled);
  Vyr::AddMemberField(cls, "Back sprite disabled", &L::backSpriteDisabled);
  Vyr::AddMemberField(cls, "Class", &L::className);
  Vyr::AddMemberField(cls, "Icon Sprite ID", &L::iconSpriteId);
  Vyr::AddMemberField(cls, "Disabled Miniature Sprite ID", &L::disabledMiniatureSpriteId);
  Vyr::AddMemberField(cls, "Miniature Sprite ID", &L::miniatureSpriteId);
  Vyr::AddMemberField(cls, "Utf prefix", &L::utfPrefix);
}

void DskLocationManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskLocationManager;
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::SAVE_FIRST);
  cls->AddGroupProperty(new Vyr::GroupProperty("Locations", 0, DskLocationClass::StaticClass()));
}

VYR_CLASS(DskLocationAction, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskLocationAction)

VYR_CLASS(DskLocationClass, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskLocationClass)

VYR_CLASS(DskLocationManager, Vyr::Object)

DskLocationAction::DskLocationAction(std::string name)
    : Object(std::move(name)),
      actionType_(new DskLocationActions::NullAction("action")),
      actionTypeName_(actionType_->GetClass()->GetName()) {}
DskLocationAction::~DskLocationAction() = default;

bool DskLocationAction::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  std::string typeName = actionTypeName_;
  if (!DskRecord::SerializeI16(s, cost) || !s->SerializeString(utfId) || !s->SerializeString(typeName)) return false;
  if (s->IsLoading()) SetActionType(typeName);
  return true;
}

void DskLocationAction::SetActionType(const std::string& name) {
  // The name comes from data files: only a concrete kind of action type is ever built, and that is
  // decided from the registry before any factory runs.
  Vyr::Class* cls = Vyr::Class::FindClass(name);
  Vyr::StrongRef<DskLocationActionType> made;
  if (cls && !cls->IsAbstract() && cls->IsKindOf(DskLocationActionType::StaticClass())) {
    Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance("action"));
    made = Vyr::Cast<DskLocationActionType>(object.Get());
  }
  if (!made) {
    made = new DskLocationActions::NullAction("action");
    Vyr::Log(Vyr::LOG_ERROR, "DskLocationAction::SetActionType (%s) -> invalid action type '%s'", GetName().c_str(),
             name.c_str());
  }
  actionType_ = made;
  actionTypeName_ = actionType_->GetClass()->GetName();
  SetName(actionType_->GetId());
}

DskLocationClass::DskLocationClass(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

DskLocationClass::~DskLocationClass() { RemoveAllGroups(true); }

bool DskLocationClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeU32(s, backSpriteEnabled) && DskRecord::SerializeU32(s, backSpriteDisabled) &&
         s->SerializeString(className) && DskRecord::SerializeU32(s, iconSpriteId) &&
         DskRecord::SerializeU32(s, disabledMiniatureSpriteId) && DskRecord::SerializeU32(s, miniatureSpriteId) &&
         s->SerializeString(utfPrefix);
}

DskLocationClass* DskLocationManager::FindByName(const std::string& name) {
  return DskFindByName<DskLocationClass>(Instance(), name.c_str());
}

namespace {
template <class T>
Vyr::RefObj* NewEmpty() {
  return new T;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskLocationActionInstance, "DskLocationActionInstance", nullptr,
                    &NewEmpty<DskLocationActionInstance>, nullptr, nullptr,
                    VYR_BASE(DskLocationActionInstance, Vyr::RefObj))
VYR_IMPLEMENT_CLASS(DskLocationClassInstance, "DskLocationClassInstance", nullptr,
                    &NewEmpty<DskLocationClassInstance>, nullptr, nullptr,
                    VYR_BASE(DskLocationClassInstance, Vyr::RefObj))

DskLocationActionInstance::DskLocationActionInstance() = default;
DskLocationActionInstance::DskLocationActionInstance(DskLocationAction* locationAction, bool singlePlayerHero)
    : action(locationAction), price(locationAction ? locationAction->cost : 0), singlePlayer(singlePlayerHero ? 1 : 0) {}
DskLocationActionInstance::~DskLocationActionInstance() = default;

int16_t DskLocationActionInstance::GetCurrentPrice() const {
  if (free) return 0;
  // Summed wide and held to 0..32767: a large or negative surcharge must never wrap into a negative
  // price, which paying would turn into gemstones handed out.
  const int64_t sum = int64_t{price} + int64_t{extraPrice};
  return static_cast<int16_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int16_t>::max()));
}

namespace {

std::string DescriptionId(const DskLocationAction* action, bool singlePlayer, const char* suffix) {
  std::string id = "adventure_location_" + (action ? action->utfId : std::string()) + suffix;
  if (!singlePlayer) return id;
  Vyr::Root* root = Vyr::Root::Instance();
  const std::string single = id + "_single";
  return root && root->GetStringTable().HasString(single) ? single : id;
}

// A lancet's HP per missing gemstone; one of 0 or less (the field is read as signed) pays for nothing.
int32_t HpPerGemstone(const DskThumbLancetBehaviour* lancet) { return static_cast<int16_t>(lancet->hpForGemstone); }

}  // namespace

std::string DskLocationActionInstance::GetDescriptionId() const {
  return DescriptionId(action.Get(), singlePlayer != 0, "_desc");
}

std::string DskLocationActionInstance::GetAlternativeDescriptionId() const {
  return DescriptionId(action.Get(), singlePlayer != 0, "_alter_desc");
}

bool DskLocationActionInstance::CanAfford(DskCharacterInstanceBase* hero) const {
  if (!hero) return false;
  const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
  const int32_t price = GetCurrentPrice();
  if (price <= gems) return true;
  const int32_t spareHp = hero->GetCurrentHP() - 1;
  int16_t bonus = 0;
  DskRunHooks::ForEachArtifactBehaviour<DskThumbLancetBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskThumbLancetBehaviour* lancet) {
        const int32_t perGem = HpPerGemstone(lancet);
        if (perGem <= 0) return;
        bonus = static_cast<int16_t>(std::max<int32_t>(bonus, spareHp / perGem));
      });
  return gems + bonus >= price;
}

namespace {

// A count outside 0..32767 (a corrupt save, a debt) is held there: a payment is never negative.
int16_t HeldGemstones(int32_t gemstones) {
  return static_cast<int16_t>(std::clamp<int32_t>(gemstones, 0, std::numeric_limits<int16_t>::max()));
}

}  // namespace

std::optional<int32_t> DskLocationActionInstance::HpPayment(DskCharacterInstanceBase* hero,
                                                            const DskLocationItemList& items,
                                                            int32_t gemstones) const {
  const auto missing = static_cast<int16_t>(GetCurrentPrice() - HeldGemstones(gemstones));
  if (missing <= 0) return std::nullopt;

  int32_t hpCost = hero->GetCurrentHP() - 1;
  bool found = false;
  auto take = [&](DskThumbLancetBehaviour* lancet) {
    const int32_t perGem = HpPerGemstone(lancet);
    if (perGem <= 0) return;
    hpCost = std::min(hpCost, perGem * missing);
    found = true;
  };
  DskRunHooks::ForEachArtifactBehaviour<DskThumbLancetBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskThumbLancetBehaviour* lancet) { take(lancet); });
  if (!found) {
    for (const DskLocationOptionObject& item : items) {
      auto* artifact = Vyr::Cast<DskArtifactInstance>(item.object.Get());
      DskArtifactClass* cls = artifact ? artifact->GetArtifactClass() : nullptr;
      if (!cls) continue;
      for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members())
        if (auto* lancet = Vyr::Cast<DskThumbLancetBehaviour>(static_cast<Vyr::Object*>(behaviour))) take(lancet);
    }
  }
  // A hero at 1 HP or less has nothing to pay with; paying never heals it.
  if (!found) return std::nullopt;
  return std::max(hpCost, 0);
}

void DskLocationActionInstance::PayPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                         int32_t gemstonesBefore) const {
  if (!hero) return;
  const int16_t paid = std::min(HeldGemstones(gemstonesBefore), GetCurrentPrice());
  hero->PushRunEvent(new DskCharParamEvent(CP_GEMSTONES, -paid, true, false));
  if (const std::optional<int32_t> hp = HpPayment(hero, items, gemstonesBefore))
    hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, -*hp, true, false));
}

int32_t DskLocationActionInstance::GetHpPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                              int32_t gemstones) const {
  if (!hero) return 0;
  return HpPayment(hero, items, gemstones).value_or(0);
}

DskLocationClassInstance::DskLocationClassInstance() = default;
DskLocationClassInstance::DskLocationClassInstance(DskLocationClass* location, DskCharacterInstanceBase* locationOwner,
                                                   bool singlePlayerHero)
    : locationClass(location), owner(locationOwner), singlePlayer(singlePlayerHero ? 1 : 0) {
  if (!location) return;
  for (DskLocationAction* action : location->Actions().Members())
    actions.emplace_back(new DskLocationActionInstance(action, singlePlayerHero));
}
DskLocationClassInstance::~DskLocationClassInstance() = default;
