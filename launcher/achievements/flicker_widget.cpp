/*
 * Gives sprite children a shared, changing transparency. Each update advances the clock, turns it
 * into one alpha through AlphaAt, writes that to the direct sprite children and then updates all
 * child widgets.
 */
#include "launcher/achievements/flicker_widget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"

using Vyr::Point3D;

VYR_CLASS(OrvFlickerWidget, Vyr::GUIWidget)

OrvFlickerWidget::OrvFlickerWidget(std::string name) : GUIWidget(std::move(name)) { SetSize({1, 1}); }

// Noise 0 gives 105, 0.5 gives 180 and 1 gives 255; at -0.7 or below the result is held at 0.
// Widgets with different phases flicker differently at the same time.
uint32_t OrvFlickerWidget::AlphaAt(float time, float phase) {
  const int value = static_cast<int>(Vyr::PerlinNoise3D(time, phase, 0.5f) * 150.0f + 105.0f);
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

int OrvFlickerWidget::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  time += dt;
  const uint32_t alpha = AlphaAt(time, phase);
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  // Replaces a sprite's whole colour: red, green and blue come from `colour`, whose own alpha is
  // ignored.
  for (Vyr::Object* child : children)
    if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(child))
      sprite->SetColor(Vyr::Color((colour & 0x00FFFFFFu) | (alpha << 24)));
  // Children are positioned relative to this widget, so its position is added before they are
  // updated.
  const Point3D<float> at = offset + GetPosition();
  for (Vyr::Object* child : children) {
    // Keeps the child alive for the length of its own update, which may remove it from its parent.
    Vyr::StrongRef<Vyr::Object> hold(child);
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(child)) widget->UpdateWidget(dt, at);
  }
  return 1;
}
