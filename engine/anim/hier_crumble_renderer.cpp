/*
 * Breaks a figure's sprites into pieces that fly apart, or runs pieces in reverse to assemble the
 * figure. Start collects the draw records, MakePieces turns them into pieces and ApplyEffectParams
 * then sets their motion, so the pieces must exist first. Update moves them through the function
 * held in update_, then steps the crash sprites and the shadow. Render builds a default assembly
 * itself when nothing has initialised the renderer. A piece's velocity is a speed under forward
 * gravity, but an end position in the other modes.
 */
#include "engine/anim/hier_crumble_renderer.h"

#include <algorithm>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/texture.h"

namespace Vyr {

namespace {
constexpr float kPi = 3.14159265f;

// Uniform in [a, b) from the shared generator.
float Uniform(float a, float b) { return a + FxUniform() * (b - a); }

bool Has(const GenericEffectParams& params, uint32_t flag) { return (params.m_Flags & flag) != 0; }

// A record of an emitter part that is shown: the crumble renderer draws these in the main pass.
bool IsShownEmitter(const HierDrawRecord& record, const HierHierarchyInstance* instance) {
  const HierIBodyPartInstance* part = instance ? instance->PartOf(record.element) : nullptr;
  if (!part || !part->m_pBodyPart) return false;
  const int32_t kind = part->m_pBodyPart->m_Kind;
  // A hidden or fully faded emitter gives false, just like a part that is no emitter.
  return (kind == HierBodyPart::KIND_POINT_EMITTER || kind == HierBodyPart::KIND_POLYGON_EMITTER) &&
         part->m_Visible && part->m_Alpha > 0.0f;
}
}  // namespace

VYR_IMPLEMENT_CLASS(HierCrumbleRenderer, "HierCrumbleRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierCrumbleRenderer, HierRenderer))

HierCrumbleRenderer::HierCrumbleRenderer() = default;

HierCrumbleRenderer::~HierCrumbleRenderer() {
  for (Piece* piece : pieces_) delete piece;
  pieces_.clear();
  crashSprites_.clear();
}

HierCrumbleRenderer* HierCrumbleRenderer::Start(HierHierarchyInstance* target, float px, float py,
                                                 const GenericEffectParams& params) {
  if (!target) return nullptr;
  StrongRef<HierCrumbleRenderer> renderer(new HierCrumbleRenderer);
  // MakePieces reads the spans, angular speeds, fade time and position while it creates each
  // sprite, so they are set before Collect.
  renderer->spanMin = params.m_SpanMin;
  renderer->spanMax = params.m_SpanMax;
  renderer->angSpeedMin = params.m_AngSpeedMin;
  renderer->angSpeedMax = params.m_AngSpeedMax;
  renderer->colorizeFadeTime = params.m_ColorizeFadeTime;
  renderer->x = px;
  renderer->y = py;
  // The pieces must see the current frame.
  target->Update(0.0f, px, py);
  renderer->Collect(target);
  renderer->ApplyEffectParams(params);
  // The slot holds it weakly; its own hold keeps it alive.
  renderer->Occupy(target);
  return renderer.Get();
}

// Unlike Start, this takes the figure's frame as it stands and applies no effect parameters, so
// the renderer's current settings remain in force.
void HierCrumbleRenderer::InitEx(HierHierarchyInstance* target, float px, float py) {
  if (!target) return;
  x = px;
  y = py;
  Collect(target);
  Occupy(target);
}

void HierCrumbleRenderer::Collect(HierHierarchyInstance* target) {
  if (HierHierarchy* hierarchy = target->GetHierarchy()) {
    hierarchy->CollectCrumbleSprites(target, this);
  } else {
    // An empty list yields no pieces but still marks the renderer initialised, which keeps Render
    // from starting a default assembly.
    HierDrawList none;
    InitEx(none, target);
  }
}

bool HierCrumbleRenderer::InitEx(HierDrawList& records, HierHierarchyInstance* target) {
  if (!instance) instance = target;
  if (!pieces_.empty()) Log(LOG_ERROR, "HierCrumbleRenderer::InitEx -> m_iNumSprites != 0");
  // Pieces are made on the first call only; later calls add nothing and still return true.
  if (!initialised) MakePieces(records, target ? target : instance, x, y);
  initialised = true;
  return true;
}

// Makes one piece for a plain sprite and one for each part of a composite. Without a hierarchy it
// returns before touching any state.
void HierCrumbleRenderer::MakePieces(HierDrawList& records, HierHierarchyInstance* target, float baseX,
                                     float baseY) {
  HierHierarchy* hierarchy = target ? target->GetHierarchy() : nullptr;
  if (!hierarchy) return;
  Texture* texture = hierarchy->GetTexture();
  // Kept because Crash needs the texture long after this call.
  texture_ = texture;
  const size_t partCount = hierarchy->BodyParts().size();
  for (const HierDrawRecord& record : records) {
    if (!record.element) continue;
    const int32_t index = record.element->bodyPartIndex;
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= partCount) {
      Log(LOG_ERROR, "ERROR BodyPart id: %d total : %d", index, static_cast<int32_t>(partCount));
      Log(LOG_ERROR, "m_pInst = %s", hierarchy->GetName().c_str());
      continue;
    }
    const HierIBodyPartInstance* part = target->PartOf(record.element);
    // Written as a negated comparison so that a NaN alpha is skipped as well.
    if (!part || !part->m_pBodyPart || part->m_pBodyPart->m_Kind != HierBodyPart::KIND_SPRITE || !part->m_Visible ||
        !(part->m_Alpha > 0.0f))
      continue;
    const auto* element = Cast<HierElementSprite>(record.element->element);
    // A sprite the texture's table does not hold gives no piece; nor does a composite's part.
    if (!element || !texture || element->SpriteID < 0 ||
        static_cast<uint32_t>(element->SpriteID) >= texture->GetSpriteCount())
      continue;
    const uint32_t count = texture->GetSpriteCount();
    // A plain sprite is treated as a range of one, so the loop below serves both cases.
    uint32_t first = static_cast<uint32_t>(element->SpriteID), last = first;
    if (const SpriteRecord& s = texture->GetSprite(first); s.composite) {
      first = s.firstPart;
      last = s.lastPart;
      if (first > last || first >= count) continue;
      // With 100 sprites, a composite naming parts 98 to 103 yields 98 and 99.
      last = std::min(last, count - 1);
    }
    // Every piece of a composite takes its place and colour from the composite's own record.
    const float px = baseX + record.x + static_cast<float>(element->Offset.x);
    const float py = baseY + record.y + static_cast<float>(element->Offset.y);
    const float sx = element->Scale.x * record.scale_x, sy = element->Scale.y * record.scale_y;
    const Color colour = Color::Modulate(Color::ScaleAlpha(element->color, part->m_Alpha), record.color);
    for (uint32_t id = first; id <= last; ++id) {
      auto* piece = new Piece;
      piece->sprite = new CrumbleSprite("CrumbleSprite");
      const float duration = Uniform(spanMin, spanMax);
      if (!piece->sprite->Init(texture, id, px, py, record.rotation, sx, sy, colour.argb, duration,
                               record.flash_color.argb, colorizeFadeTime)) {
        delete piece;
        continue;
      }
      // One less in each direction: 5 columns and 4 rows give 4 * 3 = 12 cells.
      const uint32_t cells = static_cast<uint32_t>(piece->sprite->Columns() - 1) *
                             static_cast<uint32_t>(piece->sprite->Rows() - 1);
      // Compared with the room left because cells_ + cells could wrap around. The count grows only
      // after this test passes, so the subtraction stays at zero or above.
      if (cells > kMaxCells - cells_) {
        Log(LOG_WARNING, "HierCrumbleRenderer::MakePieces -> %s breaks into more than %u cells: the pieces after %zu are left out",
            hierarchy->GetName().c_str(), kMaxCells, pieces_.size());
        delete piece;
        // Ends the whole build: the remaining records are left out too, while the pieces already
        // made are kept.
        return;
      }
      cells_ += cells;
      piece->start = piece->sprite->GetPosition();
      // A provisional delay, replaced if ApplyEffectParams runs afterwards.
      piece->delay = FxUniform() * delayMax;
      piece->sprite->rotationSpeed = Uniform(angSpeedMin, angSpeedMax);
      pieces_.push_back(piece);
    }
  }
}

void HierCrumbleRenderer::ApplyEffectParams(const GenericEffectParams& params) {
  backwards = Has(params, HGEF_BACKWARDS);
  // Without this flag update_ keeps the function it already holds.
  if (backwards) {
    update_ = &HierCrumbleRenderer::UpdateBackwards;
    shadowAlpha = 0.0f;
    shadowTarget = 0.0f;
    easeX = params.m_EaseX;
    easeY = params.m_EaseY;
    shadowFadeDelay = params.m_ShadowFadeDelay;
  }
  if (Has(params, HGEF_FORWARD_CRASH)) {
    crashMaxX = params.m_CrashMaxX;
    crashMinX = params.m_CrashMinX;
    crashMaxY = params.m_CrashMaxY;
    crashMinY = params.m_CrashMinY;
    crashMaxOmega = params.m_CrashMaxOmega;
    crashMinOmega = params.m_CrashMinOmega;
    crashEffectSpeed = params.m_CrashEffectSpeed;
    crashDuration = params.m_CrashDuration;
    crashColorStart = params.m_CrashColorStart;
    crashColorEnd = params.m_CrashColorEnd;
    crashScaleMax = params.f32CrashScaleMax;
    crashScaleMin = params.f32CrashScaleMin;
  }
  // Update multiplies its time step by this value, so the frame limit is divided by it. An m_FPS
  // of 30 with a multiplier of 2 gives 15 per scaled second, which is again 30 per real second.
  // Fractions are cut off.
  speed = params.m_SpeedMult;
  // A zero speed multiplier would divide by zero: the frame limit is then left off.
  frameRate = params.m_SpeedMult != 0.0f ? TruncToInt(params.m_FPS / params.m_SpeedMult) : 0;

  const bool gravity = Has(params, HGEF_FORWARD_GRAVITY), pull = Has(params, HGEF_FORWARD_PULL);
  const bool fromTop = Has(params, HGEF_DELAY_FROM_TOP);
  float height = 0.0f;
  if (fromTop && instance && !pieces_.empty()) {
    HierRect bounds;
    instance->GetBounds(bounds);
    height = bounds.bottom - bounds.top;
  }
  // Without an instance the pull point falls back to the origin plus the offset.
  const Point3D<float> pullPoint{instance ? instance->x : 0.0f,
                                 (instance ? instance->y : 0.0f) + params.m_SimPullYOffset, 0.0f};
  for (Piece* piece : pieces_) {
    CrumbleSprite& s = *piece->sprite;
    s.fade = Has(params, HGEF_FADE_OUT);
    s.fadeStepped = Has(params, HGEF_FADE_FPS_LIMIT);
    s.fadeStart = params.m_FadeStart;
    s.fadeEnd = params.m_FadeEnd;
    s.colorRampOn = Has(params, HGEF_COLOR);
    s.colorRampStepped = Has(params, HGEF_COLOR_FPS_LIMIT);
    s.colorRampTarget = params.m_ColorEndVal.argb;
    s.colorRampStart = params.m_ColorStart;
    s.colorRampEnd = params.m_ColorEnd;

    piece->bounce = Has(params, HGEF_FORWARD_BOUNCE);
    // Larger y is lower. With y 200, an offset of 10 and a variation of 4, floors are scattered
    // between 206 and 210.
    piece->floorY = params.m_BounceFloorOffset + y - FxUniform() * params.m_BounceFloorOffsetVar;
    piece->crashAllowed = Has(params, HGEF_FORWARD_CRASH);
    piece->crashCountdown = params.m_CrashTime;
    piece->gravity = gravity;

    // Gravity wins when both flags are set, and the piece then gets a random starting speed below
    // instead of a pull target.
    if (gravity) {
      piece->acceleration = {params.m_SimGrav.x, params.m_SimGrav.y, 0.0f};
    } else if (pull) {
      // The piece keeps that fraction of its distance to the pull point.
      const Point3D<float> p = s.GetPosition();
      piece->start = p;
      const float keep = params.m_SimPullPower;
      // Stores an end position, not a speed. With the pull point at x 100, a piece at 140 and a
      // power of 0.25, the piece ends at 110.
      piece->velocity = {pullPoint.x + (p.x - pullPoint.x) * keep, pullPoint.y + (p.y - pullPoint.y) * keep,
                         pullPoint.z + (p.z - pullPoint.z) * keep};
    }
    if (gravity || !pull) {
      const float vx = Uniform(params.m_SimXMin, params.m_SimXMax);
      piece->velocity = {vx, Uniform(params.m_SimYMin, params.m_SimYMax), 0.0f};
    }

    if (backwards) {
      s.PrepareBackwards();
      // The piece's place in the figure becomes its destination, replacing whatever the forward
      // modes stored. It must be copied before start is overwritten with the scattered position.
      piece->velocity = piece->start;
      // Half the spread to each side: a spread of 100 gives offsets from -50 to 50.
      const float sx = Uniform(-params.m_StartSpreadX / 2.0f, params.m_StartSpreadX / 2.0f);
      piece->start = {x + sx, y + Uniform(-params.m_StartSpreadY / 2.0f, params.m_StartSpreadY / 2.0f), 0.0f};
      s.SetPosition(piece->start);
    }

    // For a figure 80 high at y 200 with a maximum delay of 2, a piece starting at y 120 waits 0,
    // one at 160 waits 1 and one at 200 waits 2.
    if (fromTop)
      // The top of the figure starts first; a figure of no height starts at once.
      piece->delay = height != 0.0f ? ((piece->start.y - y) / height + 1.0f) * params.m_MaxDelay : 0.0f;
    else
      piece->delay = FxUniform() * params.m_MaxDelay;

    s.scaling = Has(params, HGEF_SCALING);
    s.scalingStepped = Has(params, HGEF_SCALING_FPS_LIMIT);
    s.scaleStartValue = 1.0f;
    s.scaleStart = params.m_ScaleStart;
    s.scaleEnd = params.m_ScaleEnd;
    s.scaleEndValue = params.m_ScaleEndVal;
    s.stepRate = frameRate;
    s.SetCrumbleMotion(params.m_CrumbeEnd, params.m_CrumblePower, Has(params, HGEF_CRUMBLE_FPS_LIMIT));
  }
}

void HierCrumbleRenderer::UpdateForward(float d) {
  for (Piece* piece : pieces_) {
    // A waiting piece neither moves nor ages, because its sprite is not updated until the delay
    // has run out.
    piece->delay -= d;
    if (piece->delay > 0.0f) continue;
    CrumbleSprite& s = *piece->sprite;
    if (piece->gravity) {
      Point3D<float> p = s.GetPosition();
      if (piece->floorY > p.y) {
        Point3D<float>& v = piece->velocity;
        // Velocity is advanced before position, so this step's acceleration already counts: from
        // rest, an acceleration of 100 over 0.1 gives a speed of 10 and a move of 1.
        v = {v.x + piece->acceleration.x * d, v.y + piece->acceleration.y * d, v.z + piece->acceleration.z * d};
        p = {p.x + v.x * d, p.y + v.y * d, p.z + v.z * d};
        s.SetPosition(p);
      }
      if ((piece->bounce || piece->crashAllowed) && p.y > piece->floorY) {
        if (piece->bounce) {
          Point3D<float>& v = piece->velocity;
          v = {v.x * 0.7f, -v.y * 0.7f, v.z * 0.7f};
          s.rotationSpeed *= -0.5f;
        }
        // A countdown set to -1 or less selects this crash on reaching the floor; the timed crash
        // below ignores such values.
        if (piece->crashAllowed && piece->crashCountdown < -0.5f && !piece->crashed) Crash(*piece);
      }
    } else {
      // Without gravity the piece slides from start to the end position in velocity. The fraction
      // is read before Update advances the sprite, so it belongs to the previous step.
      const float b = s.Fraction(s.Time());
      const Point3D<float>& a = piece->start;
      const Point3D<float>& e = piece->velocity;
      s.SetPosition({a.x + (e.x - a.x) * b, a.y + (e.y - a.y) * b, a.z + (e.z - a.z) * b});
    }
    s.Update(d);
    if (piece->crashAllowed && !piece->crashed) {
      // The lower limit keeps a long step inside the range tested next: 0.1 less a step of 2
      // becomes -0.5, not -1.9, and the crash still happens in this step.
      if (piece->crashCountdown > 0.0f) piece->crashCountdown = std::max(piece->crashCountdown - d, -0.5f);
      if (piece->crashCountdown > -1.0f && piece->crashCountdown <= 0.0f) Crash(*piece);
    }
  }
}

void HierCrumbleRenderer::UpdateBackwards(float d) {
  for (Piece* piece : pieces_) {
    piece->delay -= d;
    if (piece->delay > 0.0f) continue;
    CrumbleSprite& s = *piece->sprite;
    // The sprite runs in reverse: its time is the time left.
    const float t = std::min(1.0f, 1.0f - s.Fraction(s.Time()));
    const Point3D<float>& a = piece->start;
    const Point3D<float>& e = piece->velocity;
    // Each axis has its own easing, while z keeps its starting value. As the time left runs out,
    // the piece closes in on its place in the figure.
    s.SetPosition({a.x + (e.x - a.x) * Ease(easeX, t), a.y + (e.y - a.y) * Ease(easeY, t), a.z});
    s.Update(d);
  }
}

void HierCrumbleRenderer::Crash(Piece& piece) {
  StrongRef<CrashSprite> crash(new CrashSprite("test"));
  // The renderer releases it itself.
  crash->removeWhenDone = false;
  if (crash->InitFromCrumble(texture_.Get(), 0xFFFFFFFFu, piece.sprite.Get(), 0u)) {
    crash->Start(crashMaxX, crashMinX, crashMaxY, crashMinY, crashMaxOmega, crashMinOmega, crashEffectSpeed,
                 crashDuration, crashColorStart.argb, crashColorEnd.argb, crashScaleMax, crashScaleMin, false);
    crashSprites_.push_back(crash);
  }
  // Set even when the crash sprite could not be created, so the attempt is not repeated; Render
  // stops drawing the piece in either case.
  piece.crashed = true;
}

// Assembly ends when no sprite has time left. Falling apart ends when the crash sprites are gone
// and each piece, crashed ones included, has reached its duration. With no pieces and no crash
// sprites, both count as finished.
bool HierCrumbleRenderer::Finished() const {
  if (backwards) {
    for (const Piece* piece : pieces_)
      if (piece->sprite->Time() > 0.0f) return false;
    return true;
  }
  if (!crashSprites_.empty()) return false;
  for (const Piece* piece : pieces_)
    if (piece->sprite->Time() < piece->sprite->Duration()) return false;
  return true;
}

bool HierCrumbleRenderer::Update(float dt) {
  // Everything below runs on scaled time, including the crash sprites and the shadow.
  const float d = dt * speed;
  (this->*update_)(d);
  // Walking from the back means an erase shifts just the entries already visited.
  for (size_t i = crashSprites_.size(); i-- > 0;) {
    CrashSprite* crash = crashSprites_[i].Get();
    crash->Update(d);
    if (!crash->IsRunning() || crash->TimeLeft() <= 0.0f) crashSprites_.erase(crashSprites_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The figure's shadow fades in after the delay while assembling, and out while falling apart.
  if (backwards) {
    shadowFadeDelay -= d;
    // Climbs by 2 per scaled second, so going from 0 to 1 takes half of one.
    if (shadowFadeDelay < 0.0f) shadowTarget = std::min(1.0f, shadowTarget + 2.0f * d);
  } else {
    shadowTarget = std::max(0.0f, shadowTarget - 2.0f * d);
  }
  shadowAlpha = std::max(0.0f, shadowTarget - 2.0f * d);
  return !Finished();
}

void HierCrumbleRenderer::AssembleByDefault(HierDrawList& records, HierHierarchyInstance* target, float px,
                                            float py) {
  x = px;
  y = py;
  // Pieces are placed around the instance's own position, while the scatter below is centred on
  // the point passed in.
  if (target) MakePieces(records, target, target->x, target->y);
  for (Piece* piece : pieces_) {
    CrumbleSprite& s = *piece->sprite;
    s.scaling = true;
    s.scalingStepped = true;
    s.scaleStartValue = 1.0f;
    s.scaleStart = 0.3f;
    s.scaleEnd = 0.5f;
    s.scaleEndValue = 0.6f;
    s.colorRampOn = false;
    s.colorRampStepped = true;
    s.colorRampTarget = 0xFF505050u;
    s.colorRampStart = 0.2f;
    s.colorRampEnd = 0.4f;
    // Gives a speed between -pi and pi, so pieces turn either way.
    s.rotationSpeed = kPi - FxUniform() * 2.0f * kPi;
    s.SetCrumbleMotion(0.7f, 1.0f, false);
  }
  backwards = true;
  update_ = &HierCrumbleRenderer::UpdateBackwards;
  easeX = EASE_CUBIC;
  easeY = EASE_QUAD;
  shadowAlpha = 0.0f;
  shadowTarget = 0.0f;
  shadowFadeDelay = 0.75f;
  for (Piece* piece : pieces_) {
    CrumbleSprite& s = *piece->sprite;
    s.PrepareBackwards();
    // The destination has to be saved before SetPosition moves the sprite to its scattered start.
    piece->velocity = s.GetPosition();
    const float sx = Uniform(-50.0f, 50.0f);
    piece->start = {x + sx, y + Uniform(-25.0f, 25.0f), 0.0f};
    s.SetPosition(piece->start);
  }
  // Set even if no piece was made, so later Render calls do not build again.
  initialised = true;
}

void HierCrumbleRenderer::Render(float dt, HierDrawList& records, HierHierarchyInstance* target, Texture* texture,
                                 int32_t pass, float px, float py) {
  if (!instance) instance = target;
  // Never given pieces: the figure assembles from a small scatter around where it is drawn.
  if (!initialised && pass == 1) AssembleByDefault(records, target, px, py);
  // The shadow, and in the main pass the emitters, fade with the shadow alpha.
  for (HierDrawRecord& record : records) {
    // Pass 0 draws all records, pass 1 just the shown emitters, and other passes none.
    if (pass != 0 && !(pass == 1 && IsShownEmitter(record, target))) continue;
    // The faded colour is written back into the caller's record, where the tint search below can
    // read it.
    record.color = Color::ScaleAlpha(record.color, shadowAlpha);
    if (record.element) record.element->Render(dt, texture, target, record);
  }
  // The pieces take the colour of the first record that is not a shown emitter, or white if there
  // is none. In pass 1 such records were not faded above, so the pieces do not fade with the
  // shadow.
  Color tint(0xFFFFFFFFu);
  for (const HierDrawRecord& record : records)
    if (!IsShownEmitter(record, target)) {
      tint = record.color;
      break;
    }
  for (Piece* piece : pieces_)
    if (!piece->crashed) piece->sprite->Draw(tint.argb);
  // A zero step, since Update has already advanced the crash sprites.
  for (const StrongRef<CrashSprite>& crash : crashSprites_) crash->Render(0.0f);
}

}  // namespace Vyr
