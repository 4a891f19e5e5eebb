/*
 * Supplies the small helpers that achievement rows use to clear children, format numbers, find the
 * debug font and nest clip rectangles. The clip stack keeps one scope per push and undoes them in
 * reverse order, so each push needs its own pop.
 */
#include "launcher/achievements/achieve_list_widgets.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/drawer.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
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

namespace OrvAchieveListWidgetsShared {

Vyr::Font* DebugFont() { return Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, true); }

void RemoveChildren(Vyr::GUIWidget* widget) {
  // The children are copied to a separate list first, because removing them while walking the
  // widget's own group would change it underneath the loop.
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) widget->RemoveObject(child, Vyr::GUIWidget::WIDGETS);
}

std::string Number(const char* format, int64_t value) {
  char buffer[32];
  // The value is widened to `long long`, so `format` must use a matching specifier such as "%lld".
  // Text beyond 31 characters is cut.
  std::snprintf(buffer, sizeof buffer, format, static_cast<long long>(value));
  return buffer;
}

}  // namespace OrvAchieveListWidgetsShared

bool OrvLargeInterfaceOn() {
  OrvSettings* settings = Vyr::Singleton<OrvSettings>::Instance();
  return settings && settings->GetBigUI();
}

void OrvClipStack::Push(float left, float top, float right, float bottom) {
  // A deque does not move its existing elements when it grows at the end, so the saved scopes stay
  // in place.
  saved_.emplace_back().Narrow({left, top, right, bottom});
}

void OrvClipStack::Pop() {
  // A pop without a matching push is ignored.
  if (saved_.empty()) return;
  saved_.back().Restore();
  saved_.pop_back();
}
