/*
 * Draws a section's children and remembers how it was last drawn. RenderClipped stores the parent
 * offset and the clip before the children are drawn, while RenderWidget stores the offset and
 * cancels the clip. ClipOf then lets code that holds only a child widget reach that state through
 * the widget's parents.
 */
#include "dungeon/gui/widgets/gui_list_box_section.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics.h"

VYR_CLASS(EmwGUIListBoxSection, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIListBoxSection)

void EmwGUIListBoxSection::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Contents", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

EmwGUIListBoxSection::EmwGUIListBoxSection(std::string name, Vyr::Point3D<float> position, Vyr::Point2D<float> size)
    : Vyr::GUIWidget(std::move(name), position, std::string(), 0, false) {
  SetSize(size);
}

int EmwGUIListBoxSection::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  lastParent_ = offset;
  clipValid_ = false;
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

int EmwGUIListBoxSection::RenderClipped(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param,
                                        const Vyr::GUIRect& clip) {
  lastParent_ = offset;
  clipRect_ = clip;
  // Kept after the render: top layers of its buttons and sprites drawn later from a frame's queue
  // still keep to it.
  clipValid_ = true;
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

const Vyr::GUIRect* EmwGUIListBoxSection::ClipOf(Vyr::GUIWidget* widget) {
  auto* section =
      Vyr::Cast<EmwGUIListBoxSection>(widget->FindParent(nullptr, EmwGUIListBoxSection::StaticClass(), true));
  // Null covers both a widget outside a section and a section last drawn by RenderWidget. The
  // pointer refers to the section's own member, so it must not outlive the section, and the next
  // RenderClipped changes what it points to.
  return section && section->clipValid_ ? &section->clipRect_ : nullptr;
}
