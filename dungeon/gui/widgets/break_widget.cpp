/*
 * Plays a timed break sequence on a sprite, driven by the time passed to UpdateWidget. Break only
 * sets a flag and plays a sound; each later update advances the clock, moves the shake and glow,
 * starts the two effects and calls Shatter as the clock passes the thresholds. Rendering reads the
 * state that the updates left behind and draws either the whole sprite or its pieces, with the
 * glow on top. Once the end is passed, the next update either leaves the widget idle or gives up
 * its references. Serialize stores the settings and two progress flags, but not the clock.
 */
#include "dungeon/gui/widgets/break_widget.h"

#include <algorithm>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"

namespace {

constexpr int32_t kBlendAlpha = 1, kBlendAdd = 2;
// Seconds since Break. They must stay in rising order, because the glow formula of the front phase
// takes over from the one of the back phase.
constexpr float kBackStart = 0.5f, kFrontStart = 1.7f, kShatterAt = 1.9f, kBackEnd = 2.5f, kEnd = 3.7f;

}  // namespace

void EmwBreakWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = EmwBreakWidget;
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<W, Vyr::Texture>(
      "Texture", 0, Vyr::Texture::StaticClass(), [](W& w) { return w.GetTexture(); },
      [](W& w, Vyr::Texture* t) { w.SetTexture(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, uint32_t>(
      "Sprite ID", 0, [](W& w) { return w.spriteId; }, [](W& w, const uint32_t& v) { w.spriteId = v; }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<W, Vyr::Texture>(
      "GlowTexture", 0, Vyr::Texture::StaticClass(), [](W& w) { return w.GetGlowTexture(); },
      [](W& w, Vyr::Texture* t) { w.SetGlowTexture(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, uint32_t>(
      "GlowSprite", 0, [](W& w) { return w.glowSprite; }, [](W& w, const uint32_t& v) { w.glowSprite = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "GLowScale", 0, [](W& w) { return w.glowScale; }, [](W& w, const float& v) { w.glowScale = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "AutoRelease", 0, [](W& w) { return w.autoRelease; }, [](W& w, const bool& v) { w.autoRelease = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, Vyr::Color>(
      "Color", 0, [](W& w) { return Vyr::Color(w.colour); }, [](W& w, const Vyr::Color& v) { w.colour = v.argb; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Rotation", 0, [](W& w) { return w.rotation; }, [](W& w, const float& v) { w.rotation = v; }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<W>("Break!", [](W& w) { w.Break(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<W>("Reset!", [](W& w) { w.Reset(); }));
}

namespace {

// A presence flag comes first and the name follows only when it is true, so an absent texture
// takes up no name in the record. Loading a false flag empties the slot.
bool SerializeTextureName(Vyr::ObjectSerializator* s, Vyr::StrongRef<Vyr::Texture>& slot) {
  bool has = static_cast<bool>(slot);
  if (!s->SerializeBools(&has, 1)) return false;
  if (!has) {
    if (s->IsLoading()) slot.Reset();
    return true;
  }
  std::string name = slot ? slot->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  // Through the texture manager, and so only from the packages; the stand-in where it is missing.
  if (s->IsLoading()) slot = Vyr::TextureManager::Get()->GetTexture(name, false);
  return true;
}

}  // namespace

VYR_CLASS(EmwBreakWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwBreakWidget)

EmwBreakWidget::EmwBreakWidget(std::string name, float glow, float x, float y, float z, uint32_t tint, float angle,
                               float scaleX, float scaleY)
    : Vyr::GUIWidget(std::move(name), {x, y, z}, std::string(), 0, false),
      colour(tint),
      rotation(angle),
      glowScale(glow) {
  // The widget's size holds the sprite's scale factors, not its extent; Shatter and DrawSelf read
  // it back as such.
  SetSize({scaleX, scaleY});
  front_ = EmwNewEffectInstance(kFrontEffect);
  back_ = EmwNewEffectInstance(kBackEffect);
  // Both effects stay stopped until the update resets them at their start times. Either may be
  // null, so every use tests it first.
  for (Vyr::EffectInstanceBase* effect : {front_.get(), back_.get()})
    if (effect) effect->Stop();
}

EmwBreakWidget::~EmwBreakWidget() { shatter_.Reset(); }

void EmwBreakWidget::SetTexture(Vyr::Texture* texture) { texture_ = texture; }
void EmwBreakWidget::SetGlowTexture(Vyr::Texture* texture) { glowTexture_ = texture; }

bool EmwBreakWidget::HasSprite(Vyr::Texture* texture, uint32_t id) { return texture && id < texture->GetSpriteCount(); }

// Calling it again during a run repeats the sound but does not turn the clock back; Reset does
// that.
void EmwBreakWidget::Break() {
  started_ = true;
  EmwSoundOutput::Get()->PlayOnce(kLoadSound);
}

// With started_ false the clock stands still and the sprite is drawn whole again, until the next
// Break.
void EmwBreakWidget::Reset() {
  started_ = shattered_ = frontStarted_ = backStarted_ = finished_ = false;
  time_ = 0;
  shakeTimer_ = 0;
  shakeInterval_ = 0.2f;
  shatter_.Reset();
}

void EmwBreakWidget::Shatter(Vyr::Point3D<float> at) {
  // Set before the checks below, so a missing sprite or a failed split is not tried again at each
  // update. In those cases there are no pieces and no break sound, but the sequence runs on to its
  // end.
  shattered_ = true;
  if (!HasSprite(texture_.Get(), spriteId)) return;
  const Vyr::SpriteRecord& sprite = texture_->GetSprite(spriteId);
  // About one piece per 15 units, within 2 and the maximum: a width of 200 gives 13 columns, 20
  // gives 2 and 2000 gives 64. The top bit of the width is masked off before dividing.
  const int columns = std::clamp((sprite.width & 0x7FFF) / 15, 2, kMaxPiecesPerSide);
  const int rows = std::clamp(sprite.height / 15, 2, kMaxPiecesPerSide);
  const Vyr::Point2D<float> scale = GetSize();
  Vyr::StrongRef<Vyr::CrashSprite> pieces(new Vyr::CrashSprite("test"));
  if (!pieces->InitFromSprite(texture_.Get(), spriteId, columns, rows, at.x, at.y, rotation, scale.x, scale.y,
                              0xFFFFFFFFu, 0, 60.0f, 90.0f))
    return;
  pieces->Start(35.0f, -35.0f, 35.0f, -35.0f, 0.7f, -0.7f, 1.0f, 1.0f, 0xFFFFFFFFu, 0x00FFFFFFu, 1.0f, 1.0f, true);
  // UpdateWidget drops the pieces itself when they are done.
  pieces->removeWhenDone = false;
  shatter_ = pieces;
  if (playShatterSound) EmwSoundOutput::Get()->PlayOnce(kBreakSound);
}

int EmwBreakWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (finished_) {
    // A finished widget that is not to be released stays in place, draws nothing and waits for
    // Reset.
    if (!autoRelease) return 1;
    // The parents' references go with the widget; one without parents drops its creator's.
    if (FirstParentLink()) {
      // This extra reference keeps the object alive while the parents drop theirs; without it the
      // loop could go on reading a destroyed widget.
      AddRef();
      while (const Vyr::ParentLink* link = FirstParentLink()) {
        // If the parent removed nothing and the same link is still first, the loop would never
        // end, so the link is cut by hand.
        if (link->parent->RemoveObject(this, link->group) == 0 && FirstParentLink() == link) {
          UnlinkChild(this, link->group);
          break;
        }
      }
      Release();
    } else {
      Release();
    }
    // No member may be touched after the Release above, since it may have destroyed the widget.
    return 0;
  }
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point3D<float> at{offset.x + p.x, offset.y + p.y, offset.z + p.z};
  if (started_) {
    shakeTimer_ += dt;
    time_ += dt;
    if (shakeTimer_ >= shakeInterval_) {
      Vyr::RandomEngine& random = Vyr::VisualRandomEngine();
      // The remainder 0 to 4 less 2 gives a whole offset from -2 to 2.
      shake_.y = static_cast<float>(static_cast<int>(random.Next() % 5) - 2);
      shake_.x = static_cast<float>(static_cast<int>(random.Next() % 5) - 2);
      shakeTimer_ = 0;
    }
    // The pause between shakes shrinks from 0.1 through 0.05 at half a second to 0 at one second;
    // from then on every update moves the sprite.
    shakeInterval_ = (1 - Vyr::EaseInOutQuad(std::min(time_, 1.0f))) * 0.1f;
    // The glow rises from 0 at 0.5 seconds to full at 1.5 and holds there.
    glowAlpha_ = std::min(1.0f, std::max(0.0f, time_ - kBackStart));
    if (time_ >= kBackStart && !backStarted_) {
      backStarted_ = true;
      if (back_) back_->Reset(true);
    }
    if (time_ >= kFrontStart) {
      // Replaces the value above: full until 1.9 seconds, about half at 2.0 and gone from 2.1 on.
      glowAlpha_ = 1 - Vyr::EaseInOutQuad(std::min(0.2f, std::max(0.0f, time_ - kShatterAt)) / 0.2f);
      if (!frontStarted_) {
        frontStarted_ = true;
        if (front_) front_->Reset(false);
      }
      // The flag makes this happen once. A long time step can pass several thresholds in one
      // update, and their steps still run in order.
      if (!shattered_ && time_ > kShatterAt) Shatter(at);
    }
  }
  if (time_ > kBackEnd && back_) back_->Stop();
  // Takes effect at the next update; the rest of this one still runs.
  if (time_ > kEnd) finished_ = true;
  if (Vyr::CrashSprite* pieces = shatter_.Get()) {
    pieces->Update(dt);
    if (!pieces->IsRunning() || pieces->TimeLeft() <= 0) shatter_.Reset();
  }
  for (Vyr::EffectInstanceBase* effect : {front_.get(), back_.get()})
    if (effect) effect->Update(dt, rotation, at, 1.0f);
  return 1;
}

int EmwBreakWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  Vyr::IGUIDrawer* current = Vyr::IGUIDrawer::GetCurrent();
  // Only the exact class matches, which is what makes the cast valid; a drawer of a derived class
  // takes the other branch.
  if (current && current->GetClass() == EmwGUIDrawerBase::StaticClass())
    static_cast<EmwGUIDrawerBase*>(current)->DrawBreakWidget(this, dt, offset, param);
  else
    DrawSelf(offset, dt);
  return 1;
}

void EmwBreakWidget::DrawSelf(Vyr::Point3D<float> offset, Vyr::VyrTime) {
  if (finished_) return;
  DX8::SetBlendMode(kBlendAlpha);
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> scale = GetSize();
  const Vyr::Point3D<float> at{offset.x + p.x, offset.y + p.y, offset.z + p.z};
  const float sx = at.x + shake_.x, sy = at.y + shake_.y;
  const bool sprite = HasSprite(texture_.Get(), spriteId);
  if (!started_) {
    if (sprite) texture_->DrawEx(spriteId, sx, sy, rotation, scale.x, scale.y, at.z, colour);
    return;
  }
  if (front_ && front_->GetEffect()) front_->ApplyPendingTime(rotation, at, 1.0f);
  // Runs from 0 at 1.7 seconds to 1 at 2.0, so the back effect gets 1, then 0.5 at 1.85, then 0.
  const float fade = std::min(0.3f, std::max(0.0f, time_ - kFrontStart)) / 0.3f;
  if (back_ && back_->GetEffect()) back_->ApplyPendingTime(rotation, at, 1 - fade);
  if (!shattered_ && sprite) texture_->DrawEx(spriteId, sx, sy, rotation, scale.x, scale.y, at.z, colour);
  if (shatter_) shatter_->Render(0);
  if (HasSprite(glowTexture_.Get(), glowSprite)) {
    DX8::SetBlendMode(kBlendAdd);
    // A glow of 0.5 gives 127, the fraction being cut, and so the colour 0x7FFFFFFF.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(glowAlpha_, 0.0f, 1.0f) * 255.0f);
    // At the shatter the glow grows by 0.2 at once and shrinks back as it fades: with a scale of 1
    // and a glow of 0.5 it is drawn at 1.1.
    const float glow = glowScale + (shattered_ ? glowAlpha_ * 0.2f : 0.0f);
    glowTexture_->DrawEx(glowSprite, sx, sy, rotation, glow, glow, at.z, (alpha << 24) | 0x00FFFFFFu);
  }
  // Later drawing would otherwise inherit the additive mode.
  DX8::SetBlendMode(kBlendAlpha);
}

// The order of the calls is the record's layout, for loading and saving alike, so a new field
// belongs at the end behind a version check.
bool EmwBreakWidget::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  if (!SerializeTextureName(s, texture_)) return false;
  if (!s->Serialize32(&colour, 1) || !Vyr::SerializeFloats(s, {&rotation}) || !s->Serialize32(&spriteId, 1))
    return false;
  if (!SerializeTextureName(s, glowTexture_)) return false;
  if (!Vyr::SerializeFloats(s, {&glowScale}) || !s->SerializeBools(&started_, 1) ||
      !s->SerializeBools(&shattered_, 1) || !s->Serialize32(&glowSprite, 1) || !s->SerializeBools(&autoRelease, 1))
    return false;
  if (version >= 3 && !s->SerializeBools(&playShatterSound, 1)) return false;
  // The clock is not in the record, so a sequence cannot resume midway. A widget saved after Break
  // loads as finished, and its next update releases it if autoRelease is set.
  if (s->IsLoading() && started_) finished_ = true;
  return true;
}
