#pragma once
// The list of artifact classes, loaded from the "artifacts" folder.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/list_manager.h"

class DskArtifactManager
    : public DskListManager<DskArtifactManager, DskArtifactClass, Vyr::StdVectorDynGroup<DskArtifactClass, 0>> {
  VYR_DECLARE_CLASS(DskArtifactManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "artifacts";

  explicit DskArtifactManager(std::string name) : DskListManager(std::move(name)) {}

  // The colour a rarity type is shown in, as ARGB.
  static uint32_t GetTypeColor(int32_t type);
  // The artifact of that name in any group of the published manager, or null.
  static DskArtifactClass* FindArtifactClass(const std::string& name);

  Vyr::StdVectorDynGroup<DskArtifactClass, 0>& Artifacts() { return items_; }
};
