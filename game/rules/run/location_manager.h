#pragma once
// The list of every adventure location class of the game.
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/run/location_class.h"

class DskLocationManager : public DskListManager<DskLocationManager, DskLocationClass> {
  VYR_DECLARE_CLASS(DskLocationManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "locations";

  explicit DskLocationManager(std::string name) : DskListManager(std::move(name)) {}

  // The first location of that exact name in the published manager, or null.
  static DskLocationClass* FindByName(const std::string& name);

  Vyr::StdListDynGroup<DskLocationClass>& Locations() { return items_; }
};
