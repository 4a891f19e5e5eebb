#include "game/rules/blocks/visual_effect_blocks.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/light_objects.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/projectile_logic_obj.h"

using namespace DskBlockSupport;

void DskSimpleFXCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskSimpleFXCardBlock;
  Vyr::Class* effect = DskActionFXBase::StaticClass();
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", C::ON_SOURCE, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", C::ON_TARGET, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target position", C::ON_TARGET_POSITION, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects in target direction", C::IN_DIRECTION, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on origin", C::ON_ORIGIN, effect));
}

void DskLightningCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskLightningCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
  Vyr::AddMemberField(cls, "Preset", &C::preset);
  Vyr::AddMemberField(cls, "Bend min", &C::bendMin);
  Vyr::AddMemberField(cls, "Bend max", &C::bendMax, &C::SetBendMax);
  Vyr::AddMemberField(cls, "Source anchor relative height", &C::sourceAnchorHeight);
  Vyr::AddMemberField(cls, "Target anchor relative height", &C::targetAnchorHeight);
}

void DskProjectileCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskProjectileCardBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on Source", C::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  AddBlockGroup(cls, "Blocks on hit", C::BLOCKS_ON_HIT);
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
}

namespace {

// Whether the object is a particle action effect (the registered kind or one derived from it).
bool IsParticleEffect(Vyr::Object* object) {
  const Vyr::Class* cls = object ? object->GetClass() : nullptr;
  const Vyr::Class* kind = cls ? Vyr::Class::FindClass(DskCardBlockBase::kParticleEffectKind) : nullptr;
  return kind && cls->IsKindOf(kind);
}

std::vector<DskActionFXBase*> MembersOf(Vyr::StdVectorDynGroup<DskActionFXBase>& group) {
  return {group.Members().begin(), group.Members().end()};
}

float Unit(uint32_t draw) { return static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0)); }

Vyr::RandomEngine SeededEngine(int16_t seed) {
  return Vyr::RandomEngine(static_cast<uint32_t>(static_cast<int32_t>(seed)));
}

// The height of a figure's drawing: the height of its instance's bounding box. A caster that is no
// drawn figure counts the fallback height.
float AnchorHeight(DskMultiplayerObj* figure) {
  Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr;
  if (!instance) return DskLightningCardBlock::kDefaultAnchorHeight;
  Vyr::HierRect bounds;
  instance->GetBounds(bounds);
  return bounds.bottom - bounds.top;
}

constexpr const char* kPresetNames[] = {"Mass Dispell",    "Urn Heal",         "Urn Crush",    "Disarmor",
                                        "Hell Obelisk",    "Teleport Others",  "Antipope",     "HellGate",
                                        "Antipope Dispate", "Hell Dispate",    "Rune Fusion",  "Discharge",
                                        "Mana Burn"};

}  // namespace

VYR_CLASS(DskSimpleFXCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskSimpleFXCardBlock)
VYR_CLASS(DskLightningCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskLightningCardBlock)
VYR_CLASS(DskProjectileCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskProjectileCardBlock)

// ---- SimpleFX ----

DskSimpleFXCardBlock::DskSimpleFXCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(5);
  for (Vyr::VyrGroup i = 0; i < 5; ++i) {
    effects_[i].flags = kOwnedAndSaved;
    SetGroup(i, &effects_[i]);
  }
}

DskSimpleFXCardBlock::~DskSimpleFXCardBlock() { RemoveAllGroups(true); }

Vyr::VyrGroup DskSimpleFXCardBlock::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                 Vyr::Object* parameter) {
  if (group == IN_DIRECTION && !IsParticleEffect(object)) return Vyr::VYR_GROUP_NONE;
  return DskCardBlockBase::InsertObject(object, group, flags, parameter);
}

void DskSimpleFXCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  DskDungeon* dungeon = context.dungeon;
  if (!dungeon) return;
  DskCharacterObj* character = context.character;
  DskActionFX::SpawnEffectList(MembersOf(effects_[ON_SOURCE]), dungeon, character);
  const std::vector<DskActionFXBase*> onTarget = MembersOf(effects_[ON_TARGET]);
  for (DskMultiplayerObj* target : context.targets) DskActionFX::SpawnEffectList(onTarget, dungeon, target);
  if (context.targetPosition) {
    const Vyr::Point2D<float> p = *context.targetPosition;
    DskActionFX::SpawnEffectListAt(MembersOf(effects_[ON_TARGET_POSITION]), dungeon, p.x, p.y);
    if (character) {
      const Vyr::Point2D<float> from = character->GetPos();
      for (DskActionFXBase* effect : effects_[IN_DIRECTION].Members())
        effect->SpawnDungObjInTargetDirection(dungeon, from.x, from.y, 0.0f, 0.0f, p.x, p.y);
    }
  }
  // Without an origin or a playing figure there is no place for the origin effects.
  std::optional<Vyr::Point2D<float>> origin = effectOrigin;
  if (!origin && character) origin = character->GetPos();
  if (!origin) return;
  const DskDungeonSpace& space = dungeon->GetSpace();
  for (DskActionFXBase* effect : effects_[ON_ORIGIN].Members())
    effect->Spawn(dungeon, nullptr, 0.0f, 0.0f, false, origin->x - space.GetCentreX(), origin->y - space.GetCentreY());
}

void DskSimpleFXCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : effects_)
    for (DskActionFXBase* effect : group.Members()) effect->CollectResources(list);
}

// ---- seeds ----

void DskBlockSeed::Choose(const DskCardContext& context, int32_t blockId) {
  if (!context.params || context.params->GetCachedValue(blockId)) return;
  context.params->SetCachedValue(blockId, static_cast<int16_t>(Vyr::SharedRandomEngine().Next() & 0x7FFF));
}

int16_t DskBlockSeed::TakeForExecute(const DskCardContext& context, int32_t blockId) {
  if (!context.params) return 0;
  const int16_t seed = context.params->GetCachedValue(blockId).value_or(0);
  context.params->SetCachedValue(blockId, static_cast<int16_t>(seed + 1));
  return seed;
}

// ---- Lightning ----

const char* DskLightningCardBlock::PresetName(uint8_t preset) {
  constexpr size_t last = sizeof(kPresetNames) / sizeof(kPresetNames[0]) - 1;
  return kPresetNames[std::min<size_t>(preset, last)];
}

void DskLightningCardBlock::SetBendMax(float value) { bendMax = std::max(value, bendMin); }

bool DskLightningCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, preset) && DskRecord::SerializeFloat(s, bendMin) &&
         DskRecord::SerializeFloat(s, bendMax) && DskRecord::SerializeFloat(s, sourceAnchorHeight) &&
         DskRecord::SerializeFloat(s, targetAnchorHeight);
}

bool DskLightningCardBlock::Prepare(DskCardContext context, uint32_t) {
  DskBlockSeed::Choose(context, GetId());
  return true;
}

void DskLightningCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  CastLightning(context, effectOrigin, DskBlockSeed::TakeForExecute(context, GetId()));
}

void DskLightningCardBlock::CastLightning(const DskCardContext& context, const EffectOrigin& effectOrigin,
                                          int16_t seed) {
  DskDungeon* dungeon = context.dungeon;
  if (!dungeon) return;
  Vyr::RandomEngine engine = SeededEngine(seed);
  Vyr::Point2D<float> source{0.0f, 0.0f};
  if (effectOrigin)
    source = *effectOrigin;
  else if (context.character)
    source = context.character->GetPos();
  source.y -= sourceAnchorHeight * AnchorHeight(context.character);
  const char* presetName = PresetName(preset);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    if (!receiver) continue;
    Vyr::StrongRef<EmwLighningObj> bolt(new EmwLighningObj());
    Vyr::Point2D<float> target = receiver->GetPos();
    target.y -= targetAnchorHeight * AnchorHeight(receiver);
    const Vyr::Point2D<float> mid{(target.x + source.x) / 2.0f, (target.y + source.y) / 2.0f};
    const float dx = target.x - source.x, dy = target.y - source.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const Vyr::Point2D<float> unit = length != 0.0f ? Vyr::Point2D<float>{dx / length, dy / length}
                                                     : Vyr::Point2D<float>{dx, dy};
    const Vyr::Point2D<float> side =
        Unit(engine.Next()) < 0.5f ? Vyr::Point2D<float>{unit.y, -unit.x} : Vyr::Point2D<float>{-unit.y, unit.x};
    const float bend = (Unit(engine.Next()) * (bendMax - bendMin) + bendMin) * length;
    const Vyr::Point2D<float> control{mid.x + side.x * bend, mid.y + side.y * bend};
    bolt->Setup(receiver, presetName, source.x, source.y, target.x, target.y, control.x, control.y);
    dungeon->InsertDungObj(bolt.Get(), false);
  }
}

// ---- Projectile ----

bool DskMissilePropsHelper::SerializeMissile(Vyr::ObjectSerializator* s) {
  return DskRecord::SerializeI32(s, missileKind) && DskRecord::SerializeI32(s, missileVariant) &&
         DskRecord::SerializeI32(s, missileFlags) && DskRecord::SerializeBool(s, noMissileView) &&
         s->SerializeString(effectPath);
}

void DskMissilePropsHelper::FillMissile(DskProjectileParams& params) const {
  params.kind = missileKind;
  params.variant = missileVariant;
  params.missileFlags = missileFlags;
  params.noView = noMissileView;
  params.effectPath = effectPath;
}

DskProjectileCardBlock::DskProjectileCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  effects_.flags = kOwnedAndSaved;
  blocks_.flags = kOwnedAndSaved;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
  SetGroup(BLOCKS_ON_HIT, &blocks_);
}

DskProjectileCardBlock::~DskProjectileCardBlock() { RemoveAllGroups(true); }

bool DskProjectileCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         SerializeMissile(s) && DskRecord::SerializeI32(s, bendSignMode) && DskRecord::SerializeFloat(s, speedMin) &&
         DskRecord::SerializeFloat(s, speedMax) && DskRecord::SerializeFloat(s, bendMin) &&
         DskRecord::SerializeFloat(s, bendMax);
}

bool DskProjectileCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  DskBlockSeed::Choose(context, GetId());
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskProjectileCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (context.dungeon) DskActionFX::SpawnEffectList(MembersOf(effects_), context.dungeon, context.character);
  LaunchProjectiles(context, effectOrigin, DskBlockSeed::TakeForExecute(context, GetId()));
}

void DskProjectileCardBlock::LaunchProjectiles(const DskCardContext& context, const EffectOrigin& effectOrigin,
                                               int16_t seed) {
  DskDungeon* dungeon = context.dungeon;
  if (!dungeon) return;
  Vyr::RandomEngine engine = SeededEngine(seed);
  Vyr::Point2D<float> start{0.0f, 0.0f};
  if (effectOrigin)
    start = *effectOrigin;
  else if (context.character)
    start = context.character->GetPos();
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    if (!receiver) continue;
    DskProjectileParams params;
    FillMissile(params);
    params.speed = Unit(engine.Next()) * (speedMax - speedMin) + speedMin;
    float bend = Unit(engine.Next()) * (bendMax - bendMin) + bendMin;
    if (bendSignMode == BEND_NEGATIVE) bend = -bend;
    if (bendSignMode == BEND_RANDOM_SIGN) bend *= engine.Next() % 2 == 0 ? -1.0f : 1.0f;
    params.arc = bend;
    params.start = start;
    params.target = receiver;
    params.targetPoint = receiver->GetPos();
    params.onHitBlocks = this;
    Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
    projectile->contextCache.Assign(context);
    projectile->Init(dungeon, params);
    dungeon->AddLogicObject(projectile.Get(), false);
  }
}

void DskProjectileCardBlock::CollectResources(DskResourceList& list) {
  for (DskActionFXBase* effect : effects_.Members()) effect->CollectResources(list);
  CollectAll(blocks_, list);
}
