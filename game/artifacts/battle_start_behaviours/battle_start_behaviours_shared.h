/*
 * Shared alias for a list of influence instances, whose strong references keep each instance
 * alive.
 */
#pragma once
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/influence_class.h"
#include "game/influences/influence_instance.h"

class DskInfluenceInstanceBase;

using DskInfluenceList = std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>>;
