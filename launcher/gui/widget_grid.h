#pragma once
// A layout widget that places its child widgets in equal square cells, row by row or column by
// column: the largest cell between a minimum and a maximum at which every child fits, the block of
// cells aligned inside the margins, optionally clipped and shifted by a content offset for scrolling.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvWidgetGrid : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvWidgetGrid)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;
  enum Direction : uint8_t { ROWS_FIRST = 0, COLUMNS_FIRST = 1 };

  explicit OrvWidgetGrid(std::string name = "unnamed", Vyr::Point3D<float> position = {}, float width = 250,
                         float height = 250);

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  virtual Vyr::Point2D<float> GetContentSize() { return contentSize_; }

  void SetMargins(float x, float y);
  void SetSpacing(float x, float y);
  // Raises the maximum to a larger minimum.
  void SetMinCellSize(float size);
  // Lowers the minimum to a smaller maximum.
  void SetMaxCellSize(float size);
  void SetDirection(uint8_t direction);
  void SetHorizontalAlignment(uint8_t alignment);
  void SetVerticalAlignment(uint8_t alignment);
  void SetClipContent(bool clip) { clipContent_ = clip; }
  // A locked grid moves nothing; unlocking arranges at once.
  void SetLockControls(bool locked);
  void SetContentOffset(float x, float y) { contentOffset_ = {x, y}; }

  // Nothing while empty or locked.
  void Arrange();
  // Callers make sure the grid has items.
  void ArrangeByRows();
  void ArrangeByColumns();
  float ComputeCellSize(float left, float top, float right, float bottom);
  int32_t GetColumnCount();
  Vyr::Point2D<int32_t> GetGridDimensions() const { return dimensions_; }
  Vyr::Point2D<float> GetContentOffset() const { return contentOffset_; }
  float GetCellSize() const { return cellSize_; }
  // Every item at the grid's place shifted by the content offset.
  void DrawItems(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  void RemoveAllWidgets();

  Vyr::Point2D<float> margins{0, 0}, spacing{0, 0};
  float minCellSize = 10, maxCellSize = 200;
  uint8_t direction = ROWS_FIRST;
  uint8_t horizontalAlignment = 0;  // 0 left, 1 centre, 2 right
  uint8_t verticalAlignment = 1;    // 0 top, 1 centre, 2 bottom
  bool GetClipContent() const { return clipContent_; }
  bool GetLockControls() const { return lockControls_; }

 protected:
  Vyr::Point2D<float> contentSize_{0, 0};

 private:
  size_t ItemCount() { return Widgets().Members().size(); }

  float cellSize_ = 200;
  bool clipContent_ = false;
  bool lockControls_ = false;
  Vyr::Point2D<int32_t> dimensions_{0, 0};
  Vyr::Point2D<float> contentOffset_{0, 0};
};

// The grid at `path` below `root`, or a detached 250 x 250 placeholder named after the path's last
// name; a miss is logged. The caller owns the returned reference.
OrvWidgetGrid* GetWidgetOrCreateGrid(Vyr::Object* root, const std::string& path);
