#pragma once
// The simplest action types: the placeholder that can never be chosen, the Max HP exercise and the
// common artifact trade.
#include "game/artifacts/location_basic_actions/null_action.h"
#include "game/artifacts/location_basic_actions/exercise.h"
#include "game/artifacts/location_basic_actions/common_artifact.h"
