#include "game/screens/battle_gui/cards/card_widget.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <queue>
#include <utility>

#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/render/render_cache.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_part_transform_obj.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/cards/card_widget_properties.h"

using Vyr::Color;
using Vyr::GetSetMemberProp;
using Vyr::GroupProperty;

// ---- images ----

void CardImageSlot::SetSprite(Vyr::Texture* sheet, int32_t sprite, float sx, float sy, float ox, float oy) {
  useEffect = false;
  texture = sheet;
  spriteId = sprite;
  scaleX = sx;
  scaleY = sy;
  offsetX = ox;
  offsetY = oy;
}

CardImage CardImageSlot::ToImage() const {
  if (useEffect) return CardEffectImage{effect.Get(), effectScaleX, effectScaleY};
  return CardSpriteImage{texture.Get(), spriteId, scaleX, scaleY, offsetX, offsetY};
}

// ---- children ----

void CombinedPartTransform::Apply(float x, float y, int32_t part, int32_t index, CardPartPlacement& placement) {
  for (CardPartTransformObj* transform : group_.Members())
    transform->AsPartTransform().Apply(x, y, part, index, placement);
}

// ---- the widget ----

namespace {

Vyr::Object* NamedWidget(const char* name) {
  return new CardWidget(name ? name : "", CardWidgetDefaults::GetDefaultCacheProvider());
}
Vyr::RefObj* DefaultWidget() { return new CardWidget("unnamed", CardWidgetDefaults::GetDefaultCacheProvider()); }

template <class Member>
void AddTextProperties(Vyr::CppClass* cls, const std::string& category, Member member) {
  using W = CardWidget;
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      category + "\\Text", 0, [member](W& w) { return (w.*member).text; },
      [member](W& w, const std::string& v) {
        (w.*member).text = v;
        (w.*member).cached = false;
      }));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      category + "\\Color", 0, [member](W& w) { return Color((w.*member).colour); },
      [member](W& w, const Color& v) {
        (w.*member).colour = v.argb;
        (w.*member).cached = false;
      }));
}

float Frac(float v) { return v - std::floor(v); }

// Moves `current` towards `target` as a critically damped spring of smoothing time `time`.
void SmoothComponent(float& current, float target, float& velocity, float time, float dt) {
  const float omega = 2.0f / time;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float k = (velocity + omega * change) * dt;
  velocity = (velocity - omega * k) * e;
  current = target + (change + k) * e;
}

template <size_t N>
void Smooth(std::array<float*, N> current, std::array<float, N> target, std::array<float*, N> velocity, float& time,
            float dt) {
  bool arrived = true;
  for (size_t i = 0; i < N; ++i) arrived = arrived && *current[i] == target[i];
  if (time <= CardWidget::kMinSmoothing || arrived) {
    for (size_t i = 0; i < N; ++i) *current[i] = target[i];
    time = 0;
    return;
  }
  for (size_t i = 0; i < N; ++i) SmoothComponent(*current[i], target[i], *velocity[i], time, dt);
}

// Asks for an image in an entry the text already holds, so that it is painted again where it was.
class PageSlotImage : public Vyr::SingleBufferRenderCache::CachedImage {
 public:
  PageSlotImage(Vyr::SingleBufferRenderCache* page, int32_t entry) : CachedImage(page) { entryIndex_ = entry; }
};
class CacheSlotImage : public Vyr::DynamicRenderCache::CachedImage {
 public:
  CacheSlotImage(Vyr::DynamicRenderCache* cache, int32_t slot) : CachedImage(cache) { entryIndex_ = slot; }
};

// Whether an image of `bounds` fits on `page` once its entry `entry` has given up its place.
bool FitsInPlaceOf(Vyr::SingleBufferRenderCache& page, int32_t entry, const Vyr::CacheRect& bounds) {
  std::vector<Vyr::SingleBufferRenderCache::Entry> entries;
  for (size_t i = 0; i < page.GetEntryCount(); ++i) entries.push_back(page.GetEntryRecord(static_cast<int32_t>(i)));
  entries[static_cast<size_t>(entry)].placed = {0, 0, -1, -1};
  const auto* target = page.GetRenderTarget();
  for (const Vyr::CacheRect& free :
       Vyr::SingleBufferRenderCache::ComputeFreeRects(static_cast<int32_t>(target->width),
                                                      static_cast<int32_t>(target->height),
                                                      static_cast<int32_t>(page.GetMargin()), entries))
    if (free.Width() >= bounds.Width() && free.Height() >= bounds.Height()) return true;
  return false;
}

// Paints a new image into the cache entry `slot` holds; the entry's old place is reused when the
// new image fits there, so texts that change often do not fill the cache.
bool RepaintSlot(Vyr::DynamicRenderCache& cache, int32_t slot, const Vyr::CacheRect& bounds,
                 std::function<void()> paint) {
  auto [pageIndex, pageEntry] = cache.GetEntryRecord(slot);
  if (pageIndex >= 0 && static_cast<size_t>(pageIndex) < cache.GetPageCount() && pageEntry > 0) {
    Vyr::SingleBufferRenderCache& page = cache.GetPage(static_cast<size_t>(pageIndex));
    if (FitsInPlaceOf(page, pageEntry, bounds)) {
      PageSlotImage image(&page, pageEntry);
      image.AddElement(bounds, std::move(paint));
      return !image.GetEntry().second;
    }
  }
  CacheSlotImage image(&cache, slot);
  image.AddElement(bounds, std::move(paint));
  return !image.GetEntry().second;
}

}  // namespace

void CardWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = CardWidget;
  cls->AddGroupProperty(new GroupProperty("Properties", W::PROPERTIES, CardWidgetProperties::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Effects", W::EFFECTS, CardWidgetEffect::StaticClass()));
  cls->AddGroupProperty(
      new GroupProperty("Element Transformations", W::TRANSFORMS, CardPartTransformObj::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Animations", W::ANIMATIONS, CardWidgetAnimation::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Visual Addons (top)", W::ADDONS_TOP, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(
      new GroupProperty("Visual Addons (under text)", W::ADDONS_UNDER_TEXT, Vyr::AppObject::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Animation speed", 0, [](W& w) { return w.animationSpeed; }, [](W& w, const float& v) { w.animationSpeed = v; }));
  AddTextProperties(cls, "Cost", &W::cost);
  AddTextProperties(cls, "Title", &W::title);
  AddTextProperties(cls, "Description", &W::description);
  AddTextProperties(cls, "Plaque", &W::plaque);
}

VYR_IMPLEMENT_CLASS(CardWidget, "CardWidget", &NamedWidget, &DefaultWidget, nullptr, &CardWidget::RegisterProperties,
                    VYR_BASE(CardWidget, Vyr::AppObject))

CardWidget::CardWidget(std::string name, std::shared_ptr<CardWidgetCacheProvider> cacheProvider)
    : AppObject(std::move(name)), cacheProvider_(std::move(cacheProvider)) {
  SetGroupCount(6);
  SetGroup(PROPERTIES, &properties_);
  SetGroup(EFFECTS, &effects_);
  SetGroup(TRANSFORMS, &transforms_);
  SetGroup(ANIMATIONS, &animations_);
  SetGroup(ADDONS_TOP, &addonsTop_);
  SetGroup(ADDONS_UNDER_TEXT, &addonsUnderText_);
  if (CardRendererProvider* provider = CardRendererProvider::Instance()) {
    front_ = provider->GetRenderer(CardRendererProvider::kNormalFrontStyle);
    back_ = provider->GetRenderer(CardRendererProvider::kBackStyle);
  }
  if (Vyr::Root* root = Vyr::Root::Instance()) root->AddRootListener(this, kRootListenerParameter);
}

// The root's listener list holds the widget weakly and drops it once it is gone.
CardWidget::~CardWidget() {
  RemoveAllGroups(true);
  // The texts' places in the shared caches go to the cards that come after: a run deals thousands.
  for (CardText* text : {&title, &description, &cost, &plaque}) ReleaseTextCache(*text);
  for (CardText& badge : statBadges) ReleaseTextCache(badge);
}

void CardWidget::ReleaseTextCache(CardText& text) {
  if (text.image.cache) text.image.cache->Release(text.image.slot);
  text.image.cache = nullptr;
  text.image.slot = 0;
  text.cached = false;
}

void CardWidget::SetFrontRenderer(std::shared_ptr<CardRenderer> renderer) {
  front_ = std::move(renderer);
  InvalidateTextCaches();
}

void CardWidget::InvalidateTextCaches() {
  for (CardText* text : {&title, &description, &cost, &plaque}) text->cached = false;
  for (CardText& badge : statBadges) badge.cached = false;
}

void CardWidget::SetStatBadgeText(uint8_t index, const std::string& text) {
  if (index >= kStatBadgeCount) return;
  SetText(statBadges[index], text);
}

void CardWidget::MoveTo(float x, float y, float z, float smoothing) {
  positionTarget = {x, y, z};
  if (smoothing < kMinSmoothing) {
    position = positionTarget;
    positionSmoothing = 0;
  } else {
    positionSmoothing = smoothing;
  }
}

void CardWidget::RotateTo(float z, float y, float smoothing) {
  rotationTarget = {z, y};
  if (smoothing < kMinSmoothing) {
    rotation = rotationTarget;
    rotationSmoothing = 0;
  } else {
    rotationSmoothing = smoothing;
  }
}

void CardWidget::ZoomTo(float value, float smoothing) {
  zoomTarget = value;
  if (smoothing < kMinSmoothing) {
    zoom = zoomTarget;
    zoomSmoothing = 0;
  } else {
    zoomSmoothing = smoothing;
  }
}

int CardWidget::Update(Vyr::VyrTime elapsed) {
  Smooth<3>({&position.x, &position.y, &position.z}, {positionTarget.x, positionTarget.y, positionTarget.z},
            {&positionVelocity.x, &positionVelocity.y, &positionVelocity.z}, positionSmoothing, elapsed);
  Smooth<2>({&rotation.x, &rotation.y}, {rotationTarget.x, rotationTarget.y},
            {&rotationVelocity.x, &rotationVelocity.y}, rotationSmoothing, elapsed);
  Smooth<1>({&zoom}, {zoomTarget}, {&zoomVelocity}, zoomSmoothing, elapsed);

  for (Vyr::VyrGroup index = PROPERTIES; index <= ADDONS_UNDER_TEXT; ++index)
    if (GetGroup(index)->Update(elapsed) == 0 && GetParentCount() == 0) return 0;

  if (front_) {
    const float scale = front_->GetTextScale();
    if (scale != lastTextScale) {
      lastTextScale = scale;
      description.cached = false;
    }
  }
  return 1;
}

int CardWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::Root::kNotifyEvent) {
    auto* rootEvent = static_cast<Vyr::RootEvent*>(event);
    if (rootEvent->parameter == kRootListenerParameter && rootEvent->sender && rootEvent->sender == Vyr::Root::Instance())
      InvalidateTextCaches();
  }
  return 1;
}

CardRenderer* CardWidget::FaceRenderer(int32_t* face) const {
  const float fy = Frac(rotation.y + 0.25f);
  const bool front = fy < 0.5f;
  if (face) *face = front ? CardWidgetEffect::kFront : CardWidgetEffect::kBack;
  return front ? front_.get() : back_.get();
}

std::array<CardPoint, 4> CardWidget::GetCorners() const {
  if (cornersValid) return drawnCorners;
  CardRenderer* renderer = FaceRenderer(nullptr);
  if (!renderer) return {CardPoint{position.x, position.y}, {position.x, position.y}, {position.x, position.y},
                         {position.x, position.y}};
  const CardPoint size = renderer->GetCardSize();
  const float hw = zoom * size.x / 2, hh = zoom * size.y / 2;
  return {CardPoint{position.x - hw, position.y - hh}, {position.x + hw, position.y - hh},
          {position.x + hw, position.y + hh}, {position.x - hw, position.y + hh}};
}

namespace {

// The side of the line A -> B that P lies on: positive on the left, 0 on the line.
float Side(CardPoint a, CardPoint b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

}  // namespace

bool CardWidget::HitTest(float x, float y) const {
  // The drawn quad is convex: a point is strictly inside when it lies strictly on the same side of
  // all four edges. Its diagonals are inside, its edges outside, and a quad seen edge-on has no inside.
  const std::array<CardPoint, 4> c = GetCorners();
  bool left = true, right = true;
  for (size_t i = 0; i < c.size(); ++i) {
    const float side = Side(c[i], c[(i + 1) % c.size()], x, y);
    left = left && side > 0;
    right = right && side < 0;
  }
  return left || right;
}

CardRect CardWidget::GetBounds() const {
  const std::array<CardPoint, 4> c = GetCorners();
  CardRect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const CardPoint& p : c) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

float CardWidget::GetScaleForSize(float width) const {
  return front_ ? width / front_->GetCardSize().x : 1.0f;
}

float CardWidget::GetHeightForWidth(float width) const {
  return front_ ? GetScaleForSize(width) * front_->GetCardSize().y : width * 1.5f;
}

void CardWidget::UpdateTextCache(CardText& text, Vyr::DynamicRenderCache* cache, const CardRect& rect,
                                 std::function<void()> paint) {
  const Vyr::CacheRect bounds{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                              static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
  bool ok = false;
  if (!cache) {
    ok = false;
  } else if (!text.image.cache || text.image.cache != cache) {
    text.image.cache = cache;
    Vyr::DynamicRenderCache::CachedImage image(cache);
    image.AddElement(bounds, std::move(paint));
    const auto [slot, failed] = image.GetEntry();
    text.image.slot = slot;
    ok = !failed;
  } else {
    ok = RepaintSlot(*cache, text.image.slot, bounds, std::move(paint));
  }
  if (!ok) Vyr::Log(Vyr::LOG_ERROR, "CardWidget(%s)::DrawCost: cache failure", GetName().c_str());
  text.cached = true;
}

int CardWidget::Render(Vyr::VyrTime elapsed, float ox, float oy) {
  int32_t face = 0;
  CardRenderer* renderer = FaceRenderer(&face);
  if (!renderer) return 1;
  const float fz = Frac(rotation.x);
  const float fy = Frac(rotation.y + 0.25f);

  auto laterLayer = [](CardWidgetEffect* a, CardWidgetEffect* b) { return a->layer > b->layer; };
  std::priority_queue<CardWidgetEffect*, std::vector<CardWidgetEffect*>, decltype(laterLayer)> heap(laterLayer);
  for (CardWidgetEffect* effect : effects_.Members())
    if ((effect->faces & face) == face) heap.push(effect);

  const d3d9::D3DXMATRIX m0 = DX8::GetTransform();
  DX8::Translate(position.x + ox, position.y + oy);
  const d3d9::D3DXMATRIX m1 = DX8::GetTransform();
  DX8::Rotate(0, 0, -2.0f * std::numbers::pi_v<float> * fz);
  const CardPoint size = renderer->GetCardSize();
  const float w = size.x, h = size.y;
  const float g = fy < 0.5f ? 4 * fy - 1 : 4 * fy - 3;
  const float f = 1 - std::fabs(g);
  const float pivotX = g < 0 ? 0 : w, pivotY = h / 2;
  DX8::Scale(f, 1);
  DX8::Translate(-pivotX, -pivotY);
  DX8::Taper(g < 0, 0.3f * f + 0.7f, w, h);
  DX8::Translate(pivotX, pivotY);
  DX8::Scale(zoom, zoom);
  const d3d9::D3DXMATRIX m2 = DX8::GetTransform();

  const CardPoint local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    d3d9::D3DXVECTOR3 in(local[i].x, local[i].y, 0), out;
    d3d9::D3DXVec3TransformCoord(&out, &in, &m2);
    drawnCorners[static_cast<size_t>(i)] = {out.x - ox, out.y - oy};
  }
  cornersValid = true;

  while (!heap.empty() && heap.top()->layer <= 0) heap.pop();
  auto effectsUpTo = [&](int32_t n) {
    while (!heap.empty() && heap.top()->layer <= n) {
      CardWidgetEffect* effect = heap.top();
      heap.pop();
      Vyr::EffectInstObj* instance = effect->GetInstance();
      if (!instance) continue;
      if (effect->applyCardTransforms) {
        instance->Render(elapsed);
      } else {
        DX8::SetTransform(m1);
        instance->Render(elapsed);
        DX8::SetTransform(m2);
      }
      if (!DX8::GraphicsState.deviceLost) DX8::SetBlendMode(1);
    }
  };

  CombinedPartTransform transform(transforms_);
  const int32_t kind = frameKind;
  effectsUpTo(1);
  renderer->DrawArt(kind, art.ToImage(), transform);
  const int32_t iconCount = static_cast<int32_t>(icons.size());
  for (int32_t i = 0; i < iconCount; ++i) {
    const CardIcon& icon = icons[static_cast<size_t>(i)];
    renderer->DrawIcon(kind, icon.texture.Get(), icon.spriteId, MakeCardCode(i, iconCount), transform);
  }
  effectsUpTo(2);
  renderer->DrawFrame(kind, transform);
  effectsUpTo(3);
  renderer->DrawMarker(kind, marker.ToImage(), transform);
  renderer->DrawCostGem(kind, transform);
  std::vector<std::pair<int32_t, int32_t>> shownBadges;  // (badge, position code)
  for (int32_t k = 0; k < kStatBadgeCount; ++k)
    if (!statBadges[static_cast<size_t>(k)].text.empty())
      shownBadges.emplace_back(k, MakeCardCode(k, static_cast<int32_t>(shownBadges.size())));
  for (auto [k, code] : shownBadges) renderer->DrawStatBadge(code, kind, transform);
  effectsUpTo(4);
  renderer->DrawCorners(kind, transform);
  effectsUpTo(5);
  renderer->DrawTitleBanner(kind, transform);
  effectsUpTo(6);
  if (addonsShown)
    for (auto it = addonsUnderText_.Members().rbegin(); it != addonsUnderText_.Members().rend(); ++it)
      (*it)->Render(elapsed);

  // Texts are painted by the front renderer only: the back paints none, and a text made stale while
  // the back shows must still be there when the card turns over.
  CardRenderer* painter = front_.get();
  CardPartIdentityTransform identity;
  CardWidgetCacheProvider* caches = cacheProvider_.get();
  const CardInlineSprites noSprites{};
  const CardInlineSprites descriptionSprites =
      inlineSprites ? CardInlineSprites{inlineSprites->GetElements(), inlineSprites->GetCount()} : noSprites;
  auto refresh = [&](CardText& text, Vyr::DynamicRenderCache* (CardWidgetCacheProvider::*getCache)(),
                     CardRect (CardRenderer::*getRect)(int32_t, CardPartTransform&),
                     void (CardRenderer::*paint)(int32_t, const std::string&, uint32_t, CardInlineSprites),
                     CardInlineSprites sprites) {
    if (text.cached || !painter) return;
    const CardRect rect = (painter->*getRect)(kind, identity);
    UpdateTextCache(text, caches ? (caches->*getCache)() : nullptr, rect,
                    [painter, paint, kind, &text, sprites] { (painter->*paint)(kind, text.text, text.colour, sprites); });
  };
  refresh(description, &CardWidgetCacheProvider::GetDescriptionCache, &CardRenderer::GetDescriptionRect,
          &CardRenderer::RenderDescriptionText, descriptionSprites);
  renderer->DrawDescriptionText(kind, description.image, transform);
  refresh(title, &CardWidgetCacheProvider::GetTitleCache, &CardRenderer::GetTitleRect, &CardRenderer::RenderTitleText,
          noSprites);
  renderer->DrawTitleText(kind, title.image, transform);
  refresh(cost, &CardWidgetCacheProvider::GetCostCache, &CardRenderer::GetCostRect, &CardRenderer::RenderCostText,
          noSprites);
  renderer->DrawCostText(kind, cost.image, transform);
  for (const auto& shown : shownBadges) {
    const auto code = shown.second;  // a plain variable: clang's lambdas cannot capture a binding
    CardText& badge = statBadges[static_cast<size_t>(shown.first)];
    if (!badge.cached && painter) {
      const CardRect rect = painter->GetStatBadgeRect(code, kind, identity);
      UpdateTextCache(badge, caches ? caches->GetCostCache() : nullptr, rect, [painter, code, kind, &badge] {
        painter->RenderStatBadgeText(code, kind, badge.text, badge.colour, {});
      });
    }
    renderer->DrawStatBadgeText(code, kind, badge.image, transform);
  }
  effectsUpTo(7);
  refresh(plaque, &CardWidgetCacheProvider::GetPlaqueCache, &CardRenderer::GetPlaqueRect,
          &CardRenderer::RenderPlaqueText, noSprites);
  renderer->DrawPlaqueText(kind, plaque.image, transform);
  effectsUpTo(8);
  renderer->DrawRarityGem(kind, rarityGem.ToImage(), transform);
  effectsUpTo(9);
  if (addonsShown)
    for (auto it = addonsTop_.Members().rbegin(); it != addonsTop_.Members().rend(); ++it) (*it)->Render(elapsed);

  DX8::SetTransform(m0);
  return 1;
}

void ReskinCardWidgets(const std::shared_ptr<CardRenderer>& front) {
  // Copied: a widget may go while the others are re-skinned.
  const std::set<CardWidget*> widgets = CardWidget::Instances();
  for (CardWidget* widget : widgets) widget->SetFrontRenderer(front);
}
