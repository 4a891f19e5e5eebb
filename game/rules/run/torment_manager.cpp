/*
 * Holds the torment classes in two groups, regular and special, and answers questions about them:
 * lookup by name, point totals, combinations that reach a target, and icon codes. Insertions,
 * removals, reloads and changes to a torment class all lead to RebuildSpriteTable, which builds
 * the icon table afresh from both groups. GetIconCode depends on the table's order: it counts the
 * classes with a loadable icon just as the rebuild does, so its index points at the right entry.
 */
#include "game/rules/run/torment_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/property.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/unlock_data.h"

VYR_CLASS(DskTormentManager, Vyr::Object)

void DskTormentManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskTormentManager;
  cls->AddGroupProperty(new Vyr::GroupProperty("Regular Torments", M::REGULAR, DskTormentClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Special Torments", M::SPECIAL, DskTormentClass::StaticClass()));
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::RELOAD_FIRST);
}

DskTormentManager::DskTormentManager(std::string name)
    : DynGroupHelper(std::move(name)), sprites_(new Vyr::SpriteInfoArray) {
  regular_.flags = special_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(REGULAR, &regular_);
  SetGroup(SPECIAL, &special_);
}

// The base class was given pointers to regular_ and special_, which are destroyed before it, so
// the groups are emptied while they still exist.
DskTormentManager::~DskTormentManager() { RemoveAllGroups(true); }

Vyr::VyrGroup DskTormentManager::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                              Vyr::Object* parameter) {
  Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
  // Comes after the base call so that the new table includes the inserted class.
  RebuildSpriteTable();
  return result;
}

int DskTormentManager::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  int result = DynGroupHelper::RemoveObject(object, group, flags);
  RebuildSpriteTable();
  return result;
}

int DskTormentManager::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address and must match before the static_cast is valid; the Cast then
  // drops changes to objects of other types.
  if (event && event->kind == &DskObjectChangedEvent::kKind &&
      Vyr::Cast<DskTormentClass>(static_cast<DskObjectChangedEvent*>(event)->changed))
    RebuildSpriteTable();
  return 1;
}

std::vector<DskTormentClass*> DskTormentManager::ClassesWithIcons() const {
  std::vector<DskTormentClass*> out;
  for (const auto* group : {&regular_, &special_})
    for (DskTormentClass* cls : group->Members())
      if (Vyr::Texture* texture = cls->GetIconTexture()) {
        // The texture was fetched only to learn whether it loads, so its reference goes straight
        // back.
        texture->Release();
        out.push_back(cls);
      }
  return out;
}

void DskTormentManager::RebuildSpriteTable() {
  const uint32_t count = static_cast<uint32_t>(regular_.Size() + special_.Size());
  Vyr::SpriteInfo* entries = count ? new Vyr::SpriteInfo[count] : nullptr;
  uint32_t next = 0;
  for (const auto* group : {&regular_, &special_})
    for (DskTormentClass* cls : group->Members()) {
      Vyr::Texture* texture = cls->GetIconTexture();
      if (!texture) continue;
      // next advances only for a loaded icon, which keeps the filled entries packed: if the first
      // and third of three classes have icons, they take entries 0 and 1.
      Vyr::SpriteInfo& entry = entries[next++];
      entry.SetTexture(texture);
      texture->Release();
      entry.sprite = cls->spriteId;
      entry.colour = 0xFFFFFFFFu;
      entry.rotation = 0;
      entry.scale = 0.5f;
      entry.padBefore = 0;
      entry.padAfter = 0;
      entry.offsetX = 0;
      entry.offsetY = 10.0f;
      entry.alpha = -1.0f;
    }
  sprites_->SetElements(entries, count);
}

std::string DskTormentManager::GetIconCode(const DskTormentClass* tormentClass) const {
  const std::vector<DskTormentClass*> classes = ClassesWithIcons();
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i] == tormentClass) return DskSpriteInfoObject::GetIdText(static_cast<int32_t>(i));
  return std::string();
}

void DskTormentManager::ReloadAll() {
  DskManagerHelper::ReloadAll(this, REGULAR, kRegularFolder);
  DskManagerHelper::ReloadAll(this, SPECIAL, kSpecialFolder);
  RebuildSpriteTable();
}

bool DskTormentManager::SaveAll() {
  // Both saves run before their results are joined, so a failure in the first folder does not skip
  // the second.
  bool regular = DskManagerHelper::SaveAll(this, REGULAR, kRegularFolder);
  bool special = DskManagerHelper::SaveAll(this, SPECIAL, kSpecialFolder);
  return regular && special;
}

DskTormentClass* DskTormentManager::FindTormentClass(const std::string& name, bool regularOnly) const {
  for (DskTormentClass* cls : regular_.Members())
    if (cls->GetName() == name) return cls;
  if (regularOnly) return nullptr;
  for (DskTormentClass* cls : special_.Members())
    if (cls->GetName() == name) return cls;
  return nullptr;
}

uint16_t DskTormentManager::GetTotalTormentPoints() const {
  uint16_t total = 0;
  for (DskTormentClass* cls : regular_.Members()) total = static_cast<uint16_t>(total + cls->tormentPoints);
  return total;
}

int32_t DskTormentManager::GetPointsCap() {
  DskTormentManager* manager = DskTormentManager::Instance();
  IDskGame* game = DskGameEdges::Game();
  const int32_t total = manager ? manager->GetTotalTormentPoints() : 0;
  const int32_t won = game ? game->GetDuskvaneData().unlockData.maxWonTorment : 0;
  // With a total of 40 and a best win of 7 the cap is 8; with a total of 5 it is 5.
  return std::min(total, won + 1);
}

std::vector<std::vector<DskTormentClass*>> DskTormentManager::FindTormentCombinations(
    uint16_t target, std::vector<DskTormentClass*> candidates) {
  std::sort(candidates.begin(), candidates.end(),
            [](DskTormentClass* a, DskTormentClass* b) { return a->tormentPoints < b->tormentPoints; });
  std::vector<std::vector<DskTormentClass*>> result;
  std::vector<DskTormentClass*> current;
  auto search = [&](auto& self, size_t start, uint32_t remaining) -> void {
    if (remaining == 0) {
      result.push_back(current);
      return;
    }
    for (size_t i = start; i < candidates.size(); ++i) {
      // The candidates are sorted by points, so once one costs too much the later ones do too;
      // stopping here also keeps the unsigned subtraction below from wrapping.
      if (remaining < candidates[i]->tormentPoints) break;
      // Skips an equal neighbour at the same depth only. With one class of 1 point listed twice,
      // target 1 gives it once, while target 2 still takes both, because the nested call begins at
      // the second.
      if (i > start && candidates[i] == candidates[i - 1]) continue;
      current.push_back(candidates[i]);
      self(self, i + 1, remaining - candidates[i]->tormentPoints);
      current.pop_back();
    }
  };
  search(search, 0, target);
  return result;
}
