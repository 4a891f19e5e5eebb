/*
 * Fits an OrvWidgetGrid into the shared scrolling base, which binds the grid, reads its content
 * height for the scrollbar and hands back a scroll position to apply.
 */
#include "game/screens/common/scrollable_widget_grid.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "launcher/gui/widget_grid.h"

using namespace DskScrollableWidgetBaseShared;

VYR_IMPLEMENT_CLASS(DskScrollableWidgetGrid, "DskScrollableWidgetGrid", &Vyr::NamedFactoryOf<DskScrollableWidgetGrid>,
                    &Vyr::DefaultFactoryOf<DskScrollableWidgetGrid>, nullptr, &RegisterControls,
                    VYR_BASE(DskScrollableWidgetGrid, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetGrid)

DskScrollableWidgetGrid::DskScrollableWidgetGrid(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "Grid") {}

// The cast relies on BindContent supplying an OrvWidgetGrid; the result is null while nothing is
// bound.
OrvWidgetGrid* DskScrollableWidgetGrid::GetGrid() const { return static_cast<OrvWidgetGrid*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetGrid::BindContent() {
  return BindOrMake<OrvWidgetGrid>(this, "Grid", "OrvWidgetGrid");
}

float DskScrollableWidgetGrid::ContentHeight() { return GetGrid()->GetContentSize().y; }

// Scrolling down moves the content up, hence the sign: position 50 becomes a vertical offset of
// -50.
void DskScrollableWidgetGrid::ApplyScroll(float position) { GetGrid()->SetContentOffset(0, -position); }
