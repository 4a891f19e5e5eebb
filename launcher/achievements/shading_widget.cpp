/*
 * Wraps the drawing of its children in a greyscale scope when asked to, and otherwise draws them
 * as they are. The flag is read on every render, so changing it takes effect with the next frame.
 */
#include "launcher/achievements/shading_widget.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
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

VYR_CLASS(OrvShadingWidget, Vyr::GUIWidget)

OrvShadingWidget::OrvShadingWidget(std::string name) : GUIWidget(std::move(name)) { SetSize({1, 1}); }

// Draws nothing of its own; the result is that of DrawChildren in both branches.
int OrvShadingWidget::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  if (shaded && DX8::ShadersSupported()) {
    // The scope has to be a named local: it lasts until the return expression has been evaluated,
    // so all children are drawn inside it and whatever is drawn afterwards is not.
    DX8::GreyscaleScope greyscale;
    return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  }
  // Without shader support the flag has no effect and the children keep their colours.
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}
