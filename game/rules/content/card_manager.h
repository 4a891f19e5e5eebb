#pragma once
// The owner of every card definition: a list of card groups read from "manager.vyr", each holding
// the card classes of its own folder, and the upgrade links resolved once every card is read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class AppLoaderLayer;
}  // namespace Vyr

class DskCardManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskCardManager> {
  VYR_DECLARE_CLASS(DskCardManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { GROUPS = 0 };

  explicit DskCardManager(std::string name);
  ~DskCardManager() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The first card class of that name, searching the groups front to back.
  DskCardClass* FindCardClass(const char* name);

  // Replaces the card groups with those of "manager.vyr"; the file's root must be a card manager.
  void LoadManagerFile();
  // Loads the manager file, queues the class files of every group and one last task that resolves
  // the upgrade links.
  void QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources);
  // Gives every pending upgrade config still alive its card (none when no group has it).
  void ResolveUpgradeLinks();
  // Called by an upgrade config while it is read; a config registered before keeps its first name.
  void RegisterUpgradeLink(DskCardUpgradeConfig* config, const std::string& cardName);
  // The config's link is settled otherwise: it is not resolved by name later.
  void ForgetUpgradeLink(DskCardUpgradeConfig* config) { pending_.erase(config); }
  size_t PendingLinkCount() const { return pending_.size(); }

  void ReloadAll();
  // Writes "manager.vyr" and every group's folder into a new "cards" folder, which replaces the old
  // one only when everything was written; false otherwise, or when the content package is a pac.
  bool SaveAll();

  // Appends the cards a class may be offered: groups of that class and shared groups (every group
  // without a class name), each card name once, when its weight is above 0 and its unlock
  // experience lies in [minExp, maxExp]. Returns the number of distinct cards visited.
  int32_t CollectCardPool(const char* className, uint32_t minExp, uint32_t maxExp, std::vector<DskCardClass*>& out);
  // The same walk, selecting by rarity instead of weight.
  int32_t CollectCardPoolOfKind(const char* className, uint8_t rarity, uint32_t minExp, uint32_t maxExp,
                                std::vector<DskCardClass*>& out);

  // The almanac's totals: the cards of the groups of that class (every group for null), each card
  // name once, those with an unlock experience other than 0.
  std::vector<DskCardClass*> CollectAlmanacCards(const std::string* className);
  // The almanac's grid: the groups of that class, with `withClassless` also those of no class, each
  // card name once, those of weight above 0.
  std::vector<DskCardClass*> CollectGridCards(const std::string& className, bool withClassless);

  Vyr::StdListDynGroup<DskCardGroup>& Groups() { return groups_; }

 private:
  struct PendingLink {
    // The config may die (its card removed) before the links are resolved.
    Vyr::WeakRef config;
    std::string cardName;
  };
  template <class Select>
  int32_t WalkCardPool(const char* className, std::vector<DskCardClass*>& out, Select select);

  Vyr::StdListDynGroup<DskCardGroup> groups_;
  std::map<Vyr::Object*, PendingLink> pending_;
};
