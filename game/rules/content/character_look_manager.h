#pragma once
// The list of hero looks (outfits), loaded from the "outfits" folder, and the looks of a hero class.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/list_manager.h"

class DskCharacterLookManager : public DskListManager<DskCharacterLookManager, DskCharacterLook> {
  VYR_DECLARE_CLASS(DskCharacterLookManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "outfits";

  explicit DskCharacterLookManager(std::string name) : DskListManager(std::move(name)) {}

  // The looks whose "Class" equals the name byte for byte, in group order.
  std::vector<DskCharacterLook*> GetLooksOfClass(const std::string& className);

  Vyr::StdListDynGroup<DskCharacterLook>& Looks() { return items_; }
};
