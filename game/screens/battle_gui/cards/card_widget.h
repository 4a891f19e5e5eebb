#pragma once
// One card on screen: what it shows (images, texts, icons, frame kind), a smoothed position,
// rotation and zoom, and the child objects that decorate it (effects, part transforms, animations,
// add-ons). Its owner updates and renders it; a renderer draws the face that looks at the viewer.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "game/screens/battle_gui/cards/card_part_transform_obj.h"
#include "game/screens/battle_gui/cards/card_renderer.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/cards/card_widget_properties.h"

class CardWidget;

// A text painted once into a render cache entry and drawn from there until it is marked stale.
struct CardText {
  std::string text;
  uint32_t colour = 0xFFFFFFFFu;
  CardCachedImage image;
  bool cached = false;
};

// One of the widget's images: a sprite of a sheet or a particle effect.
struct CardImageSlot {
  bool useEffect = false;
  Vyr::StrongRef<Vyr::Texture> texture;
  int32_t spriteId = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float offsetX = 0, offsetY = 0;
  Vyr::StrongRef<Vyr::EffectInstObj> effect;
  float effectScaleX = 1.0f, effectScaleY = 1.0f;

  void SetSprite(Vyr::Texture* sheet, int32_t sprite, float sx, float sy, float ox, float oy);
  CardImage ToImage() const;
};

struct CardIcon {
  Vyr::StrongRef<Vyr::Texture> texture;
  int32_t spriteId = 0;
};

// Every transform of a widget's "Element Transformations" group, applied in group order.
class CombinedPartTransform : public CardPartTransform {
 public:
  using Group = Vyr::StdVectorDynGroup<CardPartTransformObj>;
  explicit CombinedPartTransform(const Group& group) : group_(group) {}
  void Apply(float x, float y, int32_t part, int32_t index, CardPartPlacement& placement) override;

 private:
  const Group& group_;
};

class CardWidget : public Vyr::AppObject, public Vyr::AutoInstanceList<CardWidget> {
  VYR_DECLARE_CLASS(CardWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { PROPERTIES = 0, EFFECTS = 1, TRANSFORMS = 2, ANIMATIONS = 3, ADDONS_TOP = 4,
                               ADDONS_UNDER_TEXT = 5 };
  // The root listener parameter that asks for every text to be painted again.
  static constexpr int32_t kRootListenerParameter = 100;
  static constexpr float kMinSmoothing = 1.1920929e-7f;
  static constexpr int kStatBadgeCount = 4;

  CardWidget(std::string name, std::shared_ptr<CardWidgetCacheProvider> cacheProvider);
  ~CardWidget() override;

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime elapsed) override { return Render(elapsed, 0, 0); }
  // Draws the card with its position moved by (ox, oy).
  int Render(Vyr::VyrTime elapsed, float ox, float oy);

  void SetFrontRenderer(std::shared_ptr<CardRenderer> renderer);
  // For a widget made before the renderer provider: without a back renderer its back draws nothing.
  void SetBackRenderer(std::shared_ptr<CardRenderer> renderer) { back_ = std::move(renderer); }
  const std::shared_ptr<CardRenderer>& GetFrontRenderer() const { return front_; }
  const std::shared_ptr<CardRenderer>& GetBackRenderer() const { return back_; }
  CardWidgetCacheProvider* GetCacheProvider() const { return cacheProvider_.get(); }

  void MoveTo(float x, float y, float z, float smoothing);
  void RotateTo(float z, float y, float smoothing);
  void ZoomTo(float zoom, float smoothing);

  void SetCostText(const std::string& text) { SetText(cost, text); }
  void SetCostColour(uint32_t colour) { SetColour(cost, colour); }
  void SetTitleText(const std::string& text) { SetText(title, text); }
  void SetTitleColour(uint32_t colour) { SetColour(title, colour); }
  void SetDescriptionText(const std::string& text) { SetText(description, text); }
  void SetDescriptionColour(uint32_t colour) { SetColour(description, colour); }
  void SetPlaqueText(const std::string& text) { SetText(plaque, text); }
  void SetPlaqueColour(uint32_t colour) { SetColour(plaque, colour); }
  // Badges 0-3; any other index is ignored.
  void SetStatBadgeText(uint8_t index, const std::string& text);
  void InvalidateTextCaches();

  // The quad of the last draw, else an axis-aligned estimate around the current position.
  std::array<CardPoint, 4> GetCorners() const;
  // Strictly inside the quad; its outer edges are outside.
  bool HitTest(float x, float y) const;
  CardRect GetBounds() const;
  float GetScaleForSize(float width) const;
  float GetHeightForWidth(float width) const;

  Vyr::IDynGroup& Group(Group index) { return *GetGroup(index); }
  const CombinedPartTransform::Group& PartTransforms() const { return transforms_; }

  bool addonsShown = true;
  int32_t frameKind = CardFrameKind::kOther;
  CardText title, description, cost;
  std::array<CardText, kStatBadgeCount> statBadges;
  std::vector<CardIcon> icons;
  CardText plaque;
  float lastTextScale = 1.0f;
  Vyr::StrongRef<Vyr::SpriteInfoArray> inlineSprites;
  CardImageSlot art, rarityGem, marker;

  Vyr::Point3D<float> positionTarget{0, 0, 0}, position{0, 0, 0}, positionVelocity{0, 0, 0};
  float positionSmoothing = 0;
  Vyr::Point2D<float> rotationTarget{0, 0}, rotation{0, 0}, rotationVelocity{0, 0};  // (z, y) in turns
  float rotationSmoothing = 0;
  float zoomTarget = 1.0f, zoom = 1.0f, zoomVelocity = 0, zoomSmoothing = 0;
  float animationSpeed = 1.0f;
  std::array<CardPoint, 4> drawnCorners{};
  bool cornersValid = false;

 private:
  static void SetText(CardText& text, const std::string& value) {
    text.text = value;
    text.cached = false;
  }
  static void SetColour(CardText& text, uint32_t colour) {
    text.colour = colour;
    text.cached = false;
  }
  // The renderer of the face the rotation shows, and that face's mask.
  CardRenderer* FaceRenderer(int32_t* face) const;
  // Gives the text's cache entry back to its cache.
  static void ReleaseTextCache(CardText& text);
  void UpdateTextCache(CardText& text, Vyr::DynamicRenderCache* cache, const CardRect& rect,
                       std::function<void()> paint);

  std::shared_ptr<CardRenderer> front_, back_;
  std::shared_ptr<CardWidgetCacheProvider> cacheProvider_;
  Vyr::StdVectorDynGroup<CardWidgetProperties> properties_;
  Vyr::StdVectorDynGroup<CardWidgetEffect> effects_;
  Vyr::StdVectorDynGroup<CardPartTransformObj> transforms_;
  Vyr::StdVectorDynGroup<CardWidgetAnimation> animations_;
  Vyr::StdVectorDynGroup<Vyr::AppObject> addonsTop_;
  Vyr::StdVectorDynGroup<Vyr::AppObject> addonsUnderText_;
};

// Sets the front renderer of every live card widget: the card look changed.
void ReskinCardWidgets(const std::shared_ptr<CardRenderer>& front);
