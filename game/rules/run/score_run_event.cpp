/*
 * Carries points for one score type from creation to the hero's score. The constructor looks the
 * points up once, Serialize stores them beside the type, and ExecuteLogic adds the stored number
 * without consulting the table again.
 */
#include "game/rules/run/score_run_event.h"

#include <string>

#include "engine/core/object_serializator.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskScoreRunEvent, "DskScoreRunEvent", nullptr, &Vyr::UnnamedFactoryOf<DskScoreRunEvent>, nullptr, nullptr,
                    VYR_BASE(DskScoreRunEvent, DskRunEvent))

DskScoreRunEvent::DskScoreRunEvent(uint32_t type) : scoreType(type), points(DskScoreTypePoints(type)) {}

std::string DskScoreRunEvent::ToString(DskCharacterInstanceBase*) {
  return std::string("SCORE (") + DskScoreTypeName(scoreType) + ", " + std::to_string(points) + ")";
}

// Type and points are both saved, so a loaded event keeps the points it was created with. The
// order of the fields is the format.
bool DskScoreRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U32(s, scoreType) && I32(s, points);
}

// Without a hero nothing happens. The notice goes out after the score is added, and only while a
// game exists.
void DskScoreRunEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  if (!hero) return;
  hero->AddToScore(points);
  if (DskGameEdges::Game()) {
    DskAchievementEvents::CharacterParamChanged changed(hero, CP_XP, hero->GetCharParam(CP_XP));
    Post(&changed);
  }
}
