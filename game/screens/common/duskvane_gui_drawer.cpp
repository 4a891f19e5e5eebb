#include "game/screens/common/duskvane_gui_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/core/saturate.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "game/rules/content/sprite_info_manager.h"

namespace {

// The game's frame class, once registered.
const Vyr::Class* GameFrameClass() { return Vyr::Class::FindClass("DskGUIFrame"); }

uint32_t ScaleColour(uint32_t argb, float rgb, float alpha) {
  return Vyr::Color::Scale(Vyr::Color(argb), rgb, rgb, rgb, alpha).argb;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskDuskvaneGUIDrawer, "DskDuskvaneGUIDrawer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskDuskvaneGUIDrawer, EmwGUIDrawerBase))

// Inside one of the game's frames the top layer is drawn in the control's own turn and not queued:
// the frame drains the queue after its lower controls, which would draw it a second time.
int DskDuskvaneGUIDrawer::DrawTwoLayers(Layer background, Layer foreground, Vyr::GUIWidget* widget,
                                        Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::Class* gameFrame = GameFrameClass();
  if (!gameFrame || !widget->FindParent(nullptr, gameFrame, true))
    return DrawLayers(background, foreground, widget, dt, offset, param);
  (this->*background)(widget, dt, offset, param);
  (this->*foreground)(widget, dt, offset, param);
  return 1;
}

// Outside the game's frames a button follows the base's rule, which keeps a "Force draw below"
// button out of the queue.
int DskDuskvaneGUIDrawer::DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                     int param) {
  const Vyr::Class* gameFrame = GameFrameClass();
  if (!gameFrame || !widget->FindParent(nullptr, gameFrame, true))
    return EmwGUIDrawerBase::DrawButton(widget, dt, offset, param);
  return DrawTwoLayers(&EmwGUIDrawerBase::DrawButtonBackground, &EmwGUIDrawerBase::DrawButtonForeground, widget,
                       dt, offset, param);
}

int DskDuskvaneGUIDrawer::DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                        int param) {
  return DrawTwoLayers(&EmwGUIDrawerBase::DrawScrollbarTrack, &EmwGUIDrawerBase::DrawScrollbarThumb, widget, dt,
                       offset, param);
}

int DskDuskvaneGUIDrawer::DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* slider = Vyr::Cast<Vyr::GUISlider>(widget);
  if (!slider || slider->IsVertical()) return 1;
  Vyr::Point3D<float> at = slider->GetPosition();
  float x = at.x + offset.x, y = at.y + offset.y;
  Vyr::Point2D<float> size = slider->GetSize();
  uint32_t filter = slider->GetFilterColor().argb;

  // Track: atlas sprite 60 along the width, centred vertically, dimmed.
  Vyr::Texture* atlas = GetGuiTexture();
  float trackHeight = 0;
  if (atlas && atlas->GetSpriteCount() > 60) trackHeight = static_cast<float>(atlas->GetSprite(60).height);
  // A slider's size comes from its frame file: held to the int range before the whole-pixel maths.
  const int64_t height = Vyr::Saturate<int32_t>(size.y);
  float trackY = y + static_cast<float>((height - 2 * static_cast<int64_t>(trackHeight)) / 2);
  DrawTiledSpriteScaled(atlas, 60, x, trackY, size.x, 0, 0, 0, 2.0f, ScaleColour(filter, 0.4f, 0.8f));

  // Knob.
  uint32_t resolution = slider->GetResolution();
  float divisor = resolution > 1 ? static_cast<float>(resolution - 1) : 1.0f;
  float knob = slider->GetKnobSize();
  float knobOffset = std::round(static_cast<float>(slider->GetScrollPos()) / divisor * (size.x - knob));
  float left = x + knobOffset, right = left + knob, bottom = y + size.y;

  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  bool hovered = !input.padMode && input.cursorX >= left && input.cursorX <= right && input.cursorY >= y &&
                 input.cursorY <= bottom;
  bool highlighted = hovered || slider->IsDragging();
  bool device = DX8::IsDeviceUsable();
  if (highlighted && device) DX8::SetBlendMode(2);
  float factor = highlighted ? 1.0f : 0.8f;
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  renderer.UnbindTexture();
  renderer.DrawRect(left, y, right, bottom, ScaleColour(filter, 1.0f, factor));
  DrawThinFrame(left, y, knob, size.y, 0, 9, filter);
  renderer.EnsureAlphaBlend();
  return 1;
}

Vyr::SpriteInfoArray* DskDuskvaneGUIDrawer::GetTextIcons() {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  return sprites ? sprites->GetSpriteTable() : nullptr;
}

void DskDuskvaneGUIDrawer::DrawSpriteEx(float x0, float y0, float x1, float y1, float z, int shape, uint32_t,
                                        float leftExtension, float rightExtension) {
  EmwGUIDrawerBase::DrawSpriteEx(x0, y0, x1, y1, z, shape, kBannerColour, leftExtension, rightExtension);
}
