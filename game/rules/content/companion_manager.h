#pragma once
// The list of companion classes, loaded from the "companions" folder.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/list_manager.h"

class DskCompanionManager : public DskListManager<DskCompanionManager, DskCompanionClass> {
  VYR_DECLARE_CLASS(DskCompanionManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "companions";

  explicit DskCompanionManager(std::string name) : DskListManager(std::move(name)) {}

  // A companion class without floors first gets the floors "1" to "12".
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  Vyr::StdListDynGroup<DskCompanionClass>& Companions() { return items_; }
};
