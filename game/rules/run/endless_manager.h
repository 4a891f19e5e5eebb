/*
 * Binds the shared list manager to the endless modifier classes, passing the manager itself as the
 * first template argument so that the base can name it.
 */
#pragma once
// The list of every endless mode modifier class of the game.
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/run/endless_modifier_class.h"

class DskEndlessManager : public DskListManager<DskEndlessManager, DskEndlessModifierClass,
                                                Vyr::StdVectorDynGroup<DskEndlessModifierClass, 0>> {
  VYR_DECLARE_CLASS(DskEndlessManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "endless";
  explicit DskEndlessManager(std::string name) : DskListManager(std::move(name)) {}
  // Returns the list itself by reference, so changes made through it reach the manager.
  Vyr::StdVectorDynGroup<DskEndlessModifierClass, 0>& Modifiers() { return items_; }
};
