#include "dungeon/objects/spider_lob_attack_mover.h"

#include <cmath>
#include <numbers>

namespace {
// The spider's lob takes its slot from the action mover's pool.
static_assert(sizeof(EmwSpiderLobAttackMover) == sizeof(EmwActionMover));

Vyr::RefObj* CreateSpiderLob() { return new EmwSpiderLobAttackMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwSpiderLobAttackMover, "EmwSpiderLobAttackMover", nullptr, &CreateSpiderLob, nullptr, nullptr,
                    VYR_BASE(EmwSpiderLobAttackMover, EmwActionMover))

float EmwSpiderLobAttackMover::GetLiftAmplitude(float bobAmplitude) { return (std::fabs(bobAmplitude) + 10.0f) * 2.5f; }
