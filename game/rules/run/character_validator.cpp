/*
 * Screens a hero read from a save against the kind of slot it came from, in four yes-or-no checks
 * that Validate chains. Two helpers turn the slot kind into the questions the checks ask: must the
 * hero be alive, and must it be a single-player one. The hero is held through a weak reference, so
 * each check fetches it anew and fails when there is none. Refusals of a hero that is present go
 * to the log as warnings.
 */
#include "game/rules/run/character_validator.h"

#include "engine/storage/root.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"

namespace {

// Kind 3 is living and single-player, kind 4 single-player but not living; 0 and 13 are neither.
bool LivingKind(int kind) { return kind >= 1 && kind <= 12 && kind % 2 == 1; }
bool SingleKind(int kind) { return kind == 3 || kind == 4 || kind == 7 || kind == 8 || kind == 11 || kind == 12; }

// A member that does not cast to Instance fails the group just like one without a class; an empty
// group passes.
template <class Instance, class Test>
bool AllHaveClass(DskCharacterInstanceBase* hero, Vyr::VyrGroup group, Test hasClass) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(group, members);
  for (Vyr::Object* member : members) {
    auto* instance = Vyr::Cast<Instance>(member);
    if (!instance || !hasClass(instance)) return false;
  }
  return true;
}

}  // namespace

DskCharacterValidator::DskCharacterValidator(DskCharacterInstanceBase* character, int slotKind)
    : character_(character), kind_(slotKind) {}

bool DskCharacterValidator::Validate() {
  // The class check leads: it alone logs a missing hero, while the later ones return false for it
  // silently.
  return ValidateCharacterClass() && ValidateDeath() && ValidateContent() && ValidateType();
}

bool DskCharacterValidator::ValidateCharacterClass() {
  auto* hero = character_.GetAs<DskCharacterInstanceBase>();
  if (hero && hero->GetCharacterClass()) return true;
  Vyr::Log(Vyr::LOG_WARNING,
           "DskCharacterValidator::ValidateCharacterClass -> saved character '%s' cannot be loaded - nullptr "
           "character class.",
           hero ? hero->GetName().c_str() : "");
  return false;
}

bool DskCharacterValidator::ValidateDeath() {
  auto* hero = character_.GetAs<DskCharacterInstanceBase>();
  if (!hero) return false;
  // A slot that is not living passes whatever the log or the hit points say.
  if (!LivingKind(kind_)) return true;
  const DskRunEventList& log = hero->GetEventLog();
  bool ended = false;
  // Searches from the newest event back and stops at the first run end found; one anywhere in the
  // log refuses the hero.
  for (auto it = log.rbegin(); it != log.rend() && !ended; ++it) ended = (*it)->GetType() == DskRunEvent::TYPE_CLOSE_RUN;
  // Zero and negative values both refuse the hero: with 0 hit points and no end event the warning
  // shows end event 0 and hp zero 1.
  bool hpZero = hero->GetCharParam(CP_CURRENT_HP) < 1;
  if (!ended && !hpZero) return true;
  Vyr::Log(Vyr::LOG_WARNING,
           "DskCharacterValidator::ValidateDeath -> saved character '%s' cannot be loaded - end event: %d, hp "
           "zero: %d.",
           hero->GetName().c_str(), ended ? 1 : 0, hpZero ? 1 : 0);
  return false;
}

bool DskCharacterValidator::ValidateContent() {
  auto* hero = character_.GetAs<DskCharacterInstanceBase>();
  if (!hero) return false;
  if (!LivingKind(kind_)) return true;
  auto refuse = [hero](const char* what) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskCharacterValidator::ValidateContent -> saved character '%s' cannot be loaded - nullptr %s class.",
             hero->GetName().c_str(), what);
    return false;
  };
  // Collected instead of returned at once, so one call can warn about cards, artifacts and
  // torments together. The two torment groups share one warning.
  bool ok = true;
  if (!AllHaveClass<DskCardInstance>(hero, DskCharacterInstanceBase::CARDS,
                                     [](DskCardInstance* c) { return c->GetCardClass() != nullptr; }))
    ok = refuse("card");
  if (!AllHaveClass<DskArtifactInstance>(hero, DskCharacterInstanceBase::ARTIFACTS,
                                         [](DskArtifactInstance* a) { return a->GetArtifactClass() != nullptr; }))
    ok = refuse("artifact");
  auto tormentHasClass = [](DskTormentInstance* t) { return t->GetTormentClass() != nullptr; };
  if (!AllHaveClass<DskTormentInstance>(hero, DskCharacterInstanceBase::TORMENTS, tormentHasClass) ||
      !AllHaveClass<DskTormentInstance>(hero, DskCharacterInstanceBase::BATTLE_TORMENTS, tormentHasClass))
    ok = refuse("torment");
  return ok;
}

bool DskCharacterValidator::ValidateType() {
  auto* hero = character_.GetAs<DskCharacterInstanceBase>();
  if (!hero) return false;
  if (SingleKind(kind_)) {
    if (Vyr::Cast<DskCharacterInstanceSingle>(hero)) return true;
    Vyr::Log(Vyr::LOG_WARNING,
             "DskCharacterValidator::ValidateType -> saved singleplayer character '%s' cannot be loaded - wrong "
             "type.",
             hero->GetName().c_str());
    return false;
  }
  // Kinds such as 1 or 6, and numbers outside 1 to 12, need the local co-op hero.
  if (Vyr::Cast<DskCharacterInstanceMultiLocal>(hero)) return true;
  Vyr::Log(Vyr::LOG_WARNING,
           "DskCharacterValidator::ValidateType -> saved multiplayer character '%s' cannot be loaded - wrong type.",
           hero->GetName().c_str());
  return false;
}
