/*
 * Defines the toolkit's colour scaling helper, a thin forwarder to Color::Scale.
 */
#include "engine/gui/proto_drawer.h"

#include <algorithm>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/proto_shapes.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

// Alpha is scaled like the other channels, so a caller that wants to keep it passes 1. With
// truncation, a channel of 255 at factor 0.5 becomes 127.
Color ScaleColor(Color c, float red, float green, float blue, float alpha) {
  return Color::Scale(c, red, green, blue, alpha);
}

}  // namespace Vyr
