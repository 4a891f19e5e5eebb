#pragma once
// A scene object that updates and renders one previewable target for an editor view.
#include "engine/app/app_object.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class PreviewableHelper : public AppObject {
  VYR_DECLARE_CLASS(PreviewableHelper)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit PreviewableHelper(std::string name = "unnamed") : AppObject(std::move(name)) {}

  // Runs the target's preview update when "Do Update" is on.
  int Update(VyrTime elapsed) override;
  // Runs the target's preview render when "Do Render" is on.
  int Render(VyrTime elapsed) override;

  // Not referenced: whoever sets the target keeps it alive while it is set.
  IPreviewable* target = nullptr;
  bool doRender = true;
  bool doUpdate = false;
};

}  // namespace Vyr
