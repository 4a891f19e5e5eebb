#pragma once
// The interfaces objects mix in: position, polygons, duplication, export and import, tasks,
// character and activity events, and previews.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"

namespace Vyr {

class IPositionable {
  VYR_DECLARE_INTERFACE(IPositionable)
 public:
  virtual Point3D<float> GetPosition() = 0;
  virtual void SetPosition(Point3D<float> position) = 0;
};

// A polygon that an effect instance hands to the emitters it runs. The answers refer into the
// provider and stay valid while it lives.
class IPolyProvider {
  VYR_DECLARE_INTERFACE(IPolyProvider)
 public:
  // Type of an open outline: its perimeter leaves out the edge from the last point to the first.
  static constexpr int32_t kOpenOutline = 2;

  virtual const std::vector<Point2D<float>>& GetPolygon() = 0;
  virtual const float& GetPerimeter() = 0;
  virtual const Point2D<float>& GetBoundsMin() = 0;
  virtual const Point2D<float>& GetBoundsMax() = 0;
  virtual const int32_t& GetPolygonType() = 0;
};

// Duplication through an in-memory object tree. The object-tree writer installs the function that
// does the copy; without it nothing can be duplicated.
using DuplicateFn = Object* (*)(Object* source, const std::string& newName);
void SetDuplicateFunction(DuplicateFn fn);

class IDuplicatable {
  VYR_DECLARE_INTERFACE(IDuplicatable)
 public:
  // A copy of the implementing object and its serialized children, named `newName`, or null. The
  // copy carries no reference.
  virtual Object* Duplicate(const std::string& newName);
};

class IExportable {
  VYR_DECLARE_INTERFACE(IExportable)
 public:
  virtual int GetExportTypeCount() = 0;
  virtual void GetDefaultFileName(int type, const std::string& extra, std::string& out);
  virtual bool GetExportTypeInfo(int type, std::string& description, std::string& extension) = 0;
  virtual bool Export(int type, const std::string& path) = 0;
};

class IImportable {
  VYR_DECLARE_INTERFACE(IImportable)
 public:
  virtual int GetImportTypeCount() = 0;
  virtual bool GetImportTypeInfo(int type, std::string& description, std::string& extension) = 0;
  virtual bool Import(int type, const std::string& path) = 0;
};

class ITask {
  VYR_DECLARE_INTERFACE(ITask)
 public:
  virtual bool Execute() = 0;
  // The task list holding an auto-delete task deletes it when the list is destroyed.
  virtual bool IsAutoDelete() { return true; }
};

class ICharEventReceiver {
  VYR_DECLARE_INTERFACE(ICharEventReceiver)
 public:
  virtual bool OnChar(uint32_t codePoint) = 0;
};

class IActivityEventReceiver {
  VYR_DECLARE_INTERFACE(IActivityEventReceiver)
 public:
  virtual bool OnActivityChanged(bool active) = 0;
};

class IPreviewable {
  VYR_DECLARE_INTERFACE(IPreviewable)
 public:
  // What an editor view runs for the object it previews; `extra` is passed as 0.
  virtual void PreviewUpdate(float /*elapsed*/, uint32_t /*extra*/) {}
  virtual void PreviewRender(float /*elapsed*/, uint32_t /*extra*/) {}
};

// How an editor shows a preview: plain data.
struct PreviewSettings {
  enum Flag : uint16_t { PAUSE_APP = 1, HIDE_EDITOR = 8, BLOCK_INPUT = 16 };
  uint16_t flags = 0;
  uint16_t backgroundMode = 0;
  uint32_t backColor = 0;  // ARGB
  Point2D<int32_t> workplaceOffset{0, 0};

  bool Has(Flag flag) const { return (flags & flag) != 0; }
  // Leaves the other bits as they are.
  void Set(Flag flag, bool on) { flags = static_cast<uint16_t>(on ? flags | flag : flags & ~flag); }
};

// The previewable mix-in of content objects. Its properties read and write the settings record it
// points to; without one they read as zero and refuse to be set.
class CPreviewable : public IPreviewable {
 public:
  static ::Vyr::CppClass* StaticClass();
  PreviewSettings* GetPreviewSettings() const { return previewSettings_; }
  // The record is not owned.
  void SetPreviewSettings(PreviewSettings* settings) { previewSettings_ = settings; }

 private:
  PreviewSettings* previewSettings_ = nullptr;
};

// An editor preview owned by a previewable manager.
class ExternalPreview {
 public:
  virtual ~ExternalPreview() = default;
};

class CExternalPreviewable : public IPreviewable {
 public:
  static ::Vyr::CppClass* StaticClass();
  ~CExternalPreviewable() override { DeleteExternalPreview(); }
  void DeleteExternalPreview() {
    delete externalPreview_;
    externalPreview_ = nullptr;
  }
  ExternalPreview* GetExternalPreview() const { return externalPreview_; }
  void SetExternalPreview(ExternalPreview* preview) {
    DeleteExternalPreview();
    externalPreview_ = preview;
  }

 private:
  ExternalPreview* externalPreview_ = nullptr;
};

}  // namespace Vyr
