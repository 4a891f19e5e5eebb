#include "game/rules/blocks/bomb_blocks.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/bomb_influence.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_helpers.h"

using namespace DskBlockSupport;

void DskPlantBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskPlantBombCardBlock;
  AddBlockGroup(cls, "Blocks on target subsector", C::ON_TARGET_SUBSECTOR);
  Vyr::AddMemberField(cls, "Check if bomb can be placed", &C::checkPlacement);
  Vyr::AddMemberField(cls, "Bomb influence name", &C::bombInfluenceName);
}

void DskBombDetonatorCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Check if there is a bomb in a targettet subsector", &DskBombDetonatorCardBlock::checkBomb);
}

void DskHasBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks on true", DskHasBombCardBlock::ON_TRUE);
  AddBlockGroup(cls, "Blocks on false", DskHasBombCardBlock::ON_FALSE);
}

void DskCountBombsCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Channel", &DskCountBombsCardBlock::channel);
}

void DskAddSelectedBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskAddSelectedBombCardBlock;
  Vyr::AddMemberField(cls, "Check if there is a bomb in a targettet subsector", &C::checkBomb);
  Vyr::AddMemberField(cls, "Dest pile", &C::destPile);
  Vyr::AddMemberField(cls, "Dest pos", &C::destPos);
}

namespace {

DskBombInfluence* BombAt(const DskCardContext& context) {
  if (!context.targetPosition) return nullptr;
  return DskBombHelpers::FindBomb(context.dungeon, context.targetPosition->x, context.targetPosition->y);
}

bool OutsideTheRings(const DskCardContext& context) {
  const Vyr::Point2D<float> at = *context.targetPosition;
  return !context.dungeon || context.dungeon->GetSpace().GetRangeRing(at.x, at.y) == 2;
}

template <class Fn>
void ForEachBomb(DskDungeon* dungeon, Fn fn) {
  DskInfluenceController* controller = dungeon ? dungeon->GetInfluenceController() : nullptr;
  if (!controller) return;
  for (DskInfluenceGroup* group : controller->Groups().Members())
    for (DskInfluenceInstanceBase* instance : group->Influences())
      if (auto* bomb = Vyr::Cast<DskBombInfluence>(instance))
        if (!fn(bomb)) return;
}

}  // namespace

VYR_CLASS(DskPlantBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskPlantBombCardBlock)
VYR_CLASS(DskBombDetonatorCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskBombDetonatorCardBlock)
VYR_CLASS(DskHasBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHasBombCardBlock)
VYR_CLASS(DskCountBombsCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCountBombsCardBlock)
VYR_CLASS(DskAddSelectedBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskAddSelectedBombCardBlock)

// ---- helpers ----

DskBombInfluence* DskBombHelpers::FindBomb(DskDungeon* dungeon, float x, float y) {
  if (!dungeon) return nullptr;
  const DskDungeonSpace& space = dungeon->GetSpace();
  const int ring = space.GetRangeRing(x, y);
  if (ring == 2) return nullptr;
  const int32_t sector = space.GetSectorIndex(x, y);
  DskBombInfluence* found = nullptr;
  ForEachBomb(dungeon, [&](DskBombInfluence* bomb) {
    if (bomb->ring == ring && bomb->sector == sector) found = bomb;
    return found == nullptr;
  });
  return found;
}

uint16_t DskBombHelpers::CountBombs(DskDungeon* dungeon) {
  uint32_t count = 0;
  ForEachBomb(dungeon, [&](DskBombInfluence*) {
    ++count;
    return true;
  });
  return static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF));
}

void DskBombHelpers::PlantBomb(const DskCardContext& context, DskPlantBombCardBlock* block) {
  if (!context.targetPosition || !block || !context.dungeon) return;
  const Vyr::Point2D<float> at = *context.targetPosition;
  if (FindBomb(context.dungeon, at.x, at.y)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Already planted");
    return;
  }
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  const int ring = space.GetRangeRing(at.x, at.y);
  if (ring == 2) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Distance out game");
    return;
  }
  const std::string& name = block->bombInfluenceName;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Cannot find influence class %s", name.c_str());
    return;
  }
  Vyr::StrongRef<DskInfluenceInstanceBase> instance =
      DskInfluenceSupport::NewInfluence(cls, context.character ? context.character->id : 0, std::nullopt);
  auto* bomb = Vyr::Cast<DskBombInfluence>(instance.Get());
  // Any other kind would sit in the global group as a bomb that never explodes.
  if (!bomb) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Influence class %s is not a bomb", name.c_str());
    return;
  }
  DskInfluenceController* controller = context.dungeon->GetInfluenceController();
  DskInfluenceGroup* global = controller ? controller->GetGlobalGroup() : nullptr;
  if (!global) return;
  bomb->blockIndex = block->GetId();
  bomb->cardContext.Assign(context);
  bomb->ring = static_cast<uint8_t>(ring);
  bomb->sector = space.GetSectorIndex(at.x, at.y);
  if (context.character) {
    Vyr::Point2D<float> screen = context.dungeon->WorldToScreen(context.character->GetPos().x,
                                                                 context.character->GetPos().y);
    screen.y -= 50.0f;
    bomb->SetAnchorPoint(screen);
  }
  bomb->SetCounter(context.params ? context.params->values[0] : 0);
  // A bomb class that stacks merges into (or is dropped for) the first bomb of its class.
  if (!global->AddInfluence(bomb, 1))
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Influence class %s did not take a new bomb", name.c_str());
}

// ---- Plant ----

DskPlantBombCardBlock::DskPlantBombCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskPlantBombCardBlock::~DskPlantBombCardBlock() { RemoveAllGroups(true); }

bool DskPlantBombCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkPlacement) &&
         s->SerializeString(bombInfluenceName);
}

bool DskPlantBombCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!context.targetPosition || !checkPlacement) return true;
  return !BombAt(context) && !OutsideTheRings(context);
}

void DskPlantBombCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.dungeon && context.dungeon->IsServer() && context.targetPosition)
    DskBombHelpers::PlantBomb(context, this);
}

void DskPlantBombCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[0], list); }

// ---- Detonator ----

bool DskBombDetonatorCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkBomb);
}

bool DskBombDetonatorCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (!context.targetPosition || !checkBomb) return true;
  DskBombInfluence* bomb = BombAt(context);
  if (!bomb) return false;
  Vyr::StrongRef<DskBombInfluence> held(bomb);
  std::optional<DskCardContext> stored = bomb->cardContext.CreateContext(true);
  // Without the planting card there is no payload to check.
  if (!stored || !stored->cardClass) return true;
  auto* planting = Vyr::Cast<DskPlantBombCardBlock>(
      stored->cardClass->FindObject(nullptr, DskPlantBombCardBlock::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  if (!planting) return true;
  Vyr::StrongRef<DskPlantBombCardBlock> heldBlock(planting);
  bomb->SetActive(true);
  DskCardContext preview = *stored;
  preview.targets = context.targets;
  preview.targetPosition = context.targetPosition;
  for (DskCardBlockBase* child : CardBlocksOf(planting, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR))
    if (!child->Prepare(preview, prepareFlags)) return false;
  return true;
}

void DskBombDetonatorCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (!context.dungeon || !context.dungeon->IsServer() || !context.targetPosition) return;
  if (DskBombInfluence* bomb = BombAt(context)) {
    Vyr::Event detonate(&BombDetonated, 0, nullptr);
    bomb->ProcessEvent(&detonate);
  }
}

// ---- HasBomb ----

DskHasBombCardBlock::DskHasBombCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHasBombCardBlock::~DskHasBombCardBlock() { RemoveAllGroups(true); }

Vyr::VyrGroup DskHasBombCardBlock::Branch(const DskCardContext& context) const {
  return BombAt(context) ? ON_TRUE : ON_FALSE;
}

bool DskHasBombCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const Vyr::VyrGroup branch = Branch(context);
  if (context.params) context.params->SetCachedValue(GetId(), static_cast<int16_t>(branch));
  PrepareAll(blocks_[branch], context, prepareFlags);
  return true;
}

void DskHasBombCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  std::optional<int16_t> branch = context.params ? context.params->GetCachedValue(GetId()) : std::nullopt;
  if (!branch) {
    Vyr::Log(Vyr::LOG_ERROR, "DskHasBombCardBlock::Execute -> active group not cached");
    branch = static_cast<int16_t>(Branch(context));
  }
  ExecuteAll(blocks_[*branch == ON_FALSE ? ON_FALSE : ON_TRUE], context, effectOrigin);
}

void DskHasBombCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}

// ---- CountBombs ----

bool DskCountBombsCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, channel);
}

bool DskCountBombsCardBlock::Prepare(DskCardContext context, uint32_t) {
  const int16_t n = DskSaturate<int16_t>(DskBombHelpers::CountBombs(context.dungeon));
  if (context.params) {
    context.params->SetCachedValue(GetId(), n);
    context.params->WriteChannel(channel, n);
  }
  return true;
}

void DskCountBombsCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (!context.params) return;
  std::optional<int16_t> n = context.params->GetCachedValue(GetId());
  if (!n) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCountBombsCardBlock::Execute: -> value not cached");
    n = DskSaturate<int16_t>(DskBombHelpers::CountBombs(context.dungeon));
  }
  context.params->WriteChannel(channel, *n);
}

bool DskCountBombsCardBlock::Validate() {
  if (channel != DskCardParams::kSelectOne) return true;
  return Vyr::Fail("DskCountBombsCardBlock::Validate -> Save channel cannot be constant 1");
}

// ---- AddSelectedBomb ----

bool DskAddSelectedBombCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkBomb) &&
         DskRecord::SerializeByte(s, destPile) && DskRecord::SerializeByte(s, destPos);
}

bool DskAddSelectedBombCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!context.targetPosition || !checkBomb) return true;
  return BombAt(context) != nullptr;
}

void DskAddSelectedBombCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* hero = context.character;
  if (!hero || !hero->authoritative) return;
  if (!context.targetPosition) {
    if (checkBomb) Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> No target pos");
    return;
  }
  DskBombInfluence* bomb = BombAt(context);
  if (!bomb) {
    if (checkBomb) Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> bomb not found");
    return;
  }
  std::optional<DskCardContext> stored = bomb->cardContext.CreateContext(true);
  DskCardClass* cls = stored ? stored->cardClass : nullptr;
  if (!cls) {
    Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> Card class nullptr");
    return;
  }
  DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
  if (!piles) return;
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
  card->Init(cls, runState ? runState->GenerateCardInstanceId() : 0, false);
  piles->AddCard(card.Get(), destPile, destPos, Vyr::SharedRandomEngine());
}
