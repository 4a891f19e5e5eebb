#include "game/monsters/visual_monster_obj.h"

#include "engine/render/texture.h"
#include "engine/text/font.h"

DskVisualMonsterObj::DskVisualMonsterObj() = default;
DskVisualMonsterObj::~DskVisualMonsterObj() = default;

void DskVisualMonsterObj::Init(const std::string&, bool isBoss, Vyr::Point2D<float>, uint32_t randomStart) {
  state = DMS_HIDDEN;
  boss = isBoss;
  random.seed(randomStart);
}
void DskVisualMonsterObj::UpdateVisual(float, EmwDungeonBase*) {}
void DskVisualMonsterObj::SetState(uint32_t newState, int32_t) { state = newState; }
void DskVisualMonsterObj::SetFrozen(bool on) { frozen = on; }
void DskVisualMonsterObj::SetStunned(bool on) { stunned = on; }
void DskVisualMonsterObj::ShowSummonedMarker(bool on) { summonedMarkerShown = on; }
void DskVisualMonsterObj::ShowFloatingText(const std::string&, uint32_t, float) {}
void DskVisualMonsterObj::ScheduleTimerCall(float seconds, int32_t id) { timerCalls.push_back({seconds, id}); }
bool DskVisualMonsterObj::ScriptOnEnterState(uint32_t, uint32_t, int32_t) { return false; }
bool DskVisualMonsterObj::ScriptOnDamage(EmwMonsterDmgResult, uint16_t, uint16_t, bool) { return false; }
float DskVisualMonsterObj::ScriptOnAttack(EmwDungObj*, EmwMonsterAttMode) { return 0.0f; }
void DskVisualMonsterObj::ScriptOnTimer(int32_t) {}
void DskVisualMonsterObj::SetBarHP(int32_t value) { barHP = value; }
void DskVisualMonsterObj::SetBarMaxHP(int32_t value) { barMaxHP = value; }
void DskVisualMonsterObj::SetBarStrength(int32_t value) { barStrength = value; }
void DskVisualMonsterObj::SetBarBaseStrength(int32_t value) { barBaseStrength = value; }
void DskVisualMonsterObj::SetBarBlock(int32_t) {}
void DskVisualMonsterObj::CompleteBarAnimations() {}
void DskVisualMonsterObj::ResetBarAnimations() {}
