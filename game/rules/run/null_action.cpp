/*
 * Registers the placeholder action type with both a named and a default factory, under its name
 * without the namespace.
 */
#include "game/rules/run/null_action.h"

#include "engine/core/class_registry.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::NullAction, "NullAction", &Vyr::NamedFactoryOf<DskLocationActions::NullAction>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::NullAction>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::NullAction, DskLocationActionType))
