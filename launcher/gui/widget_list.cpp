/*
 * Stacks child widgets in one column, and updates and draws them shifted by a scroll offset.
 * Arrange alone works out item positions and content height; inserting, removing, loading and the
 * setters for size, margins, spacing and stretch end in it. It also puts the offset back to 0, so
 * a caller who wants to keep a scroll position has to set it after such a change. Update and
 * render add the offset as they go and leave the stored item positions alone.
 */
#include "launcher/gui/widget_list.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/sprite_clip_scope.h"
#include "launcher/gui/gui_utils.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;
using Vyr::Point3D;

namespace {

// A null name becomes an empty one, since a std::string can't be built from a null pointer.
Vyr::Object* NamedList(const char* name) { return new OrvWidgetList(name ? name : ""); }
Vyr::RefObj* UnnamedList() { return new OrvWidgetList("unnamed"); }

// Edits go through the setters, so a new margin or spacing places the items again and clears the
// content offset.
void RegisterListProperties(Vyr::CppClass* cls) {
  using L = OrvWidgetList;
  cls->AddGroupProperty(new Vyr::GroupProperty("Items", L::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<L, Point2D<float>>(
      "Margins", 0, [](L& l) { return l.GetMargins(); },
      [](L& l, const Point2D<float>& v) { l.SetMargins(v.x, v.y); }));
  cls->AddValueProperty(new GetSetMemberProp<L, float>(
      "Spacing", 0, [](L& l) { return l.GetSpacing(); }, [](L& l, const float& v) { l.SetSpacing(v); }));
  cls->AddValueProperty(new GetSetMemberProp<L, bool>(
      "Clip content", 0, [](L& l) { return l.GetClipContent(); }, [](L& l, const bool& v) { l.SetClipContent(v); }));
  cls->AddValueProperty(new GetSetMemberProp<L, float>("Content height", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                       [](L& l) { return l.GetContentHeight(); }));
  cls->AddValueProperty(new GetSetMemberProp<L, float>(
      "Content offset", 0, [](L& l) { return l.GetContentOffset(); },
      [](L& l, const float& v) { l.SetContentOffset(v); }));
}

}  // namespace

VYR_IMPLEMENT_CLASS(OrvWidgetList, "OrvWidgetList", &NamedList, &UnnamedList, nullptr, &RegisterListProperties,
                    VYR_BASE(OrvWidgetList, Vyr::GUIWidget))
// Layout files hold lists.
VYR_BUILDABLE_FROM_STREAMS(OrvWidgetList)

OrvWidgetList::OrvWidgetList(std::string name, Point3D<float> position, float width, float height)
    : GUIWidget(std::move(name), position) {
  GUIWidget::SetSize({width, height});
  Arrange();
}

Vyr::VyrGroup OrvWidgetList::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                          Vyr::Object* parameter) {
  // The base goes first: Arrange walks the member list and has to find the new item in it.
  const Vyr::VyrGroup result = GUIWidget::InsertObject(object, group, flags, parameter);
  Arrange();
  return result;
}

int OrvWidgetList::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  const int result = GUIWidget::RemoveObject(object, group, flags);
  Arrange();
  return result;
}

void OrvWidgetList::SetSize(Point2D<float> size) {
  GUIWidget::SetSize(size);
  Arrange();
}

void OrvWidgetList::SetMargins(float x, float y) {
  margins_ = {x, y};
  Arrange();
}

void OrvWidgetList::SetSpacing(float value) {
  spacing_ = value;
  Arrange();
}

void OrvWidgetList::SetStretchItems(bool stretch) {
  stretchItems_ = stretch;
  Arrange();
}

void OrvWidgetList::Arrange() {
  contentHeight_ = 0;
  contentOffset_ = 0;
  if (Widgets().Members().empty()) return;
  const float width = GetSize().x;
  // Starting one spacing short cancels the spacing added before the first item. With margin 10,
  // spacing 5 and two items 20 high, the items land at 10 and 35, y ends at 55 and the content
  // height is 65.
  float y = margins_.y - spacing_;
  // Walks a copy, so a member list changed from within an item's SetPosition or SetSize can't
  // invalidate the iterators.
  for (GUIWidget* item : std::vector<GUIWidget*>(Widgets().Members().begin(), Widgets().Members().end())) {
    y += spacing_;
    item->SetPosition({margins_.x, y, 0});
    if (stretchItems_) item->SetSize({width - 2 * margins_.x, item->GetSize().y});
    // Read after the stretch, so an item whose height follows its width is stacked by its new
    // height.
    y += item->GetSize().y;
  }
  contentHeight_ = margins_.y + y;
}

int OrvWidgetList::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  // Items are hit-tested where they are drawn.
  return GUIWidget::UpdateWidget(dt, {offset.x, offset.y + contentOffset_, offset.z});
}

int OrvWidgetList::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Point3D<float> p = GetPosition();
  const Point3D<float> origin{offset.x + p.x, offset.y + p.y + contentOffset_, offset.z + p.z};
  const float height = GetSize().y;
  std::vector<Vyr::Object*> items;
  EnumObjects(WIDGETS, items);
  auto drawItems = [&](bool cull) {
    for (Vyr::Object* object : items) {
      auto* item = Vyr::Cast<GUIWidget>(object);
      if (!item) continue;
      if (cull) {
        const float top = item->GetPosition().y + contentOffset_;
        // With height 100 and offset -50, an item 20 high at y 20 spans -30 to -10 and is skipped;
        // one at y 40 spans -10 to 10 and is drawn, cut by the clip rectangle.
        if (!(top + item->GetSize().y > 0 && height > top)) continue;
      }
      item->RenderWidget(dt, origin, param);
    }
  };
  if (!clipContent_) {
    drawItems(false);
    return 1;
  }
  const Vyr::GUIRect rect = GetRect(offset);
  const Vyr::ClipRect clip{rect.left, rect.top, rect.right, rect.bottom};
  Vyr::ClipRectScope scope(&clip);
  drawItems(true);
  return 1;
}

bool OrvWidgetList::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!Vyr::SerializeFloats(s, {&margins_.x, &margins_.y, &spacing_}) || !s->SerializeBools(&clipContent_, 1) ||
      !s->SerializeBools(&stretchItems_, 1))
    return false;
  // Loading wrote the fields directly, past the setters, and the record holds neither content
  // height nor offset.
  if (s->IsLoading()) Arrange();
  return true;
}

OrvWidgetList* GetWidgetOrCreateList(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<OrvWidgetList>(root, path, "OrvWidgetList");
}
