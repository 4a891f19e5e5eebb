/*
 * Gives an editor object whose properties and buttons act on the battle now running. The class
 * registration exposes fields, card channels and button methods, so the editor's calls arrive
 * through those properties. Monster buttons first resolve the selected proxy to its monster, while
 * the others work on the current arena, and both kinds log a warning and return when what they
 * need is missing. Effects and card blocks come from two groups the tool holds, and blocks run
 * against a context built from the arena and the tool's own channels.
 */
#include "game/screens/core/debug_dungeon.h"

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/visual_monster_proxy_obj.h"
#include "game/rules/run/character_variants.h"

namespace {

using D = DskDebugDungeon;

// The index is the channel number, so the order must follow the channels in the card parameters.
// With fewer names than channels the remaining entries would be null.
constexpr const char* kChannelNames[DskCardParams::kChannelCount] = {
    "P0: Damage", "P1: Block", "P2: Card Draw", "P3: Cost", "P4: Magic #1", "P5: Magic #2", "P6: Cache #1", "P7: Cache #2"};

// A null name is replaced first, because a std::string must not be built from a null pointer.
Vyr::Object* CreateNamedDebugDungeon(const char* name) { return new DskDebugDungeon(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefaultDebugDungeon() { return new DskDebugDungeon("unnamed"); }

// Where a debug controller starts: after the monster's queued work.
void QueueOnMonster(DskMonsterObj* monster, DskMonsterObjController* controller) {
  // Holds the new controller while it is handed over, so it has an owner throughout the push.
  Vyr::StrongRef<DskMonsterObjController> held(controller);
  // Read before the push, so the end time covers only work that was already queued.
  controller->startTime = monster->GetControllersEndTime();
  monster->PushController(controller);
}

}  // namespace

void DskDebugDungeon::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", D::ACTIONS, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Card blocks", D::CARD_BLOCKS, DskCardBlockBase::StaticClass()));
  Vyr::AddMemberField(cls, "Offset", &D::offset);
  Vyr::AddMemberField(cls, "Damage", &D::damage);
  // Goes through the setter rather than the field, so an edit reaches the heroes at once. An edit
  // made without a dungeon is not stored, and the property keeps showing the earlier state.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<D, std::string>(
      "Character hierarchy state", 0, [](D& tool) { return tool.GetCharacterHierarchyState(); },
      [](D& tool, const std::string& v) { tool.SetCharacterHierarchyState(v); }));
  Vyr::AddMemberField(cls, "Call can be played", &D::callCanBePlayed);
  // Each accessor pair captures its channel by value, since the loop variable is gone by the time
  // the editor calls them.
  for (int channel = 0; channel < DskCardParams::kChannelCount; ++channel)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<D, int16_t>(
        kChannelNames[channel], 0, [channel](D& tool) { return tool.params.values[channel]; },
        [channel](D& tool, const int16_t& v) { tool.params.values[channel] = v; }));
  const struct {
    const char* name;
    void (D::*action)();
  } buttons[] = {
      {"Spawn Effects on Dung Object", &D::SpawnEffectsOnDungObject},
      {"Spawn Effects on Dungeon", &D::SpawnEffectsOnDungeon},
      {"Deal damage", &D::DealRandomDamage},
      {"Execute blocks", &D::ExecuteBlocks},
      {"Perform action", &D::PerformMonsterAction},
      {"Kill monster", &D::KillMonster},
      {"Request full state update (client only)", &D::Client_RequestFullUpdate},
  };
  // The member pointer is copied into the lambda because the button table is local to this
  // function.
  for (const auto& button : buttons)
    cls->AddFunctionProperty(
        new Vyr::FunctionProperty<D>(button.name, [action = button.action](D& tool) { (tool.*action)(); }));
}

VYR_IMPLEMENT_CLASS(DskDebugDungeon, "DskDebugDungeon", &CreateNamedDebugDungeon, &CreateDefaultDebugDungeon, nullptr,
                    &DskDebugDungeon::RegisterProperties, VYR_BASE(DskDebugDungeon, Vyr::Object))

DskDebugDungeon::DskDebugDungeon(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  blocks_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The count must cover each value of the Group enum before the groups are set by index.
  SetGroupCount(2);
  SetGroup(ACTIONS, &actions_);
  SetGroup(CARD_BLOCKS, &blocks_);
}

// The groups are members of this class and are destroyed before the base, so they are emptied here
// while they still exist.
DskDebugDungeon::~DskDebugDungeon() { RemoveAllGroups(true); }

DskMonsterObj* DskDebugDungeon::SelectedMonster() const {
  auto* proxy = Vyr::Cast<DskVisualMonsterProxyObj>(GetSelectedObject());
  return proxy ? proxy->GetMonster() : nullptr;
}

// The context points at the tool's own channels instead of copying them, so it must not outlive
// the tool. Without an arena it holds only those channels, with no hero and no targets.
DskCardContext DskDebugDungeon::BuildDebugContext(DskDungeon* arena) {
  DskCardContext context;
  context.dungeon = arena;
  context.params = &params;
  if (!arena) return context;
  // The first local hero found becomes the acting character; with none, the context keeps its
  // default.
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    Vyr::Object* runState = hero->GetCharacterInstance();
    if (DskIsLocalHero(runState)) {
      context.character = hero;
      break;
    }
  }
  // Proxies are looked for in all the arena's groups, skipping empty slots. Targets therefore come
  // in group order, then in member order, and a proxy without a monster adds none.
  for (Vyr::VyrGroup index = 0; index < static_cast<Vyr::VyrGroup>(arena->GetGroupCount()); ++index) {
    Vyr::IDynGroup* group = arena->GetGroup(index);
    if (!group) continue;
    std::vector<Vyr::Object*> members;
    group->EnumInto(members);
    for (Vyr::Object* member : members)
      if (auto* proxy = Vyr::Cast<DskVisualMonsterProxyObj>(member))
        if (DskMonsterObj* monster = proxy->GetMonster()) context.targets.push_back(monster);
  }
  return context;
}

// A null target means the effects belong to the dungeon and not to one object. Offset applies in
// both cases.
void DskDebugDungeon::SpawnEffects(DskDungeon* arena, EmwDungObj* target) {
  for (DskActionFXBase* effect : actions_.Members())
    if (effect) effect->Spawn(arena, target, 0.0f, 0.0f, false, offset.x, offset.y);
}

void DskDebugDungeon::SpawnEffectsOnDungeon() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::SpawnEffectsOnDungeon -> No dungeon");
    return;
  }
  SpawnEffects(arena, nullptr);
}

void DskDebugDungeon::SpawnEffectsOnDungObject() {
  DskMonsterObj* monster = SelectedMonster();
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!monster) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::SpawnEffectsOnDungObject -> Select monster proxy in object tree");
    return;
  }
  // Unlike a missing selection, a missing arena ends the call without a log line.
  if (arena) SpawnEffects(arena, monster);
}

void DskDebugDungeon::DealRandomDamage() {
  DskMonsterObj* monster = SelectedMonster();
  if (!monster) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::DealRandomDamage -> Select monster proxy in object tree");
    return;
  }
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  const std::vector<DskCharacterObj*> heroes = arena ? arena->GetCharacters() : std::vector<DskCharacterObj*>{};
  // The amount is the Damage property, not a random draw, and only its low 16 bits count: 70000
  // gives 4464 and -1 gives 65535. The first hero is named as the source, or id 0 when there is
  // none, and the duration is scaled with factor 1 when no arena runs.
  DskBattleHits::Queue(monster, {.amount = damage & 0xFFFF,
                                 .sourceId = heroes.empty() ? 0 : heroes.front()->id,
                                 .durationMs = DskBattleTiming::Scaled(kHitDuration, arena ? arena->GetSpeedFactor() : 1.0f)});
}

void DskDebugDungeon::KillMonster() {
  DskMonsterObj* monster = SelectedMonster();
  if (!monster) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::KillMonster -> Select monster proxy in object tree");
    return;
  }
  // The death waits behind the monster's queued controllers, so it does not cut off an action in
  // progress.
  QueueOnMonster(monster, new DskMonsterDeathController());
}

void DskDebugDungeon::PerformMonsterAction() {
  DskMonsterObj* monster = SelectedMonster();
  if (!monster) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::PerformMonsterAction -> Select monster proxy in object tree");
    return;
  }
  monster->PerformIntent();
}

void DskDebugDungeon::Client_RequestFullUpdate() {
  DskMonsterObj* monster = SelectedMonster();
  if (!monster) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::Client_RequestFullUpdate -> Select monster proxy in object tree");
    return;
  }
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena || arena->IsServer()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskDebugDungeon::Client_RequestFullUpdate -> this has no effect unless you're a client in a multiplayer "
             "game");
    return;
  }
  // Only raises a flag on the monster; nothing is sent from here. The check above keeps a server
  // from setting it.
  monster->resyncRequested = true;
}

void DskDebugDungeon::ExecuteBlocks() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::ExecuteBlocks -> No dungeon");
    return;
  }
  // The context is rebuilt for each block, so a later block sees the heroes and monsters as the
  // earlier one left them.
  for (DskCardBlockBase* block : blocks_.Members())
    if (block) block->Execute(BuildDebugContext(arena), std::nullopt);
}

void DskDebugDungeon::SetCharacterHierarchyState(const std::string& state) {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDebugDungeon::SetCharacterHierarchyState -> No dungeon");
    return;
  }
  // Stored only once a dungeon is known, so the getter reports the last state that was accepted.
  // It goes to the heroes present now, and those without a hierarchy instance are passed over.
  hierarchyState_ = state;
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (Vyr::HierHierarchyInstance* instance = hero->GetInstance()) instance->SetState(state.c_str(), kHierarchyBlend);
}

// Prepare runs with a fresh context per block and its result is not used here, so the switch
// serves to exercise the check. The base update follows whether or not the switch is set or a
// battle runs.
int DskDebugDungeon::Update(Vyr::VyrTime elapsed) {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (callCanBePlayed && arena)
    for (DskCardBlockBase* block : blocks_.Members())
      if (block) block->Prepare(BuildDebugContext(arena), 0);
  DynGroupHelper::Update(elapsed);
  return 0;
}
