#pragma once
// The list of emoticons, loaded from the "emoticons" folder.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/list_manager.h"

class DskEmoticonManager : public DskListManager<DskEmoticonManager, DskEmoticonClass> {
  VYR_DECLARE_CLASS(DskEmoticonManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "emoticons";

  explicit DskEmoticonManager(std::string name) : DskListManager(std::move(name)) {}

  Vyr::StdListDynGroup<DskEmoticonClass>& Emoticons() { return items_; }
  // The emotes a hero of the class may use, in manager order: those of no class or of that class;
  // rarity 0 always, 4 never, any other once per unlocked emote name.
  std::vector<DskEmoticonClass*> GetAvailableEmoticons(const std::string& className,
                                                       std::set<std::string> unlockedNames);
};
