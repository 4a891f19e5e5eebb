/*
 * Draws a row of child widgets so that nothing shows outside the widget's own rectangle. The
 * children belong to the inherited widget group, which is also exposed as a property, and
 * RenderWidget narrows the clip around the drawing of that group.
 */
#include "launcher/achievements/achieve_list_tab_mgr.h"

#include <utility>

#include "engine/core/cpp_class.h"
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

VYR_CLASS(OrvAchieveListTabMgr, Vyr::GUIWidget)
// Frame files may hold the tab row.
VYR_BUILDABLE_FROM_STREAMS(OrvAchieveListTabMgr)

void OrvAchieveListTabMgr::RegisterProperties(Vyr::CppClass* cls) {
  // Publishes the inherited child group under the name "Children" instead of keeping a list of its
  // own.
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Rendering clips to the widget's size, so the default of 250 by 250 gives the children a visible
// area until another size is set.
OrvAchieveListTabMgr::OrvAchieveListTabMgr(std::string name) : GUIWidget(std::move(name)) { SetSize({250, 250}); }

int OrvAchieveListTabMgr::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  Vyr::ClipRectScope clip;
  clip.Narrow(GetRect(offset));
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  // The previous clip is put back before returning, so widgets drawn afterwards are not cut to
  // this row.
  clip.Restore();
  return result;
}
