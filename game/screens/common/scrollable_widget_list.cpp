/*
 * Scrolls an OrvWidgetList by wheel and, when switched on, by the active pad's stick. The base
 * asks for the content height and the extra stick step, then applies the resulting position
 * through ApplyScroll. AfterScroll runs last, so the items that implement the receiver interfaces
 * get the offset already in force for this update.
 */
#include "game/screens/common/scrollable_widget_list.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/gui/widget_list.h"

using namespace DskScrollableWidgetBaseShared;

VYR_IMPLEMENT_CLASS(DskScrollableWidgetList, "DskScrollableWidgetList", &Vyr::NamedFactoryOf<DskScrollableWidgetList>,
                    &Vyr::DefaultFactoryOf<DskScrollableWidgetList>, nullptr, &RegisterControls,
                    VYR_BASE(DskScrollableWidgetList, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetList)

DskScrollableWidgetList::DskScrollableWidgetList(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "List") {}

OrvWidgetList* DskScrollableWidgetList::GetList() const { return static_cast<OrvWidgetList*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetList::BindContent() {
  return BindOrMake<OrvWidgetList>(this, "List", "OrvWidgetList");
}

Vyr::VyrGroup DskScrollableWidgetList::AddWidget(Vyr::GUIWidget* widget) {
  // Binds the parts first, so widgets can be added before the list was set up.
  InitWhenUnbound();
  const Vyr::VyrGroup result = GetList()->InsertObject(widget, WIDGETS, kAppend);
  UpdateScrollbar();
  return result;
}

float DskScrollableWidgetList::ContentHeight() { return GetList()->GetContentHeight(); }

void DskScrollableWidgetList::ApplyScroll(float position) { GetList()->SetContentOffset(-position); }

float DskScrollableWidgetList::ExtraScroll(Vyr::VyrTime dt) {
  if (!stickScrolling_) return 0;
  const Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!pad || std::fabs(pad->leftStickY) < kStickDeadZone) return 0;
  // The step grows with the deflection: a dt of 0.016 with the stick at 0.5 gives 0.016 * 1000 *
  // 0.5 = 8. Deflections under 0.1 were dropped above.
  return static_cast<float>(dt) * kStickSpeed * pad->leftStickY;
}

void DskScrollableWidgetList::AfterScroll(Vyr::Point3D<float> offset) {
  if (!content_) return;
  const bool over = Vyr::IsMouseInRect(GetRect(offset));
  const float listOffset = GetList()->GetContentOffset();
  const auto& members = GetList()->Widgets().Members();
  // Walks a copy of the member pointers, so a receiver that adds or removes list items does not
  // invalidate the loop.
  for (Vyr::GUIWidget* item : std::vector<Vyr::GUIWidget*>(members.begin(), members.end())) {
    if (auto* mouse = Vyr::Cast<IListMouseReceiver>(item)) mouse->SetMouseOverList(over);
    if (auto* receiver = Vyr::Cast<IListOffsetReceiver>(item)) receiver->SetListOffset(listOffset);
  }
}
