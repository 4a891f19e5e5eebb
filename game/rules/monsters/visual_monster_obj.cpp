/*
 * Gives a monster figure its look and motion: state changes, hover, status bar, floating texts,
 * effects and script calls. UpdateVisual advances timers and levels, RenderVisual draws the
 * figure, and RenderVisualOverlay then adds the damage label and the bar. The board object comes
 * from VisualBody and its animation from VisualInstance; either can be null, so the methods test
 * for them or pass the instance on. SetState lets the script answer first and plays a built-in
 * transition only when the script has not handled the change.
 */
#include "game/rules/monsters/visual_monster_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/appear_elastic_mover.h"
#include "dungeon/objects/appear_scale_mover.h"
#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/disappear_spider_style_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/flying_mover.h"
#include "dungeon/objects/hier_floor_appear_renderer.h"
#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/objects/visual_base_smoothed_obj.h"
#include "dungeon/objects/stun_obj.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/class_registry.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_script.h"
#include "game/rules/presentation/teleport_bolt_mover.h"
#include "game/rules/presentation/teleport_mover.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"

namespace {

// The callers pass a signed rate times dt, so a level moves linearly and stops at 0 or 1.
float Approach(float value, float delta) { return std::clamp(value + delta, 0.0f, 1.0f); }

// The font manager's font, holding the reference the lookup hands over; kept by the manager, so the
// monsters of the next battle do not read it again.
Vyr::StrongRef<Vyr::Font> LoadFont(const char* name) {
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::StrongRef<Vyr::Font> font(fonts ? fonts->GetKeptFont(name) : nullptr);
  // The StrongRef has taken a reference of its own, so the one handed over by the lookup is given
  // back; otherwise the count would stay one too high.
  if (font) font->Release();
  return font;
}

// Points on the edge count as inside, and grow widens the rectangle on all four sides.
bool InRect(const Vyr::TextRect& r, Vyr::Point2D<float> p, float grow) {
  return p.x >= r.left - grow && p.x <= r.right + grow && p.y >= r.top - grow && p.y <= r.bottom + grow;
}

// The bolt and light colours of an element's teleport, and its two effects.
struct ElementLook {
  int32_t element;
  const char* appearEffect;
  const char* disappearEffect;
  uint32_t bolt;
  uint32_t light;
};
// The element numbers are the transitions 3 to 5 that SetState treats as elemental. A new element
// needs a row here and a wider test there.
constexpr ElementLook kElementLooks[] = {
    {3, "effects\\teleport_appear_blaze.vyr", "effects\\teleport_disappear_blaze.vyr", 0xFFFF8000u, 0xFFFF8080u},
    {4, "effects\\teleport_appear_freeze.vyr", "effects\\teleport_disappear_freeze.vyr", 0xFF3232FFu, 0xFF8080FFu},
    {5, "effects\\teleport_appear_poison.vyr", "effects\\teleport_disappear_poison.vyr", 0xFF32FF32u, 0xFF80FF80u},
};
constexpr float kElementLightRate = 1.25f;

}  // namespace

Vyr::CppClass* DskVisualMonsterObj::StaticClass() {
  // Abstract and without bases of its own: the monster figure mixes it in beside its board object.
  static Vyr::CppClass* descriptor =
      new Vyr::CppClass("DskVisualMonsterObj", nullptr, nullptr, nullptr, nullptr, {}, &typeid(DskVisualMonsterObj));
  return descriptor;
}
VYR_REGISTER_AT_STARTUP(DskVisualMonsterObj)

DskVisualMonsterObj::DskVisualMonsterObj() : damageFont(LoadFont(kDamageFont)), textFont(LoadFont(kTextFont)) {}
DskVisualMonsterObj::~DskVisualMonsterObj() = default;

void DskVisualMonsterObj::Init(const std::string& scriptPath, bool isBoss, Vyr::Point2D<float> position,
                               uint32_t randomStart) {
  if (EmwDungObj* body = VisualBody()) {
    // The flags are added with OR, so those the figure already carries are kept.
    body->flags |= EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_COLLIDES_WITH_WALLS | EmwDungObj::FLAG_BLOCKING |
                   EmwDungObj::FLAG_HOVERABLE | EmwDungObj::FLAG_TOP_PASS;
    body->SetPos(position.x, position.y);
  }
  state = DMS_HIDDEN;
  boss = isBoss;
  random.seed(randomStart);
  // Without a script every call answers false.
  script.reset();
  if (!scriptPath.empty()) {
    script = std::make_unique<DskMonsterScript>();
    script->Load(scriptPath);
    // The script's object is created last, when position, state, boss mark and random seed are
    // already set for it to read.
    script->CreateObject(this);
  }
}

void DskVisualMonsterObj::UpdateVisual(float dt, EmwDungeonBase* scene) {
  // A disappearing or dead monster vanishes once nothing but tints or a hover still plays on it, or
  // once a fade it was given has run out.
  if (state == DMS_DISAPPEAR || state >= DMS_DEAD) {
    if (Vyr::HierHierarchyInstance* instance = VisualInstance()) {
      // A renderer set on the instance, such as a crumble or a rise from the floor, counts as
      // playing even with no mover in the list.
      bool playing = instance->GetRenderer() != nullptr;
      bool fading = false;
      for (Vyr::HierMover* m = instance->GetFirstMover(); m; m = m->next) {
        if (Vyr::Cast<EmwFadeMover>(m)) fading = true;
        if (!Vyr::Cast<EmwColorizeMover>(m) && !Vyr::Cast<EmwFlyingMover>(m)) playing = true;
      }
      // Remembered across updates, because once the fade has left the list it could not be told
      // from one that was never given. This lets the figure vanish although another mover still
      // plays.
      if (fading) fadeSeen = true;
      if (!playing || (fadeSeen && !fading)) alpha = 0.0f;
    }
  }

  // The due calls are taken off the list before any fires: a call the script schedules from
  // OnTimer joins the list after this walk and is due at the next update at the earliest.
  std::vector<int32_t> due;
  for (TimerCall& call : timerCalls) {
    call.secondsLeft -= dt;
    // This test must stay the same as the one in the erase below, so that a call is fired and
    // removed together. A call with 0.05 seconds left is due at a dt of 0.1.
    if (call.secondsLeft <= 0.0f) due.push_back(call.id);
  }
  timerCalls.erase(std::remove_if(timerCalls.begin(), timerCalls.end(),
                                  [](const TimerCall& call) { return call.secondsLeft <= 0.0f; }),
                   timerCalls.end());
  for (int32_t id : due) FireTimerCall(id);

  UpdateHover(dt, scene);

  EmwDungObj* body = VisualBody();
  const Vyr::Point2D<float> anchor = body && scene ? scene->WorldToScreen(body->x, body->y) : Vyr::Point2D<float>{0, 0};
  // The monster figure is handed on so that the intent's burst is placed and announced for it.
  statusBar.Update(dt, Vyr::Cast<DskMonsterObj>(body), anchor.x, anchor.y - barHeight);

  // At 3 per second the label needs a third of a second to come or go.
  incomingLabelLevel = Approach(incomingLabelLevel, (incomingDamage > 0 ? 3.0f : -3.0f) * dt);
  // The last positive amount is kept so that the label still shows its number while it fades out
  // after incomingDamage has dropped to 0.
  if (incomingDamage > 0) lastIncomingDamage = incomingDamage;
  // The board object's own answer has priority; the visual state decides only when there is no
  // body.
  const bool dead = body ? body->IsDead() : IsVisuallyDead();
  // Death lowers the level even while the highlight is still wanted; a full change takes one
  // second.
  highlightLevel = Approach(highlightLevel, (highlightWanted && !dead ? 1.0f : -1.0f) * dt);
}

// A figure that is hidden, dead or in transition is never hovered. Otherwise the scene's hovered
// object decides, and the pointer is tested against the bar and the intent icon only when the
// scene has none.
bool DskVisualMonsterObj::IsHovered(EmwDungeonBase* scene) {
  if (state == DMS_APPEAR || state == DMS_DISAPPEAR || state == DMS_HIDDEN || state >= DMS_DEAD) return false;
  EmwDungObj* body = VisualBody();
  if (!body || !scene) return false;
  // Any object under the pointer settles the question, so this monster's bar cannot claim a hover
  // that belongs to another figure behind it.
  if (EmwDungObj* hovered = scene->GetHoveredObject()) return hovered == body;
  Vyr::Root* root = Vyr::Root::Get();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  const Vyr::Point2D<float> pointer{static_cast<float>(input.cursorX), static_cast<float>(input.cursorY)};
  const Vyr::Point2D<float> anchor = scene->WorldToScreen(body->x, body->y);
  const Vyr::Point2D<float> bar{anchor.x, anchor.y - barHeight};
  // The bar's rectangle grown by 15 pixels, or the intent icon's square above the bar's anchor.
  const Vyr::TextRect bounds = statusBar.GetBounds(bar.x, bar.y);
  // Empty bounds are skipped, since growing them by 15 would leave a 30 pixel square that reacts
  // with no bar there.
  if (bounds.right > bounds.left && InRect(bounds, pointer, 15.0f)) return true;
  const Vyr::TextRect icon{bar.x - 15.0f, bar.y - DskMonsterIntentIcon::kIconLift - 15.0f, bar.x + 15.0f,
                           bar.y - DskMonsterIntentIcon::kIconLift + 15.0f};
  return InRect(icon, pointer, 0.0f);
}

void DskVisualMonsterObj::UpdateHover(float dt, EmwDungeonBase* scene) {
  EmwDungObj* body = VisualBody();
  auto* board = Vyr::Cast<DskDungeon>(scene);
  // A blocked board counts as not hovered, which also starts the tooltip delay again from 0.
  const bool hovered = IsHovered(scene) && !(board && board->IsHoverBlocked());
  // The request is built anew at each update, so it is gone as soon as the hover ends.
  tooltipRequest.reset();
  if (hovered) {
    // The time is capped at the delay, so it reaches the limit exactly and the test below stays
    // true for as long as the hover lasts.
    hoverTime = std::min(kTooltipDelay, hoverTime + dt);
    if (hoverTime >= kTooltipDelay) {
      // Scene and body need no test here, because IsHovered answers true only when both exist.
      const Vyr::Point2D<float> anchor = scene->WorldToScreen(body->x, body->y);
      tooltipRequest = Vyr::Point2D<float>{anchor.x, anchor.y - barHeight};
    }
    if (DskDungeon* arena = board) {
      const DskDungeonSpace& space = arena->GetSpace();
      const float dx = body->x - space.GetCentreX(), dy = body->y - space.GetCentreY();
      const float d2 = dx * dx + dy * dy;
      // The limits are the squares of 100, 370 and 750, which saves a square root. A distance of
      // 400 gives 160000 and so ring 1; nearer than 100, or from 750 on, the ring is -1 and no
      // subsector is highlighted.
      const int ring = d2 >= 10000.0f && d2 < 136900.0f ? 0 : d2 >= 136900.0f && d2 < 562500.0f ? 1 : -1;
      if (ring >= 0) arena->HighlightSubsector(space.GetSectorIndex(body->x, body->y), ring);
    }
  } else {
    hoverTime = 0.0f;
  }
  // The marker and the stars take the same on-top flag as the body, so that they do not stay
  // behind a figure that is raised while hovered.
  for (Vyr::WeakRef* linked : {&summonedMarker, &stunStars}) {
    if (auto* object = linked->GetAs<EmwDungObj>()) {
      if (hovered) object->flags |= EmwDungObj::FLAG_DRAW_ON_TOP;
      else object->flags &= ~EmwDungObj::FLAG_DRAW_ON_TOP;
    }
  }
  if (body) {
    if (hovered) body->flags |= EmwDungObj::FLAG_DRAW_ON_TOP;
    else body->flags &= ~EmwDungObj::FLAG_DRAW_ON_TOP;
  }
}

Vyr::Point2D<float> DskVisualMonsterObj::DrawPoint(EmwDungeonBase* scene) {
  EmwDungObj* body = VisualBody();
  if (!body) return {0.0f, 0.0f};
  Vyr::Point2D<float> at{body->x, body->y};
  // The smoothed position is preferred, so drawing follows the gliding figure and not the board
  // position, which may be ahead of it.
  if (auto* smoothed = Vyr::Cast<EmwVisualBaseSmoothedObj>(body)) at = smoothed->smoothed;
  // The division by the view's vertical scale makes this a point for the draw calls; it must not
  // be used as a board position.
  return {at.x, at.y / EmwView::VerticalScale(scene)};
}

namespace {

uint32_t WhiteAt(float alpha) {
  // The clamp comes before the shift, so no value can spill out of the alpha byte. An alpha of 0.5
  // rounds to 128 and gives 0x80FFFFFF.
  const auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  return a << 24 | 0xFFFFFFu;
}

}  // namespace

void DskVisualMonsterObj::RenderVisual(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = VisualInstance();
  if (state == DMS_HIDDEN || !instance) return;
  const Vyr::Point2D<float> at = DrawPoint(scene);
  if (highlightLevel > 0.0f) {
    if (Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr) {
      for (uint32_t i = 0; i < 8; ++i) {
        // The eight sprites open one after another: each starts 0.1 of the level after the one
        // before and needs 0.2 to open. At a level of 0.5 sprite 3 is fully open, sprite 4 is
        // halfway before easing and sprite 5 has not begun.
        const float k = Vyr::EaseBack(std::clamp((highlightLevel - 0.1f * static_cast<float>(i)) * 5.0f, 0.0f, 1.0f));
        sprites->DrawEx(kFirstSelectionSprite + i, at.x, at.y, 0.0f, k, k, 0.0f, WhiteAt(alpha));
      }
    }
  }
  const Vyr::Color colour(WhiteAt(alpha));
  // Kept as one function so that the scaled and the unscaled path draw the same things in the same
  // order, with whatever lies behind the figure first.
  auto figure = [&] {
    RenderBehindFigure(dt, at);
    instance->Render(dt, 0, colour, false, at.x, at.y);
    instance->Render(dt, 1, colour, false, at.x, at.y);
  };
  if (scale != 1.0f) {
    // Scaled around the foot point.
    const d3d9::D3DXMATRIX previous = DX8::GetTransform();
    // The last row moves the result back so that the foot point stays put: with a scale of 0.5 and
    // an x of 200, 200 x 0.5 + 100 is 200 again.
    const d3d9::D3DXMATRIX around(scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1, 0, at.x * (1 - scale), at.y * (1 - scale),
                                  0, 1);
    DX8::SetTransform(around * previous);
    figure();
    // The old transform must be put back, or everything drawn afterwards would be scaled too.
    DX8::SetTransform(previous);
  } else {
    figure();
  }
  // With drawOnTop set the pass is left to RenderVisualOverlay, so it is drawn once and above the
  // rest.
  if (!drawOnTop) HighlightPass(dt, scene, alpha);
}

void DskVisualMonsterObj::HighlightPass(float dt, EmwDungeonBase* scene, float passAlpha) {
  EmwDungObj* body = VisualBody();
  Vyr::HierHierarchyInstance* instance = VisualInstance();
  if (!body || !instance) return;
  const Vyr::Point2D<float> at = DrawPoint(scene);
  if (body->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP)) {
    if (auto* visual = Vyr::Cast<EmwVisualBaseObj>(body)) visual->DrawOutlineSilhouette(dt, Vyr::Color(kHighlightColour), 1.0f, at.x, at.y);
    // Layer 1 is drawn again because the silhouette has just been painted over the figure.
    instance->Render(dt, 1, Vyr::Color(WhiteAt(passAlpha)), false, at.x, at.y);
  }
  // The stars are drawn with or without the outline. Their offset is added to the draw point, so
  // they move with the smoothed figure.
  if (auto* stars = stunStars.GetAs<EmwStunObj>()) stars->DrawStars(scene, at.x + stars->offset.x, at.y + stars->offset.y);
}

void DskVisualMonsterObj::RenderVisualOverlay(float dt, EmwDungeonBase* scene) {
  EmwDungObj* body = VisualBody();
  if (!body || body->IsDead()) return;
  if (drawOnTop) {
    HighlightPass(dt, scene, 1.0f);
    // The request holds for one overlay only and has to be set again for the next.
    drawOnTop = false;
  }
  const Vyr::Point2D<float> at = DrawPoint(scene);
  // The cube makes the label faint for most of its fade: a level of 0.5 gives 0.125 and an alpha
  // of 23 out of at most 190.
  const float level3 = incomingLabelLevel * incomingLabelLevel * incomingLabelLevel;
  if (level3 > 0.0f && damageFont) {
    const std::string text = "-" + std::to_string(lastIncomingDamage);
    constexpr float kLabelScale = 1.2f;
    const float cx = at.x, cy = at.y - (barHeight * 0.5f - 10.0f);
    const auto a = static_cast<uint32_t>(190.0f * level3);
    const Vyr::TextRect rect{cx - 100.0f, cy - 50.0f, cx + 100.0f, cy + 50.0f};
    damageFont->RenderTextInRectScaled(rect, 0.0f, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER, text.c_str(), kLabelScale,
                                       a << 24 | 0xFFFFFFu, 1.2f, 0, nullptr);
  }
  statusBar.Draw(at.x, at.y - barHeight, 0.0f);
}

int DskVisualMonsterObj::OnVisualHit(int32_t damage, uint32_t hitFlags) {
  // The script takes 16-bit damage, so the amount is clamped before the cast: 70000 becomes 65535,
  // where a bare cast would give 4464. Negative damage becomes 0. The script's answer does not
  // change the return value.
  ScriptOnDamage(EMDR_NORMAL, static_cast<uint16_t>(std::clamp(damage, 0, 0xFFFF)), static_cast<uint16_t>(hitFlags),
                 false);
  return 1;
}

void DskVisualMonsterObj::SetState(uint32_t newState, int32_t transition) {
  // Entering the current state again does nothing, so a transition is not restarted and the script
  // is not called twice.
  if (newState == state) return;
  const uint32_t previous = state;
  state = newState;
  EmwDungObj* body = VisualBody();
  // This part of dying comes before the script call, so the body stops blocking and its light
  // fades even when the script handles the death itself.
  if (newState == DMS_DEAD) {
    if (body) {
      body->flags &= ~static_cast<uint32_t>(EmwDungObj::FLAG_BLOCKING);
      if (body->light) body->light->StartFadeOut();
    }
    // A negative life marks stars without an end. Only those get the short pop time; stars already
    // running out keep what they have left.
    if (auto* stars = stunStars.GetAs<EmwStunObj>(); stars && stars->life < 0.0f) stars->life = EmwStunObj::kPopTime;
  }
  const bool passTransition = newState == DMS_APPEAR || newState == DMS_DISAPPEAR;
  // The transition is passed on only for appearing and disappearing, and is -1 for other states. A
  // script that reports the change as handled replaces all the built-in effects below.
  if (ScriptOnEnterState(previous, newState, passTransition ? transition : -1)) return;
  const bool elemental = transition >= 3 && transition <= 5;
  if (newState == DMS_APPEAR || newState == DMS_DISAPPEAR) {
    const bool appear = newState == DMS_APPEAR;
    // 1 is the plain teleport and 3 to 5 are the elemental ones. Any other number, 2 for example,
    // falls through to the bounce when appearing and to the spider-style exit when disappearing.
    if (transition == 1) {
      TeleportEffect(appear, 1.0f);
    } else if (elemental) {
      ElementTeleportEffect(appear, transition);
    } else if (appear) {
      BounceAppear(kBounceAppearHeight);
    } else {
      Vyr::StrongRef<Vyr::HierMover> mover(new EmwDisappearSpiderStyleMover());
      AttachMover(mover.Get());
    }
  } else if (newState == DMS_DEAD) {
    Vyr::GenericEffectParams params;
    params.Preset(Vyr::HGEP_DEFAULT_DISAPPEAR);
    GenericEffect(params);
  }
}

void DskVisualMonsterObj::SetFrozen(bool on) {
  // Repeated calls with the same value are ignored; otherwise each would add another tint, sound
  // and ice decal.
  if (on == frozen) return;
  frozen = on;
  EmwDungObj* body = VisualBody();
  Vyr::HierHierarchyInstance* instance = VisualInstance();
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (on) {
    if (instance) {
      Vyr::StrongRef<EmwColorizeMover> tint(
          new EmwColorizeMover(-1.0f, Vyr::Color(0xFF4080C4u), Vyr::Color(0xFF004080u), 0.1f));
      // The tag is how the thaw finds this tint again among other colour movers, so both branches
      // must use the same one.
      tint->SetUserID(kFrozenMoverTag);
      instance->InsertMover(tint.Get());
      instance->SetState("ice_on", 0.3f);
    }
    if (scene && body) {
      scene->PlayDungSoundByName(kFreezeSound, body->x, body->y);
      scene->AddDecalOnPos(body->x, body->y, DECAL_ICE, 10.0f);
    }
  } else {
    if (instance) {
      if (Vyr::HierMover* tint = instance->FindMover(kFrozenMoverTag, EmwColorizeMover::StaticClass())) tint->Kill(0.2f);
      instance->SetState("ice_off", 1.0f);
    }
    if (scene && body) scene->PlayDungSoundByName(kThawSound, body->x, body->y);
  }
}

void DskVisualMonsterObj::SetStunned(bool on) {
  // There is no early return for an unchanged value, because a new stun may arrive while the old
  // stars are already popping.
  stunned = on;
  auto* stars = stunStars.GetAs<EmwStunObj>();
  if (!on) {
    if (stars && stars->life < 0.0f) stars->life = EmwStunObj::kPopTime;
    return;
  }
  if (stars && stars->IsInScene()) {
    // Stars still in the scene are used again: a negative life makes them endless once more, which
    // also rescues stars that were about to vanish.
    stars->life = -1.0f;
    return;
  }
  EmwDungObj* body = VisualBody();
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (!body || !scene) return;
  // The monster draws the stars in its own highlight pass, so they have no pass of their own.
  Vyr::StrongRef<EmwStunObj> made(new EmwStunObj());
  made->flags = EmwDungObj::FLAG_NO_FLOOR_TEST;
  made->SetPos(body->x, body->y);
  made->speed = 0.85f;
  made->size = 1.0f;
  made->radius = 10.0f;
  made->life = -1.0f;
  made->owner = body;
  // Up is negative y, so a bar height of 80 puts the stars 60 above the draw point.
  made->offset = {0.0f, -barHeight * 0.75f};
  scene->InsertDungObj(made.Get(), false);
  // The link is weak, so it does not keep the stars alive once they have left the scene.
  stunStars = made.Get();
}

void DskVisualMonsterObj::ShowSummonedMarker(bool on) {
  // The old marker is finished in every case, so showing twice replaces the marker and does not
  // leave two of them under the figure.
  if (auto* marker = summonedMarker.GetAs<DskOnGroundPartFXObj>()) marker->Finish();
  summonedMarker.Reset();
  EmwDungObj* body = VisualBody();
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (!on || !body || body->IsDead() || !scene) return;
  Vyr::StrongRef<DskOnGroundPartFXObj> marker(new DskOnGroundPartFXObj());
  marker->SetEffect(kSummonedEffect);
  marker->Follow(body);
  marker->verticalOffset = -0.5f;
  marker->SetPos(body->x, body->y);
  scene->InsertDungObj(marker.Get(), false);
  summonedMarker = marker.Get();
}

void DskVisualMonsterObj::ShowFloatingText(const std::string& stringId, uint32_t colour, float textScale,
                                           float extraHeight) {
  Vyr::Root* root = Vyr::Root::Get();
  // An unknown string id or an empty text shows nothing and leaves the last recorded text as it
  // was.
  if (!root || !root->GetStringTable().HasString(stringId)) return;
  const std::string& text = root->GetStringTable().GetString(stringId);
  if (text.empty()) return;
  // Text and colour are recorded before the test for body and scene, so they are known even when
  // no label can be shown.
  lastFloatingText = text;
  lastFloatingColour = colour;
  EmwDungObj* body = VisualBody();
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (!body || !scene) return;
  Vyr::StrongRef<EmwTextObj> label(new EmwTextObj(textFont.Get()));
  label->SetPos(body->x, body->y);
  float height = barHeight + extraHeight;
  // Texts shown together (the names of two death features of one death) would be written over
  // each other: a line that would cross the last text still rising goes one line above it and rises
  // in step with it (a text that has begun to rise has its start delay behind it).
  float delay = label->delay;
  if (auto* previous = lastFloatingLabel.GetAs<EmwTextObj>(); previous && previous->IsInScene()) {
    // A negative age, a text still in its start delay, counts as no rise yet.
    const float previousHeight = previous->heightOffset + std::max(previous->age, 0.0f) * EmwTextObj::kRiseSpeed;
    const float spacing = EmwTextObj::kLineHeight * std::max(previous->scale, textScale);
    // If the previous text stands at 100 and the spacing is 20, a new one meant for 110 goes to
    // 120, while one meant for 130 stays there.
    if (std::fabs(previousHeight - height) < spacing) {
      height = previousHeight + spacing;
      delay = std::min(previous->delay, delay);
    }
  }
  label->SetText(height, text, Vyr::Color(colour), label->lifetime);
  label->delay = delay;
  label->scale = textScale;
  scene->InsertDungObj(label.Get(), false);
  // Only the newest label is remembered, so a third text is placed against the second, which has
  // itself already been moved clear of the first.
  lastFloatingLabel = label.Get();
}

// Ids are not checked for duplicates: one scheduled twice fires twice. A delay of 0 or less is due
// at the next walk of the list in UpdateVisual.
void DskVisualMonsterObj::ScheduleTimerCall(float seconds, int32_t id) { timerCalls.push_back({seconds, id}); }

Vyr::HierHierarchyInstance* DskVisualMonsterObj::VisualInstance() {
  // A body that is not an EmwVisualBaseObj has no animation, and the answer is null just as for no
  // body.
  auto* visual = Vyr::Cast<EmwVisualBaseObj>(VisualBody());
  return visual ? visual->GetInstance() : nullptr;
}

// Answers whether the mover was handed to the figure's instance; it is false without an instance
// or a mover.
bool DskVisualMonsterObj::AttachMover(Vyr::HierMover* mover) {
  Vyr::HierHierarchyInstance* instance = VisualInstance();
  if (!instance || !mover) return false;
  // A linked mover that is not ours belongs to another figure's list: linking it here would join
  // the two lists.
  if (mover->prev || mover->next) {
    bool ours = false;
    for (Vyr::HierMover* m = instance->GetFirstMover(); m && !ours; m = m->next) ours = m == mover;
    if (!ours) return false;
  }
  instance->InsertMover(mover);
  return true;
}

void DskVisualMonsterObj::BounceAppear(float height) {
  // The local reference holds the mover until the instance has it, and frees it when attaching
  // fails. The other appear methods work the same way.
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
  // The pointer is given out only after a successful attach. Otherwise the local reference was the
  // last one and the mover is gone on return.
  return AttachMover(mover.Get()) ? mover.Get() : nullptr;
}

Vyr::HierMover* DskVisualMonsterObj::InsertAccelMover(Vyr::Point2D<float> accel, float duration) {
  Vyr::StrongRef<Vyr::HierMover> mover(new EmwAccelMover(duration, 0.0f, accel.x, accel.y));
  return AttachMover(mover.Get()) ? mover.Get() : nullptr;
}

void DskVisualMonsterObj::AppearCustom(Vyr::HierMover* mover, float) { AttachMover(mover); }

void DskVisualMonsterObj::DisappearCustom(Vyr::HierMover* mover, float) { AttachMover(mover); }

void DskVisualMonsterObj::TeleportEffect(bool appear, float duration) {
  EmwDungObj* body = VisualBody();
  if (!body) return;
  // A duration of 0 or less plays at once rather than dividing by zero.
  const float speed = duration > 0.0f ? 1.0f / duration : 1e6f;
  // A duration of 2 seconds gives a speed of 0.5, and the light below then gets 1 / (1.25 x 0.5) =
  // 1.6 seconds.
  Vyr::StrongRef<Vyr::HierMover> mover(new DskTeleportMover(appear, speed, {body->x, body->y}));
  AttachMover(mover.Get());
  DskDungeon* scene = DskDungeon::Instance();
  // Without an arena the figure still plays its mover and goes without the light and the particle
  // effect.
  if (!scene) return;
  // The light fades at 1.25 / duration per second.
  Vyr::StrongRef<EmwLightFadeObj> flash(new EmwLightFadeObj(kTeleportLightRadius, 0.0f,
                                                            Vyr::Color(kTeleportLightColour), 1.0f / (1.25f * speed),
                                                            body->x, body->y));
  scene->InsertDungObj(flash.Get(), false);
  scene->AddFxToObj(appear ? "effects\\teleport_appear.vyr" : "effects\\teleport_disappear.vyr", body, false, true);
}

void DskVisualMonsterObj::ElementTeleportEffect(bool appear, int32_t element) {
  const ElementLook* look = nullptr;
  for (const ElementLook& entry : kElementLooks)
    if (entry.element == element) look = &entry;
  EmwDungObj* body = VisualBody();
  DskDungeon* scene = DskDungeon::Instance();
  // An element without a row in the table plays nothing at all, not even the plain teleport.
  if (!look || !body) return;
  if (scene) scene->AddFxToObj(appear ? look->appearEffect : look->disappearEffect, body, false, true);
  // The bolt belongs to the figure and not to the scene, so it is attached even when there is no
  // arena.
  Vyr::StrongRef<Vyr::HierMover> bolt(new DskTeleportBoltMover(appear, Vyr::Color(look->bolt), {body->x, body->y}));
  AttachMover(bolt.Get());
  if (!scene) return;
  Vyr::StrongRef<EmwLightFadeObj> flash(new EmwLightFadeObj(kTeleportLightRadius, 0.0f, Vyr::Color(look->light),
                                                            1.0f / kElementLightRate, body->x, body->y));
  scene->InsertDungObj(flash.Get(), false);
}

void DskVisualMonsterObj::GenericEffect(const Vyr::GenericEffectParams& params) {
  // The crumble starts from the draw point, so its pieces begin where the figure was last seen.
  const Vyr::Point2D<float> at = DrawPoint(EmwDungeonBase::GetCurrent());
  Vyr::HierCrumbleRenderer::Start(VisualInstance(), at.x, at.y, params);
}

void DskVisualMonsterObj::AppearFromGround(const std::string& effect, float rate, bool jump,
                                           Vyr::Point2D<float> clipSize) {
  // The rise starts the figure its own height (its bounding rectangle's) below the floor.
  HierFloorAppearRenderer::Start(VisualInstance(), effect, rate, jump, clipSize);
}

// A script that was loaded but has no object counts as no script.
bool DskVisualMonsterObj::HasScript() const { return script && script->HasObject(); }

bool DskVisualMonsterObj::ScriptOnEnterState(uint32_t previous, uint32_t next, int32_t transition) {
  bool handled = false;
  // handled stays false unless the script sets it, and SetState then plays its own transition.
  if (script) script->OnEnterState(this, previous, next, transition, handled);
  return handled;
}

bool DskVisualMonsterObj::ScriptOnDamage(EmwMonsterDmgResult result, uint16_t damage, uint16_t flags,
                                         bool blockBroken) {
  bool handled = false;
  // Bits 0 and 1 of the flags reach the script as two separate booleans, so flags of 3 set both.
  // Higher bits are not passed on.
  if (script) script->OnDamage(this, result, damage, (flags & 0x1) != 0, (flags & 0x2) != 0, blockBroken, handled);
  return handled;
}

float DskVisualMonsterObj::ScriptOnAttack(EmwDungObj* target, EmwMonsterAttMode mode) {
  float lunge = 0.0f;
  // A failed call gets the fixed fallback lunge in place of whatever the script left in the
  // variable; with no script the lunge is 0.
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
  // An equal value returns early so that a pop already running is not started again.
  if (value == current) return;
  // The old value must be saved before it is overwritten. Going from 20 to 15 leaves 20 as
  // previous, 15 as current and the pop at 0.
  previous = current;
  current = value;
  pop = 0.0f;
}

}  // namespace

void DskVisualMonsterObj::SetBarHP(int32_t value) {
  barHP = value;
  // HP belongs to the right panel and strength to the left one.
  SetPanel(statusBar.rightValue, statusBar.rightPreviousValue, statusBar.rightPop, value);
}

// The maximum is only stored; the bar does not pop for it.
void DskVisualMonsterObj::SetBarMaxHP(int32_t value) { barMaxHP = value; }

void DskVisualMonsterObj::SetBarStrength(int32_t value) {
  barStrength = value;
  SetPanel(statusBar.leftValue, statusBar.leftPreviousValue, statusBar.leftPop, value);
}

void DskVisualMonsterObj::SetBarBaseStrength(int32_t value) { barBaseStrength = value; }

void DskVisualMonsterObj::SetBarBlock(int32_t value) {
  // The present kind is handed back in, so only the block amount changes.
  statusBar.GetBlockIndicator().SetBlock(value, statusBar.GetBlockIndicator().GetKind());
}

void DskVisualMonsterObj::CompleteBarAnimations() {
  // Previous and current are made equal and the pop is set to its end, so the panels show their
  // final values at once.
  statusBar.leftPreviousValue = statusBar.leftValue;
  statusBar.rightPreviousValue = statusBar.rightValue;
  statusBar.leftPop = 1.0f;
  statusBar.rightPop = 1.0f;
}

void DskVisualMonsterObj::ResetBarAnimations() {
  // Here too both values are made equal, but the pop goes back to its start, so it can run again
  // without showing an older number.
  statusBar.leftPreviousValue = statusBar.leftValue;
  statusBar.rightPreviousValue = statusBar.rightValue;
  statusBar.leftPop = 0.0f;
  statusBar.rightPop = 0.0f;
}
