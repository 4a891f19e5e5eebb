/*
 * Runs a frame's above-paper controls around the toolkit frame's own work, and loads frame and
 * widget files by text size. An update visits those controls first and any of them can end it; a
 * render draws them last, so they land on top. Both passes walk a copy of the list and hold each
 * control while it runs, so a control may leave the group during its own call. The file helpers
 * try the path for the current text size and, for large text, fall back to the plain name.
 */
#include "game/screens/battle_gui/widgets/gui_frame.h"

#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_helpers.h"

namespace {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace

void DskGUIFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (below paper treat.)", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (above paper treat.)", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::Point3D<float> Add(Vyr::Point3D<float> a, Vyr::Point3D<float> b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

VYR_CLASS(DskGUIFrame, Vyr::GUIFrame)
// Layout files hold the game's frames inside their screens.
VYR_BUILDABLE_FROM_STREAMS(DskGUIFrame)

DskGUIFrame::DskGUIFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  // The table grows by the above-paper group; the frame's own two groups keep their places.
  Vyr::IDynGroup* controls = GetGroup(CONTROLS);
  // Both groups are fetched before the table is resized and set again afterwards, so nothing
  // depends on whether resizing keeps the entries.
  Vyr::IDynGroup* second = GetGroup(SECOND);
  SetGroupCount(3);
  SetGroup(CONTROLS, controls);
  SetGroup(SECOND, second);
  SetGroup(ABOVE_PAPER, &abovePaper_);
  // The flags are given to all three groups alike; a base group that is null is skipped.
  for (Vyr::IDynGroup* group : {controls, second, static_cast<Vyr::IDynGroup*>(&abovePaper_)})
    if (group) group->flags = kGroupFlags;
}

void DskGUIFrame::NotifyBackRequested() {
  Vyr::StrongRef<DskGUIFrame> held(this);  // the screen may drop the frame while it answers
  Vyr::Event back(&Vyr::GUIEventActivated, kBackRequestId, nullptr);
  SendEventToParents(&back);
}

// The table must not keep the member group past this destructor: the base clears every group it lists.
DskGUIFrame::~DskGUIFrame() { SetGroup(ABOVE_PAPER, nullptr); }

int DskGUIFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The controls are placed relative to the frame, so they get its position added: an offset of
  // 10, 0 and a frame at 300, 200 give 310, 200. The base call below takes the plain offset.
  const Vyr::Point3D<float> own = Add(offset, GetPosition());
  std::vector<Vyr::GUIWidget*> controls(abovePaper_.Members().begin(), abovePaper_.Members().end());
  for (Vyr::GUIWidget* control : controls) {
    Vyr::StrongRef<Vyr::GUIWidget> held(control);
    // A 0 also ends the loop, so later controls miss this update. DskArtifactWidget, for one,
    // returns 0 after detaching itself.
    if (!control->UpdateWidget(dt, own)) return 0;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int DskGUIFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  Vyr::GUIFrame::RenderWidget(dt, offset, param);
  const Vyr::Point3D<float> own = Add(offset, GetPosition());
  std::vector<Vyr::GUIWidget*> controls(abovePaper_.Members().begin(), abovePaper_.Members().end());
  for (Vyr::GUIWidget* control : controls) {
    Vyr::StrongRef<Vyr::GUIWidget> held(control);
    control->RenderWidget(dt, own, param);
  }
  // The cast gives null for no drawer or one of another class, and nothing is cleared then.
  if (auto* drawer = dynamic_cast<EmwGUIDrawerBase*>(Vyr::IGUIDrawer::GetCurrent())) drawer->ClearDeferredLayers();
  return 1;
}

bool IsNarrowAspectRatio() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  // Avoids dividing by zero; a display without a height counts as not narrow.
  if (settings.height <= 0) return false;
  // 1920 by 1200 gives 1.6 and is narrow, 1920 by 1080 gives about 1.78 and is not. The limit sits
  // a little above 1.6, so rounding cannot exclude 16:10.
  return static_cast<float>(settings.width) / static_cast<float>(settings.height) <= 1.61f;
}

namespace DskGUIHelpers {

void RenderWidgetsNewestOnTop(Vyr::Object* owner, Vyr::VyrTime dt) {
  std::vector<Vyr::Object*> children;
  owner->EnumObjects(0, children);
  // With children C, B, A, newest first, the drawing order is A, B, C.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(*it)) {
      Vyr::StrongRef<Vyr::GUIWidget> held(widget);
      widget->Render(dt);
    }
}

bool IsLargeTextInterface() {
  IDskGame* game = DskGameEdges::Game();
  // Without a game the answer is false, so the regular files are chosen.
  return game && game->GetDuskvaneData().settings.CurrentProfile().textUiSize == 2;
}

Vyr::File* LoadFrameFile(const std::string& name) {
  Vyr::Root* root = Vyr::Root::Get();
  const bool large = IsLargeTextInterface();
  const std::string path = GUIUtils::GetCurrentUIFilePath(name, Vyr::GUIFrame::kFileExtension, large);
  if (Vyr::File* file = root->OpenFile(path, true)) return file;
  // In regular size there is no other variant to try, so the failure is final.
  if (!large) return nullptr;
  Vyr::File* fallback = root->OpenFile(name, true);
  // Logged whether or not the plain file opened, so the result can still be null here.
  Vyr::Log(Vyr::LOG_ERROR, "DskGUIHelpers::LoadFrameFile -> .big file missing for %s -> Fallback to regular file",
           name.c_str());
  return fallback;
}

bool ImportFrameFile(Vyr::GUIFrame& frame, const std::string& name) {
  return OrvImportFrameFile(frame, LoadFrameFile(name), name, false);
}

Vyr::GUIWidget* LoadWidgetFromFile(Vyr::File* file) {
  if (!file) return nullptr;
  Vyr::BasicSerializator reader(file);
  // Has to be set before LoadHierarchy, which does the reading.
  reader.SetExpectedRootClass(Vyr::GUIWidget::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* widget = Vyr::Cast<Vyr::GUIWidget>(root);
  // The caller only gets null for a root of another class and could not release it, so its
  // reference is dropped here.
  if (!widget && root) root->Release();
  return widget;
}

Vyr::GUIWidget* OpenWidgetFile(const std::string& path) {
  // Holds the file until the whole tree has been read.
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path, true));
  return LoadWidgetFromFile(file.Get());
}

Vyr::GUIWidget* LoadVyrFile(const std::string& name) {
  const bool large = IsLargeTextInterface();
  const std::string path = GUIUtils::GetCurrentUIFilePath(name, ".vyr", large);
  Vyr::GUIWidget* widget = OpenWidgetFile(path);
  // Same order as in LoadFrameFile: a loaded widget or regular size ends here, and only large text
  // tries the plain name.
  if (widget || !large) return widget;
  widget = OpenWidgetFile(name);
  Vyr::Log(Vyr::LOG_ERROR, "DskGUIHelpers::LoadVyrFile -> .big file missing for %s -> Fallback to regular file",
           name.c_str());
  return widget;
}

}  // namespace DskGUIHelpers
