/*
 * Forwards updates, drawing and events to the windows of one group, and adds or removes the survey
 * widget and the changelog window on request. An event is handed out from a copy of the group,
 * past the window that sent it. Once release-when-empty is set, Update keeps the input blocked and
 * takes the layer out of its parents when the group has run empty.
 */
#include "launcher/gui/gui_layer.h"

#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/window_changelog.h"

namespace {

constexpr const char* kChangelogFile = "changelog_dsk.txt";
constexpr const char* kSurveyWidgetName = "survey_widget";

}  // namespace

void OrvGUILayer::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Windows", 0, Vyr::AppObject::StaticClass()));
}

namespace {

// Set while the layer hands an event to its windows.
bool distributing = false;

}  // namespace

OrvGUILayer::OrvGUILayer(std::string name) : Vyr::AppObject(std::move(name)) {
  SetGroupCount(1);
  // The index is the one under which the property "Windows" is registered.
  SetGroup(0, &windows_);
}

// The group is emptied here, while windows_ still exists; members are destroyed only after this
// body.
OrvGUILayer::~OrvGUILayer() { RemoveAllGroups(true); }

int OrvGUILayer::Update(Vyr::VyrTime dt) {
  if (releaseWhenEmpty_) {
    if (Vyr::Root* root = Vyr::Root::Instance()) {
      root->GetInputState().blocked = 1;
      root->GetInputState().autoUnblock = 1;
    }
    if (windows_.Size() == 0) {
      // Leaving every parent drops the references they hold; the layer dies with the last one.
      AddRef();
      DetachFromParents();
      // May destroy the layer, so no member is touched after it.
      Release();
      return 1;
    }
  }
  windows_.Update(dt);
  return 1;
}

int OrvGUILayer::Render(Vyr::VyrTime dt) {
  Vyr::EnsureAlphaBlend();
  windows_.Render(dt);
  Vyr::VyrPadEmulator::Get();
  return 1;
}

int OrvGUILayer::ProcessEvent(Vyr::VyrEvent* event) {
  // An event that a window sends back through the layer while handling one is dropped, not queued,
  // and still answers 1.
  if (distributing) return 1;
  distributing = true;
  Vyr::Object* sender = OrvEventSender(event);
  // A copy with references: a window may close (and leave the group) while it handles the event.
  std::vector<Vyr::StrongRef<Vyr::AppObject>> windows(windows_.Members().begin(), windows_.Members().end());
  for (auto& window : windows) {
    // Kinds without a sender give null here and reach all windows in the copy.
    if (sender && static_cast<Vyr::Object*>(window.Get()) == sender) continue;
    window->ProcessEvent(event);
  }
  distributing = false;
  return 1;
}

int OrvGUILayer::ShowSurveyWidget(bool show) {
  Vyr::Object* existing = FindObject(kSurveyWidgetName, nullptr, Vyr::VYR_GROUP_MULTIPLE);
  if (show && !existing) {
    Vyr::Object* widget = GetOrvGuiHooks().createSurveyWidget();
    if (!widget) return 0;
    return InsertObject(widget, Vyr::VYR_GROUP_DEFAULT);
  }
  if (!show && existing) return RemoveObject(existing, Vyr::VYR_GROUP_MULTIPLE);
  return 0;
}

Vyr::GUIFrame* OrvGUILayer::ShowChangelog() {
  if (!DiskUtils::Exists(kChangelogFile)) {
    return Vyr::Fail("file '%s' not found", kChangelogFile);
  }
  // The local reference ends on return, so the caller gets a pointer without a reference of its
  // own.
  Vyr::StrongRef<OrvWindowChangelog> window(new OrvWindowChangelog("Changelog"));
  window->LoadChangelog(kChangelogFile);
  InsertObject(window.Get(), Vyr::VYR_GROUP_DEFAULT);
  return window.Get();
}

VYR_CLASS(OrvGUILayer, Vyr::AppObject)
