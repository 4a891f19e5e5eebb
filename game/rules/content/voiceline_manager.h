#pragma once
// The list of voicelines, loaded from the "voicelines" folder, and the ones a hero may use.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/content/voiceline_class.h"

class DskVoicelineManager : public DskListManager<DskVoicelineManager, DskVoicelineClass> {
  VYR_DECLARE_CLASS(DskVoicelineManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "voicelines";

  explicit DskVoicelineManager(std::string name) : DskListManager(std::move(name)) {}

  Vyr::StdListDynGroup<DskVoicelineClass>& Voicelines() { return items_; }
  // The voicelines a hero of the class may use, in manager order: those of no class or of that
  // class; rarity 0 always, 4 and 5 never, any other once per unlocked name (taken from the set).
  std::vector<DskVoicelineClass*> GetAvailableVoicelines(const std::string& className,
                                                         std::set<std::string> unlockedNames);
};
