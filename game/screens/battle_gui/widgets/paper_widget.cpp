/*
 * Builds the look of a paper sheet from stacked layers and runs the two groups of child widgets
 * that live between them. RenderWidget works out the sheet's rectangle once and hands it to one
 * method per layer; the order of those calls is what puts one layer over another. The style byte
 * picks the margins and the drawing routine of a layer, so a new style has to be considered in
 * each of them. The same fields are filled from the property table and from the stored record.
 * Textures sit in raw pointers that own one reference each, which is why replacing or dropping one
 * goes through Hold.
 */
#include "game/screens/battle_gui/widgets/paper_widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/text_utils.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Below this width or height DrawShadow no longer draws the shadow at its own size but scales it
// down.
constexpr float kMinShadowSide = 90.0f;
constexpr int32_t kBlendAlpha = 1, kBlendMultiply = 4;

// The new texture gains its reference before the old one loses its own. In the other order,
// passing the texture already in the slot could destroy it when the slot held the last reference.
// A null texture just empties the slot.
void Hold(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

uint32_t Alpha(Vyr::Color c) { return c.argb >> 24; }

// A negative amount shrinks the rectangle: {0, 0, 100, 50} grown by -1 is {1, 1, 99, 49}.
Vyr::GUIRect Grown(const Vyr::GUIRect& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

}  // namespace

void DskPaperWidget::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskPaperWidget;
  // The group numbers here must be the ones the constructor passes to SetGroup, or a property
  // would address the wrong set of children.
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (below paper treat.)", P::BELOW_TREATMENT, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (above paper treat.)", P::ABOVE_TREATMENT, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, uint8_t>(
      "Style", 0, [](P& p) { return p.style; }, [](P& p, const uint8_t& v) { p.style = v; }));
  // The strength is the alpha byte of shadowColour, and setting it keeps the colour bits: 0x80
  // applied to 0xFF112233 gives 0x80112233.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, uint8_t>(
      "Shadow strength", 0, [](P& p) { return uint8_t(Alpha(p.shadowColour)); },
      [](P& p, const uint8_t& v) { p.shadowColour.argb = (p.shadowColour.argb & 0x00FFFFFFu) | (uint32_t(v) << 24); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, bool>(
      "Paper Treatment", 0, [](P& p) { return p.paperTreatment; }, [](P& p, const bool& v) { p.paperTreatment = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, uint8_t>(
      "Corner Decoration", 0, [](P& p) { return p.cornerDecoration; },
      [](P& p, const uint8_t& v) { p.cornerDecoration = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Background\\Inner Color", 0, [](P& p) { return p.innerColour; },
      [](P& p, const Vyr::Color& v) { p.innerColour = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Background\\Outer Color", 0, [](P& p) { return p.outerColour; },
      [](P& p, const Vyr::Color& v) { p.outerColour = v; }));
  // The setter goes through SetImageTexture and not straight to the pointer, so the reference
  // counts stay right.
  cls->AddValueProperty(new Vyr::GetSetPointerProp<P, Vyr::Texture>(
      "Background\\Image Texture", 0, Vyr::Texture::StaticClass(), [](P& p) { return p.GetImageTexture(); },
      [](P& p, Vyr::Texture* t) { p.SetImageTexture(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, uint32_t>(
      "Background\\Image Sprite", 0, [](P& p) { return p.imageSprite; },
      [](P& p, const uint32_t& v) { p.imageSprite = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Background\\Image Filter Color", 0, [](P& p) { return p.imageFilterColour; },
      [](P& p, const Vyr::Color& v) { p.imageFilterColour = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Inner Decoration\\Color", 0, [](P& p) { return p.ornamentColour; },
      [](P& p, const Vyr::Color& v) { p.ornamentColour = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Paper Border\\Color", 0, [](P& p) { return p.borderColour; },
      [](P& p, const Vyr::Color& v) { p.borderColour = v; }));
}

namespace {

bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& value) { return s->SerializeBytes(&value, 1); }
bool SerializeColour(Vyr::ObjectSerializator* s, Vyr::Color& value) { return s->Serialize32(&value.argb, 1); }

}  // namespace

VYR_CLASS(DskPaperWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(DskPaperWidget)

DskPaperWidget::DskPaperWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  ornamentTexture_ = textures->GetTexture(kOrnamentTexture, true);
  treatmentTexture_ = textures->GetTexture(kTreatmentTexture, true);
  // Paper widgets use the drawer that already exists and create one only when there is none.
  if (EmwGUIDrawerBase* existing = EmwGUIDrawerBase::GetInstance())
    drawer_ = existing;
  else
    drawer_ = new EmwGUIDrawerBase;
  const uint32_t groupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  below_.flags = groupFlags;
  above_.flags = groupFlags;
  SetGroup(BELOW_TREATMENT, &below_);
  SetGroup(ABOVE_TREATMENT, &above_);
}

DskPaperWidget::~DskPaperWidget() {
  // The base class knows the groups by address, yet they are members here and are destroyed before
  // its destructor runs. They are taken out first so that it never meets dead groups.
  RemoveAllGroups(true);
  Hold(imageTexture_, nullptr);
  Hold(ornamentTexture_, nullptr);
  Hold(treatmentTexture_, nullptr);
  drawer_.Reset();
}

void DskPaperWidget::SetImageTexture(Vyr::Texture* texture) { Hold(imageTexture_, texture); }

EmwGUIDrawerBase* DskPaperWidget::GetPaperDrawer() const { return Vyr::Cast<EmwGUIDrawerBase>(drawer_.Get()); }

// The division is done in double because a float cannot hold all digits of a large hash, and the
// fraction is what remains after the big part is removed. A hash of 1467968 gives about 1.5, so
// the result is about 0.5.
float DskPaperWidget::StringHashFraction(const std::string& text) {
  const double h = static_cast<double>(Vyr::MurmurHash3(text.data(), text.size())) / 978645.3125;
  return static_cast<float>(h - std::floor(h));
}

// Style 3 pulls the shadow one unit inside the sheet; the other styles let it reach 9 units past
// each edge.
float DskPaperWidget::ShadowMargin() const { return style == 3 ? -1.0f : 9.0f; }
// The 10 units for styles 0 and 1 equal the outline width in DrawPlainBackground. Change the two
// together.
float DskPaperWidget::ImageMargin() const { return style <= 1 ? 10.0f : 0.0f; }
float DskPaperWidget::CornerMargin() const { return style == 3 ? 0.0f : 10.0f; }

// ---- file record

bool DskPaperWidget::SerializeBackgroundTexture(Vyr::ObjectSerializator* s, Vyr::Texture*& texture) {
  // When saving, the flag comes from the pointer; when loading, the stream overwrites it, so the
  // pointer's state does not decide whether a name is read.
  bool present = texture != nullptr;
  if (!s->SerializeBools(&present, 1)) return false;
  if (!present) return true;
  std::string name = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  // This call passes false and Hold takes the reference, whereas the constructor passes true and
  // stores the result directly.
  if (s->IsLoading()) Hold(texture, Vyr::TextureManager::Get()->GetTexture(name, false));
  return true;
}

// One sequence of calls serves both reading and writing, so its order is the file format. The
// chain stops at the first failure, and fields read before that keep their new values.
bool DskPaperWidget::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!SerializeByte(s, version)) return false;
  if (version != 1 && version != 2) return Vyr::Fail("DskPaperWidget::Serialize -> unknown version %d", int(version));
  if (!SerializeByte(s, style) || !SerializeColour(s, shadowColour) || !SerializeColour(s, innerColour) ||
      !SerializeColour(s, outerColour) || !SerializeBackgroundTexture(s, imageTexture_) ||
      !s->Serialize32(&imageSprite, 1) || !SerializeColour(s, imageFilterColour) ||
      !SerializeColour(s, ornamentColour) || !SerializeByte(s, ornamentSize) ||
      !s->SerializeBools(&paperTreatment, 1) || !SerializeByte(s, borderThickness) ||
      !SerializeColour(s, borderColour) || !SerializeByte(s, cornerDecoration))
    return false;
  // Only version 2 records carry the image mode. For a version 1 record it is set to stretch
  // explicitly, since the widget being loaded into may hold another mode.
  if (version >= 2) return SerializeByte(s, imageMode);
  if (s->IsLoading()) imageMode = IMAGE_STRETCH;
  return true;
}

DskPaperWidget* DskPaperWidget::LoadFromFile(Vyr::File* file) {
  if (!file) return nullptr;
  Vyr::BasicSerializator reader(file);
  // A root of another kind is skipped before anything is made of it.
  reader.SetExpectedRootClass(DskPaperWidget::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* paper = Vyr::Cast<DskPaperWidget>(root);
  // An object of another class is released here, because the caller gets null and could not do it.
  if (!paper && root) root->Release();
  return paper;
}

// ---- update and drawing

int DskPaperWidget::UpdateGroup(Vyr::StdListDynGroup<Vyr::GUIWidget>& group, Vyr::VyrTime dt,
                                Vyr::Point3D<float> at) {
  // A child's update may add or remove widgets. The copy keeps the loop valid and its references
  // keep each child alive until the loop ends, so a child removed midway is still updated.
  const std::vector<Vyr::StrongRef<Vyr::GUIWidget>> copy(group.Members().begin(), group.Members().end());
  for (const auto& child : copy)
    if (child->UpdateWidget(dt, at) == 0) return 0;
  return 1;
}

// Children receive the sheet's absolute corner: offset (100, 50) with position (20, 10) gives them
// (120, 60). The base class gets the offset unchanged. A child returning 0 ends the whole pass,
// including the upper group and the base update.
int DskPaperWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::Point3D<float> at = offset + GetPosition();
  if (UpdateGroup(below_, dt, at) == 0 || UpdateGroup(above_, dt, at) == 0) return 0;
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskPaperWidget::DrawGroup(Vyr::StdListDynGroup<Vyr::GUIWidget>& group, Vyr::VyrTime dt, const Vyr::GUIRect& r,
                               int param) {
  if (group.Members().empty()) return;
  const std::vector<Vyr::StrongRef<Vyr::GUIWidget>> copy(group.Members().begin(), group.Members().end());
  Vyr::ClipRectScope clip;
  clip.Narrow(r);
  // Drawing runs backwards while updating runs forwards, so the first member is updated first and
  // ends up on top of its siblings. The clip keeps them all within the sheet.
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->RenderWidget(dt, {r.left, r.top, 0}, param);
  clip.Restore();
}

// This must agree with DrawPlainBackground. If it returned true where no opaque rectangle follows,
// the hole left in the shadow would show. An image with full filter alpha replaces that rectangle,
// and style 2 draws a panel instead, so neither counts as cover.
bool DskPaperWidget::HidesItsShadow() const {
  // The plain background's inner rectangle, opaque and blended normally, over the whole sheet.
  const bool plain = !(imageTexture_ && Alpha(imageFilterColour) == 255) && style != 2;
  return plain && Alpha(innerColour) == 255 && DX8::GraphicsState.blendMode == kBlendAlpha &&
         DX8::GraphicsState.colorOperation == 1;
}

void DskPaperWidget::DrawShadow(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r) {
  const Vyr::GUIRect s = Grown(r, ShadowMargin());
  const float w = s.right - s.left, h = s.bottom - s.top;
  // The shadow under an opaque sheet never shows: it is left out a unit inside the sheet's edges, so
  // the two still meet on every pixel.
  const bool hidden = HidesItsShadow();
  Vyr::GUIRect under = Grown(r, -1.0f);
  if (w >= kMinShadowSide && h >= kMinShadowSide) {
    drawer->DrawPaperShadow(s, shadowColour.argb, hidden ? &under : nullptr);
    return;
  }
  // A small sheet gets the smallest whole shadow scaled down, not a broken one.
  if (w <= 0 || h <= 0) return;
  // Each axis shrinks on its own. A shadow area of 45 by 120 gives sx 0.5 and sy 1: it is drawn as
  // 90 by 120 and squeezed to half its width.
  const float sx = w < kMinShadowSide ? w / kMinShadowSide : 1.0f, sy = h < kMinShadowSide ? h / kMinShadowSide : 1.0f;
  // The hole must be given in the unscaled space the shadow is drawn in. For a sheet 27 wide with
  // margin 9, the area is 45 wide and the hole runs from 10 to 35, which becomes 20 to 70 out of
  // 90.
  under = {(under.left - s.left) / sx, (under.top - s.top) / sy, (under.right - s.left) / sx,
           (under.bottom - s.top) / sy};
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(s.left, s.top);
  DX8::Scale(sx, sy);
  drawer->DrawPaperShadow({0, 0, std::max(w, kMinShadowSide), std::max(h, kMinShadowSide)}, shadowColour.argb,
                          hidden ? &under : nullptr);
  // Later layers draw in the same transform, so the shift and scale must not outlive the shadow.
  DX8::SetTransform(saved);
}

void DskPaperWidget::DrawPlainBackground(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r) {
  // With filter alpha between 1 and 254 both layers are drawn, and the image goes over the plain
  // colour.
  if (imageTexture_ && Alpha(imageFilterColour) == 255) return;
  DX8::SetTexture(nullptr);
  if (style <= 1) Vyr::DrawRectOutline(r.left, r.top, r.right, r.bottom, 0, 10.0f, outerColour.argb);
  if (style != 2) {
    Vyr::DrawRect(r.left, r.top, r.right, r.bottom, 0, innerColour.argb);
    return;
  }
  // Style 2 only. DrawPanel takes a size but no position, so the origin is moved to the sheet's
  // corner first.
  Vyr::ClipRectScope clip;
  clip.Narrow(r);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(r.left, r.top);
  drawer->DrawPanel(r.right - r.left, r.bottom - r.top, innerColour.argb, 1.0f);
  DX8::SetTransform(saved);
  clip.Restore();
}

void DskPaperWidget::DrawBackgroundImage(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r) {
  if (!imageTexture_ || Alpha(imageFilterColour) == 0) return;
  // The sprite id comes from a file: one outside the table, or without area, draws nothing.
  if (imageSprite >= imageTexture_->GetSpriteCount()) return;
  const Vyr::SpriteRecord& sprite = imageTexture_->GetSprite(imageSprite);
  const float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
  if (sw <= 0 || sh <= 0) return;
  const float m = ImageMargin();
  // The image covers the sheet plus its margin on both sides: a 200 by 100 sheet in style 0 gives
  // an area of 220 by 120.
  const float w = (r.right - r.left) + 2 * m, h = (r.bottom - r.top) + 2 * m;
  if (imageMode == IMAGE_STRETCH) {
    // The position passed on is that of the sprite's hot spot, so its scaled offset is added to
    // bring the sprite's corner to the area's corner. A 110 by 60 sprite in a 220 by 120 area has
    // scale 2, and a hotX of 5 shifts it by 10.
    const float sx = w / sw, sy = h / sh;
    imageTexture_->DrawRotatedScaled(imageSprite, r.left - m + sprite.hotX * sx, r.top - m + sprite.hotY * sy, 0, sx,
                                     sy, 0, imageFilterColour.argb);
  } else if (imageMode == IMAGE_TILE) {
    Vyr::ClipRectScope clip;
    clip.Narrow(Grown(r, m));
    // Rows start while y is below h, and the clip cuts the last one: with h 120 and sh 50 they
    // start at 0, 50 and 100, leaving 20 units of the third. The size check above also guarantees
    // that this loop ends.
    for (float y = 0; y < h; y += sh)
      drawer->DrawTiledSprite(imageTexture_, static_cast<int>(imageSprite), r.left - m + sprite.hotX,
                              r.top - m + y + sprite.hotY, w, 0, 0, 0, kWhite, kWhite);
    clip.Restore();
  }
}

void DskPaperWidget::DrawPaperTreatment(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r) {
  if (!paperTreatment || !treatmentTexture_) return;
  // The grain's offset comes from the widget's name, so it stays still from frame to frame while
  // differently named sheets generally show different parts of it. A fraction of 0.25 on a texture
  // 256 wide shifts it by 64.
  const float f = StringHashFraction(GetName());
  const float ox = static_cast<float>(treatmentTexture_->GetWidth()) * f;
  const float oy = static_cast<float>(treatmentTexture_->GetHeight()) * (1.0f + Vyr::PerlinNoise3D(0.13f, 0.7f, f));
  const Vyr::GUIRect g = Grown(r, ImageMargin());
  DX8::SetBlendMode(kBlendMultiply);
  drawer->DrawTexturePattern(g.left, g.top, g.right, g.bottom, 0, treatmentTexture_, kWhite, ox, oy);
  // Normal blending has to be back before the upper children and the border are drawn;
  // HidesItsShadow also tests for it.
  DX8::SetBlendMode(kBlendAlpha);
}

void DskPaperWidget::DrawBorder(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r) {
  if (Alpha(borderColour) == 0) return;
  const float w = r.right - r.left, h = r.bottom - r.top;
  if (style == 2) {
    Vyr::ClipRectScope clip;
    clip.Narrow(Grown(r, 20.0f));
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(r.left, r.top);
    drawer->DrawTiledFrame(w, h, borderColour.argb, 1.0f, 15);
    DX8::SetTransform(saved);
    clip.Restore();
  } else if (style == 3) {
    drawer->DrawPaperBorderFlat(r.left, r.top, w, h, borderColour.argb, borderThickness);
  } else {
    // The border overhangs the sheet by 12 units sideways and 11 vertically. The name's fraction
    // is passed along, so that value is the same in every frame.
    drawer->DrawPaperBorder({r.left - 12, r.top - 11, r.right + 12, r.bottom + 11}, borderColour.argb,
                            borderThickness, StringHashFraction(GetName()));
  }
}

void DskPaperWidget::DrawCorners(const Vyr::GUIRect& r) {
  if (cornerDecoration == 0 || !ornamentTexture_) return;
  // Values 2 and 3 select smaller ornaments; any other nonzero value draws them at full size.
  const float scale = cornerDecoration == 2 ? 0.675f : cornerDecoration == 3 ? 0.5f : 1.0f;
  const float l = CornerMargin();
  // Corners run clockwise from the top left, in step with sprites 5 to 8 of the ornament texture.
  // Reordering the points would put ornaments on the wrong corners.
  const float x[4] = {r.left - l, r.right + l, r.right + l, r.left - l};
  const float y[4] = {r.top - l, r.top - l, r.bottom + l, r.bottom + l};
  for (uint32_t i = 0; i < 4; ++i) ornamentTexture_->DrawEx(5 + i, x[i], y[i], 0, scale, scale, 0, kWhite);
}

int DskPaperWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  EmwGUIDrawerBase* drawer = GetPaperDrawer();
  const Vyr::Point3D<float> at = offset + GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const Vyr::GUIRect r{at.x, at.y, at.x + size.x, at.y + size.y};
  // Without a suitable drawer the paper layers are left out, but the children and the corner
  // ornaments are still drawn.
  if (drawer) {
    DrawShadow(drawer, r);
    DrawPlainBackground(drawer, r);
    DrawBackgroundImage(drawer, r);
    if (style == 0) drawer->DrawPaperOrnament(r, ornamentColour.argb, ornamentSize);
    if (style == 1) drawer->DrawPaperOrnamentAlt(r, ornamentColour.argb);
  }
  DrawGroup(below_, dt, r, param);
  // The grain's place between the two groups is what separates them: it multiplies over the lower
  // children and leaves the upper ones untouched.
  if (drawer) DrawPaperTreatment(drawer, r);
  DrawGroup(above_, dt, r, param);
  if (drawer) DrawBorder(drawer, r);
  DrawCorners(r);
  return 1;
}

DskPaperWidget* GetWidgetOrCreatePaper(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskPaperWidget>(root, path, "DskPaperWidget");
}
