#include "dungeon/gui/widgets/list_box.h"

#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_clip_scope.h"

namespace EmwListBoxShared {

void RegisterChildrenProperty(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace EmwListBoxShared
