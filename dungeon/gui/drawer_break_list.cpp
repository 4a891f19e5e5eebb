// The drawer base's break widget and list boxes: the dungeon list box in two layers, the top one
// deferred inside a frame, and the toolkit's list box as an outline with a scaled corner frame.
#include <cmath>
#include <cstdio>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/break_widget.h"
#include "dungeon/gui/widgets/gui_list_box.h"
#include "dungeon/gui/widgets/list_box.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

namespace {

// The label read as a number; anything else, including a reading that is not finite, is 1.
float CornerScaleOf(const std::string& label) {
  float value = 0;
  if (std::sscanf(label.c_str(), "%f", &value) != 1 || !std::isfinite(value)) return 1.0f;
  return value;
}

}  // namespace

int EmwGUIDrawerBase::DrawBreakWidget(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                      int param) {
  return DrawLayers(&EmwGUIDrawerBase::DrawBreakWidgetBackground, &EmwGUIDrawerBase::DrawBreakWidgetForeground, widget,
                    dt, offset, param);
}

int EmwGUIDrawerBase::DrawBreakWidgetForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                                int) {
  if (auto* breaking = Vyr::Cast<EmwBreakWidget>(widget)) breaking->DrawSelf(offset, dt);
  return 1;
}

// The top layer is queued before the sections draw, so the queue keeps the order of the tree.
int EmwGUIDrawerBase::DrawListBox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const bool inFrame = widget->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true) != nullptr;
  if (inFrame) Defer(widget, offset);
  DrawListBoxBackground(widget, dt, offset, param);
  if (!inFrame) DrawListBoxForeground(widget, dt, offset, param);
  return 1;
}

int EmwGUIDrawerBase::DrawListBoxBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                            int param) {
  if (auto* list = Vyr::Cast<EmwGUIListBox>(widget)) list->DrawBackground(dt, offset, param);
  return 1;
}

int EmwGUIDrawerBase::DrawListBoxForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                            int param) {
  if (auto* list = Vyr::Cast<EmwGUIListBox>(widget)) list->DrawForeground(dt, offset, param);
  return 1;
}

int EmwGUIDrawerBase::DrawListbox(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  DX8::SetBlendMode(1);
  const Vyr::GUIRect r = widget->GetRect(offset);
  Vyr::DrawRectFrame(r.left, r.top, r.right, r.bottom, 0, 0xFFFFFFFFu);
  DrawCornerFrame(r.left, r.top, r.right, r.bottom, 0, CornerScaleOf(widget->GetLabel()), 0xFFFF0000u, 0xFF00FF00u,
                  0xFF0000FFu, 0xFFFF00FFu);
  return 1;
}
