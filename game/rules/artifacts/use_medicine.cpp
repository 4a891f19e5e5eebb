/*
 * Registers a Heal variant that sets itself apart by its id and heal fraction.
 */
#include "game/rules/artifacts/use_medicine.h"

#include <utility>

#include "engine/core/class_registry.h"

namespace DskLocationActions {

VYR_CLASS(UseMedicine, Heal)

UseMedicine::UseMedicine(std::string name) : Heal(std::move(name)) {}

UseMedicine::~UseMedicine() = default;

}  // namespace DskLocationActions
