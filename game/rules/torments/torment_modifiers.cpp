#include "game/rules/torments/torment_modifiers.h"

#include <algorithm>
#include <map>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/run/locations.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/run_map_generator.h"

namespace {

template <class T>
Vyr::Object* MakeNamed(const char* name) {
  return new T(name ? name : "");
}
template <class T>
Vyr::RefObj* MakeUnnamed() {
  return new T("unnamed");
}
Vyr::Object* MakeNamedBosses(const char*) { return new DskMultipleBossesTormentModifier("Modifier"); }
Vyr::RefObj* MakeDefaultBosses() { return new DskMultipleBossesTormentModifier("Modifier"); }

// The version byte of a version-1 record; any other read version fails.
bool SerializeVersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = 1;
  return DskRecord::SerializeVersion(s, 1, version) && version == 1;
}

// A boss for the map floor, none of `excluded`, among the families when some are given.
DskMonsterClass* PickBoss(DskCharacterInstanceBase* hero, const std::vector<DskMonsterClass*>& excluded,
                          const std::vector<std::string>& families) {
  const auto points = static_cast<uint16_t>(std::clamp<int32_t>(hero->SumTormentPoints(), 0, UINT16_MAX));
  const std::vector<const DskMonsterClass*> copy(excluded.begin(), excluded.end());
  return DskRunMapGenerator::MakePaths(hero->GetMapFloorIndex(), points, copy, families);
}

// The object name of the offered action, which the run log records for each use; empty without one.
std::string ActionName(const DskLocationActionInstance* action) {
  return action && action->action ? action->action->GetName() : std::string();
}

// visit(action instance) for every action instance of every offered location.
template <class Visit>
void ForEachOfferedAction(const std::vector<DskLocationClassInstance*>& locations, Visit&& visit) {
  for (DskLocationClassInstance* location : locations)
    if (location)
      for (const auto& action : location->actions)
        if (action) visit(*action);
}

// The location instances of the screen's columns, in screen order.
std::vector<DskLocationClassInstance*> ColumnLocations(const std::vector<IDskLocationColumn*>& columns) {
  std::vector<DskLocationClassInstance*> locations;
  for (IDskLocationColumn* column : columns)
    if (column && column->GetLocation()) locations.push_back(column->GetLocation());
  return locations;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskExhaustCardsOnBattleStartTormentModifier, "DskExhaustCardsOnBattleStartTormentModifier",
                    &MakeNamed<DskExhaustCardsOnBattleStartTormentModifier>,
                    &MakeUnnamed<DskExhaustCardsOnBattleStartTormentModifier>, nullptr, nullptr,
                    VYR_BASE(DskExhaustCardsOnBattleStartTormentModifier, DskTormentModifier),
                    VYR_BASE(DskExhaustCardsOnBattleStartTormentModifier, IDskOnBattleStart))
VYR_BUILDABLE_FROM_STREAMS(DskExhaustCardsOnBattleStartTormentModifier)
VYR_IMPLEMENT_CLASS(DskLimitBlockTormentModifier, "DskLimitBlockTormentModifier",
                    &MakeNamed<DskLimitBlockTormentModifier>, &MakeUnnamed<DskLimitBlockTormentModifier>, nullptr,
                    nullptr, VYR_BASE(DskLimitBlockTormentModifier, DskTormentModifier),
                    VYR_BASE(DskLimitBlockTormentModifier, IDskOnBattleStart))
VYR_BUILDABLE_FROM_STREAMS(DskLimitBlockTormentModifier)

void DskInflationTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskInflationTormentModifier;
  Vyr::AddMemberField(cls, "Cost change", &M::costChange, &M::SetCostChange);
}

VYR_IMPLEMENT_CLASS(DskInflationTormentModifier, "DskInflationTormentModifier",
                    &MakeNamed<DskInflationTormentModifier>, &MakeUnnamed<DskInflationTormentModifier>, nullptr,
                    &DskInflationTormentModifier::RegisterProperties, VYR_BASE(DskInflationTormentModifier,
                    DskTormentModifier),
                    VYR_BASE(DskInflationTormentModifier, IDskAlterLocations),
                    VYR_BASE(DskInflationTormentModifier, IDskModifyLocationsAfterLocationUsed))
VYR_BUILDABLE_FROM_STREAMS(DskInflationTormentModifier)

void DskLocationLimitTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", DskLocationLimitTormentModifier::ACTIONS,
                                               DskLocationAction::StaticClass()));
}

VYR_IMPLEMENT_CLASS(DskLocationLimitTormentModifier, "DskLocationLimitTormentModifier",
                    &MakeNamed<DskLocationLimitTormentModifier>, &MakeUnnamed<DskLocationLimitTormentModifier>,
                    nullptr, &DskLocationLimitTormentModifier::RegisterProperties,
                    VYR_BASE(DskLocationLimitTormentModifier, DskTormentModifier),
                    VYR_BASE(DskLocationLimitTormentModifier, IDskAlterLocations),
                    VYR_BASE(DskLocationLimitTormentModifier, IDskModifyLocationsAfterLocationUsed))
VYR_BUILDABLE_FROM_STREAMS(DskLocationLimitTormentModifier)
VYR_IMPLEMENT_CLASS(DskCanUseOneLocationTormentModifier, "DskCanUseOneLocationTormentModifier",
                    &MakeNamed<DskCanUseOneLocationTormentModifier>,
                    &MakeUnnamed<DskCanUseOneLocationTormentModifier>, nullptr, nullptr,
                    VYR_BASE(DskCanUseOneLocationTormentModifier, DskTormentModifier),
                    VYR_BASE(DskCanUseOneLocationTormentModifier, IDskModifyLocationsAfterLocationUsed))
VYR_BUILDABLE_FROM_STREAMS(DskCanUseOneLocationTormentModifier)

void DskOutOfStockTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskOutOfStockTormentModifier;
  Vyr::AddMemberField(cls, "Mode", &M::mode, &M::SetMode);
}

VYR_IMPLEMENT_CLASS(DskOutOfStockTormentModifier, "DskOutOfStockTormentModifier",
                    &MakeNamed<DskOutOfStockTormentModifier>, &MakeUnnamed<DskOutOfStockTormentModifier>, nullptr,
                    &DskOutOfStockTormentModifier::RegisterProperties, VYR_BASE(DskOutOfStockTormentModifier,
                    DskTormentModifier),
                    VYR_BASE(DskOutOfStockTormentModifier, IDskAlterLocations))
VYR_BUILDABLE_FROM_STREAMS(DskOutOfStockTormentModifier)
VYR_IMPLEMENT_CLASS(DskRestockTormentModifier, "DskRestockTormentModifier", &MakeNamed<DskRestockTormentModifier>,
                    &MakeUnnamed<DskRestockTormentModifier>, nullptr, nullptr,
                    VYR_BASE(DskRestockTormentModifier, DskTormentModifier),
                    VYR_BASE(DskRestockTormentModifier, IDskAlterLocations),
                    VYR_BASE(DskRestockTormentModifier, IDskModifyLocationsAfterLocationUsed))
VYR_BUILDABLE_FROM_STREAMS(DskRestockTormentModifier)

void DskMultipleBossesTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMultipleBossesTormentModifier;
  Vyr::AddMemberField(cls, "Multiplier", &M::multiplier, &M::SetMultiplier);
  Vyr::AddMemberField(cls, "Extend final boss", &M::extendFinalBoss, &M::SetExtendFinalBoss);
  Vyr::AddMemberField(cls, "Extend minibosses", &M::extendMinibosses, &M::SetExtendMinibosses);
}

VYR_IMPLEMENT_CLASS(DskMultipleBossesTormentModifier, "DskMultipleBossesTormentModifier", &MakeNamedBosses,
                    &MakeDefaultBosses, nullptr, &DskMultipleBossesTormentModifier::RegisterProperties,
                    VYR_BASE(DskMultipleBossesTormentModifier, DskTormentModifier))
VYR_BUILDABLE_FROM_STREAMS(DskMultipleBossesTormentModifier)

// ---- battle start ----

int DskExhaustCardsOnBattleStartTormentModifier::RarityRank(uint8_t rarity) {
  switch (rarity) {
    case 2: return 0;
    case 1: return 1;
    case 0: return 2;
    default: return 3;
  }
}

void DskExhaustCardsOnBattleStartTormentModifier::OnBattleStart(DskTormentInstance* torment, DskDungeon* arena,
                                                                DskCharacterDungeonComponent* piles) {
  if (!torment || !piles) return;
  const int32_t count = torment->GetEffectiveParam();
  if (count <= 0) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> cards;
  for (DskCardInstance* card : piles->Pile(PILE_DRAW)) cards.emplace_back(card);
  if (cards.empty()) return;
  // Every peer of a co-op battle holds the same arena engine; the shared one differs between them.
  Vyr::RandomEngine& engine = arena ? arena->GetRandom() : Vyr::SharedRandomEngine();
  // A count read from a saved torment may exceed any pile: it is held to the pile's size.
  size_t exhausted = cards.size();
  if (static_cast<size_t>(count) < cards.size()) {
    exhausted = static_cast<size_t>(count);
    Vyr::Shuffle(engine, cards.begin(), cards.end());
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
      const DskCardClass* left = a->GetCardClass();
      const DskCardClass* right = b->GetCardClass();
      return RarityRank(left ? left->rarity : 0xff) < RarityRank(right ? right->rarity : 0xff);
    });
  }
  for (size_t i = 0; i < exhausted; ++i) piles->MoveCardFromAnyPile(cards[i].Get(), PILE_EXHAUST, 1, engine);
}

void DskLimitBlockTormentModifier::OnBattleStart(DskTormentInstance* torment, DskDungeon*,
                                                 DskCharacterDungeonComponent* piles) {
  if (!torment || !piles) return;
  DskCharacterObj* figure = piles->GetCharacterObj();
  if (!figure) return;
  // The maximum block is a 16-bit value: a limit from a saved torment is held to its range.
  const int32_t limit = std::clamp<int32_t>(torment->GetEffectiveParam(), 0, 32767);
  Vyr::StrongRef<DskCharacterMaxBlockController> controller(new DskCharacterMaxBlockController);
  controller->defaultEffect = true;
  controller->change = std::min(limit - int32_t(piles->maxBlock), 0);
  controller->startTime = figure->GetControllersEndTime();
  figure->PushController(controller.Get());
}

// ---- locations ----

bool DskInflationTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeI32(s, costChange);
}

DskLocationLimitTormentModifier::DskLocationLimitTormentModifier(std::string name)
    : DskTormentModifier(std::move(name)) {
  // The actions belong to the location manager: held, not saved as children.
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

DskLocationLimitTormentModifier::~DskLocationLimitTormentModifier() { RemoveAllGroups(true); }

bool DskLocationLimitTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeVersionOne(s)) return false;
  if (!s->IsLoading()) {
    auto count = static_cast<uint32_t>(actions_.Size());
    if (!s->Serialize32(&count, 1)) return false;
    for (auto it = actions_.Members().rbegin(); it != actions_.Members().rend(); ++it) {
      std::string name = (*it)->GetName();
      if (!s->SerializeString(name)) return false;
    }
    return true;
  }
  uint32_t count = 0;
  if (!s->Serialize32(&count, 1)) return false;
  // Each name takes at least its 4-byte length: a count the record cannot hold fails before any read.
  if (!Vyr::CountFits(s, count, 4)) return false;
  DskLocationManager* manager = DskLocationManager::Instance();
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    if (!manager) continue;
    for (DskLocationClass* location : manager->Locations().Members()) {
      std::vector<Vyr::Object*> members;
      for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(location->GetGroupCount()); ++group)
        location->EnumObjects(group, members);
      for (Vyr::Object* member : members)
        // A record lists a shared name once per member: an action already held is not added again, so
        // a written record reads back to the same members.
        if (member->GetName() == name && Vyr::Cast<DskLocationAction>(member) && !HoldsAction(member))
          InsertObject(member, ACTIONS, 0);
    }
  }
  return true;
}

bool DskLocationLimitTormentModifier::HoldsAction(const Vyr::Object* action) const {
  const auto& members = actions_.Members();
  return std::find(members.begin(), members.end(), action) != members.end();
}

bool DskOutOfStockTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeByte(s, mode);
}

namespace {

// The counted uses of each action name.
std::map<std::string, int32_t> CountUsesByName(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  std::map<std::string, int32_t> uses;
  torment->CountUsedLocationActions(hero, [&](const std::string& name) {
    ++uses[name];
    return true;
  });
  return uses;
}

void SetInflatedPrices(const std::vector<DskLocationClassInstance*>& locations,
                       const std::map<std::string, int32_t>& uses, int32_t costChange) {
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    auto found = uses.find(ActionName(&action));
    if (found == uses.end()) return;
    // A cost change from a file must not wrap the surcharge into a discount.
    const int64_t extra = int64_t(found->second) * costChange;
    action.extraPrice = static_cast<int32_t>(std::clamp<int64_t>(extra, INT32_MIN, INT32_MAX));
  });
}

// Clears the usable flag of every offered action named like one of the names.
void BlockNamed(const std::vector<DskLocationClassInstance*>& locations, const std::set<std::string>& names) {
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    if (names.count(ActionName(&action))) action.usable = 0;
  });
}

// Clears the usable flag of n of the candidates drawn with the engine, or of all when they are no
// more than n.
void BlockRandom(std::vector<DskLocationActionInstance*>& candidates, int32_t n, Vyr::RandomEngine& engine) {
  size_t blocked = candidates.size();
  if (static_cast<size_t>(n) < candidates.size()) {
    Vyr::Shuffle(engine, candidates.begin(), candidates.end());
    blocked = static_cast<size_t>(n);
  }
  for (size_t i = 0; i < blocked; ++i) candidates[i]->usable = 0;
}

}  // namespace

void DskInflationTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                 std::vector<DskLocationClassInstance*>& locations,
                                                 Vyr::RandomEngine&) {
  if (!torment) return;
  SetInflatedPrices(locations, CountUsesByName(torment, hero), costChange);
}

void DskInflationTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                   DskCharacterInstanceBase* hero,
                                                                   const std::vector<IDskLocationColumn*>& columns,
                                                                   IDskLocationOption*) {
  if (!torment) return;
  SetInflatedPrices(ColumnLocations(columns), CountUsesByName(torment, hero), costChange);
  for (IDskLocationColumn* column : columns)
    if (column)
      for (IDskLocationOption* button : column->GetOptions())
        if (button->GetState() == IDskLocationOption::STATE_AVAILABLE) button->RefreshTitle();
}

int32_t DskLocationLimitTormentModifier::GetRemainingUses(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  std::set<std::string> names;
  for (DskLocationAction* action : actions_.Members()) names.insert(action->GetName());
  const int32_t used =
      torment->CountUsedLocationActions(hero, [&](const std::string& name) { return names.count(name) != 0; });
  const int64_t remaining = int64_t(torment->GetEffectiveParam()) - used;
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, INT32_MIN, INT32_MAX));
}

void DskLocationLimitTormentModifier::BlockWhenSpent(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                     const std::vector<DskLocationClassInstance*>& locations) {
  if (!torment || GetRemainingUses(torment, hero) > 0) return;
  std::set<std::string> names;
  for (DskLocationAction* action : actions_.Members()) names.insert(action->GetName());
  BlockNamed(locations, names);
}

void DskLocationLimitTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                                     std::vector<DskLocationClassInstance*>& locations,
                                                     Vyr::RandomEngine&) {
  BlockWhenSpent(torment, hero, locations);
}

void DskLocationLimitTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                       DskCharacterInstanceBase* hero,
                                                                       const std::vector<IDskLocationColumn*>& columns,
                                                                       IDskLocationOption*) {
  BlockWhenSpent(torment, hero, ColumnLocations(columns));
}

void DskCanUseOneLocationTormentModifier::ModifyLocationsAfterLocationUsed(
    DskTormentInstance*, DskCharacterInstanceBase*, const std::vector<IDskLocationColumn*>& columns,
    IDskLocationOption*) {
  for (IDskLocationColumn* column : columns) {
    if (!column) continue;
    const int32_t remaining = column->GetRemainingUses();
    if (remaining <= 0 || remaining != column->GetUsableOptionCount()) continue;
    for (int32_t i = 0; i < remaining; ++i) column->MarkOptionUsed(nullptr);
  }
}

void DskOutOfStockTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase*,
                                                  std::vector<DskLocationClassInstance*>& locations,
                                                  Vyr::RandomEngine& engine) {
  if (!torment) return;
  const int32_t n = torment->GetEffectiveParam();
  if (n < 1) return;
  // Candidates go in screen order, each location's in its action order: the same offer and seed
  // always block the same actions.
  auto usable = [](DskLocationClassInstance* location, std::vector<DskLocationActionInstance*>& out) {
    if (!location) return;
    for (const auto& action : location->actions)
      if (action && action->usable) out.push_back(action.Get());
  };
  if (mode == MODE_ALL_LOCATIONS) {
    std::vector<DskLocationActionInstance*> candidates;
    for (DskLocationClassInstance* location : locations) usable(location, candidates);
    BlockRandom(candidates, n, engine);
  } else if (mode == MODE_PER_LOCATION) {
    for (DskLocationClassInstance* location : locations) {
      std::vector<DskLocationActionInstance*> candidates;
      usable(location, candidates);
      BlockRandom(candidates, n, engine);
    }
  }
}

std::set<std::string> DskRestockTormentModifier::ReadMarks(const DskTormentInstance& torment) {
  std::set<std::string> marks;
  auto found = torment.state.find(kStateKey);
  if (found == torment.state.end()) return marks;
  const std::string& text = found->second;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The empty text written when nothing is marked marks no nameless action.
    if (!name.empty()) marks.insert(std::move(name));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return marks;
}

void DskRestockTormentModifier::WriteMarks(DskTormentInstance& torment, const std::set<std::string>& marks) {
  std::string text;
  for (const std::string& name : marks) {
    if (!text.empty()) text += ',';
    text += name;
  }
  torment.state[kStateKey] = text;
}

void DskRestockTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase*,
                                               std::vector<DskLocationClassInstance*>& locations,
                                               Vyr::RandomEngine&) {
  if (!torment) return;
  std::set<std::string> marks = ReadMarks(*torment);
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    auto found = marks.find(ActionName(&action));
    if (found == marks.end()) return;
    action.usable = 0;
    marks.erase(found);
  });
  WriteMarks(*torment, marks);
}

void DskRestockTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                 DskCharacterInstanceBase*,
                                                                 const std::vector<IDskLocationColumn*>& columns,
                                                                 IDskLocationOption* used) {
  if (!torment || !used) return;
  const std::string name = ActionName(used->GetAction());
  if (name.empty()) return;
  std::set<std::string> marks = ReadMarks(*torment);
  for (IDskLocationColumn* column : columns) {
    if (!column) continue;
    for (IDskLocationOption* button : column->GetOptions()) {
      DskLocationActionInstance* action = button->GetAction();
      if (button->GetState() == IDskLocationOption::STATE_USED || !action || !action->usable ||
          ActionName(action) != name)
        continue;
      action->usable = 0;
      WriteMarks(*torment, marks);
      return;
    }
  }
  marks.insert(name);
  WriteMarks(*torment, marks);
}

// ---- bosses ----

bool DskMultipleBossesTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeVersionOne(s) && DskRecord::SerializeI32(s, multiplier) &&
         DskRecord::SerializeBool(s, extendFinalBoss) && DskRecord::SerializeBool(s, extendMinibosses);
}

int32_t DskMultipleBossesTormentModifier::CountExtraBosses(DskCharacterInstanceBase* hero) const {
  if (!hero) return 0;
  const int64_t blocks = (int64_t(hero->GetMapFloorIndex()) - 1) / 12;
  // A multiplier from a file must not run the picks billions of times.
  return DskContentBounds::Count(blocks * multiplier, GetName(), "Multiplier");
}

void DskMultipleBossesTormentModifier::ExtendFinalBossSelection(DskMonsterClass* boss, DskCharacterInstanceBase* hero,
                                                                std::vector<DskMonsterClass*>& selection) {
  if (!hero) return;
  std::vector<DskMonsterClass*> excluded{boss};
  for (int32_t i = CountExtraBosses(hero); i > 0; --i) {
    DskMonsterClass* picked = PickBoss(hero, excluded, {});
    if (!picked) continue;
    Vyr::Log(Vyr::LOG_INFO, "DskMultipleBossesTormentModifier::ExtendFinalBossSelection: %s",
             picked->GetName().c_str());
    excluded.push_back(picked);
    selection.push_back(picked);
  }
}

void DskMultipleBossesTormentModifier::ExtendMinibossSelection(DskCharacterInstanceBase* hero,
                                                               std::vector<DskMonsterClass*>& selection,
                                                               std::vector<DskMonsterClass*>& chosen) {
  if (!hero) return;
  const int32_t extra = CountExtraBosses(hero);
  if (extra <= 0) return;
  const int32_t floor = hero->GetCharParam(CP_FLOOR);
  std::vector<std::string> families;
  for (int32_t f : {floor + 1, floor, floor - 1}) {
    std::vector<std::string> around = DskRunMap::GetFloorMonsterFamilies(f, hero);
    families.insert(families.end(), around.begin(), around.end());
  }
  for (int32_t i = extra; i > 0; --i) {
    DskMonsterClass* picked = PickBoss(hero, chosen, families);
    if (!picked) continue;
    Vyr::Log(Vyr::LOG_INFO, "DskMultipleBossesTormentModifier::ExtendMinibossSelection: %s",
             picked->GetName().c_str());
    chosen.push_back(picked);
    selection.push_back(picked);
  }
}
