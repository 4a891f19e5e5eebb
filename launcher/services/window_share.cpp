/*
 * Offers one button for each social network with a configured store page and opens that page when
 * its button is pressed. Construction and every later Import end in SetupButtons, which gives the
 * buttons the event ids that ProcessEvent acts on. Each handled press, and a press outside the
 * open window, closes the window through SwapBack.
 */
#include "launcher/services/window_share.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_windows.h"

using namespace OrvShareWindowsShared;

VYR_CLASS(OrvWindowShare, Vyr::GUIFrame)

OrvWindowShare::OrvWindowShare(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  ImportFrame(*this, kFrameFile);
  CenterOnScreen();
  SetupButtons();
}

bool OrvWindowShare::Import(int type, const std::string& path) {
  // The old widgets go first, so a second import does not stack a new set on top of them. The new
  // buttons need their ids again, hence SetupButtons even after a failed import.
  OrvRemoveChildWidgets(*this);
  const bool imported = Vyr::GUIFrame::Import(type, path);
  SetupButtons();
  return imported;
}

const std::string& OrvWindowShare::PageOf(int32_t id) {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  const OrvStoreShareSettings& settings = GetOrvStoreShareSettings();
  switch (id) {
    case ID_FACEBOOK: return settings.facebookPage;
    case ID_TWITTER: return settings.twitterPage;
    case ID_REDDIT: return settings.redditPage;
    default: return kNone;
  }
}

void OrvWindowShare::SetupButtons() {
  struct Entry {
    const char* name;
    int32_t id;
  };
  for (Entry e : {Entry{"btn_exit", ID_EXIT}, Entry{"btn_facebook", ID_FACEBOOK}, Entry{"btn_twitter", ID_TWITTER},
                  Entry{"btn_reddit", ID_REDDIT}}) {
    Vyr::GUIButton* button = FindButton(this, e.name);
    if (!button) continue;
    // A network whose page is not configured is not offered.
    if (e.id != ID_EXIT && PageOf(e.id).empty()) {
      RemoveObject(button, WIDGETS);
      continue;
    }
    button->SetEventId(e.id);
  }
  if (Vyr::PadNavigationList* navigation = GetNavigation()) {
    // Rebuilding can shift the targets' indices, so the selected object is remembered and looked
    // up again afterwards.
    Vyr::Object* selected = OrvSelectedPadObject(*navigation);
    RebuildPadNavigation(true);
    for (size_t i = 0; i < navigation->targets.size(); ++i)
      if (selected && navigation->targets[i].frame == selected) navigation->selected = static_cast<int32_t>(i);
  }
}

int OrvWindowShare::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  // Keeps the window alive until the method returns, whatever references SwapBack drops.
  Vyr::StrongRef<OrvWindowShare> hold(this);
  if (id == ID_EXIT) {
    // Closes without opening a page.
    SwapBack(false);
  } else if (id >= ID_FACEBOOK && id <= ID_REDDIT) {
    // The range test relies on the network ids being consecutive, 102 to 104.
    const std::string& page = PageOf(id);
    if (!page.empty()) OrvUtils::OpenURL(OrvTrackingTags{}, page);
    SwapBack(false);
  }
  return 0;
}

int OrvWindowShare::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowShare> hold(this);
  if (GetState() == OPEN && IsPressedOutside(offset)) SwapBack(false);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
