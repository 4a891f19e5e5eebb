#pragma once
// Which monster classes each hero meets when a battle is set up. Every hero spends the monster
// points of its floor: first on copies of the monster of the path it chose (its dominant monster),
// then on random monsters of the families of its floor, within the floor's cap on families. Boss
// floors place the boss first; the last floor places one final boss for the whole party. In co-op
// part of each hero's cheapest monsters go to other heroes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"

class DskCharacterInstanceBase;
class DskMonsterBalanceFloorData;
class DskMonsterClass;
class DskMonsterManager;

class DskMonsterSelectionForBattle {
 public:
  using MonsterList = std::vector<DskMonsterClass*>;
  // Floors past this one use its settings, and make bosses free in the endless game.
  static constexpr int32_t kLastRegularFloor = 12;
  // The share of a hero's selection, cheapest last, that co-op may hand to other heroes.
  static constexpr float kCoopShare = 0.3f;

  // Reads every hero's dominant monster and starting budget. The classes come from `manager`
  // (the loaded monster manager when null), which must outlive the selection.
  explicit DskMonsterSelectionForBattle(std::vector<DskCharacterInstanceBase*> heroes,
                                        DskMonsterManager* manager = nullptr);

  // Whether every hero's dominant monster is a boss of floor 12 only: the run's last battle.
  bool IsFinalBossBattle() const;
  // The battle set-up's order: the final boss or the minibosses, the monsters, the co-op exchange.
  void Run();

  void SelectFinalBoss();
  void SelectMinibosses();
  void SelectMonsters();
  void RedistributeForCoop();

  // Classes that are not bosses whose torment range holds `tormentTotal` and, up to floor 12, whose
  // floor range holds `floor`; in the manager's order.
  MonsterList CollectEligibleClasses(int32_t tormentTotal, int32_t floor) const;
  // The families of the floor, then cut to or topped up to the floor's cap on families.
  std::vector<std::string> BuildFamilyPool(int32_t floor, DskCharacterInstanceBase* hero) const;
  // The floor's families; for a floor with a single path those of the floors below and above too.
  std::vector<std::string> GetFloorFamilies(int32_t floor, DskCharacterInstanceBase* hero) const;
  // Copies of the dominant monster (unless a boss), then the budget fill from the family pool.
  void FillHeroSelection(size_t heroIndex, DskMonsterClass* dominant, MonsterList& selection, int32_t& budget) const;
  void FillByBudget(size_t heroIndex, const std::vector<std::string>& pool, MonsterList& selection,
                    int32_t& budget) const;

  // 0 for a boss past floor 12 in the endless game; else the class's points, at least 1.
  int32_t GetCost(const DskMonsterClass* monsterClass, DskCharacterInstanceBase* hero) const;
  static int32_t GetFloor(DskCharacterInstanceBase* hero);
  DskMonsterBalanceFloorData* GetFloorSettings(int32_t floor) const;

  size_t GetHeroCount() const { return heroes_.size(); }
  const std::vector<MonsterList>& GetSelections() const { return selections_; }
  std::vector<MonsterList>& Selections() { return selections_; }
  const std::vector<int32_t>& GetBudgets() const { return budgets_; }
  std::vector<int32_t>& Budgets() { return budgets_; }
  const MonsterList& GetDominantMonsters() const { return dominant_; }

 private:
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes_;
  Vyr::StrongRef<DskMonsterManager> manager_;
  MonsterList dominant_;
  std::vector<MonsterList> selections_;
  std::vector<int32_t> budgets_;
};
