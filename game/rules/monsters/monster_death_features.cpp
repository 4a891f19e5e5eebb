#include "game/rules/monsters/monster_death_features.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/presentation/common_effects_manager.h"

namespace {

constexpr uint32_t kOwnedGroup = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace

void DskMonsterFeatureOnDeath_GiveCard::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_GiveCard;
  Vyr::AddMemberField(cls, "Card type", &F::cardType);
  Vyr::AddMemberField(cls, "Card count", &F::cardCount);
  Vyr::AddMemberField(cls, "Card destination", &F::cardDestination);
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
}

void DskMonsterFeatureOnDeath_Influence::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_Influence;
  Vyr::AddMemberField(cls, "Influence", &F::influence);
  Vyr::AddMemberField(cls, "Counter", &F::counter);
  Vyr::AddMemberField(cls, "Counter multiplier", &F::counterMultiplier);
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
}

void DskMonsterFeatureOnDeath_Explode::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_Explode;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", F::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", F::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
  Vyr::AddMemberField(cls, "Damage multiplier", &F::damageMultiplier);
  Vyr::AddMemberField(cls, "Piercing", &F::piercing);
}

void DskMonsterFeatureOnDeath_GrowOther::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_GrowOther;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", F::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", F::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Radius", &F::radius);
  Vyr::AddMemberField(cls, "Strength buff", &F::strengthBuff);
  Vyr::AddMemberField(cls, "Scaling mode", &F::scalingMode);
}

void DskMonsterFeatureOnDeath_Bond::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Strength multiplier", &DskMonsterFeatureOnDeath_Bond::strengthMultiplier);
}

namespace {

DskCharacterObj* Living(DskMultiplayerObj* object) {
  auto* hero = Vyr::Cast<DskCharacterObj>(object);
  return hero && !hero->IsDead() ? hero : nullptr;
}

// Where the monster stands on screen, raised a little: the point influences fly from.
Vyr::Point2D<float> AnchorOf(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  Vyr::Point2D<float> anchor = dungeon ? dungeon->WorldToScreen(monster->x, monster->y) : Vyr::Point2D<float>{0, 0};
  anchor.y -= 50.0f;
  return anchor;
}

}  // namespace

VYR_CLASS(DskMonsterFeatureOnDeath_GiveCard, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_GiveCard)
VYR_CLASS(DskMonsterFeatureOnDeath_Influence, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Influence)
VYR_CLASS(DskMonsterFeatureOnDeath_Explode, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Explode)
VYR_CLASS(DskMonsterFeatureOnDeath_WebKillingCard, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_WebKillingCard)
VYR_CLASS(DskMonsterFeatureOnDeath_GrowOther, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_GrowOther)
VYR_CLASS(DskMonsterFeatureOnDeath_Bond, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Bond)

// ---- shared ----

const char* DskInfluenceDefaultEffects::EffectName(uint8_t kind) {
  static constexpr const char* kNames[] = {nullptr,        "mark",        "add_bad_influence", "add_shaky_hands",
                                           "add_tired",    "positive_influence", "add_screws", "add_cores"};
  return kind < 8 ? kNames[kind] : nullptr;
}

void DskInfluenceDefaultEffects::SpawnDefaultEffect(EmwDungeonBase* dungeon, EmwDungObj* target) const {
  if (const char* name = EffectName(defaultEffectKind)) DskCommonEffectsManager::Spawn(name, dungeon, target);
}

DskCharacterObj* DskDeathReceivers::Killer(EmwDungObj* killer) {
  return Vyr::Cast<DskCharacterObj>(killer);
}

DskCharacterObj* DskDeathReceivers::SectorCharacter(DskDungeon* dungeon, DskMonsterObj* monster) {
  if (!dungeon || !monster) return nullptr;
  return Living(DskDungeonHelpers::FindCharacterInSameSector(dungeon, monster));
}

std::vector<DskCharacterObj*> DskDeathReceivers::LivingCharacters(DskDungeon* dungeon) {
  std::vector<DskCharacterObj*> out;
  if (!dungeon) return out;
  for (const auto& [id, ref] : dungeon->CharacterMap())
    if (DskCharacterObj* hero = Living(ref.GetAs<DskMultiplayerObj>())) out.push_back(hero);
  return out;
}

void DskMonsterFeatureOnDeath::ShowFeatureName(DskMonsterObj* monster) {
  // A little above the action names, which show at the bar's height.
  constexpr float kNameLift = 10.0f;
  if (monster) monster->ShowFloatingText(utfPrefix + "_name", DskMonsterObj::kFeatureActionColour, 1.0f, kNameLift);
}

// ---- give card ----

bool DskMonsterFeatureOnDeath_GiveCard::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         s->SerializeString(cardType) && DskRecord::SerializeByte(s, cardCount) &&
         DskRecord::SerializeByte(s, cardDestination) && DskRecord::SerializeByte(s, receivers);
}

void DskMonsterFeatureOnDeath_GiveCard::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                                                const DskCardContext&, bool) {
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* cls = cards ? cards->FindCardClass(cardType.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_GiveCard -> card '%s' not available", cardType.c_str());
  }
  // The pile comes from a file: one outside the hero's six piles would index past them.
  if (cardDestination > kLastPile) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_GiveCard -> card destination %d is not a pile",
                           int(cardDestination));
  }
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  std::vector<DskCharacterObj*> targets;
  if (receivers == 0) {
    if (DskCharacterObj* hero = DskDeathReceivers::Killer(killer)) targets.push_back(hero);
  } else if (receivers == 1) {
    if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
  } else if (receivers == 2) {
    targets = DskDeathReceivers::LivingCharacters(arena);
  }
  for (DskCharacterObj* hero : targets) {
    if (!hero->authoritative || hero->IsDead()) continue;
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    if (!piles) continue;
    auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
    for (uint8_t i = 0; i < cardCount; ++i) {
      uint8_t pile = cardDestination;
      if (pile == PILE_HAND && piles->PileSize(PILE_HAND) >= kFullHand) pile = PILE_DISCARD;
      Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
      card->Init(cls, runState ? runState->GenerateCardInstanceId() : 0, false);
      piles->AddCard(card.Get(), pile, 0, Vyr::SharedRandomEngine());
      if (pile == PILE_HAND) {
        piles->UpdateHandPositions();
        hero->dirty = true;
      }
    }
  }
}

// ---- influence ----

bool DskMonsterFeatureOnDeath_Influence::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         s->SerializeString(influence) && DskRecord::SerializeByte(s, counter) &&
         DskRecord::SerializeFloat(s, counterMultiplier) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, defaultEffectKind);
}

int32_t DskMonsterFeatureOnDeath_Influence::ComputeCounter(int32_t classDefault) const {
  const int32_t base = counter == 1 ? 1 : classDefault;
  const double value = std::floor(static_cast<double>(static_cast<float>(base) * counterMultiplier));
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

void DskMonsterFeatureOnDeath_Influence::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                                                 const DskCardContext&, bool) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(influence.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_Influence -> influence '%s' not available",
                           influence.c_str());
  }
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  const bool authority = arena && arena->IsServer();
  const int32_t value = ComputeCounter(cls->defaultCounter);
  const Vyr::Point2D<float> anchor = AnchorOf(dungeon, monster);

  std::vector<DskMultiplayerObj*> targets;
  switch (receivers) {
    case 1:
      if (DskCharacterObj* hero = DskDeathReceivers::Killer(killer)) targets.push_back(hero);
      break;
    case 2:
      if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
      break;
    case 3:
      for (DskCharacterObj* hero : DskDeathReceivers::LivingCharacters(arena)) targets.push_back(hero);
      break;
    case 4:
      targets.push_back(monster);
      break;
    default: break;
  }
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (!influences) return;
  auto make = [&](uint32_t linked) { return influences->NewInfluence(cls, linked, value, anchor); };
  for (DskMultiplayerObj* receiver : targets) {
    std::unique_ptr<IDskMonsterInfluence> instance = make(receiver->id);
    if (!instance) continue;
    SpawnDefaultEffect(dungeon, receiver);
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    if (!instance->IsGlobal() || !authority) {
      if (instance->IsGlobal()) continue;
      if (!hero) {
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskMonsterFeatureOnDeath_Influence -> Adding non-global influence without valid character");
        continue;
      }
      if (hero->authoritative) instance->PushTo(controller, hero->GetCharacterInstance());
      continue;
    }
    if (hero) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskMonsterFeatureOnDeath_Influence -> Adding global influence linked with character, is that "
               "really what you want?");
      continue;
    }
    instance->PushTo(controller, nullptr);
  }
  if (authority && receivers == 0) {
    std::unique_ptr<IDskMonsterInfluence> instance = make(0);
    if (!instance) return;
    if (!instance->IsGlobal()) {
      return Vyr::Fail<void>(
          "DskMonsterFeatureOnDeath_Influence -> Trying to add non-global influence that is not linked to "
          "any character");
    }
    instance->PushTo(controller, nullptr);
  }
}

// ---- explode ----

DskMonsterFeatureOnDeath_Explode::DskMonsterFeatureOnDeath_Explode(std::string name) : DynGroupHelper(std::move(name)) {
  effectsOnSource_.flags = kOwnedGroup;
  effectsOnTarget_.flags = kOwnedGroup;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

DskMonsterFeatureOnDeath_Explode::~DskMonsterFeatureOnDeath_Explode() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDeath_Explode::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeByte(s, receivers) && DskRecord::SerializeFloat(s, damageMultiplier) &&
         DskRecord::SerializeBool(s, piercing);
}

void DskMonsterFeatureOnDeath_Explode::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

void DskMonsterFeatureOnDeath_Explode::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                               const DskCardContext&, bool) {
  if (!monster) return;
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, dungeon, monster);
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena || DskOperand::GetDistanceBand(arena, {monster->x, monster->y}) != 0) return;
  std::vector<DskCharacterObj*> targets;
  if (receivers == 1) {
    if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
  } else if (receivers == 2) {
    targets = DskDeathReceivers::LivingCharacters(arena);
  }
  const double damage = std::clamp(std::floor(double(float(monster->strength) * damageMultiplier)), 0.0, 32767.0);
  for (DskCharacterObj* hero : targets) {
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, dungeon, hero);
    if (!hero->authoritative) continue;
    DskBattleHits::Queue(hero, {.amount = static_cast<int32_t>(damage),
                                .flags = piercing ? DskCharacterObj::kHitIgnoresBlock : uint8_t{0},
                                .sourceId = monster->id,
                                .durationMs = DskBattleTiming::Scaled(kHitMs)});
  }
}

// ---- web the killing card ----

void DskMonsterFeatureOnDeath_WebKillingCard::Execute(EmwDungeonBase*, DskMonsterObj*, EmwDungObj*,
                                                      const DskCardContext& context, bool hasCardContext) {
  if (!hasCardContext || !context.character || !context.character->authoritative || !context.params) return;
  if (!context.params->webbed) context.params->webbed = true;
}

// ---- grow others ----

DskMonsterFeatureOnDeath_GrowOther::DskMonsterFeatureOnDeath_GrowOther(std::string name)
    : DynGroupHelper(std::move(name)) {
  effectsOnSource_.flags = kOwnedGroup;
  effectsOnTarget_.flags = kOwnedGroup;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

DskMonsterFeatureOnDeath_GrowOther::~DskMonsterFeatureOnDeath_GrowOther() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDeath_GrowOther::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeFloat(s, radius) && DskRecord::SerializeI32(s, strengthBuff) &&
         DskRecord::SerializeByte(s, scalingMode);
}

void DskMonsterFeatureOnDeath_GrowOther::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

bool DskMonsterFeatureOnDeath_GrowOther::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                         int32_t& value) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  value = DskFloorScaling::Scale(scalingMode, strengthBuff, monster ? monster->GetMonsterClass() : nullptr,
                                 arena ? arena->GetFloorIndex() : 0);
  return true;
}

void DskMonsterFeatureOnDeath_GrowOther::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                                 const DskCardContext&, bool) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena || !monster) return;
  ShowFeatureName(monster);
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, dungeon, monster);
  int32_t value = 0;
  GetDisplayValue(dungeon, monster, value);
  const float radiusSq = radius * radius;
  std::vector<Vyr::StrongRef<DskMonsterObj>> targets;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    if (!other || other == monster || other->IsDead()) continue;
    const float dx = other->x - monster->x, dy = other->y - monster->y;
    if (dx * dx + dy * dy < radiusSq) targets.emplace_back(other);
  }
  for (auto& target : targets) {
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, dungeon, target.Get());
    if (!monster->authoritative) continue;
    auto* grow = new DskMonsterStrengthController();
    grow->change = value;
    grow->resetToBase = false;
    grow->showEffect = true;
    DskMonsterActionRules::QueueController(target.Get(), grow, target->GetControllersEndTime(), nullptr);
  }
}

// ---- bond ----

bool DskMonsterFeatureOnDeath_Bond::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeFloat(s, strengthMultiplier);
}

std::vector<DskMonsterObj*> DskMonsterFeatureOnDeath_Bond::FindPartners(DskDungeon* dungeon,
                                                                         DskMonsterObj* monster) const {
  std::vector<DskMonsterObj*> partners;
  if (!dungeon) return partners;
  for (const auto& [id, ref] : dungeon->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    if (!other || other == monster || other->IsDead() || other->IsDying()) continue;
    DskMonsterClass* cls = other->GetMonsterClass();
    if (!cls) continue;
    for (DskMonsterFeatureBase* feature : cls->Features().Members())
      if (Vyr::Cast<DskMonsterFeatureOnDeath_Bond>(feature) && feature->GetName() == GetName()) {
        partners.push_back(other);
        break;
      }
  }
  return partners;
}

int64_t DskMonsterFeatureOnDeath_Bond::BondedStrength(DskMonsterObj* monster) {
  int64_t total = monster->strength;
  auto add = [&](DskDungeonObjController* controller) {
    auto* strength = Vyr::Cast<DskMonsterStrengthController>(controller);
    if (strength && strength->creatorFlag == 1 && strength->change >= 1) total += strength->change;
  };
  add(monster->runningController.Get());
  for (auto& queued : monster->queuedControllers) add(queued.Get());
  return total;
}

void DskMonsterFeatureOnDeath_Bond::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                            const DskCardContext&, bool) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!monster) return;
  std::vector<Vyr::StrongRef<DskMonsterObj>> partners;
  for (DskMonsterObj* partner : FindPartners(arena, monster)) partners.emplace_back(partner);
  if (partners.empty()) return;
  const double scaled = std::floor(double(BondedStrength(monster)) * double(strengthMultiplier));
  const int64_t points = static_cast<int64_t>(std::clamp(scaled, 0.0, 2147483647.0));
  std::vector<int32_t> shares(partners.size(), 0);
  for (int64_t i = 0; i < points; ++i) ++shares[Vyr::SharedRandomEngine().Next() % partners.size()];
  ShowFeatureName(monster);
  for (size_t i = 0; i < partners.size(); ++i) {
    if (shares[i] < 1 || !partners[i]->authoritative) continue;
    auto* grow = new DskMonsterStrengthController();
    grow->change = shares[i];
    grow->creatorFlag = 1;
    grow->resetToBase = false;
    grow->showEffect = true;
    DskMonsterActionRules::QueueController(partners[i].Get(), grow, partners[i]->GetControllersEndTime(), nullptr);
  }
}
