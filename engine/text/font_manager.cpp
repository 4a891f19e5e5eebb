#include "engine/text/font_manager.h"

#include <cstring>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font_alias.h"
#include "engine/text/free_type_font.h"

namespace Vyr {

namespace {

// Destroys a font whatever its count, as a last release would.
void DestroyRegardless(RefObj* object) {
  while (object->GetRefCount() > 1) object->Release();
  if (object->GetRefCount() >= 0) object->Release();
}

// Whether the file starts with the object-tree magic; the position goes back to the start.
bool HoldsObjectTree(File* file) {
  char magic[3] = {};
  int n = file->Read(magic, 3);
  file->Seek(0, File::SEEK_FROM_START);
  return n == 3 && std::memcmp(magic, "vYr", 3) == 0;
}

// The look-up in progress on this thread: the alias names whose chain is being resolved, so that a
// chain leading back to itself stops, and whether the debug font is being fetched as a fallback.
thread_local std::set<std::string> t_resolving;
thread_local bool t_fallingBack = false;

}  // namespace

void FontManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Fonts", 0, Font::StaticClass()));
}

VYR_IMPLEMENT_CLASS(FontManager, "FontManager", nullptr, nullptr, nullptr, &FontManager::RegisterProperties,
                    VYR_BASE(FontManager, ResourceManagerBase))

FontManager::FontManager() : ResourceManagerBase("resmgr") { SetName("FontManager"); }

FontManager::~FontManager() {
  // Destroyed directly (at exit): fonts that outlive the manager must not link back to it.
  for (auto& entry : fonts_)
    while (UnlinkChild(entry.second, 0)) {
    }
  // Unlinked first, the kept ones no longer call back into the manager when they die.
  DropKeptFonts();
}

FontManager* FontManager::Get() {
  if (FontManager* manager = Instance()) return manager;
  auto* manager = new FontManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

void FontManager::DeleteThis() {
  Log(LOG_INFO, "Releasing resource manager for class: %s", Font::StaticClass()->GetName().c_str());
  // Only the fonts someone else still holds are reported.
  DropKeptFonts();
  std::set<Font*> unique;
  {
    std::shared_lock lock(TableLock());
    for (auto& entry : fonts_) unique.insert(entry.second);
  }
  std::vector<WeakRef> left(unique.begin(), unique.end());
  if (!left.empty()) {
    Log(LOG_WARNING, " - %d resources still referenced", static_cast<int>(left.size()));
    for (WeakRef& font : left)
      if (RefObj* object = font.Get()) DestroyRegardless(object);
  }
  // Whatever is still mapped (a font destroyed elsewhere never stays) must not link back here.
  for (auto& entry : fonts_)
    while (UnlinkChild(entry.second, 0)) {
    }
  fonts_.clear();
  aliasNames_.clear();
  Object::DeleteThis();
}

void FontManager::DropKeptFonts() {
  std::vector<WeakRef> kept;
  {
    std::unique_lock lock(TableLock());
    kept.assign(kept_.begin(), kept_.end());
    kept_.clear();
  }
  for (WeakRef& font : kept)
    if (RefObj* object = font.Get()) object->Release();
}

Font* FontManager::Fallback(bool addRef) {
  if (t_fallingBack) return nullptr;
  t_fallingBack = true;
  Font* font = GetFont(kDebugFontName, addRef);
  t_fallingBack = false;
  return font;
}

Font* FontManager::Lookup(const std::string& name, bool addRef) {
  std::shared_lock lock(TableLock());
  auto it = fonts_.find(name);
  if (it == fonts_.end()) return nullptr;
  if (addRef) it->second->AddRef();
  return it->second;
}

Font* FontManager::Enter(const std::string& name, Font* font, bool alias, bool addRef) {
  Font* entered = nullptr;
  {
    std::unique_lock lock(TableLock());
    auto [it, added] = fonts_.try_emplace(name, font);
    entered = it->second;
    if (added && alias) aliasNames_.insert(name);
    if (addRef) entered->AddRef();
  }
  if (entered == font) LinkChild(font, 0, false);
  return entered;
}

Font* FontManager::ReadFontFile(File* file, const std::string& requested, const std::string& loadedName) {
  if (HoldsObjectTree(file)) {
    BasicSerializator reader(file);
    // The class is checked before anything is made of the stream.
    Class* cls = reader.GetLoadHierarchyRootClass();
    if (cls && !cls->IsKindOf(Font::StaticClass())) {
      return Vyr::Fail("Loaded object (%s) is not a font (%s)", requested.c_str(), cls->GetName().c_str());
    }
    Object* object = reader.LoadHierarchy(nullptr, false, false);
    Font* font = Cast<Font>(object);
    if (!font) {
      // A broken object tree is not read again as a bitmap font: that would give a font of
      // random metrics.
      if (object) object->Release();
      Log(LOG_WARNING, "Font - Could not load resource <%s>...", requested.c_str());
      return nullptr;
    }
    font->SetName(loadedName);
    return font;
  }
  auto* font = new FreeTypeFont(loadedName);
  if (!font->ImportLegacy(file)) {
    font->Release();
    Log(LOG_WARNING, "Font - Could not load resource <%s>...", requested.c_str());
    return nullptr;
  }
  return font;
}

Font* FontManager::GetFont(const std::string& name, bool addRef) {
  if (Font* found = Lookup(name, addRef)) return found;
  std::string second;
  if (EndsWith(name, ".vyr_fnt")) {
    second = name.substr(0, name.size() - 4);
    if (Font* found = Lookup(second, addRef)) return found;
  }
  Root* root = Root::Get();
  File* opened = root->OpenFile(name, second.empty());
  if (!opened && !second.empty()) opened = root->OpenFile(second, true);
  if (!opened) {
    Log(LOG_WARNING, "Font Resource <%s> not found...", name.c_str());
    MissingResources::Note("font", name);
    return Fallback(addRef);
  }
  StrongRef<File> file(opened);
  Font* font = ReadFontFile(file.Get(), name, second.empty() ? name : second);
  if (!font) return Fallback(addRef);

  auto* alias = Cast<FontAlias>(font);
  if (!alias) {
    Font* entered = Enter(font->GetName(), font, false, addRef);
    // Another thread read the same font meanwhile: its copy stays, this one goes.
    if (entered != font) {
      font->AddRef();
      font->Release();
    }
    return entered;
  }
  const std::string aliasName = alias->GetName();
  const std::string linkedName = alias->GetLinkedFont();
  Log(LOG_INFO, "Loading font alias: %s -> %s", aliasName.c_str(), linkedName.c_str());
  Font* linked = nullptr;
  // An alias chain that comes back to a name it is still resolving never ends: it fails instead.
  if (!t_resolving.count(linkedName) && linkedName != aliasName) {
    t_resolving.insert(aliasName);
    linked = GetFont(linkedName, false);
    t_resolving.erase(aliasName);
  }
  if (linked) {
    linked = Enter(aliasName, linked, true, addRef);
  } else {
    Log(LOG_WARNING, "Loading font alias failed...");
  }
  alias->Release();
  return linked;
}

Font* FontManager::GetKeptFont(const std::string& name) {
  Font* font = GetFont(name, true);
  if (!font) return nullptr;
  std::unique_lock lock(TableLock());
  // A font removed meanwhile is no longer the manager's to keep.
  if (EntryOf(fonts_, font) != fonts_.end() && kept_.insert(font).second) font->AddRef();
  return font;
}

VyrGroup FontManager::InsertObject(Object* object, VyrGroup, uint32_t, Object*) {
  Font* font = Cast<Font>(object);
  if (!font) {
    Log(LOG_WARNING, "Bad resource class (%s, %s)", object ? object->GetName().c_str() : "",
        GetName().c_str());
    return VYR_GROUP_NONE;
  }
  bool added = false;
  {
    std::unique_lock lock(TableLock());
    added = fonts_.try_emplace(font->GetName(), font).second;
  }
  if (!added) {
    Log(LOG_WARNING, "Resource <%s> is already managed in %s", font->GetName().c_str(), GetName().c_str());
    return VYR_GROUP_NONE;
  }
  LinkChild(font, 0, false);
  return 0;
}

int FontManager::RemoveObject(Object* object, VyrGroup, uint32_t) {
  Font* font = Cast<Font>(object);
  if (!font) return 0;
  bool wasKept = false;
  {
    std::unique_lock lock(TableLock());
    auto found = EntryOf(fonts_, font);
    if (found == fonts_.end()) return 0;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
      if (it != found && it->second == font) {
        aliasNames_.erase(it->first);
        it = fonts_.erase(it);
      } else {
        ++it;
      }
    }
    aliasNames_.erase(found->first);
    fonts_.erase(found);
    wasKept = kept_.erase(font) != 0;
  }
  while (UnlinkChild(font, 0)) {
  }
  if (wasKept) {
    // No longer managed, no longer kept: the manager's reference goes with the entry.
    font->Release();
  } else if (font->GetRefCount() == 0) {
    font->Release();
  }
  return 1;
}

Object* FontManager::FindObject(const char* name, const Class*, VyrGroup) {
  if (!name) {
    Log(LOG_WARNING, "Resources can only be found by name...");
    return nullptr;
  }
  std::shared_lock lock(TableLock());
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

uint32_t FontManager::EnumObjects(VyrGroup, std::vector<Object*>& out) {
  std::shared_lock lock(TableLock());
  uint32_t n = 0;
  for (auto& [name, font] : fonts_)
    if (!aliasNames_.count(name)) {
      out.push_back(font);
      ++n;
    }
  return n;
}

uint32_t FontManager::EnumObjects(VyrGroup group, std::list<Object*>& out) {
  std::vector<Object*> fonts;
  uint32_t n = EnumObjects(group, fonts);
  out.insert(out.end(), fonts.begin(), fonts.end());
  return n;
}

bool FontManager::ReloadResource(Object* resource) {
  Font* font = Cast<Font>(resource);
  if (!font) return false;
  File* opened = Root::Get()->OpenFile(font->GetName(), true);
  if (!opened) {
    Log(LOG_WARNING, "Reload resource failed for %s %s (file not found)", Font::StaticClass()->GetName().c_str(),
        font->GetName().c_str());
    return false;
  }
  StrongRef<File> file(opened);
  bool ok = false;
  if (HoldsObjectTree(file.Get())) {
    BasicSerializator reader(file.Get());
    Class* cls = reader.GetLoadHierarchyRootClass();
    if (cls && font->IsKindOf(cls)) {
      std::string name = font->GetName();
      ok = reader.LoadHierarchy(font, false, false) == font;
      font->SetName(name);
    }
  } else if (auto* bitmap = Cast<FreeTypeFont>(font)) {
    ok = bitmap->ImportLegacy(file.Get());
  }
  if (!ok)
    Log(LOG_WARNING, "Reload resource failed for %s %s", Font::StaticClass()->GetName().c_str(),
        font->GetName().c_str());
  return ok;
}

}  // namespace Vyr
