// The interface's default scroll-bar geometry: the bar's own track and thumb.
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"

namespace Vyr {

GUIRect IGUIDrawer::GetBarRect(GUIScrollbar* bar, Point3D<float> offset) { return bar->GetRect(offset); }
GUIRect IGUIDrawer::GetScrollbarThumbRect(GUIScrollbar* bar, Point3D<float> offset) {
  return bar->GetThumbRect(offset);
}

}  // namespace Vyr
