/*
 * The special members are defaulted here, after battle_card_flow.h, so that they are generated
 * with that header's types complete.
 */
#include "game/battle/targetting_component.h"

#include "game/battle_gui/battle/battle_card_flow.h"

DskTargettingComponent::DskTargettingComponent() = default;
DskTargettingComponent::~DskTargettingComponent() = default;
DskTargettingComponent::DskTargettingComponent(DskTargettingComponent&&) noexcept = default;
DskTargettingComponent& DskTargettingComponent::operator=(DskTargettingComponent&&) noexcept = default;
