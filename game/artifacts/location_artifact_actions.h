#pragma once
// Location actions that give the hero artifacts: one random artifact taken or declined on a reward
// window, a choice of rarer ones, one for permanent HP, one traded for an owned artifact, and the
// fixed artifacts of AbsorbEnergy and Tinker.
#include "game/artifacts/location_artifact_actions/location_artifact_actions_shared.h"
#include "game/artifacts/location_artifact_actions/random_artifact.h"
#include "game/artifacts/location_artifact_actions/choose_rare_artifact.h"
#include "game/artifacts/location_artifact_actions/ritual.h"
#include "game/artifacts/location_artifact_actions/learn.h"
#include "game/artifacts/location_artifact_actions/add_artifact_base.h"
#include "game/artifacts/location_artifact_actions/absorb_energy.h"
#include "game/artifacts/location_artifact_actions/tinker.h"
