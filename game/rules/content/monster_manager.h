#pragma once
// The monster classes, loaded from the "monsters" folder, and the monster balance data beside them.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/rules/content/monster_balance_data.h"
#include "game/rules/content/monster_class.h"

class DskMonsterManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskMonsterManager> {
  VYR_DECLARE_CLASS(DskMonsterManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "monsters";
  enum Group : Vyr::VyrGroup { MONSTERS = 0, BALANCE = 1 };

  explicit DskMonsterManager(std::string name);
  ~DskMonsterManager() override;

  // "monsters" joined with "balance".
  static const std::string& BalanceFolder();

  DskMonsterClass* FindByName(const char* name);
  // The loaded balance data; without one, logs and answers one fallback object with the defaults.
  DskMonsterBalanceData* GetBalanceData();

  bool SaveAll();
  void ReloadAll();

  Vyr::StdListDynGroup<DskMonsterClass>& Monsters() { return monsters_; }

 private:
  Vyr::StdListDynGroup<DskMonsterClass> monsters_;
  Vyr::SingleObjectDynGroup<DskMonsterBalanceData> balance_;
  Vyr::StrongRef<DskMonsterBalanceData> fallbackBalance_;
};
