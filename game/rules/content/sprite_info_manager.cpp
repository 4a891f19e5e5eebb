/*
 * Turns the sprite objects of two groups into one table of records, in which an object's index is
 * its position. Inserting, removing or changing an object rebuilds the table through
 * RebuildSpriteTable, unless a bulk operation has set rebuildGuard_. Load sets the guard while it
 * reads and sorts, then builds the table once. Between rebuilds, Update lets the glyph helper fill
 * in controller glyphs, and Sync copies the table's records back into the objects.
 */
#include "game/rules/content/sprite_info_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/sprite_info_object.h"
#include "launcher/app/app.h"

namespace {
constexpr const char* kSpriteFolder = "sprite_info";

// Sets the guard for a bulk operation and restores what it was.
class GuardScope {
 public:
  // Restoring the earlier value instead of false makes scopes nest: Load calls Sort, and when
  // Sort's scope ends the guard of Load is still set.
  explicit GuardScope(bool& guard) : guard_(guard), previous_(guard) { guard_ = true; }
  ~GuardScope() { guard_ = previous_; }
  bool WasSet() const { return previous_; }

 private:
  bool& guard_;
  bool previous_;
};
}  // namespace

// Only the address of this constant matters. ProcessEvent compares pointers to recognise the
// event, so the value 0 means nothing.
const char DskObjectChangedEvent::kKind = 0;

void DskSpriteInfoManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskSpriteInfoManager;
  cls->AddGroupProperty(new Vyr::GroupProperty("Common", M::COMMON, DskSpriteInfoObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Game controller", M::GAME_CONTROLLER, DskSpriteInfoObject::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Reload", [](M& m) { m.Load(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Save", [](M& m) { m.Save(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Sort", [](M& m) { m.Sort(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Print", [](M& m) { m.Print(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("Sync", [](M& m) { m.Sync(); }));
}

VYR_CLASS(DskSpriteInfoManager, Vyr::Object)

DskSpriteInfoManager::DskSpriteInfoManager(std::string name)
    : DynGroupHelper(std::move(name)), table_(new Vyr::SpriteInfoArray), glyphs_(new DskControllerGlyphSprites) {
  common_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  gameController_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(COMMON, &common_);
  SetGroup(GAME_CONTROLLER, &gameController_);
}

DskSpriteInfoManager::~DskSpriteInfoManager() {
  // The texture manager destroys its textures whatever their count when it goes: an entry whose
  // texture went that way is not released again with the table.
  Vyr::SpriteInfo* entries = table_->GetElements();
  // The stored raw pointer is only compared, not followed. An entry is cleared only if it still
  // holds the texture that BuildTable recorded for it and that texture is gone; the null test
  // covers an empty table.
  for (uint32_t i = 0; entries && i < table_->GetCount() && i < tableTextures_.size(); ++i)
    if (entries[i].texture && entries[i].texture == tableTextures_[i].first && !tableTextures_[i].second.IsAlive())
      entries[i].texture = nullptr;
  RemoveAllGroups(true);
}

std::string DskSpriteInfoManager::GetFolder(Vyr::VyrGroup group) {
  const char* word = group == COMMON ? "common" : group == GAME_CONTROLLER ? "game_controller" : "";
  return Vyr::JoinPath(kSpriteFolder, word);
}

std::vector<DskSpriteInfoObject*> DskSpriteInfoManager::SpriteObjects() {
  // Common objects come first, which decides clashes between the groups: BuildTable lets a later
  // record overwrite an earlier one at the same index.
  std::vector<DskSpriteInfoObject*> out(common_.Members().begin(), common_.Members().end());
  out.insert(out.end(), gameController_.Members().begin(), gameController_.Members().end());
  return out;
}

int DskSpriteInfoManager::Update(Vyr::VyrTime elapsed) {
  glyphs_->Update(elapsed);
  Vyr::SpriteInfoArray* table = table_.Get();
  // No glyphs are filled in during a bulk operation, nor into a table with fewer than
  // kGlyphTableSize entries.
  if (rebuildGuard_ || !table->GetElements() || table->GetCount() < kGlyphTableSize) return 1;
  OrvApp* app = OrvApp::Instance();
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The Steam pad takes precedence over the active local pad; with neither, no glyphs are filled
  // in.
  if (app && app->GetSteamInputPad())
    glyphs_->FillPlatformInputGlyphs(*table);
  else if (input.padMode && input.activePad)
    glyphs_->FillPadGlyphs(*table);
  return 1;
}

Vyr::VyrGroup DskSpriteInfoManager::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                 Vyr::Object* parameter) {
  Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
  if (result == Vyr::VYR_GROUP_NONE) return result;
  auto* sprite = Vyr::Cast<DskSpriteInfoObject>(object);
  if (!sprite) return result;
  // A negative index means unset, and the object then gets the lowest index that is free across
  // both groups. With 0, 1 and 3 taken it gets 2.
  if (sprite->GetIndex() < 0) {
    std::set<int32_t> taken;
    for (DskSpriteInfoObject* other : SpriteObjects())
      if (other != sprite && DskSpriteInfoObject::IsUsableIndex(other->GetIndex())) taken.insert(other->GetIndex());
    int32_t free = 0;
    while (taken.count(free)) ++free;
    sprite->SetIndex(free);
  }
  RebuildSpriteTable();
  return result;
}

int DskSpriteInfoManager::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  int result = DynGroupHelper::RemoveObject(object, group, flags);
  // During Load and other guarded work this call does nothing, so the table is not rebuilt for
  // each object.
  RebuildSpriteTable();
  return result;
}

int DskSpriteInfoManager::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind must be tested before the static_cast, which is valid only for this event type.
  if (event && event->kind == &DskObjectChangedEvent::kKind &&
      Vyr::Cast<DskSpriteInfoObject>(static_cast<DskObjectChangedEvent*>(event)->changed))
    RebuildSpriteTable();
  return 1;
}

void DskSpriteInfoManager::Load() {
  {
    // Without the guard, every object that is read would rebuild the whole table. The block ends
    // before BuildTable, so the guard is already restored by then.
    GuardScope guard(rebuildGuard_);
    DskManagerHelper::ReloadAll(this, COMMON, GetFolder(COMMON));
    DskManagerHelper::ReloadAll(this, GAME_CONTROLLER, GetFolder(GAME_CONTROLLER));
    Sort();
    // BuildTable does not look at the guard itself, so a Load started within guarded work has to
    // stop here.
    if (guard.WasSet()) return;
  }
  BuildTable();
}

bool DskSpriteInfoManager::Save() {
  bool common = DskManagerHelper::SaveAll(this, COMMON, GetFolder(COMMON));
  bool controller = DskManagerHelper::SaveAll(this, GAME_CONTROLLER, GetFolder(GAME_CONTROLLER));
  return common && controller;
}

void DskSpriteInfoManager::RebuildSpriteTable() {
  if (!rebuildGuard_) BuildTable();
}

void DskSpriteInfoManager::BuildTable() {
  int32_t largest = Check();
  // Check returns -1 when no index is usable, which gives a count of 0 and no array. Indexes 0, 2
  // and 5 give 6 entries, of which 1, 3 and 4 stay at their defaults.
  uint32_t count = static_cast<uint32_t>(largest + 1);
  Vyr::SpriteInfo* entries = count ? new Vyr::SpriteInfo[count] : nullptr;
  // Kept at the same size and positions as the table, because the destructor compares the two
  // entry by entry.
  tableTextures_.assign(count, {});
  for (DskSpriteInfoObject* sprite : SpriteObjects()) {
    // This is the same index test that Check uses for the largest index, so each write lands
    // inside the array. An object without a texture leaves its entry at the default.
    if (!DskSpriteInfoObject::IsUsableIndex(sprite->GetIndex()) || !sprite->GetTexture()) continue;
    entries[sprite->GetIndex()] = sprite->GetRecord();
    auto& tracked = tableTextures_[static_cast<size_t>(sprite->GetIndex())];
    // Both forms are needed: the second tells whether the texture is still alive, the first can be
    // compared even when it is not.
    tracked.first = sprite->GetTexture();
    tracked.second = sprite->GetTexture();
  }
  table_->SetElements(entries, count);
}

// Faults are only logged and do not stop the build. The return value is the largest usable index,
// so an index above kMaxIndex cannot inflate the table.
int32_t DskSpriteInfoManager::Check() {
  std::set<std::string> names;
  std::set<int32_t> indexes;
  int32_t largest = -1;
  for (DskSpriteInfoObject* sprite : SpriteObjects()) {
    const char* name = sprite->GetName().c_str();
    int32_t index = sprite->GetIndex();
    if (index < 0) Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoManager::Check -> unset index of '%s'", name);
    if (index > DskSpriteInfoObject::kMaxIndex)
      Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoManager::Check -> index %d of '%s' is above %d", index, name,
               DskSpriteInfoObject::kMaxIndex);
    if (!sprite->GetTexture()) Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoManager::Check -> no texture for '%s'", name);
    if (!names.insert(sprite->GetName()).second)
      Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoManager::Check -> name '%s' is used more then once", name);
    if (!indexes.insert(index).second)
      Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoManager::Check -> index %d is reused by '%s'", index, name);
    if (DskSpriteInfoObject::IsUsableIndex(index)) largest = std::max(largest, index);
  }
  return largest;
}

void DskSpriteInfoManager::Sort() {
  GuardScope guard(rebuildGuard_);
  for (Vyr::VyrGroup group : {COMMON, GAME_CONTROLLER}) {
    std::vector<Vyr::Object*> members;
    EnumObjects(group, members);
    // Strong references keep the objects alive between their removal from the group and their
    // return to it.
    std::vector<Vyr::StrongRef<DskSpriteInfoObject>> indexed;
    for (Vyr::Object* member : members)
      if (auto* sprite = Vyr::Cast<DskSpriteInfoObject>(member); sprite && sprite->GetIndex() >= 0)
        indexed.emplace_back(sprite);
    // Objects with equal indexes keep their order, so the one that wins the table entry stays the
    // same.
    std::stable_sort(indexed.begin(), indexed.end(),
                     [](const auto& a, const auto& b) { return a->GetIndex() < b->GetIndex(); });
    // The base versions are called directly, so no index is assigned and no rebuild is asked for
    // while the group is partly empty.
    for (auto& sprite : indexed) DynGroupHelper::RemoveObject(sprite.Get(), group, 0);
    for (auto& sprite : indexed) DynGroupHelper::InsertObject(sprite.Get(), group, 1, nullptr);
  }
}

void DskSpriteInfoManager::Sync() {
  // Keeps change events that arrive during the copy from replacing the table that is being read.
  GuardScope guard(rebuildGuard_);
  Vyr::SpriteInfoArray* table = table_.Get();
  for (Vyr::VyrGroup group : {COMMON, GAME_CONTROLLER}) {
    std::vector<Vyr::Object*> members;
    EnumObjects(group, members);
    for (Vyr::Object* member : members) {
      auto* sprite = Vyr::Cast<DskSpriteInfoObject>(member);
      if (!sprite) continue;
      int32_t index = sprite->GetIndex();
      if (index < 0 || static_cast<uint32_t>(index) >= table->GetCount()) break;
      sprite->SetRecord((*table)[static_cast<uint32_t>(index)], false);
    }
  }
}

void DskSpriteInfoManager::Print() {
  std::map<int32_t, DskSpriteInfoObject*> objects;
  // emplace keeps the first object for an index, so a duplicate is listed under the name that
  // comes first.
  for (DskSpriteInfoObject* sprite : SpriteObjects())
    if (sprite->GetIndex() >= 0) objects.emplace(sprite->GetIndex(), sprite);
  PrintSpriteArray(table_.Get(), objects);
}

void DskSpriteInfoManager::PrintSpriteArray(Vyr::SpriteInfoArray* table,
                                            const std::map<int32_t, DskSpriteInfoObject*>& objects) {
  // A table built with no usable index has null elements and ends here too.
  if (!table || !table->GetElements()) {
    return Vyr::Fail<void>("DskSpriteInfoManager::PrintSpriteArray -> nothing to print");
  }
  const char* border =
      " +--------+----------+----------------------------------------------------+----------+--------------------"
      "--------------------+\n";
  std::string text = "\n";
  text += border;
  text +=
      " |  index | id       | texture                                            |   sprite | name              "
      "                     |\n";
  text += border;
  for (uint32_t i = 0; i < table->GetCount(); ++i) {
    auto it = objects.find(static_cast<int32_t>(i));
    // Positions that no object claims get no row.
    if (it == objects.end()) continue;
    const Vyr::SpriteInfo& entry = (*table)[i];
    std::string id = "\\s" + DskSpriteInfoObject::GetIdText(it->first);
    char row[512];
    // The widths only pad short texts and do not cut long ones; the buffer size limits a row to
    // 511 characters.
    std::snprintf(row, sizeof row, " | %6u | %8s | %-50s | %8u | %38s |\n", i, id.c_str(),
                  entry.texture ? entry.texture->GetName().c_str() : "(null)", entry.sprite,
                  it->second->GetName().c_str());
    text += row;
  }
  text += border;
  // The text goes through "%s" so that a percent sign in a name is not taken as a format.
  Vyr::Log(Vyr::LOG_INFO, "%s", text.c_str());
}
