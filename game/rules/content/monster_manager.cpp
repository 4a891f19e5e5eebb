/*
 * Holds the monster classes and the balance data in two child groups, each saved to and reloaded
 * from its own folder. Balance data can be asked for even when none is loaded, because a default
 * object then stands in.
 */
#include "game/rules/content/monster_manager.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "game/rules/content/manager_helper.h"

using namespace DskMonsterClassShared;

VYR_CLASS(DskMonsterManager, Vyr::Object)

void DskMonsterManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMonsterManager;
  cls->AddGroupProperty(new Vyr::GroupProperty("Monsters", M::MONSTERS, DskMonsterClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Balance", M::BALANCE, DskMonsterBalanceData::StaticClass()));
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::RELOAD_FIRST);
}

DskMonsterManager::DskMonsterManager(std::string name) : DynGroupHelper(std::move(name)) {
  monsters_.flags = kGroupFlags;
  balance_.flags = kGroupFlags;
  // The count must cover both enum values, 0 and 1, before the groups are attached.
  SetGroupCount(2);
  SetGroup(MONSTERS, &monsters_);
  SetGroup(BALANCE, &balance_);
}

DskMonsterManager::~DskMonsterManager() {
  // Members are destroyed before the base class, so the groups are emptied while they still exist.
  RemoveAllGroups(true);
  fallbackBalance_.Reset();
}

const std::string& DskMonsterManager::BalanceFolder() {
  static const std::string folder = Vyr::JoinPath(kFolder, "balance");
  return folder;
}

DskMonsterClass* DskMonsterManager::FindByName(const char* name) { return DskFindByName<DskMonsterClass>(this, name); }

DskMonsterBalanceData* DskMonsterManager::GetBalanceData() {
  if (DskMonsterBalanceData* data = balance_.Get()) return data;
  Vyr::Log(Vyr::LOG_ERROR, "DskMonsterManager::GetBalanceData -> data not set, returning default settings");
  // Created once and then reused, though the error is logged on every such call. It stays out of
  // the BALANCE group, so it does not count as loaded data.
  if (!fallbackBalance_) fallbackBalance_ = new DskMonsterBalanceData("Fallback Balance");
  return fallbackBalance_.Get();
}

bool DskMonsterManager::SaveAll() {
  // Both saves run before the results are combined, so a failure among the monsters does not keep
  // the balance data from being written.
  bool monsters = DskManagerHelper::SaveAll(this, MONSTERS, kFolder);
  bool balance = DskManagerHelper::SaveAll(this, BALANCE, BalanceFolder());
  return monsters && balance;
}

void DskMonsterManager::ReloadAll() {
  DskManagerHelper::ReloadAll(this, MONSTERS, kFolder);
  DskManagerHelper::ReloadAll(this, BALANCE, BalanceFolder());
}
