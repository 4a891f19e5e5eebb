#pragma once
// Base of the contraptions: hero influences whose every activation is paid for with the hero's
// resources (the "screws" and "crystals" influences, mana and HP).
#include <cstdint>
#include <string>

#include "game/rules/influences/influence_instance_base.h"

class DskCharacterObj;
class DskDungeon;

class DskContraptionInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskContraptionInfluence)
 public:
  // The hero's resource influences, by influence-class name.
  static constexpr const char* kScrews = "screws";
  static constexpr const char* kCrystals = "crystals";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  // Appends the parameters every contraption shares: what an activation costs and what a failed
  // one does to the contraption.
  static void DeclareContraptionParams(DskInfluenceClass* influenceClass);
  // One activation: true when the linked hero has every required resource, which is then taken
  // (unless the class keeps it). A failure may lower the counter or mark the contraption for removal.
  bool TryActivate(DskDungeon* board);
  // Whether the linked hero holds every resource one activation needs.
  bool HasRequiredResources(DskDungeon* board);
  // Lowers the hero's influence of that name by `amount`; a hero without one is logged and keeps
  // everything.
  static void RemoveInfluence(DskDungeon* board, DskCharacterObj* hero, const std::string& name, int32_t amount);
  // The hero's mana and HP once the value changes already queued on it have played, so that two
  // activations in one frame cannot spend the same mana twice.
  static int32_t ProjectedMana(DskCharacterObj* hero);
  static int32_t ProjectedHP(DskCharacterObj* hero);
};
