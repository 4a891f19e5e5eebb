#pragma once
// The list of influence classes, loaded from the "influences" folder.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/list_manager.h"

class DskInfluenceClass;

class DskInfluenceManager : public DskListManager<DskInfluenceManager, DskInfluenceClass> {
  VYR_DECLARE_CLASS(DskInfluenceManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "influences";
  enum Group : Vyr::VyrGroup { INFLUENCES = 0 };

  explicit DskInfluenceManager(std::string name) : DskListManager(std::move(name)) {}

  void ResetInstanceIdCounter() { idCounter = idRange.x; }
  // Logs every behaviour class name in byte order with the influence classes using it.
  void ListInfluences();

  Vyr::StdListDynGroup<DskInfluenceClass>& Influences() { return items_; }

  // Editor values; no file holds them.
  Vyr::Point2D<int32_t> idRange{0, 0};
  int32_t idCounter = 0;
};
