/*
 * Shows one influence as a tile: icon, frame or paper card, counter, highlight and particle
 * effects. Other code sets fields such as glowing or starts a tween, and UpdateWidget turns these
 * into position, size, alpha and glow, which RenderWidget then draws in fixed layers. Effects live
 * in a back and a front list and leave them once they are stopped and empty. The end animation
 * freezes the effects' place and size, because the tile itself shrinks away under them.
 */
#include "game/screens/battle_gui/battle/influence_widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/app/app_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/presentation/arrow_arc.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

namespace {

constexpr int32_t kBlendAlpha = 1, kBlendAdd = 2;
constexpr uint32_t kPlaceholderRgb = 0x00FF80FFu;
// Levels per second: the glow comes in within about 0.11 s and leaves in about 0.17 s.
constexpr float kGlowIn = 9.0f, kGlowOut = 6.0f, kHighlightSpeed = 3.0f;
constexpr float kTutorialDelay = 1.0f;
constexpr float kEffectReference = 64.0f;
constexpr float kEndTime = 0.25f, kEndFade = 0.5f;

}  // namespace

void DskInfluenceWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::Point2D<float> EaseBetween(Vyr::Point2D<float> from, Vyr::Point2D<float> to, float t) {
  // Both axes share one eased factor, so the path is a straight line.
  const float e = Vyr::EaseInOutQuad(t);
  return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
}

// One step of a tween; true when it reached its end in this step.
template <class Tween>
bool Step(Tween& tween, float dt) {
  // The rate is one over the duration: for 0.25 s it is 4, and a step of 0.05 s adds 0.2. The
  // clamp keeps a long frame from overshooting.
  tween.progress = std::clamp(tween.progress + dt * tween.rate, 0.0f, 1.0f);
  if (tween.progress < 1.0f) return false;
  tween.active = false;
  return true;
}

// Plays a sound once, at a volume and pitch, while the output has a device and a context.
void PlaySound(const char* name, float volume, float pitch = 1.0f) {
  EmwSoundOutput* out = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!out || !sounds || !out->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(name, true)) {
    out->Play(sound, volume, 0.0f, false, pitch, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

// The counter widget of its file: only a text widget is made from it.
Vyr::GUIWidget* LoadCounter() {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(DskInfluenceWidget::kCounterFile, true));
  if (!file) return nullptr;
  Vyr::BasicSerializator reader(file.Get());
  reader.SetExpectedRootClass(Vyr::GUITextWidget::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* widget = Vyr::Cast<Vyr::GUITextWidget>(root);
  // A root of another type is released here, since the caller receives null and could not do it.
  if (!widget && root) root->Release();
  return widget;
}

DskPaperWidget* LoadPaper() {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(DskInfluenceWidget::kPaperFile, true));
  return DskPaperWidget::LoadFromFile(file.Get());
}

}  // namespace

VYR_CLASS(DskInfluenceWidget, Vyr::GUIWidget)

Vyr::Point2D<float> DskInfluenceWidget::GetArcPoint(float x0, float y0, float x1, float y1, float t) {
  return DskArrowArc::PointAt({x0, y0}, {x1, y1}, t);
}

DskInfluenceWidget::DskInfluenceWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  frame_ = new Vyr::GUISpriteWidget("frame", kGuiTexture, kFrameSprite);
  // The highlight is not inserted as a child: RenderWidget draws it itself, beneath everything
  // else.
  highlight_ = new Vyr::GUISpriteWidget("highlight", kGuiTexture, kHighlightSprite, {}, Vyr::Color(0x00FFFFFFu));
  paper_.Reset();
  if (DskPaperWidget* paper = LoadPaper()) {
    paper_ = paper;
    // The member holds its own reference, so the one from the loader is given back; the counter
    // below works the same way.
    paper->Release();
  }
  if (Vyr::GUIWidget* counter = LoadCounter()) {
    counter_ = counter;
    counter->Release();
  }
  for (Vyr::GUIWidget* child : {static_cast<Vyr::GUIWidget*>(frame_.Get()), static_cast<Vyr::GUIWidget*>(paper_.Get()),
                                counter_.Get()})
    if (child) InsertObject(child, WIDGETS, 1);
  const float side = GetSize().x;
  // Makes the tile square by its width and lays out the parts created above.
  SetSize({side, side});
}

DskInfluenceWidget::~DskInfluenceWidget() {
  // This plain pointer refers to an entry of backEffects_, so it is cleared before the list.
  glowEffect_ = nullptr;
  backEffects_.clear();
  frontEffects_.clear();
  SetIconTexture(nullptr);
  RemoveAllGroups(true);
}

void DskInfluenceWidget::SetIconTexture(Vyr::Texture* texture) {
  // Adding the reference before releasing the old one keeps the texture alive when the same one is
  // set again.
  if (texture) texture->AddRef();
  if (iconTexture_) iconTexture_->Release();
  iconTexture_ = texture;
}

Vyr::GUITextWidget* DskInfluenceWidget::GetCounterText() const { return Vyr::Cast<Vyr::GUITextWidget>(counter_.Get()); }

void DskInfluenceWidget::SetSize(Vyr::Point2D<float> size) {
  const float w = size.x, h = size.y;
  if (paper_) paper_->SetSize({w, h});
  // A negative width is taken as none: the root of a negative number would poison every size below.
  const float s = std::max(std::sqrt(std::max(w, 0.0f) / 64.0f), 0.5f);
  if (counter_) {
    counter_->SetSize({w - 8 * s, h - 5 * s});
    if (Vyr::GUITextWidget* text = GetCounterText()) text->SetFontScale(s);
  }
  // The sprite gets a ratio to its natural width, not a length, and both axes use the tile's
  // width.
  frame_->SetSize({w / kNaturalWidth, w / kNaturalWidth});
  frame_->SetPosition({w / 2, h / 2, 0});
  // The paper style has a divisor of its own, so a change of paperStyle shows at the next SetSize.
  const float d = paperStyle ? 66.0f : kNaturalWidth;
  highlight_->SetSize({w / d, w / d});
  highlight_->SetPosition({w / 2, h / 2, 0});
  Vyr::GUIWidget::SetSize({w, h});
}

void DskInfluenceWidget::SetPosition(Vyr::Point3D<float> position) {
  // A move during a flight, such as a new grid layout, changes the landing point. The tweens move
  // the widget through the base class's method, so their own steps do not end up here.
  if (flyTween_.active) flyTween_.to = {position.x, position.y};
  Vyr::GUIWidget::SetPosition(position);
}

void DskInfluenceWidget::FadeTo(float alpha, float duration) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (duration <= 0) {
    alpha_ = alpha;
    return;
  }
  // The fade starts from the current alpha, so interrupting another one causes no jump.
  alphaTween_ = {alpha_, alpha, 1.0f / duration, 0, true};
}

void DskInfluenceWidget::ResizeTo(float width, float height, float duration) {
  if (duration <= 0) {
    SetSize({width, height});
    return;
  }
  const Vyr::Point2D<float> size = GetSize();
  sizeTween_ = {size, {width, height}, 1.0f / duration, 0, true};
}

void DskInfluenceWidget::StartFlight(Vyr::Point2D<float> from, float seconds) {
  // The current position is taken as the destination, so the widget must already stand at its
  // final place.
  const Vyr::Point3D<float> to = GetPosition();
  // A zero time, as when source and target coincide, starts the tween at progress 1. The next
  // update then lands it and plays the add effect, even with a time step of 0.
  const bool instant = !(seconds > 0);
  flyTween_ = {from, {to.x, to.y}, instant ? 1.0f : 1.0f / seconds, instant ? 1.0f : 0.0f, true};
  Vyr::GUIWidget::SetPosition({from.x, from.y, to.z});
}

Vyr::EffectInstObj* DskInfluenceWidget::AddEffect(const std::string& effect, bool front) {
  Vyr::EffectInstObj* instance =
      Vyr::EffectManager::Get()->CreateObjInstance(effect, "Common UI effect", GetAbsolutePosition(), false, false);
  if (!instance) return nullptr;
  (front ? frontEffects_ : backEffects_).emplace_back(instance);
  // The list holds the instance; the pointer is borrowed and lasts as long as the entry.
  return instance;
}

void DskInfluenceWidget::PlayAddEffect() {
  PlaySound(kSparkSound, 0.7f);
  AddEffect(kAddEffect, true);
}

void DskInfluenceWidget::PlayEndAnimation() {
  // Size and place are recorded before the shrinking starts; otherwise the end effect would be
  // scaled down to nothing with the tile.
  effectSize_ = GetSize().x;
  customEffectSize_ = true;
  effectPosition_ = GetAbsolutePosition();
  fixedEffectPosition_ = true;
  PlaySound(kEndSound, 0.7f);
  AddEffect(kEndEffect, true);
  const Vyr::Point2D<float> size = GetSize();
  const Vyr::Point3D<float> at = GetPosition();
  ResizeTo(0, 0, kEndTime);
  // Moving by half the size while shrinking keeps the centre still: a tile of 80 at (100, 100)
  // ends with no size at (140, 140).
  moveTween_ = {{at.x, at.y}, {at.x + size.x / 2, at.y + size.y / 2}, 1.0f / kEndTime, 0, true};
  // The next update sees this and stops the glow effect.
  glowing = false;
  FadeTo(0, kEndFade);
}

Vyr::Point3D<float> DskInfluenceWidget::EffectPlace(Vyr::Point3D<float> offset) const {
  if (fixedEffectPosition_) return effectPosition_;
  const Vyr::Point3D<float> at = position_;
  return offset + at;
}

void DskInfluenceWidget::UpdateEffects(Vyr::VyrTime dt, Vyr::Point3D<float> offset, EffectList& list) {
  const Vyr::Point3D<float> place = EffectPlace(offset);
  for (auto& instance : list)
    if (instance->GetEffect()) instance->EffectInstanceBase::Update(static_cast<float>(dt), 0, place, 1.0f);
  // An instance told to finish goes once its last particle has died.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Vyr::StrongRef<Vyr::EffectInstObj>& instance) {
                              const bool done = instance->IsStopped() && instance->particleCount == 0;
                              // The glow pointer is dropped together with its instance, or it
                              // would dangle after the erase.
                              if (done && instance.Get() == glowEffect_) glowEffect_ = nullptr;
                              return done;
                            }),
             list.end());
}

void DskInfluenceWidget::ApplyAlpha() {
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha_, 0.0f, 1.0f) * 255.0f);
  auto withAlpha = [](uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); };
  // The frame takes its colour from the paper's border, or white without a paper.
  const uint32_t decoration = paper_ ? paper_->borderColour.argb : 0xFFFFFFFFu;
  if (paper_) {
    // Paper and frame exclude each other: the one that does not fit the style gets alpha 0.
    const uint32_t paperAlpha = paperStyle ? a : 0;
    paper_->innerColour.argb = withAlpha(paper_->innerColour.argb, paperAlpha);
    paper_->borderColour.argb = withAlpha(paper_->borderColour.argb, paperAlpha);
  }
  frame_->SetColor(Vyr::Color(withAlpha(decoration, paperStyle ? 0 : a)));
  if (Vyr::GUITextWidget* text = GetCounterText()) text->SetColor(Vyr::Color(withAlpha(text->GetColor().argb, a)));
}

void DskInfluenceWidget::ShowInfluenceTooltip(Vyr::Point3D<float> offset) {
  DskTooltips::ShowInfluenceTooltip(this, GetRect(offset));
}

void DskInfluenceWidget::QueueTutorialHint(Vyr::Point3D<float> offset) {
  const Vyr::Point3D<float> at = offset + GetPosition();
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get())
    common->QueueTutorial(kTutorialName, 1, {at.x + 80, at.y + (paperStyle ? 0 : GetSize().y - 400), at.z});
}

int DskInfluenceWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const float step = static_cast<float>(dt);
  const float z = GetPosition().z;
  // The tweens run first, so that the effects, alpha and hover test below work with this frame's
  // values.
  if (moveTween_.active) {
    const bool done = Step(moveTween_, step);
    const Vyr::Point2D<float> p = EaseBetween(moveTween_.from, moveTween_.to, done ? 1.0f : moveTween_.progress);
    Vyr::GUIWidget::SetPosition({p.x, p.y, 0});
  }
  if (flyTween_.active) {
    const bool done = Step(flyTween_, step);
    const Vyr::Point2D<float> p = GetArcPoint(flyTween_.from.x, flyTween_.from.y, flyTween_.to.x, flyTween_.to.y,
                                                  done ? 1.0f : flyTween_.progress);
    Vyr::GUIWidget::SetPosition({p.x, p.y, z});
    // Landing triggers the add effect that StartFlyIn left out.
    if (done) PlayAddEffect();
  }
  if (sizeTween_.active) {
    const bool done = Step(sizeTween_, step);
    SetSize(EaseBetween(sizeTween_.from, sizeTween_.to, done ? 1.0f : sizeTween_.progress));
  }
  if (alphaTween_.active) {
    const bool done = Step(alphaTween_, step);
    const float t = done ? 1.0f : alphaTween_.progress;
    alpha_ = alphaTween_.from + (alphaTween_.to - alphaTween_.from) * Vyr::EaseInOutQuad(t);
  }
  // A result of 0 from the paper ends the update at once and is passed on.
  if (paper_ && paper_->UpdateWidget(dt, offset + GetPosition()) == 0) return 0;
  UpdateEffects(dt, offset, backEffects_);
  UpdateEffects(dt, offset, frontEffects_);
  ApplyAlpha();

  glowLevel_ = std::clamp(glowLevel_ + (glowing ? kGlowIn : -kGlowOut) * step, 0.0f, 1.0f);
  // The pointer doubles as a mark that the glow is running, so a running effect is not started
  // again each frame.
  if (glowing && !glowEffect_) {
    PlaySound(kSparkSound, 0.7f);
    glowEffect_ = AddEffect(kGlowEffect, false);
  } else if (!glowing && glowEffect_) {
    // The glow's particles die out instead of vanishing.
    glowEffect_->Stop();
    // The stopped instance stays in backEffects_ until UpdateEffects erases it; a new glow gets a
    // new instance.
    glowEffect_ = nullptr;
  }

  const float delay = Vyr::IGUIDrawer::GetCurrent()->GetTooltipDelay();
  // The test against 0 matters when the delay is 0: a widget that is not hovered would pass the
  // second test.
  if (GetHoverTime() > 0 && GetHoverTime() >= delay) ShowInfluenceTooltip(offset);

  const bool over = IsMouseOver(offset);
  // Observers hear about changes of the hover state alone, not about each frame.
  if (over != hovered_) {
    hovered_ = over;
    Vyr::Event event(over ? &InfluenceHoverBegin : &InfluenceHoverEnd, index, this);
    NotifyObservers(&event);
  }
  // The factor alpha_ takes the highlight away with a fading tile; at alpha 0 it is gone even
  // under the cursor.
  highlightLevel_ =
      std::clamp(highlightLevel_ + (hovered_ ? kHighlightSpeed : -kHighlightSpeed) * step, 0.0f, 1.0f) * alpha_;
  highlight_->SetColor(Vyr::Color((highlight_->GetColor().argb & 0x00FFFFFFu) |
                                  (static_cast<uint32_t>(highlightLevel_ * 255.0f) << 24)));

  if (tutorialPending) {
    tutorialTimer += step;
    if (tutorialTimer >= kTutorialDelay) {
      // Cleared before queueing, so one arming gives one hint.
      tutorialPending = false;
      QueueTutorialHint(offset);
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskInfluenceWidget::DrawEffects(Vyr::Point3D<float> offset, EffectList& list) {
  if (list.empty()) return;
  // A tile 96 wide draws its effects at 1.5 times their size; after PlayEndAnimation the recorded
  // width counts instead.
  const float scale = (customEffectSize_ ? effectSize_ : GetSize().x) / kEffectReference;
  const Vyr::Point3D<float> place = EffectPlace(offset);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // The two translations around the scale keep place fixed on the screen while the particles grow
  // or shrink about it.
  DX8::Translate(place.x, place.y);
  DX8::Scale(scale, scale);
  DX8::Translate(-place.x, -place.y);
  // Drawn from the newest to the oldest, so the oldest effect ends up on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->GetEffect()) (*it)->ApplyPendingTime(0, place, 1.0f);
  // Blend mode and transform are set back for whatever is drawn next.
  DX8::SetBlendMode(kBlendAlpha);
  DX8::SetTransform(saved);
}

void DskInfluenceWidget::DrawIcon(Vyr::Point3D<float> at) {
  const Vyr::Point2D<float> size = GetSize();
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha_, 0.0f, 1.0f) * 255.0f);
  const Vyr::SpriteRecord* sprite =
      iconTexture_ && iconSprite < iconTexture_->GetSpriteCount() ? &iconTexture_->GetSprite(iconSprite) : nullptr;
  // A sprite without area cannot be scaled to the tile: it counts as missing.
  if (!sprite || sprite->width == 0 || sprite->height == 0) {
    DX8::SetTexture(nullptr);
    // The placeholder is at most half opaque and fades with the tile.
    const uint32_t placeholderAlpha = static_cast<uint32_t>(std::clamp(alpha_, 0.0f, 1.0f) * 128.0f);
    Vyr::DrawRect(at.x, at.y, at.x + size.x, at.y + size.y, 0, kPlaceholderRgb | (placeholderAlpha << 24));
    return;
  }
  const float sx = size.x / static_cast<float>(sprite->width), sy = size.y / static_cast<float>(sprite->height);
  // The hot spot is scaled like the sprite: a 128-wide sprite on a 64-wide tile has sx 0.5, so a
  // hotX of 64 moves x by 32.
  const float x = at.x + sprite->hotX * sx, y = at.y + sprite->hotY * sy;
  iconTexture_->DrawRotatedScaled(iconSprite, x, y, 0, sx, sy, 0, (a << 24) | 0x00FFFFFFu);
  // The glow is a second, additive pass over the same icon, at half strength: full alpha and full
  // glow give 127.
  const uint32_t g = static_cast<uint32_t>(static_cast<float>(a) * glowLevel_ / 2.0f);
  if (g == 0) return;
  DX8::SetBlendMode(kBlendAdd);
  iconTexture_->DrawRotatedScaled(iconSprite, x, y, 0, sx, sy, 0, (g << 24) | 0x00FFFFFFu);
  DX8::SetBlendMode(kBlendAlpha);
}

int DskInfluenceWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::Point3D<float> at = offset + GetPosition();
  highlight_->RenderWidget(dt, at, param);
  DrawEffects(offset, backEffects_);
  // The paper card lies under the icon; drawn after it, an opaque card would hide the icon.
  if (paper_) paper_->RenderWidget(dt, at, param);
  DrawIcon(at);
  int result = 1;
  // Works on a copy of the child list, so a child that changes the list while drawing does not
  // upset the loop. The paper is skipped because it was drawn under the icon.
  for (Vyr::GUIWidget* child : std::vector<Vyr::GUIWidget*>(Widgets().Members().begin(), Widgets().Members().end()))
    if (child != paper_.Get()) result = child->RenderWidget(dt, at, param);
  // Front effects come last and so cover the icon, frame and counter.
  DrawEffects(offset, frontEffects_);
  return result;
}
