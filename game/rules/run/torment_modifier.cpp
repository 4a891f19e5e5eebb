/*
 * Ties DskTormentModifier to the engine's class system, with Vyr::Object and Vyr::IDuplicatable as
 * its bases.
 */
#include "game/rules/run/torment_modifier.h"

#include "game/rules/edges/game_edges.h"

VYR_IMPLEMENT_CLASS(DskTormentModifier, "DskTormentModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskTormentModifier, Vyr::Object), VYR_BASE(DskTormentModifier, Vyr::IDuplicatable))
