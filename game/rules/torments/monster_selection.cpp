/*
 * Builds, for each hero of a battle, the list of monster classes it will face, paid for from a
 * budget of monster points. The constructor records a dominant monster and a budget per hero, and
 * the later steps work on vectors that share one index per hero. Run fixes the order: bosses are
 * placed and charged first, the remaining points then buy monsters, and the co-op exchange comes
 * last because it sorts and splits finished lists. Random choices draw from the shared engine, so
 * adding, dropping or reordering a draw changes the results that follow it.
 */
#include "game/rules/torments/monster_selection.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/torments/torment_modifiers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"

namespace {

uint32_t RawDraw() { return Vyr::SharedRandomEngine().Next(); }

// The multiple-bosses modifiers of the hero's torments, then of its battle torments.
std::vector<DskMultipleBossesTormentModifier*> BossModifiers(DskCharacterInstanceBase* hero) {
  std::vector<DskMultipleBossesTormentModifier*> out;
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    Vyr::IDynGroup* torments = hero->GetGroup(group);
    if (!torments) continue;
    std::vector<Vyr::Object*> members;
    torments->EnumInto(members);
    for (Vyr::Object* member : members) {
      auto* torment = Vyr::Cast<DskTormentInstance>(member);
      DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
      if (!cls) continue;
      // The collected pointers are raw, so they rely on the hero's torments staying in place while
      // the caller uses them.
      for (DskTormentModifier* modifier : cls->Modifiers().Members())
        if (auto* bosses = Vyr::Cast<DskMultipleBossesTormentModifier>(modifier)) out.push_back(bosses);
    }
  }
  return out;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// floor(points x percent / 100) as a single-precision quotient, kept within 0..points.
int32_t PercentOf(int32_t points, int32_t percent) {
  // The product is taken in 64 bits so that large points do not overflow: 250 points at 33 percent
  // give 8250, then 82.5, then 82.
  float share = std::floor(static_cast<float>(int64_t(points) * percent) / 100.0f);
  // Clamped before the cast: 2147483647 points come out as 2^31 in single precision.
  return static_cast<int32_t>(std::clamp<double>(share, 0.0, std::max(points, 0)));
}

}  // namespace

DskMonsterSelectionForBattle::DskMonsterSelectionForBattle(std::vector<DskCharacterInstanceBase*> heroes,
                                                           DskMonsterManager* manager)
    : manager_(manager ? manager : DskMonsterManager::Instance()) {
  if (!manager_) Vyr::Log(Vyr::LOG_ERROR, "DskMonsterSelectionForBattle -> no monster manager");
  for (DskCharacterInstanceBase* hero : heroes) {
    // A null hero is left out before anything is pushed, so heroes_, dominant_ and budgets_ keep
    // the same length and one index means the same hero in each.
    if (!hero) continue;
    heroes_.emplace_back(hero);
    const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(GetFloor(hero));
    // A hero with no selected path gets a null dominant monster: no copies are bought for it, and
    // the battle cannot count as the final boss battle.
    dominant_.push_back(path ? path->monsterClass.Get() : nullptr);
    DskMonsterBalanceFloorData* settings = GetFloorSettings(GetFloor(hero));
    budgets_.push_back(settings ? settings->monsterPoints : 0);
  }
  // The later steps index selections_ without checking, so every kept hero needs its empty list
  // now.
  selections_.resize(heroes_.size());
}

int32_t DskMonsterSelectionForBattle::GetFloor(DskCharacterInstanceBase* hero) {
  return hero ? hero->GetCharParam(CP_FLOOR) : 0;
}

DskMonsterBalanceFloorData* DskMonsterSelectionForBattle::GetFloorSettings(int32_t floor) const {
  if (!manager_) return nullptr;
  // A negative floor is raised to 0 before the cast, since -1 would turn into 4294967295 as an
  // unsigned number.
  return manager_->GetBalanceData()->GetFlorrSettings(static_cast<uint32_t>(std::max(floor, 0)));
}

int32_t DskMonsterSelectionForBattle::GetCost(const DskMonsterClass* monsterClass,
                                              DskCharacterInstanceBase* hero) const {
  if (!monsterClass) return 1;
  // All three conditions must hold: on floor 12 itself, or outside the endless game, a boss still
  // costs its points.
  if (hero && hero->gameVariant == GAME_VARIANT_ENDLESS && GetFloor(hero) > kLastRegularFloor && monsterClass->boss)
    return 0;
  // Points of 0 or less count as 1, so that each monster bought in FillByBudget lowers the budget
  // and the fill comes to an end.
  return std::max(monsterClass->monsterPoints, 1);
}

bool DskMonsterSelectionForBattle::IsFinalBossBattle() const {
  // Without heroes the loop would find nothing to reject and the answer would be true.
  if (dominant_.empty()) return false;
  // One hero that fails the test decides the answer. The floor range must be exactly 12 to 12: a
  // boss ranging from 10 to 12 is placed as a miniboss.
  for (DskMonsterClass* dominant : dominant_)
    if (!dominant || !dominant->boss || dominant->floorRange.x != kLastRegularFloor ||
        dominant->floorRange.y != kLastRegularFloor)
      return false;
  return true;
}

void DskMonsterSelectionForBattle::Run() {
  // The boss step must precede SelectMonsters, which takes the selections and the reduced budgets
  // as its starting point.
  if (IsFinalBossBattle())
    SelectFinalBoss();
  else
    SelectMinibosses();
  SelectMonsters();
  RedistributeForCoop();
}

void DskMonsterSelectionForBattle::SelectFinalBoss() {
  if (heroes_.empty()) return;
  // One hero is drawn to bring the boss for the whole party: only its list receives the boss and
  // only its budget pays.
  size_t a = RawDraw() % heroes_.size();
  DskMonsterClass* boss = dominant_[a];
  // Run comes here only when every dominant monster is a boss, but the method is public, and
  // called on its own it may draw a hero without one.
  if (!boss) {
    return Vyr::Fail<void>("DskMonsterSelectionForBattle::SelectFinalBoss -> no boss");
  }
  DskCharacterInstanceBase* hero = heroes_[a].Get();
  selections_[a].push_back(boss);
  budgets_[a] -= GetCost(boss, hero);
  // Bosses added by the modifiers are not charged to the budget.
  for (DskMultipleBossesTormentModifier* modifier : BossModifiers(hero))
    modifier->ExtendFinalBossSelection(boss, hero, selections_[a]);
}

void DskMonsterSelectionForBattle::SelectMinibosses() {
  MonsterList chosen;
  for (size_t i = 0; i < heroes_.size(); ++i) {
    DskMonsterClass* dominant = dominant_[i];
    if (!dominant || !dominant->boss) continue;
    selections_[i].push_back(dominant);
    chosen.push_back(dominant);
    budgets_[i] -= GetCost(dominant, heroes_[i].Get());
  }
  // This is a second pass because every hero's own boss must be in chosen before a modifier picks.
  // In a single loop the first hero's extra boss could equal the second hero's dominant one.
  for (size_t i = 0; i < heroes_.size(); ++i)
    for (DskMultipleBossesTormentModifier* modifier : BossModifiers(heroes_[i].Get()))
      modifier->ExtendMinibossSelection(heroes_[i].Get(), selections_[i], chosen);
}

void DskMonsterSelectionForBattle::SelectMonsters() {
  const int32_t sectorLimit = manager_ ? manager_->GetBalanceData()->maxMonstersInSector : 0;
  for (size_t i = 0; i < heroes_.size(); ++i) {
    // Each attempt works on copies, so a second one starts from the same bosses and the same
    // budget as the first.
    MonsterList first = selections_[i];
    int32_t firstBudget = budgets_[i];
    FillHeroSelection(i, dominant_[i], first, firstBudget);
    // The limit does not cut the list; exceeding it only leads to one more attempt. With a limit
    // of 8, a first list of 11 and a second of 9, the 9 stand, while a second of 11 or more leaves
    // the first in place.
    if (first.size() > static_cast<size_t>(std::max(sectorLimit, 0))) {
      MonsterList second = selections_[i];
      int32_t secondBudget = budgets_[i];
      FillHeroSelection(i, dominant_[i], second, secondBudget);
      if (second.size() < first.size()) {
        first = std::move(second);
        firstBudget = secondBudget;
      }
    }
    selections_[i] = std::move(first);
    budgets_[i] = firstBudget;
  }
}

void DskMonsterSelectionForBattle::FillHeroSelection(size_t heroIndex, DskMonsterClass* dominant,
                                                     MonsterList& selection, int32_t& budget) const {
  DskCharacterInstanceBase* hero = heroes_[heroIndex].Get();
  const int32_t floor = GetFloor(hero);
  DskMonsterBalanceFloorData* settings = GetFloorSettings(floor);
  // A dominant boss was dealt with in the boss step, so only other dominant monsters are bought in
  // copies.
  if (dominant && !dominant->boss && settings) {
    const int32_t points = settings->monsterPoints;
    const int32_t lo = PercentOf(points, settings->dominantPercentMin);
    // Settings read from a file may hold a maximum below the minimum: the minimum stands then.
    const int32_t hi = std::max(lo, PercentOf(points, settings->dominantPercentMax));
    // The draw covers lo to hi with both ends included. With 100 points and 30 to 50 percent, the
    // remainder of a division by 21 is 0 to 20 and the share 30 to 50; a share of 45 at cost 8
    // then buys 5 copies and takes 40 from the budget.
    const auto share =
        static_cast<int32_t>(lo + int64_t(RawDraw() % static_cast<uint32_t>(int64_t(hi) - lo + 1)));
    // This is at least 1 because bosses were ruled out above, so the division below is defined.
    const int32_t cost = GetCost(dominant, hero);
    // Points from a file may pay for any number of copies.
    for (int32_t copies = DskContentBounds::Count(share / cost, dominant->GetName(), "dominant copies"); copies > 0;
         --copies) {
      selection.push_back(dominant);
      budget -= cost;
    }
  }
  FillByBudget(heroIndex, BuildFamilyPool(floor, hero), selection, budget);
}

std::vector<std::string> DskMonsterSelectionForBattle::GetFloorFamilies(int32_t floor,
                                                                        DskCharacterInstanceBase* hero) const {
  if (!hero) return {};
  DskRunMap& map = hero->GetRunMap();
  // A floor with several paths, or one outside the map, keeps just its own families.
  if (!map.IsValidFloor(floor) || map.GetFloor(floor)->paths.size() != 1)
    return DskRunMap::GetFloorMonsterFamilies(floor, hero);
  // The set drops families repeated on neighbouring floors and hands the names back sorted.
  std::set<std::string> families;
  for (int32_t f = floor - 1; f <= floor + 1; ++f)
    for (std::string& family : DskRunMap::GetFloorMonsterFamilies(f, hero)) families.insert(std::move(family));
  return {families.begin(), families.end()};
}

std::vector<std::string> DskMonsterSelectionForBattle::BuildFamilyPool(int32_t floor,
                                                                       DskCharacterInstanceBase* hero) const {
  std::vector<std::string> pool = GetFloorFamilies(floor, hero);
  DskMonsterBalanceFloorData* settings = GetFloorSettings(floor);
  // Without settings the cap is 0, which empties the pool below.
  const size_t cap = settings ? static_cast<size_t>(std::max(settings->maxMonsterFamilies, 0)) : 0;
  if (pool.size() > cap) {
    // The shuffle makes the cut random; without it the names at the front of the list would
    // survive each time.
    Vyr::Shuffle(Vyr::SharedRandomEngine(), pool.begin(), pool.end());
    pool.resize(cap);
  } else if (pool.size() < cap) {
    const size_t missing = cap - pool.size();
    std::vector<std::string> extras;
    const int32_t tormentTotal = hero ? hero->SumTormentPoints() : 0;
    // The extras come from classes that may appear at this floor and torment total, so a family
    // added here has something to place.
    for (DskMonsterClass* cls : CollectEligibleClasses(tormentTotal, floor))
      if (!Contains(extras, cls->familyName) && !Contains(pool, cls->familyName)) extras.push_back(cls->familyName);
    // Selection sampling: every subset of the wanted size is equally likely, kept in extras order.
    size_t left = extras.size();
    size_t wanted = std::min(extras.size(), missing);
    for (const std::string& name : extras) {
      // With three extras and two wanted, the first is taken with chance 2 in 3. If it is taken,
      // the second has 1 in 2; if not, both others are certain. The loop therefore adds exactly
      // the wanted number.
      if (Vyr::UniformBelow(Vyr::SharedRandomEngine(), static_cast<uint32_t>(left)) < wanted) {
        pool.push_back(name);
        --wanted;
      }
      --left;
    }
  }
  return pool;
}

DskMonsterSelectionForBattle::MonsterList DskMonsterSelectionForBattle::CollectEligibleClasses(int32_t tormentTotal,
                                                                                               int32_t floor) const {
  MonsterList out;
  if (!manager_) return out;
  for (DskMonsterClass* cls : manager_->Monsters().Members()) {
    // A class listed twice in the manager is kept once, otherwise it would be drawn twice as
    // often.
    if (!cls || cls->boss || std::find(out.begin(), out.end(), cls) != out.end()) continue;
    Vyr::Point2D<uint16_t> torment = cls->GetTormentRange();
    if (tormentTotal < torment.x || tormentTotal > torment.y) continue;
    // Both ends of the range count: a class for floors 3 to 5 is kept on floor 5 and dropped on
    // floor 6, yet kept again on floor 14, where the range is no longer asked.
    if (floor <= kLastRegularFloor && (floor < cls->floorRange.x || floor > cls->floorRange.y)) continue;
    out.push_back(cls);
  }
  return out;
}

void DskMonsterSelectionForBattle::FillByBudget(size_t heroIndex, const std::vector<std::string>& pool,
                                                MonsterList& selection, int32_t& budget) const {
  DskCharacterInstanceBase* hero = heroes_[heroIndex].Get();
  const int32_t floor = GetFloor(hero);
  MonsterList all;
  for (DskMonsterClass* cls : CollectEligibleClasses(hero->SumTormentPoints(), floor))
    if (Contains(pool, cls->familyName)) all.push_back(cls);

  // Families already in the selection, such as that of the dominant monster or a boss, use up
  // places under the cap even when the pool lacks them.
  std::vector<std::string> families;
  for (DskMonsterClass* cls : selection)
    if (cls && !Contains(families, cls->familyName)) families.push_back(cls->familyName);
  DskMonsterBalanceFloorData* settings = GetFloorSettings(floor);
  const size_t cap = settings ? static_cast<size_t>(std::max(settings->maxMonsterFamilies, 0)) : 0;
  auto outsideCap = [&](const DskMonsterClass* cls) {
    // Once the cap is reached new families are refused, while more monsters of the families
    // present remain allowed.
    return families.size() >= cap && !Contains(families, cls->familyName);
  };

  // The full list is kept beside the shrinking one because the final step below needs classes
  // already dropped for their price.
  MonsterList candidates = all;
  for (;;) {
    // A class removed here never has to return: the budget only falls, and once the cap is reached
    // no family can join.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](DskMonsterClass* cls) { return GetCost(cls, hero) > budget || outsideCap(cls); }),
                     candidates.end());
    if (candidates.empty()) break;
    if (selection.size() >= size_t(DskContentBounds::kMaxCount)) {
      // Points from a file may pay for any number of monsters, and a free boss never ends the fill.
      Vyr::Log(Vyr::LOG_WARNING, "DskMonsterSelectionForBattle -> the selection stops at %zu monsters",
               selection.size());
      break;
    }
    DskMonsterClass* pick = candidates[RawDraw() % candidates.size()];
    selection.push_back(pick);
    if (!Contains(families, pick->familyName)) families.push_back(pick->familyName);
    budget -= GetCost(pick, hero);
  }

  // Leftover points buy one last monster even though it costs more than remains. With costs 4 and
  // 7 and a budget of 10, picking 4 twice leaves 2, and a third 4 is added. The budget is not
  // charged for it and stays at 2.
  if (budget <= 0) return;
  DskMonsterClass* cheapest = nullptr;
  // On equal points the class that comes first in the manager's order wins.
  for (DskMonsterClass* cls : all)
    if (!outsideCap(cls) && (!cheapest || cls->monsterPoints < cheapest->monsterPoints)) cheapest = cls;
  if (cheapest) selection.push_back(cheapest);
}

void DskMonsterSelectionForBattle::RedistributeForCoop() {
  const size_t heroes = heroes_.size();
  // A single hero has nobody to trade with, and the draw of a recipient below would divide by
  // zero.
  if (heroes < 2) return;
  std::vector<MonsterList> giveAway(heroes);
  for (size_t i = 0; i < heroes; ++i) {
    MonsterList& selection = selections_[i];
    // The order goes by the plain points, not by GetCost, so a boss that was free still sorts by
    // its points. Equal points keep their order of selection.
    std::stable_sort(selection.begin(), selection.end(), [](const DskMonsterClass* a, const DskMonsterClass* b) {
      return (a ? a->monsterPoints : 0) > (b ? b->monsterPoints : 0);
    });
    const size_t n = selection.size();
    // Rounding down means that 10 monsters put 3 up for exchange, 7 put up 2, and 3 or fewer put
    // up none.
    const size_t k = static_cast<size_t>(std::floor(static_cast<float>(n) * kCoopShare));
    MonsterList kept(selection.begin(), selection.end() - static_cast<std::ptrdiff_t>(k));
    for (size_t j = n - k; j < n; ++j) {
      // Each monster put up for exchange leaves on an even chance, so a hero may give fewer than
      // k, or none.
      if ((RawDraw() & 1u) == 0)
        giveAway[i].push_back(selection[j]);
      else
        kept.push_back(selection[j]);
    }
    selection = std::move(kept);
  }
  // Gifts are handed out only after every list has been split, so a monster just received cannot
  // be passed on again.
  for (size_t i = 0; i < heroes; ++i)
    for (DskMonsterClass* entry : giveAway[i]) {
      // With three heroes and i = 1, a draw of 0 means hero 0 and a draw of 1 means hero 2, so
      // nobody receives its own monster.
      size_t other = RawDraw() % (heroes - 1);
      // The heroes other than i, in hero order.
      size_t recipient = other < i ? other : other + 1;
      selections_[recipient].push_back(entry);
    }
}
