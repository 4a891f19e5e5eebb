#pragma once
// The list of hero classes, loaded from the "characters" folder.
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/list_manager.h"

class DskCharacterManager : public DskListManager<DskCharacterManager, DskCharacterClass> {
  VYR_DECLARE_CLASS(DskCharacterManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "characters";

  explicit DskCharacterManager(std::string name) : DskListManager(std::move(name)) {}

  size_t GetCharacterClassCount() const { return items_.Size(); }
  // The class of that name in the published manager, or null.
  static DskCharacterClass* FindByName(const std::string& name);

  Vyr::StdListDynGroup<DskCharacterClass>& Classes() { return items_; }
};
