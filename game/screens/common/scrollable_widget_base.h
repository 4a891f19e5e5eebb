#pragma once
// A content widget (a grid, a list or a card grid) beside a vertical scrollbar, kept in step: each
// builds itself from a small layout file, sizes both parts from its own size, shows the scrollbar
// only while the content is taller than the view, scrolls with the mouse wheel and moves the content
// by a vertical offset.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "launcher/gui/gui_utils.h"

class DskScrollableWidgetList;

namespace Vyr {
class GUIScrollbar;
}  // namespace Vyr

// Items of a scrollable list that want the list's vertical content offset.
class IListOffsetReceiver {
  VYR_DECLARE_INTERFACE(IListOffsetReceiver)
 public:
  virtual void SetListOffset(float offset) = 0;
};

// Items of a scrollable list that want to know whether the cursor is over the list.
class IListMouseReceiver {
  VYR_DECLARE_INTERFACE(IListMouseReceiver)
 public:
  virtual void SetMouseOverList(bool over) = 0;
};

// What the three share; each registers with the widget base alone.
class DskScrollableWidgetBase : public Vyr::GUIWidget {
 public:
  static constexpr float kWheelSpeed = 2000;

  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Loads the layout file again and binds its content and scrollbar; a part the file lacks (or the
  // whole file) is made empty, so that the widget works without it.
  virtual void Init();
  // Shows the scrollbar while the content overflows the view, with the view's share of the content;
  // callers run it after changing the content.
  void UpdateScrollbar();

  Vyr::GUIWidget* GetContentWidget() const { return content_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_.Get(); }
  bool IsScrollbarActive() const { return scrollbarActive_; }

 protected:
  DskScrollableWidgetBase(std::string name, const char* layoutFile, const char* contentPath);
  ~DskScrollableWidgetBase() override;

  bool IsBound() const { return content_ && scrollbar_; }
  void InitWhenUnbound() {
    if (!IsBound()) Init();
  }
  // The content class's lookup below this widget (found, or made with a warning).
  virtual Vyr::GUIWidget* BindContent() = 0;
  // Sets the content up after binding; nothing by default.
  virtual void PrepareContent() {}
  virtual float ContentHeight() = 0;
  // Moves the content up by `position` pixels.
  virtual void ApplyScroll(float position) = 0;
  virtual bool ScrollingLocked() { return false; }
  // Whether the wheel and the frame's scroll step apply in this update; always by default.
  virtual bool TakesScrollInput() { return true; }
  // The scroll step of the frame beyond the wheel's.
  virtual float ExtraScroll(Vyr::VyrTime dt) { return 0; }
  // Runs after the scroll, before the widget base's update.
  virtual void AfterScroll(Vyr::Point3D<float> offset) {}
  // Moves to `position` (truncated), kept within the scrollbar's range; glides in smooth mode.
  void ScrollTo(float position);

  float wheelSpeed_ = kWheelSpeed;
  Vyr::StrongRef<Vyr::GUIWidget> content_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scrollbar_;

 private:
  void Layout();

  const char* layoutFile_;
  const char* contentPath_;
  bool scrollbarActive_ = false;
};

// The scrollable list at `path` below `root`, or a detached placeholder named after the path's last
// name; the miss is logged. The caller owns the returned reference.
DskScrollableWidgetList* GetWidgetOrCreateScrollableList(Vyr::Object* root, const std::string& path);

namespace DskScrollableWidgetBaseShared {

// The insert flag that puts a member after the others: it updates and draws after them.
constexpr uint32_t kAppend = 1;
void RegisterControls(Vyr::CppClass* cls);
bool IsChildOf(Vyr::GUIWidget* parent, Vyr::GUIWidget* child);
// The lookup of a content class, inserted here when this widget has none of that name, so that the
// widget works without its layout.
template <class T>
T* BindOrMake(Vyr::GUIWidget* owner, const char* path, const char* className) {
  T* widget = GetWidgetOrCreate<T>(owner, path, className);
  if (!IsChildOf(owner, widget)) owner->InsertObject(widget, Vyr::VYR_GROUP_DEFAULT, kAppend);
  return widget;
}

}  // namespace DskScrollableWidgetBaseShared
