#pragma once
// A layout widget that stacks its child widgets top to bottom inside margins with a spacing,
// optionally stretched to its inner width, clipped to its rectangle and shifted by a vertical content
// offset for scrolling.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvWidgetList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvWidgetList)
 public:
  static constexpr uint8_t kRecordVersion = 2;

  explicit OrvWidgetList(std::string name = "unnamed", Vyr::Point3D<float> position = {}, float width = 250,
                         float height = 250);

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void SetMargins(float x, float y);
  void SetSpacing(float value);
  void SetStretchItems(bool stretch);
  // Places the items again; also scrolls back to the top.
  void Arrange();

  Vyr::Point2D<float> GetMargins() const { return margins_; }
  float GetSpacing() const { return spacing_; }
  bool GetClipContent() const { return clipContent_; }
  void SetClipContent(bool clip) { clipContent_ = clip; }
  bool GetStretchItems() const { return stretchItems_; }
  float GetContentHeight() const { return contentHeight_; }
  float GetContentOffset() const { return contentOffset_; }
  void SetContentOffset(float offset) { contentOffset_ = offset; }

 private:
  Vyr::Point2D<float> margins_{0, 0};
  float spacing_ = 0;
  bool clipContent_ = false;
  bool stretchItems_ = false;
  float contentHeight_ = 0;
  float contentOffset_ = 0;
};

// The list at `path` below `root`, or a detached 250 x 250 placeholder named after the path's last
// name; a miss is logged. The caller owns the returned reference.
OrvWidgetList* GetWidgetOrCreateList(Vyr::Object* root, const std::string& path);
