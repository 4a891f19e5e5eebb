/*
 * Shows one sprite and can act as a button. A click takes a press that lands on the sprite, which
 * arms pressed_, and then a release on it, which sends the activation event; the two usually fall
 * in different updates. Size serves as scale here, so the rectangle and the hit test both combine
 * it with the texture's own sprite data. Drawing is left to the current drawer, between setting
 * the widget's blend mode and restoring alpha blending.
 */
#include "engine/gui/gui_sprite_widget.h"

#include <algorithm>
#include <cstring>

#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
constexpr float kPi = 3.1415927f;

}  // namespace

void GUISpriteWidget::RegisterProperties(CppClass* cls) {
  using W = GUISpriteWidget;
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetPointerProp<W, Texture>(
      "Texture", 0, Texture::StaticClass(), [](W& w) { return w.GetTexture(); },
      [](W& w, Texture* t) { w.SetTexture(t); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Sprite ID", 0, [](W& w) { return w.GetSpriteId(); }, [](W& w, const uint32_t& v) { w.SetSpriteId(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Color", 0, [](W& w) { return w.GetColor(); }, [](W& w, const Color& v) { w.SetColor(v); }));
  // This property and the next are two views of one stored angle, kept in radians: setting 90 here
  // stores about 1.5708, and the radians property then reads that.
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Rotation (degrees)", 0, [](W& w) { return w.GetRotation() * 180.0f / kPi; },
      [](W& w, const float& v) { w.SetRotation(v / 180.0f * kPi); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Rotation (radians)", 0, [](W& w) { return w.GetRotation(); }, [](W& w, const float& v) { w.SetRotation(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint8_t>(
      "Blend Mode", 0, [](W& w) { return w.GetBlendMode(); }, [](W& w, const uint8_t& v) { w.SetBlendMode(v); }));
}

namespace {

Texture* LoadTexture(const std::string& name) {
  return TextureManager::Get()->GetTexture(name, false);
}
}  // namespace

// The name is passed on twice, as name and as label, so it is copied; moving it into one could
// leave the other empty. The unnamed float is ignored. A null texture name leaves the widget
// without a texture, which the click test and HasValidSprite allow for.
GUISpriteWidget::GUISpriteWidget(std::string name, const char* textureName, uint32_t spriteId,
                                 Point3D<float> position, Color colour, float rotation, float, float scaleX,
                                 float scaleY)
    : GUIWidget(name, position, name, 0, false), spriteId_(spriteId), colour_(colour), rotation_(rotation) {
  SetSize({scaleX, scaleY});
  if (textureName) SetTexture(LoadTexture(textureName));
}

GUISpriteWidget::~GUISpriteWidget() { SetTexture(nullptr); }

// Referencing the new texture before releasing the old one keeps a texture alive when it is set
// again over itself. The destructor passes null to give up the last reference held here.
void GUISpriteWidget::SetTexture(Texture* texture) {
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

bool GUISpriteWidget::HasValidSprite() const { return texture_ && spriteId_ < texture_->GetSpriteCount(); }

GUIRect GUISpriteWidget::GetRect(Point3D<float> offset) {
  if (!HasValidSprite()) return GUIWidget::GetRect(offset);
  const SpriteRecord& s = texture_->GetSprite(spriteId_);
  Point2D<float> scale = GetSize();
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y;
  float w = s.width, h = s.height, px = s.hotX, py = s.hotY;
  // The hot spot lands on the widget's position, and scaling spreads out from it. A 64 by 32
  // sprite with hot spot (32, 16), scale 2 and position (100, 100) covers 36 to 164 across and 68
  // to 132 down. Rotation is not applied.
  return {x - px * scale.x, y - py * scale.y, x + (w - px) * scale.x, y + (h - py) * scale.y};
}

int GUISpriteWidget::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  InputState* input = root ? &root->GetInputState() : nullptr;
  // The hit test runs only in updates where key 1 goes down or up, and not when the input has
  // already been blocked.
  if ((clickFlags_ & CLICK_BUTTON) && texture_ && input && (input->IsKeyPressed(1) || (input->keys[1] & KEY_RELEASED)) &&
      !input->blocked) {
    Point3D<float> p = GetPosition();
    Point2D<float> scale = GetSize();
    // Clamped before narrowing to a byte, otherwise a threshold of 300 would wrap to 44.
    uint8_t threshold = static_cast<uint8_t>(std::clamp(alphaThreshold_, 0, 255));
    bool hit = texture_->HitTestSprite(spriteId_, static_cast<float>(input->cursorX), static_cast<float>(input->cursorY),
                                       offset.x + p.x, offset.y + p.y, rotation_, scale.x, scale.y,
                                       (clickFlags_ & CLICK_PIXEL_EXACT) != 0, threshold);
    if (hit) {
      if (input->IsKeyPressed(1)) {
        pressed_ = true;
        // Marks the input as taken, so a widget that checks blocked later in the same pass, as
        // this one does, leaves the press alone.
        input->blocked = 1;
        input->autoUnblock = 1;
      }
      // A separate test, not an else, so an update that sees both the press and the release still
      // completes the click.
      if (pressed_ && (input->keys[1] & KEY_RELEASED)) {
        pressed_ = false;
        input->blocked = 1;
        input->autoUnblock = 1;
        // pressed_ is cleared before the event goes out, because a zero result returns straight
        // away without touching the widget again.
        if (SendWidgetEvent(&GUIEventActivated) == 0) return 0;
      }
    }
  }
  IGUIDrawer::GetCurrent()->UpdateSpriteWidget(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUISpriteWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  DX8::SetBlendMode(blendMode_);
  int result = IGUIDrawer::GetCurrent()->DrawSpriteWidget(this, dt, offset, param);
  // The blend mode is render state that outlives this call; without the reset, whatever is drawn
  // next could inherit the sprite's mode.
  EnsureAlphaBlend();
  return result;
}

bool GUISpriteWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  bool hasTexture = texture_ != nullptr;
  if (!s->SerializeBools(&hasTexture, 1)) return false;
  if (hasTexture) {
    std::string name = texture_ ? texture_->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    if (s->IsLoading()) SetTexture(LoadTexture(name));
  }
  // The record holds colour, rotation and sprite id in this order. The middle word starts as a
  // placeholder and receives the rotation's raw bits, so the angle is stored without rounding.
  uint32_t words[3] = {colour_.argb, 0, spriteId_};
  std::memcpy(&words[1], &rotation_, 4);
  if (!s->Serialize32(words, 3)) return false;
  colour_ = Color(words[0]);
  std::memcpy(&rotation_, &words[1], 4);
  spriteId_ = words[2];
  // Version 1 records end before the blend mode, which then keeps its current value.
  if (version >= 2 && !s->SerializeBytes(&blendMode_, 1)) return false;
  return true;
}

VYR_CLASS(GUISpriteWidget, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUISpriteWidget)

}  // namespace Vyr
