#pragma once
// The base of the game's paper-styled frames: a toolkit frame with a second list of controls that
// is updated before the frame and drawn after it, above the paper treatment the game's drawer lays
// over the frame and its ordinary controls. Also the game's frame-file lookup, which prefers the
// large variant of a file when the text interface is large.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class File;
class GUIWidget;
}  // namespace Vyr

// The display is at most 16:10 wide (width / height <= 1.61).
bool IsNarrowAspectRatio();

class DskGUIFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskGUIFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0, SECOND = 1, ABOVE_PAPER = 2 };
  // The activation id of a back request: the screen holding the frame takes it away.
  enum : int32_t { kBackRequestId = 1000 };

  explicit DskGUIFrame(std::string name = "unnamed");
  ~DskGUIFrame() override;

  // The above-paper controls first; a 0 from one of them skips the frame's own update.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The frame, then the above-paper controls; the upper layers they left with the game's drawer
  // are dropped, as the frame's drawing has already drawn them.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Asks the parents, in turn until one consumes it, to leave the frame (activation 1000, no sender).
  void NotifyBackRequested();

 private:
  Vyr::StdVectorDynGroup<Vyr::GUIWidget> abovePaper_;
};

namespace DskGUIHelpers {
// Opens a ".proto_frm" file through the packages; with the large text interface its "_big"
// variant first, falling back to the plain name. Null when neither opens; the caller holds it.
Vyr::File* LoadFrameFile(const std::string& name);
// Imports the window's ".proto_frm" file opened as LoadFrameFile does; a window whose file does not
// load is given up with an error box (OrvImportFrameFile). False then.
bool ImportFrameFile(Vyr::GUIFrame& frame, const std::string& name);
// Loads the widget tree of a ".vyr" file through the packages, the "_big" variant first with the
// large text interface. The root widget with one reference for the caller, or null.
Vyr::GUIWidget* LoadVyrFile(const std::string& name);
// The root widget of the widget file at `path` in the packages, without a variant; null when no
// package has it.
Vyr::GUIWidget* OpenWidgetFile(const std::string& path);
// The widget tree stored in `file`; null for a null file and, before any object is made, for a
// root record that is not a widget.
Vyr::GUIWidget* LoadWidgetFromFile(Vyr::File* file);
// Whether the game's text interface is the large one.
bool IsLargeTextInterface();
// Draws the widgets of the owner's first group from its end: the group keeps its newest child first,
// so the newest lands above the others.
void RenderWidgetsNewestOnTop(Vyr::Object* owner, Vyr::VyrTime dt);
}  // namespace DskGUIHelpers
