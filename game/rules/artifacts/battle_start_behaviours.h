#pragma once
// What the artifact behaviours acting at the battle start share: the list of influences they hand to
// the battle-start artifact conversion, and the influence classes found by name.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskInfluenceInstanceBase;

using DskInfluenceList = std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>>;

namespace DskBattleStartBehavioursShared {

DskInfluenceClass* FindInfluence(const std::string& name);

}  // namespace DskBattleStartBehavioursShared
