/*
 * Copies a hero's floor, torment, XP, time and score once, in the constructor. The strong
 * reference to the hero is kept as well, because ToFinishInfo builds its record from the hero
 * itself and not from the copied numbers.
 */
#include "game/coop/retire_summary.h"

#include "game/run/character_companion.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/run_screens/run_summary_gui.h"

DskRetireSummary::DskRetireSummary(DskCharacterInstanceBase* hero_) {
  if (!hero_) return;
  offline = Vyr::Cast<DskCharacterInstanceSingle>(hero_) || Vyr::Cast<DskCharacterInstanceCompanion>(hero_);
  hero = hero_;
  valid = true;
  floor = hero_->GetCharParam(CP_FLOOR);
  tormentPoints = hero_->SumTormentPoints();
  xp = hero_->GetCharParam(CP_XP);
  totals = hero_->battleTime + hero_->locationTime;
  const DskRunScoreSummary score(hero_);
  scoreEntries = score.entries;
  totalScore = score.total;
}

DskRunFinishInfo DskRetireSummary::ToFinishInfo() const {
  return DskRunFinishInfo::FromHero(hero.Get(), offline, true);
}
