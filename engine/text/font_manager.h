#pragma once
// Fonts shared by file name, with aliases and the debug font as the fallback.
#include <map>
#include <set>
#include <string>

#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/resource_manager_base.h"
#include "engine/text/font.h"

namespace Vyr {

class File;

class FontManager : public ResourceManagerBase, public Singleton<FontManager> {
  VYR_DECLARE_CLASS(FontManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kDebugFontName = "debugfont.vyr";

  // The singleton, created on first use and kept in the root's "Resource Managers" group.
  static FontManager* Get();

  FontManager();
  ~FontManager() override;
  void DeleteThis() override;

  // A font by file name (".vyr_fnt" or ".vyr"), loaded on first use; the debug font when it cannot
  // be found or loaded; null when not even the debug font loads. Never an alias. With addRef the
  // caller receives one reference.
  Font* GetFont(const std::string& name, bool addRef);
  // GetFont with a reference for the caller, the answer then kept loaded by the manager until it is
  // removed or the manager released: the fonts of objects that a battle makes and drops again and
  // again (floating texts, numbers, indicators) are read once, not at every object. The debug font
  // answering a missing name is kept in its place; the name itself is looked up again each time.
  Font* GetKeptFont(const std::string& name);

  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  // Removes a font with every alias name that maps to it.
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE) override;
  uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out) override;
  uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out) override;

  Object* GetResource(const std::string& name, bool addReference, Class* cls) override {
    return GetFont(name, addReference);
  }
  bool ReloadResource(Object* resource) override;
  // Fonts draw with textures: they go before the texture managers.
  int GetTeardownPriority() override { return 5; }
  // The debug font, with one reference for the caller.
  Object* GetDefaultResource() override { return GetFont(kDebugFontName, true); }

  // Names in the map, aliases included, and the alias names alone.
  size_t GetMappedNameCount() const {
    std::shared_lock lock(TableLock());
    return fonts_.size();
  }
  bool IsAliasName(const std::string& name) const {
    std::shared_lock lock(TableLock());
    return aliasNames_.count(name) != 0;
  }

 private:
  // The debug font as the answer to a failed request. A failure while the debug font itself is
  // being fetched as a fallback gives null, so a missing debug font ends the chain at once.
  Font* Fallback(bool addRef);
  // Reads a font from an opened file: an object tree or the legacy bitmap form. Null on failure
  // (logged); `loadedName` is the name the font takes.
  Font* ReadFontFile(File* file, const std::string& requested, const std::string& loadedName);
  // The font entered under the name, with a reference when asked; null when there is none.
  Font* Lookup(const std::string& name, bool addRef);
  // Enters a font read outside the lock under the name (as an alias name when `alias`). When the
  // name was entered meanwhile, the entered font is the answer.
  Font* Enter(const std::string& name, Font* font, bool alias, bool addRef);
  // Gives back the references the manager keeps: fonts that no one else holds are destroyed.
  void DropKeptFonts();

  std::map<std::string, Font*> fonts_;
  std::set<std::string> aliasNames_;
  std::set<Font*> kept_;  // each with the manager's own reference
};

}  // namespace Vyr
