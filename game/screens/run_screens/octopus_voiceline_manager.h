/*
 * Ties the general list manager to the voiceline class and gives the selection code direct access
 * to the group of lines.
 */
#pragma once
// The narrator's spoken lines, loaded from the content folder "octopus voicelines".
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/list_manager.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"

class DskOctopusVoicelineManager : public DskListManager<DskOctopusVoicelineManager, DskOctopusVoicelineClass> {
  VYR_DECLARE_CLASS(DskOctopusVoicelineManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "octopus voicelines";

  explicit DskOctopusVoicelineManager(std::string name = "unnamed") : DskListManager(std::move(name)) {}

  // Returns the group itself by reference, so changes made through it reach the manager's own
  // list; CollectCandidates only walks it.
  Vyr::StdListDynGroup<DskOctopusVoicelineClass>& Lines() { return items_; }
};
