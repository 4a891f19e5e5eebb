/*
 * Drives the hero's figure: each update runs its controllers, follows up on its state, and
 * refreshes the block indicator, damage prediction, outlines and hover. Hit points, block and mana
 * live in the battle component; the figure reads them from there and writes hit results back.
 * TakeHit applies a hit and calls Die when the last hit point goes, and Die queues controllers on
 * the authoritative machine instead of setting the dead state itself. Movers go through SetMover,
 * so a new one replaces the one before. The full state is written and read in one fixed byte
 * order, which EncodeFullState and DecodeFullState must keep in step.
 */
#include "game/rules/board/character_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "dungeon/objects/disappear_bounce_scale_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/visual_objects.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/app/app_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/field_stream.h"
#include "engine/storage/memory_file.h"
#include "engine/anim/hier_movers.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_death_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/controller_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"

using DskControllerStream::WriteU32;

namespace {
// The shield sprite of the hero's block indicator, the monsters' frame of the same sheet.
constexpr uint32_t kHeroBlockShieldSprite = 312;

Vyr::RefObj* CreateCharacterObj() { return new DskCharacterObj(); }

void WriteI16(Vyr::File* stream, int16_t value) {
  // The cast keeps the bit pattern, so -1 goes out as 0xFFFF and a reader that casts back gets -1.
  auto raw = static_cast<uint16_t>(value);
  stream->WriteU16Array(&raw, 1);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterObj, "DskCharacterObj", nullptr, &CreateCharacterObj, nullptr, nullptr,
                    VYR_BASE(DskCharacterObj, DskMultiplayerObj))

DskCharacterObj::DskCharacterObj() = default;

DskCharacterObj::~DskCharacterObj() {
  // Clears the back pointer only while it still names this figure; a component already handed to
  // another figure keeps its new owner.
  if (auto* component = battleComponent_.Get(); component && component->GetCharacterObj() == this)
    component->SetCharacterObj(nullptr);
}

void DskCharacterObj::Init(Vyr::Object* characterInstance) {
  layer = 2;
  flags = kObjectFlags;
  characterInstance_ = characterInstance;
  if (IDskBattleCharacter* character = GetCharacter()) {
    const std::string hierarchy = character->GetDungeonHierarchy();
    // Height and texture are taken only after the hierarchy is in place, because GetInstance is
    // used unchecked below. Otherwise heightOffset keeps its default of 120.
    if (!hierarchy.empty() && SetHierarchy(hierarchy.c_str(), 0)) {
      KeepFigureTexture();
      Vyr::HierRect bounds;
      GetInstance()->GetBounds(bounds);
      heightOffset = std::ceil(bounds.bottom - bounds.top);
    }
    displayOffset = character->GetOverheadOffset();
  }
  blockIndicator.Init();
  // The hero's block shows on the shield the monsters' status bars use.
  blockIndicator.spriteA = kHeroBlockShieldSprite;
  // Written directly rather than through SetState, so no entry steps run and the fades keep their
  // values.
  state = STATE_NONE;
}

void DskCharacterObj::SetBattleComponent(DskCharacterDungeonComponent* component) {
  battleComponent_ = component;
  // Links both ways: the figure holds a strong reference, and the component learns which figure
  // shows it. A previously set component is not told of the change.
  if (component) component->SetCharacterObj(this);
}

DskCharacterDungeonComponent* DskCharacterObj::GetBattleComponent() const {
  if (battleComponent_) return battleComponent_.Get();
  IDskBattleCharacter* character = GetCharacter();
  return character ? character->GetDungeonComponent() : nullptr;
}

bool DskCharacterObj::IsLocalCharacter() const {
  IDskBattleCharacter* character = GetCharacter();
  return character && character->IsLocal();
}

bool DskCharacterObj::IsAlive() const {
  DskCharacterDungeonComponent* component = GetBattleComponent();
  // A figure without battle values counts as not alive.
  return component && component->hitPoints > 0;
}

IDskBattleCharacter* DskCharacterObj::GetCharacter() const {
  return Vyr::Cast<IDskBattleCharacter>(characterInstance_.Get());
}

bool DskCharacterObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Controllers and hooks run during the update and could release the figure; this reference keeps
  // it valid to the end.
  Vyr::StrongRef<DskCharacterObj> self(this);
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  EmwVisualBaseObj::UpdateObj(dt, scene);
  // The clock is set before the controllers run, so they work with the current battle time.
  // Without an arena the last time stands.
  time = arena ? arena->battleClock : time;
  ProcessControllers(arena);

  Vyr::HierHierarchyInstance* instance = GetInstance();
  // A finished mover ends the appearance. The same idle mover as in SetState is started here, and
  // the state is assigned directly.
  if (state == STATE_APPEARING && !GetCurrentMover()) {
    SetMover(Vyr::StrongRef<Vyr::HierMover>(new Vyr::HierMoverIdle(0.2f)).Get());
    state = STATE_IDLE;
  } else if (state == STATE_DISAPPEARING && !GetCurrentMover()) {
    // The fade is cut to 0 at once here, while SetState on entering the disappearing state only
    // let it start falling.
    showA = false;
    fadeA = 0.0f;
    state = STATE_NONE;
  } else if (state == STATE_DEAD && !deathShown && !(instance && instance->GetRenderer())) {
    // The figure has crumbled away; its death pose fades in.
    DropMover();
    if (instance) {
      Vyr::StrongRef<Vyr::HierMover> fade(new EmwFadeMover(1.0f, 0.0f, true));
      instance->InsertMover(fade.Get());
      instance->SetState("death");
    }
    // Set even without an instance, so the death pose step runs once and not on each later update.
    deathShown = true;
  }

  DskCharacterDungeonComponent* component = GetBattleComponent();
  blockIndicator.SetBlock(component ? component->block : 0, 0);
  blockIndicator.Update(dt);

  auto approach = [dt](float& fade, bool show) {
    // Fading in from 0 to 1 takes half a second, fading out a third of a second; the limits hold
    // the value in 0 to 1 on long frames.
    fade = show ? std::min(1.0f, fade + 2.0f * dt) : std::max(0.0f, fade - 3.0f * dt);
  };
  approach(fadeA, showA);
  approach(fadeB, showB);
  // The pulse runs from 0 to 1 and wraps, one round in 0.8 s. It drives the blink in DrawOverhead.
  pulse = std::fmod(pulse + 1.25f * dt, 1.0f);
  if (pulse < 0.0f) pulse = 0.0f;
  // Runs after the controllers, so block and hit points changed in this update already count in
  // the prediction.
  RecomputeDamagePrediction();
  outlines.Update(dt, GetInstance());
  UpdateHover(dt, arena);
  return true;
}

void DskCharacterObj::UpdateHover(float dt, DskDungeon* arena) {
  const bool hovered = arena && state == STATE_IDLE && arena->GetHoveredObject() == this &&
                       !arena->GetCommunication().IsMarkerShown();
  // Everything past this branch may use the arena unchecked, because hovered is false without one.
  // Leaving the hover also resets the delay, so the next one starts from 0.
  if (!hovered) {
    hoverTime = 0.0f;
    SetDrawOnTop(arena, false);
    GetDskBoardEdges().MarkThreats(arena, this, false);
    return;
  }
  // Capped at the delay, which keeps the comparison below true for as long as the hover lasts.
  hoverTime = std::min(hoverTime + dt, kHoverDelay);
  if (hoverTime >= kHoverDelay) {
    GetDskBoardEdges().MarkThreats(arena, this, true);
    RefreshThreatLinks(dt, arena);
  }
  // The flash and the drawing on top start at once; just the threat marks and links wait for the
  // delay.
  const auto sector = static_cast<uint32_t>(arena->GetSpace().GetSectorIndex(x, y));
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer()) {
    renderer->SetFlash(sector, 0, 1.0f);
    renderer->SetFlash(sector, 1, 1.0f);
  }
  SetDrawOnTop(arena, true);
}

void DskCharacterObj::RefreshThreatLinks(float dt, DskDungeon* arena) {
  GetDskBoardEdges().ThreatLinks(arena, this, dt);
}

void DskCharacterObj::SetDrawOnTop(DskDungeon* arena, bool on) {
  // Only a figure that was drawn on top has followers to clear.
  if (!on && !HasFlags(FLAG_DRAW_ON_TOP)) return;
  // The same change is applied to the figure and to its followers, so they are drawn on top
  // together and released together.
  auto apply = [on](EmwDungObj* object) {
    object->flags = on ? object->flags | FLAG_DRAW_ON_TOP : object->flags & ~FLAG_DRAW_ON_TOP;
  };
  apply(this);
  if (!arena || !arena->HasGrid()) return;
  // Followers can stand in any cell, so the whole grid is searched through each cell's object
  // list.
  for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
    for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
      for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
        if (object != this && object->GetFollowedObj() == this) apply(object);
}

std::optional<DskCharacterObj::TooltipPlacement> DskCharacterObj::GetTooltipRequest(DskDungeon* arena) const {
  if (!arena || hoverTime < kHoverDelay) return std::nullopt;
  // The anchor is the top of the figure: its position raised by the height measured in Init.
  const Vyr::Point2D<float> anchor = arena->WorldToScreen(x, y - heightOffset);
  const DskDungeonSpace& space = arena->GetSpace();
  if (y < space.GetCentreY()) return TooltipPlacement{{anchor.x, anchor.y + 80.0f}, 1};
  if (x >= space.GetCentreX()) return TooltipPlacement{{anchor.x - 40.0f, anchor.y - 60.0f}, 2};
  return TooltipPlacement{{anchor.x + 40.0f, anchor.y - 60.0f}, 0};
}

void DskCharacterObj::Render(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  // The vertical scale is divided out of y before the hierarchy and the outlines are drawn with
  // it.
  const float py = y / EmwView::VerticalScale(scene);
  instance->Render(dt, 0, Vyr::Color(0xFFFFFFFFu), false, x, py);
  outlines.Render(dt, 1.0f, this, x, py);
  if (HasFlags(FLAG_DRAW_ON_TOP)) {
    const bool pad = Vyr::Root::Get()->GetInputState().padMode != 0;
    DrawOutlineSilhouette(dt, Vyr::Color(pad ? kHoverRimPad : kHoverRimMouse), pad ? 2.0f : 1.0f, x, py);
  }
  // The body pass comes last so that it covers the inner part of the rim and the rings, leaving
  // their edges visible.
  instance->Render(dt, 1, Vyr::Color(0xFFFFFFFFu), false, x, py);
}

bool DskCharacterObj::IsKnownState(int32_t value) {
  switch (value) {
    case STATE_NONE:
    case STATE_IDLE:
    case STATE_APPEARING:
    case STATE_DISAPPEARING:
    case STATE_DEAD: return true;
    default: return false;
  }
}

void DskCharacterObj::SetState(int32_t newState) {
  // Asking for the current state again must not restart its mover or replay its sound.
  if (newState == state) return;
  switch (newState) {
    case STATE_NONE:
      showA = false;
      fadeA = 0.0f;
      break;
    case STATE_IDLE:
      SetMover(Vyr::StrongRef<Vyr::HierMover>(new Vyr::HierMoverIdle(0.2f)).Get());
      break;
    case STATE_APPEARING:
      // Replaces the current mover; once the new one has ended, UpdateObj moves the state on to
      // idle.
      TeleportIn();
      showA = true;
      break;
    case STATE_DISAPPEARING:
      SetMover(Vyr::StrongRef<Vyr::HierMover>(new EmwDisappearBounceScaleMover(1.0f)).Get());
      showA = false;
      break;
    case STATE_DEAD:
      showA = false;
      // The arena comes from the global instance as SetState receives none; PlaySound does nothing
      // without it.
      PlaySound(Vyr::Cast<DskDungeon>(DskDungeon::Instance()), "sound_emw\\boulder_destroy.ogg");
      DropMover();
      break;
    default:
      break;
  }
  state = newState;
}

void DskCharacterObj::SetMover(Vyr::HierMover* mover) {
  // Happens even for a null mover, so SetMover(nullptr) simply ends the current one.
  DropMover();
  if (!mover) return;
  if (Vyr::HierHierarchyInstance* instance = GetInstance()) {
    instance->InsertMover(mover);
    // Remembered only when an instance took the mover. Otherwise GetCurrentMover returns null, and
    // a waiting appearing or disappearing state ends on the next update.
    currentMover_ = mover;
  }
}

Vyr::HierMover* DskCharacterObj::GetCurrentMover() const { return currentMover_.GetAs<Vyr::HierMover>(); }

void DskCharacterObj::DropMover() {
  if (Vyr::HierMover* current = GetCurrentMover()) current->Kill(0.2f);
  currentMover_.Reset();
}

void DskCharacterObj::TeleportIn() {
  // The mover plays the teleport sound.
  SetMover(GetDskBoardEdges().TeleportInMover({x, y}).Get());
  auto* arena = Vyr::Cast<DskDungeon>(DskDungeon::Instance());
  if (!arena) return;
  Vyr::StrongRef<EmwLightFadeObj> flash(
      new EmwLightFadeObj(5.0f, 0.3333f, Vyr::Color(0xFFFF80FFu), 0.8333f, x, y));
  arena->InsertDungObj(flash.Get(), false);
}

void DskCharacterObj::RecomputeDamagePrediction() {
  // Amounts 0 and 2 can be blocked; 1 and 3 are added to the total but pass the block by.
  const int32_t direct = predicted[0] + predicted[2];
  predictedTotal = direct + (predicted[1] + predicted[3]);
  DskCharacterDungeonComponent* component = GetBattleComponent();
  const int32_t blockValue = component ? component->block : 0;
  const int32_t hp = component ? component->hitPoints : 0;
  // With amounts 6, 2, 0, 0 and block 4 the total is 8 and the loss 8 - 4 = 4. At 5 hit points
  // that is severity 1, at 4 it is lethal and severity 2; a fully blocked hit is 0.
  const int32_t lost = predictedTotal - std::min(direct, blockValue);
  predictedSeverity = lost == 0 ? 0 : (lost < hp ? 1 : 2);
}

int DskCharacterObj::TakeHit(EmwDungObj* source, const HitRecord& hit, DskDungeon* arena) {
  Vyr::StrongRef<DskCharacterObj> self(this);
  DskCharacterDungeonComponent* component = GetBattleComponent();
  if (!component) return 0;
  const int32_t amount = hit.amount;
  // Both values are copied first, because the block and the loss are worked out from the state
  // before the hit.
  const int32_t blockBefore = component->block, hpBefore = component->hitPoints;
  // A negative hit neither blocks nor heals.
  const int32_t blocked = (hit.flags & kHitIgnoresBlock) ? 0 : std::clamp(amount, 0, std::max(blockBefore, 0));
  // A hit of 10 against block 4 and 5 hit points blocks 4 and leaves 6, but the loss is held to 5.
  // The achievements and hooks below therefore get the real loss, without overkill.
  const int32_t lost = std::clamp(amount - blocked, 0, std::max(hpBefore, 0));
  component->SetBlock(static_cast<int16_t>(blockBefore - blocked), "");
  component->SetHP(static_cast<int16_t>(hpBefore - lost), "");
  // The running total stops at 32767 instead of wrapping into negative values.
  component->damageTaken = static_cast<int16_t>(std::min<int32_t>(component->damageTaken + lost, 32767));

  // Block is read again after SetBlock: if some is left the shield was hit, if none is left it was
  // destroyed.
  if (blocked > 0)
    PlaySound(arena, component->block > 0 ? "sound_emw\\shield_hit.ogg" : "sound_emw\\shield_destroy.ogg");
  // Shake, sound and number depend on the incoming amount, so a fully blocked hit shows them too.
  if (amount > 0) {
    // The number starts at the top of the figure as it stands now, not as it stood at creation.
    float height = heightOffset;
    if (Vyr::HierHierarchyInstance* instance = GetInstance()) {
      Vyr::HierRect bounds;
      instance->GetBounds(bounds);
      height = bounds.bottom - bounds.top;
      Vyr::StrongRef<Vyr::HierMover> shake(new EmwHitMover(4.0f, 2.0f, Vyr::Color(0xFFFF0000u)));
      instance->InsertMover(shake.Get());
    }
    static const char* const kHitSounds[] = {"sound_emw\\hit_player1.ogg", "sound_emw\\hit_player2.ogg",
                                             "sound_emw\\hit_player3.ogg"};
    PlaySound(arena, kHitSounds[Vyr::VisualRandomEngine().Next() % 3]);
    GetDskBoardEdges().DamageNumber(amount, arena, std::ceil(height), x, y);
  }
  int result = 0;
  // A hero already at 0 hit points loses nothing more, so the result stays 0 and a further hit
  // does not call Die again.
  if (lost != 0) {
    DskAchievementEvents::PlayerDamaged damaged(source, GetCharacterInstance(), lost);
    DskGameEvents::Post(&damaged);
    result = component->hitPoints == 0 ? 2 : 1;
  }
  // Called for blocked and empty hits as well, with both parts of the hit passed separately.
  GetDskBoardEdges().HeroDamaged(arena, this, source, lost, blocked);
  if (lost > 0)
    if (IDskBattleCharacter* character = GetCharacter()) PlayVoice(character->GetVoiceName(), VOICE_HIT);
  // Comes last, so the damage event and hook are handled before the death is queued.
  if (result == 2) Die(arena);
  return result;
}

void DskCharacterObj::Die(DskDungeon* arena) {
  Vyr::StrongRef<DskCharacterObj> self(this);
  // Other machines queue nothing here, but still run the death hook and the voice.
  if (authoritative) {
    DskCharacterDungeonComponent* component = GetBattleComponent();
    Vyr::StrongRef<DskCharacterManaController> drain(new DskCharacterManaController());
    // The negated current mana, so the change brings it to zero; without a component it is 0.
    drain->change = -(component ? component->mana : 0);
    drain->startTime = GetControllersEndTime();
    PushController(drain.Get());
    Vyr::StrongRef<DskCharacterDeathController> death(new DskCharacterDeathController());
    // The end time is asked for again after the drain was pushed, so the death is timed against a
    // queue that already holds the drain.
    death->startTime = GetControllersEndTime();
    PushController(death.Get());
  }
  GetDskBoardEdges().HeroDied(arena, this);
  if (IDskBattleCharacter* character = GetCharacter()) PlayVoice(character->GetVoiceName(), VOICE_DEATH);
}

void DskCharacterObj::PlaySound(DskDungeon* arena, const char* file, int32_t priority) {
  if (arena) arena->PlayDungSoundByName(file, x, y, 1.0f, 1.0f, 0.0f, priority);
}

void DskCharacterObj::PlayVoice(const std::string& characterClass, int32_t kind) {
  // Drawn before the checks below, so the generator advances equally whether or not a sound can
  // play.
  const uint32_t draw = Vyr::VisualRandomEngine().Next();
  const char* word = "";
  uint32_t variant = 0;
  Vyr::SoundPriority priority = Vyr::SP_LOW;
  switch (kind) {
    case VOICE_IDLE:
      word = "idle";
      // Idle has variants 0 to 2 and hit has 0 to 3; death ignores the draw and uses 0.
      variant = draw % 3;
      priority = Vyr::SP_MEDIUM;
      break;
    case VOICE_HIT:
      word = "hit";
      variant = draw & 3;
      priority = Vyr::SP_HIGH;
      break;
    case VOICE_DEATH:
      word = "death";
      priority = Vyr::SP_HIGH;
      break;
    default:
      break;
  }
  EmwSoundOutput* output = EmwSoundOutput::Get();
  if (!output || !output->IsReady()) return;
  char path[128];
  // A draw of 7 for a hit gives 7 & 3 = 3, so the name ends in "_hit_3.ogg". snprintf cuts a
  // longer path to fit the buffer.
  std::snprintf(path, sizeof path, "voices\\%s_%s_%u.ogg", characterClass.c_str(), word, variant);
  if (Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(path, false))
    output->Play(sound, 1.0f, 0.0f, false, 1.0f, 0, 0.0f, false, false, priority);
}

bool DskCharacterObj::GetDeltoid(EmwDeltoidShape& shape) {
  IDskBattleCharacter* character = GetCharacter();
  if (!character) return false;
  shape = character->GetFootprint();
  // The footprint supplies the shape; its position is replaced by where the figure stands now.
  shape.x = x;
  shape.y = y;
  return true;
}

void DskCharacterObj::DrawOverhead(float ax, float ay) {
  // The indicator moves aside for the incoming-damage number.
  const float aside = predictedTotal != 0 ? 16.0f : 0.0f;
  // These locals hide the figure's board position: from here on x and y are screen coordinates.
  const float x = ax + displayOffset.x, y = ay + displayOffset.y;
  Vyr::Font* font = blockIndicator.GetFont();
  if (predictedTotal > 0 && font) {
    const float appear = blockIndicator.GetAppearValue();
    const float slide = appear > 0 ? Vyr::EaseBack(appear) : 0.0f;
    // For a lethal hit the factor is full while pulse is up to 0.25 or from 0.75 on, and falls to
    // 0 at 0.5, where 2 * 0.5 - 1 is 0.
    float alpha = 255.0f * std::clamp(fadeB, 0.0f, 1.0f);
    // A lethal prediction blinks every 0.8 s; the ease is held to its own range so the alpha never
    // turns negative at the ends of the pulse.
    if (predictedSeverity == 2)
      alpha *= Vyr::EaseInOutQuad(std::min(2.0f * std::fabs(2.0f * pulse - 1.0f), 1.0f));
    // The alpha sits in the top byte, so the colours passed to draw must leave that byte empty for
    // the OR.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24;
    char text[16];
    std::snprintf(text, sizeof text, "-%d%s", std::clamp(predictedTotal, 0, 9999), predictedSeverity == 2 ? "!" : "");
    const float cx = x + 18.0f * slide, cy = y - 6.0f;
    auto draw = [&](float dx, uint32_t colour) {
      const Vyr::TextRect box{cx - 20.0f + dx, cy - 12.0f, cx + 20.0f + dx, cy + 12.0f};
      font->RenderTextInRectScaled(box, 0, 6, text, 1.2f, a | colour, 1.0f, 0, nullptr);
    };
    // The two side copies, one pixel left and right, are drawn first so the centre copy lies over
    // them and they thicken the digits.
    draw(-1.0f, 0xFF6464u);
    draw(1.0f, 0xFF6464u);
    draw(0.0f, predictedSeverity == 0 ? 0xC8C8C8u : 0xFF4040u);
  }
  const auto alpha = static_cast<uint32_t>(std::clamp(fadeA, 0.0f, 1.0f) * 255.0f);
  blockIndicator.Draw(alpha << 24 | 0x00FFFFFFu, x - aside, y);
}

void DskCharacterObj::EncodeFullState(Vyr::File* stream) {
  // Controllers first, then 19 bytes of battle values (1 + 2 + 4 + 6 * 2), then state and synced
  // value as two 32-bit words. A missing component is written as zeros, so the length of this part
  // does not change.
  EncodeControllers(stream);
  DskCharacterDungeonComponent* component = GetBattleComponent();
  const uint8_t turnEnded = component && component->turnEnded ? 1 : 0;
  stream->Write(&turnEnded, 1);
  WriteI16(stream, component ? component->mana : 0);
  WriteU32(stream, static_cast<uint32_t>(component ? component->syncedValue.value_or(0) : 0));
  for (int16_t value : {component ? component->hitPoints : int16_t(0), component ? component->maxHitPoints : int16_t(0),
                        component ? component->block : int16_t(0), component ? component->maxBlock : int16_t(0),
                        component ? component->kills : int16_t(0), component ? component->blockGained : int16_t(0)})
    WriteI16(stream, value);
  WriteU32(stream, static_cast<uint32_t>(state));
  WriteU32(stream, syncedValue);
}

bool DskCharacterObj::DecodeFullState(Vyr::File* stream, DskDungeon* arena) {
  Vyr::StrongRef<DskCharacterObj> self(this);
  // Everything is read before anything changes: a peer's state that cannot be read whole (a type
  // byte 0, an unknown type, a short stream) leaves the figure as it was.
  const int start = stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  auto fail = [&] {
    stream->Seek(start, Vyr::File::SEEK_FROM_START);
    return false;
  };
  std::vector<ControllerRef> queue;
  // Decoded into local lists; the figure's own queue stays untouched until the whole record has
  // been read.
  if (!DecodeControllerList(stream, queue)) return fail();
  std::vector<ControllerRef> parallelList;
  if (!DecodeControllerList(stream, parallelList)) return fail();
  // Must equal the bytes EncodeFullState writes between the controllers and the state; a field
  // added there needs a change here.
  constexpr int kComponentBytes = 19;
  uint8_t componentRecord[kComponentBytes];
  if (stream->Read(componentRecord, kComponentBytes) != kComponentBytes) return fail();
  uint32_t tail[2];
  if (stream->ReadU32Array(tail, 2) != 2) return fail();
  if (!IsKnownState(static_cast<int32_t>(tail[0]))) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterObj::DecodeFullState -> unknown state %u, state dropped", tail[0]);
    return fail();
  }

  // The result tells whether the peer's queue agrees with the one here; a mismatch forces the
  // peer's values and state below.
  const bool agreed = ApplyDecodedQueue(queue);
  std::map<uint8_t, ControllerRef> parallel;
  // Keyed by type, so when two parallel controllers share a type the later one in the list wins.
  for (auto& controller : parallelList) parallel[controller->GetTypeId()] = controller;
  ApplyDecodedParallel(arena, parallel);
  const bool force = !agreed || resyncPending;
  if (DskCharacterDungeonComponent* component = GetBattleComponent()) {
    Vyr::StrongRef<Vyr::MemoryFile> record(new Vyr::MemoryFile(componentRecord, kComponentBytes, nullptr));
    component->ApplyState(record.Get(), force);
  }
  syncedValue = tail[1];
  // Without force the peer's state word is not applied, and the local state stands.
  if (force) {
    const auto peerState = static_cast<int32_t>(tail[0]);
    if (peerState != state) SetState(peerState);
    // Clears what was tracked for the old queue, so that it cannot be held against the newly
    // applied one.
    runningController.Reset();
    finishedSequences.clear();
  }
  resyncPending = false;
  return true;
}
