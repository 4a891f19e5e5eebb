#pragma once
// The run details' floor list: one row per battle of the run with the party, the enemy and the
// location of its floor, boss markers, and on the last row the colour of the outcome.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIScrollbar;
}  // namespace Vyr
class DskCharacterInstanceBase;
class OrvWidgetList;

class DskFloorList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskFloorList)
 public:
  static constexpr const char* kLayoutFile = "frames\\run_details\\floor_list.vyr";
  // With fewer rows than this the list needs no scrollbar.
  static constexpr size_t kScrollRows = 13;

  explicit DskFloorList(std::string name = "unnamed");
  ~DskFloorList() override;

  void Fill(DskCharacterInstanceBase* hero);
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  OrvWidgetList* GetRowList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  bool IsScrollEnabled() const { return scrollEnabled_; }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> history_;
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  bool scrollEnabled_ = false;
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
};

namespace DskFloorListShared {

void RegisterControls(Vyr::CppClass* cls);

}  // namespace DskFloorListShared
