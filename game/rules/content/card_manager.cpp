/*
 * Loads, saves and searches the card groups. The manager file gives the groups and each group's
 * folder its cards; upgrade configs read on the way leave their targets' names in pending_, and
 * ResolveUpgradeLinks turns these into card classes once the cards are in. Saving writes a staged
 * folder that is committed only when complete. The searches walk the groups in order, and where a
 * card name occurs twice the first one counts.
 */
#include "game/rules/content/card_manager.h"

#include <list>
#include <unordered_set>

#include "engine/app/app_loader_layer.h"
#include "engine/app/generic_task.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/core/dyn_group.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/manager_item_serializator.h"

namespace {

// The card manager's data folder; "manager.vyr" in it holds the card groups.
const std::string kCardFolder = "cards";
constexpr const char* kManagerFile = "manager.vyr";

}  // namespace

void DskCardManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCardManager;
  cls->AddGroupProperty(new Vyr::GroupProperty("Groups", M::GROUPS, DskCardGroup::StaticClass()));
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::SAVE_FIRST);
}

VYR_CLASS(DskCardManager, Vyr::Object)

DskCardManager::DskCardManager(std::string name) : DynGroupHelper(std::move(name)) {
  groups_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(GROUPS, &groups_);
}

DskCardManager::~DskCardManager() {
  pending_.clear();
  RemoveAllGroups(true);
}

bool DskCardManager::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // The version must match exactly: unlike the icon record, an older manager record is refused
  // too.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion;
}

DskCardClass* DskCardManager::FindCardClass(const char* name) {
  if (!name) return nullptr;
  for (DskCardGroup* group : groups_.Members())
    if (auto* card = Vyr::Cast<DskCardClass>(group->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE))) return card;
  return nullptr;
}

void DskCardManager::LoadManagerFile() {
  // Names still waiting from an earlier load are dropped, as the cards read next register their
  // own.
  pending_.clear();
  std::list<Vyr::Object*> groups;
  // The groups are listed first and removed from that list, so the group is not changed while it
  // is being walked.
  EnumObjects(GROUPS, groups);
  for (Vyr::Object* group : groups) RemoveObject(group, GROUPS);

  std::string path = Vyr::JoinPath(kCardFolder, kManagerFile);
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path));
  // The old groups are already gone at this point, so a missing file, like one with another root
  // class below, leaves the manager empty.
  if (!file) return;
  DskManagerItemSerializator serializator(file.Get());
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  if (!rootClass || !rootClass->IsKindOf(DskCardManager::StaticClass())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCardManager::LoadManagerFile -> %s does not hold a card manager",
             path.c_str());
    return;
  }
  serializator.LoadHierarchy(this, false);
}

void DskCardManager::QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources) {
  // Read at once and not as a task: the loop below needs the groups to know which folders to
  // queue.
  LoadManagerFile();
  for (DskCardGroup* group : groups_.Members())
    DskManagerHelper::QueueLoadTasks(group, layer, Vyr::JoinPath(kCardFolder, group->GetName()),
                                     Vyr::VYR_GROUP_DEFAULT, resources);
  // Added behind the groups' tasks because names can only be resolved against cards already
  // loaded. The weak reference turns the task into a no-op when the manager has gone by then.
  layer->AddTask(Vyr::MakeGenericTask([manager = Vyr::WeakRef(this)]() {
    if (auto* self = manager.GetAs<DskCardManager>()) self->ResolveUpgradeLinks();
    return true;
  }));
}

void DskCardManager::RegisterUpgradeLink(DskCardUpgradeConfig* config, const std::string& cardName) {
  if (!config) return;
  // An entry already there is left untouched by try_emplace: a living config that registers "A"
  // and then "B" stays with "A".
  auto [it, added] = pending_.try_emplace(config);
  // An entry left by a config that died may carry the same address as a new one.
  if (added || !it->second.config.IsAlive()) it->second = PendingLink{Vyr::WeakRef(config), cardName};
}

void DskCardManager::ResolveUpgradeLinks() {
  // Swapping empties pending_ before the walk, so each name is tried once. A config whose card is
  // in no group gets null, is renamed "NULL" and does not wait for a later load.
  std::map<Vyr::Object*, PendingLink> links;
  links.swap(pending_);
  for (auto& [key, link] : links)
    if (auto* config = link.config.GetAs<DskCardUpgradeConfig>())
      config->SetUpgradeCard(FindCardClass(link.cardName.c_str()));
}

// Follows the order of the queued load, but at once: groups, then cards, then links, which need
// both.
void DskCardManager::ReloadAll() {
  LoadManagerFile();
  for (DskCardGroup* group : groups_.Members())
    DskManagerHelper::ReloadAll(group, DskCardGroup::CARDS, Vyr::JoinPath(kCardFolder, group->GetName()));
  ResolveUpgradeLinks();
}

bool DskCardManager::SaveAll() {
  const char* package = DskManagerHelper::kContentPackage;
  if (DskManagerHelper::IsPacPackage(package)) {
    return Vyr::Fail("DskCardManager::SaveAll() -> Cannot save - %s is a pac", package);
  }
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskCardManager::SaveAll() -> Saving card classes...");
  const std::string diskFolder = Vyr::JoinPath(package, kCardFolder);
  DskManagerHelper::StagedFolder staged(diskFolder);
  // From here on files go to the staged path, so an early return leaves the content folder as it
  // was.
  if (!staged.Begin() || !DskManagerHelper::WriteClassFile(this, Vyr::JoinPath(staged.Path(), kManagerFile)))
    return false;

  std::vector<Vyr::Object*> sorted;
  EnumObjects(GROUPS, sorted);
  // Bad names and incomplete groups only clear `complete`, so that one run goes through the
  // remaining groups and reports their problems too. A failed write ends the save at once.
  bool complete = DskManagerHelper::SortAndCheckNames(sorted);
  for (DskCardGroup* group : groups_.Members()) {
    if (!DskManagerHelper::IsSavableName(group->GetName(), Vyr::JoinPath(diskFolder, group->GetName()))) {
      Vyr::Log(Vyr::LOG_ERROR, "Could not save card group %s - invalid filename", group->GetName().c_str());
      complete = false;
      continue;
    }
    std::string groupFolder = Vyr::JoinPath(staged.Path(), group->GetName());
    bool writeFailed = false;
    if (DiskUtils::MakeDirectory(groupFolder) == DISK_UTILS_ERROR_BUSY) return false;
    if (!group->SaveCards(groupFolder, &writeFailed)) complete = false;
    if (writeFailed) return false;
  }
  if (!complete) return Vyr::Fail("DskCardManager::SaveAll() -> %s left as it was", diskFolder.c_str());
  return staged.Commit(false);
}

template <class Select>
int32_t DskCardManager::WalkCardPool(const char* className, std::vector<DskCardClass*>& out, Select select) {
  // A name is marked before `select` sees the card, so a refused card still counts and hides later
  // ones of its name. With X of weight 0 in the first group, X of weight 2 and Y of weight 1 in
  // the second, CollectCardPool returns 2 and adds only Y, if the experience fits.
  std::unordered_set<std::string> visited;
  int32_t count = 0;
  for (DskCardGroup* group : groups_.Members()) {
    // A null class name lets every group through; otherwise only groups of another, non-empty
    // class are skipped.
    if (className && !group->className.empty() && group->className != className) continue;
    for (DskCardClass* card : group->Cards().Members()) {
      if (!visited.insert(card->GetName()).second) continue;
      ++count;
      if (select(*card)) out.push_back(card);
    }
  }
  return count;
}

namespace {

// The cards of the chosen groups in manager order, the first of each name only, that `keep` accepts.
template <class Group, class Keep>
std::vector<DskCardClass*> CollectUniqueCards(Vyr::StdListDynGroup<DskCardGroup>& groups, Group inGroup, Keep keep) {
  std::vector<DskCardClass*> out;
  std::unordered_set<std::string> seen;
  for (DskCardGroup* group : groups.Members()) {
    if (!group || !inGroup(*group)) continue;
    // The order of the tests matters: the name is recorded before `keep` is asked, so a refused
    // first card is not replaced by a later one of the same name.
    for (DskCardClass* card : group->Cards().Members())
      if (card && seen.insert(card->GetName()).second && keep(*card)) out.push_back(card);
  }
  return out;
}

}  // namespace

std::vector<DskCardClass*> DskCardManager::CollectAlmanacCards(const std::string* className) {
  return CollectUniqueCards(
      groups_, [className](const DskCardGroup& g) { return !className || g.className == *className; },
      [](const DskCardClass& c) { return c.unlockExp != 0; });
}

std::vector<DskCardClass*> DskCardManager::CollectGridCards(const std::string& className, bool withClassless) {
  return CollectUniqueCards(
      groups_,
      [&className, withClassless](const DskCardGroup& g) {
        // An empty class name matches the classless groups by itself, whatever `withClassless`
        // says.
        return g.className == className || (withClassless && g.className.empty());
      },
      [](const DskCardClass& c) { return c.weight > 0; });
}

int32_t DskCardManager::CollectCardPool(const char* className, uint32_t minExp, uint32_t maxExp,
                                        std::vector<DskCardClass*>& out) {
  return WalkCardPool(className, out, [&](const DskCardClass& card) {
    // Both bounds are included: a range of 0 to 0 still takes the cards with unlock experience 0.
    return card.weight > 0.0f && card.unlockExp >= minExp && card.unlockExp <= maxExp;
  });
}

int32_t DskCardManager::CollectCardPoolOfKind(const char* className, uint8_t rarity, uint32_t minExp,
                                              uint32_t maxExp, std::vector<DskCardClass*>& out) {
  return WalkCardPool(className, out, [&](const DskCardClass& card) {
    // Weight is not tested, so a card of weight 0, which CollectCardPool leaves out, can be taken
    // here.
    return card.rarity == rarity && card.unlockExp >= minExp && card.unlockExp <= maxExp;
  });
}
