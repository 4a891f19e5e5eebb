/*
 * Drives how a monster looks: its visual state, status bar, highlight, floating texts and movers,
 * and the script that reacts to them. Init prepares the board object and creates the script;
 * afterwards SetState and the Script methods forward events to it, while UpdateVisual advances
 * timers and fades by the elapsed seconds. The class is mixed in beside the board object and
 * reaches it through VisualBody, which may give null. Bar setters store a new value at once and
 * restart only the animation that shows the change.
 */
#include "game/monsters/visual_monster_obj.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/dungeon_movers.h"
#include "dungeon/objects/floor_appear_renderer.h"
#include "dungeon/objects/light_objects.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/objects/visual_objects.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/battle/dungeon.h"
#include "game/monsters/monster_script.h"
#include "game/presentation/battle_movers.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/dungeon_scene.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"

namespace {

// Moves a level by a signed step and stops it at the ends: 0.95 plus 0.1 gives 1, and 0.05 minus
// 0.1 gives 0.
float Approach(float value, float delta) { return std::clamp(value + delta, 0.0f, 1.0f); }

}  // namespace

Vyr::CppClass* DskVisualMonsterObj::StaticClass() {
  // Abstract and without bases of its own: the monster figure mixes it in beside its board object.
  static Vyr::CppClass* descriptor = new Vyr::CppClass("DskVisualMonsterObj", nullptr, nullptr, nullptr, nullptr, {});
  return descriptor;
}
VYR_REGISTER_AT_STARTUP(DskVisualMonsterObj)

DskVisualMonsterObj::DskVisualMonsterObj() = default;
DskVisualMonsterObj::~DskVisualMonsterObj() = default;

void DskVisualMonsterObj::Init(const std::string& scriptPath, bool isBoss, Vyr::Point2D<float> position,
                               uint32_t randomStart) {
  if (EmwDungObj* body = VisualBody()) {
    body->flags |= EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_COLLIDES_WITH_WALLS | EmwDungObj::FLAG_BLOCKING |
                   EmwDungObj::FLAG_HOVERABLE;
    body->SetPos(position.x, position.y);
  }
  // Assigned directly, not through SetState, so the initial state sends no enter-state call.
  state = DMS_HIDDEN;
  boss = isBoss;
  random.seed(randomStart);
  // Without a script every call answers false.
  script.reset();
  if (!scriptPath.empty()) {
    // The state, boss flag and random seed are set before this, so a script object that reads them
    // while being created finds the initial values.
    script = std::make_unique<DskMonsterScript>();
    script->Load(scriptPath);
    script->CreateObject(this);
  }
}

void DskVisualMonsterObj::UpdateVisual(float dt, EmwDungeonBase*) {
  for (TimerCall& call : timerCalls) {
    // A call is due once its remaining time reaches 0: with 0.05 seconds left, a step of 0.1 fires
    // it in this update.
    call.secondsLeft -= dt;
    if (call.secondsLeft <= 0.0f) ScriptOnTimer(call.id);
  }
  timerCalls.erase(std::remove_if(timerCalls.begin(), timerCalls.end(),
                                  [](const TimerCall& call) { return call.secondsLeft <= 0.0f; }),
                   timerCalls.end());
  // At 3 per second, the label needs a third of a second to fade fully in or out.
  incomingLabelLevel = Approach(incomingLabelLevel, (incomingDamage > 0 ? 3.0f : -3.0f) * dt);
  // Keeps the last positive amount, so a number remains available while the label fades out after
  // the damage has returned to 0.
  if (incomingDamage > 0) lastIncomingDamage = incomingDamage;
  // The board object decides about death when there is one; IsVisuallyDead is asked only without
  // it. Death fades the highlight out over up to a second, even while it is still wanted.
  const bool dead = VisualBody() ? VisualBody()->IsDead() : IsVisuallyDead();
  highlightLevel = Approach(highlightLevel, (highlightWanted && !dead ? 1.0f : -1.0f) * dt);
  statusBar.fadeProgress = std::min(1.0f, statusBar.fadeProgress + 4.0f * dt);
  statusBar.appearProgress = std::min(1.0f, statusBar.appearProgress + 4.0f * dt);
}

void DskVisualMonsterObj::SetState(uint32_t newState, int32_t transition) {
  // Entering the current state again does nothing, so the script gets no second call for it.
  if (newState == state) return;
  const uint32_t previous = state;
  // Stored before the script is called, so a script that asks for the state, or sets another one
  // from its handler, starts from the new value.
  state = newState;
  EmwDungObj* body = VisualBody();
  if (newState == DMS_DEAD && body) {
    body->flags &= ~static_cast<uint32_t>(EmwDungObj::FLAG_BLOCKING);
    stunStarsShown = false;
  }
  // A transition has meaning only for appearing and disappearing. For other states the script
  // receives -1, whatever the caller passed.
  const bool passTransition = newState == DMS_APPEAR || newState == DMS_DISAPPEAR;
  ScriptOnEnterState(previous, newState, passTransition ? transition : -1);
}

void DskVisualMonsterObj::SetFrozen(bool on) {
  if (on == frozen) return;
  frozen = on;
}

void DskVisualMonsterObj::SetStunned(bool on) {
  stunned = on;
  stunStarsShown = on;
}

void DskVisualMonsterObj::ShowSummonedMarker(bool on) {
  EmwDungObj* body = VisualBody();
  // A request to show the marker is turned down for a dead body, while hiding it always works.
  summonedMarkerShown = on && !(body && body->IsDead());
}

void DskVisualMonsterObj::ShowFloatingText(const std::string& stringId, uint32_t colour, float textScale) {
  Vyr::Root* root = Vyr::Root::Get();
  // An unknown id or an empty text returns before anything is recorded, so the last text and
  // colour stay.
  if (!root || !root->GetStringTable().HasString(stringId)) return;
  const std::string& text = root->GetStringTable().GetString(stringId);
  if (text.empty()) return;
  // Recorded before the body and the scene are checked, so these two change even when no label can
  // be placed.
  lastFloatingText = text;
  lastFloatingColour = colour;
  EmwDungObj* body = VisualBody();
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (!body || !scene) return;
  Vyr::StrongRef<EmwTextObj> label(new EmwTextObj());
  label->SetPos(body->x, body->y);
  label->SetText(barHeight, text, Vyr::Color(colour), textScale);
  scene->InsertDungObj(label.Get(), false);
}

void DskVisualMonsterObj::ScheduleTimerCall(float seconds, int32_t id) { timerCalls.push_back({seconds, id}); }

Vyr::HierHierarchyInstance* DskVisualMonsterObj::VisualInstance() {
  // Null covers two cases: no board object, or one that is not a visual object. AttachMover then
  // refuses the mover.
  auto* visual = Vyr::Cast<EmwVisualBaseObj>(VisualBody());
  return visual ? visual->GetInstance() : nullptr;
}

bool DskVisualMonsterObj::AttachMover(Vyr::HierMover* mover) {
  Vyr::HierHierarchyInstance* instance = VisualInstance();
  if (!instance || !mover) return false;
  // A linked mover that is not ours belongs to another figure's list: linking it here would join
  // the two lists.
  if (mover->prev || mover->next) {
    // Walks this figure's own list, comparing addresses; a linked mover is accepted only if it is
    // found there.
    bool ours = false;
    for (Vyr::HierMover* m = instance->GetFirstMover(); m && !ours; m = m->next) ours = m == mover;
    if (!ours) return false;
  }
  instance->InsertMover(mover);
  return true;
}

void DskVisualMonsterObj::BounceAppear(float height) {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwAppearBounceMover(height, 1.0f));
  AttachMover(mover.Get());
}

void DskVisualMonsterObj::ElasticAppear() {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwAppearElasticMover(kElasticAppearHeight, kElasticAppearRate));
  AttachMover(mover.Get());
}

void DskVisualMonsterObj::BounceScaleAppear() {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwAppearScaleMover());
  AttachMover(mover.Get());
}

Vyr::HierMover* DskVisualMonsterObj::InsertFallDownMover(float height, bool keelRight, float duration) {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwFallDownMover(height, duration, keelRight, 0.0f));
  // The caller gets a borrowed pointer, valid only while the instance keeps the mover, or null
  // when it could not be attached.
  return AttachMover(mover.Get()) ? mover.Get() : nullptr;
}

Vyr::HierMover* DskVisualMonsterObj::InsertAccelMover(Vyr::Point2D<float> accel, float duration) {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwAccelMover(duration, 0.0f, accel.x, accel.y));
  return AttachMover(mover.Get()) ? mover.Get() : nullptr;
}

// The answer of AttachMover is dropped, so a null mover or a figure without an instance is passed
// over silently.
void DskVisualMonsterObj::AppearCustom(Vyr::HierMover* mover, float) { AttachMover(mover); }

void DskVisualMonsterObj::DisappearCustom(Vyr::HierMover* mover, float) { AttachMover(mover); }

void DskVisualMonsterObj::TeleportEffect(bool appear, float duration) {
  EmwDungObj* body = VisualBody();
  if (!body) return;
  // A duration of 0 or less plays at once rather than dividing by zero.
  const float speed = duration > 0.0f ? 1.0f / duration : 1e6f;
  // Speed is the inverse of the duration: 0.5 seconds gives 2, and the flash below then gets 1 /
  // (1.25 * 2) = 0.4.
  Vyr::StrongRef<Vyr::HierMover> mover(new DskTeleportMover(appear, speed, {body->x, body->y}));
  AttachMover(mover.Get());
  // Without a dungeon the mover still plays; only the flash and the particles are left out.
  DskDungeon* scene = DskDungeon::Instance();
  if (!scene) return;
  // The light fades at 1.25 / duration per second.
  Vyr::StrongRef<EmwLightFadeObj> flash(new EmwLightFadeObj(kTeleportLightRadius, 0.0f,
                                                            Vyr::Color(kTeleportLightColour), 1.0f / (1.25f * speed),
                                                            body->x, body->y));
  scene->InsertDungObj(flash.Get(), false);
  scene->AddFxToObj(appear ? "effects\\teleport_appear.vyr" : "effects\\teleport_disappear.vyr", body, false, true);
}

void DskVisualMonsterObj::AppearFromGround(const std::string& effect, float rate, bool jump,
                                           Vyr::Point2D<float> clipSize) {
  // The rise starts the figure its own height (its bounding rectangle's) below the floor.
  HierFloorAppearRenderer::Start(VisualInstance(), effect, rate, jump, clipSize);
}

// Having a script is not enough: Init makes the holder for any path that is not empty, so the
// object inside is checked as well.
bool DskVisualMonsterObj::HasScript() const { return script && script->HasObject(); }

bool DskVisualMonsterObj::ScriptOnEnterState(uint32_t previous, uint32_t next, int32_t transition) {
  bool handled = false;
  if (script) script->OnEnterState(this, previous, next, transition, handled);
  return handled;
}

bool DskVisualMonsterObj::ScriptOnDamage(EmwMonsterDmgResult result, uint16_t damage, uint16_t flags,
                                         bool blockBroken) {
  bool handled = false;
  // The two lowest flag bits become separate booleans and the others are not passed on: flags of 5
  // give true, then false.
  if (script) script->OnDamage(this, result, damage, (flags & 0x1) != 0, (flags & 0x2) != 0, blockBroken, handled);
  return handled;
}

float DskVisualMonsterObj::ScriptOnAttack(EmwDungObj* target, EmwMonsterAttMode mode) {
  float lunge = 0.0f;
  // Only a failed call falls back to the default lunge. Without a script it stays 0, and otherwise
  // the value the script left in it counts.
  if (script && script->OnAttack(this, target, mode, lunge) == DskMonsterScript::Outcome::FAILED)
    lunge = DskMonsterScript::kFailedAttackLunge;
  return lunge;
}

void DskVisualMonsterObj::ScriptOnTimer(int32_t id) {
  if (script) script->OnTimer(this, id);
}

namespace {

// A panel's value: the change pops from the old value unless nothing changed.
void SetPanel(int32_t& current, int32_t& previous, float& pop, int32_t value) {
  // An equal value returns early, so a pop already running is not restarted. Going from 10 to 7
  // stores 10 as previous, 7 as current and a pop of 0.
  if (value == current) return;
  previous = current;
  current = value;
  pop = 0.0f;
}

}  // namespace

void DskVisualMonsterObj::SetBarHP(int32_t value) {
  barHP = value;
  // HP uses the right panel and strength the left one, each with its own previous value and pop.
  SetPanel(statusBar.rightValue, statusBar.rightPreviousValue, statusBar.rightPop, value);
}

void DskVisualMonsterObj::SetBarMaxHP(int32_t value) { barMaxHP = value; }

void DskVisualMonsterObj::SetBarStrength(int32_t value) {
  barStrength = value;
  SetPanel(statusBar.leftValue, statusBar.leftPreviousValue, statusBar.leftPop, value);
}

void DskVisualMonsterObj::SetBarBaseStrength(int32_t value) { barBaseStrength = value; }

void DskVisualMonsterObj::SetBarBlock(int32_t value) {
  // SetBlock takes the kind together with the amount, so the current kind is handed back to change
  // the amount alone.
  statusBar.GetBlockIndicator().SetBlock(value, statusBar.GetBlockIndicator().GetKind());
}

// Drops the old numbers and puts both pops at their end, 1, while ResetBarAnimations does the same
// but puts them at their start, 0.
void DskVisualMonsterObj::CompleteBarAnimations() {
  statusBar.leftPreviousValue = statusBar.leftValue;
  statusBar.rightPreviousValue = statusBar.rightValue;
  statusBar.leftPop = 1.0f;
  statusBar.rightPop = 1.0f;
}

void DskVisualMonsterObj::ResetBarAnimations() {
  statusBar.leftPreviousValue = statusBar.leftValue;
  statusBar.rightPreviousValue = statusBar.rightValue;
  statusBar.leftPop = 0.0f;
  statusBar.rightPop = 0.0f;
}
