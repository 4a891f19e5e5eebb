/*
 * Lists the save manager's profiles and lets the player choose, create, rename or delete one.
 * RefreshList builds the rows together with rowProfiles_, and RowProfile leads from a row back to
 * its profile. Buttons, list and confirmation box all report to ProcessEvent, and UpdateWidget
 * turns keys and the pad's back button into the same activation events. Deleting takes two steps:
 * ConfirmDelete shows a box, and its OK answer leads to DeleteSelected. Initialize must run after
 * a frame is loaded, because Import clears the control pointers.
 */
#include "launcher/app/window_manage_profiles.h"

#include <algorithm>
#include <utility>

#include "engine/app/app_hooks.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_profile.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;
using namespace OrvProfileWindowsShared;

VYR_IMPLEMENT_CLASS(OrvWindowManageProfiles, "OrvWindowManageProfiles", &Vyr::NamedFactoryOf<OrvWindowManageProfiles>,
                    &Vyr::DefaultFactoryOf<OrvWindowManageProfiles>, nullptr, &RegisterControlsProperty,
                    VYR_BASE(OrvWindowManageProfiles, Vyr::GUIFrame))

OrvWindowManageProfiles::OrvWindowManageProfiles(std::string name)
    : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  OrvLoadFrameFile(*this, kFrameFile, false);
}

// Gives back the reference taken in ConfirmDelete if the box was never answered.
OrvWindowManageProfiles::~OrvWindowManageProfiles() {
  if (confirmBox_) confirmBox_->Release();
  confirmBox_ = nullptr;
}

// The window is initialised but not yet shown; the caller puts it into the GUI layer.
OrvWindowManageProfiles* OrvWindowManageProfiles::Open() {
  auto* window = new OrvWindowManageProfiles(kWindowName);
  window->Initialize();
  return window;
}

void OrvWindowManageProfiles::ClearControls() {
  info_ = nullptr;
  apply_ = new_ = rename_ = delete_ = nullptr;
  list_ = nullptr;
}

bool OrvWindowManageProfiles::Import(int type, const std::string& path) {
  ClearControls();
  return GUIFrame::Import(type, path);
}

void OrvWindowManageProfiles::Initialize() {
  info_ = FindControl<Vyr::GUITextWidget>(this, "lblInfo");
  apply_ = FindControl<Vyr::GUIButton>(this, "btnApply");
  new_ = FindControl<Vyr::GUIButton>(this, "btnNew");
  rename_ = FindControl<Vyr::GUIButton>(this, "btnRename");
  delete_ = FindControl<Vyr::GUIButton>(this, "btnDelete");
  list_ = FindControl<Vyr::GUIListbox>(this, "lstProfiles");
  if (info_) {
    // The label is finished text with the product name already filled in, so it must not be looked
    // up as a text table key.
    info_->SetUseTable(false);
    info_->SetLabel(WithProductName("wnd_prof_lbl_info"));
  }
  if (apply_) apply_->SetEventId(EV_APPLY);
  if (new_) new_->SetEventId(EV_NEW);
  if (rename_) rename_->SetEventId(EV_RENAME);
  if (delete_) delete_->SetEventId(EV_DELETE);
  if (list_) list_->SetEventId(EV_LIST);
  RefreshList(false);
  CenterOnScreen();
}

// The row's data, not its number, is the index into rowProfiles_. The result is null without a
// list, for a row outside it such as -1 (nothing selected), and for an index past the end, so
// callers need only test the pointer.
OrvProfile* OrvWindowManageProfiles::RowProfile(int32_t row) const {
  if (!list_ || row < 0 || row >= static_cast<int32_t>(list_->Rows().size())) return nullptr;
  uint32_t index = list_->Rows()[static_cast<size_t>(row)].data;
  if (index >= rowProfiles_.size()) return nullptr;
  return Vyr::Cast<OrvProfile>(rowProfiles_[index].GetAs<Vyr::Object>());
}

void OrvWindowManageProfiles::RefreshList(bool keepPosition) {
  if (!list_) return;
  // Selection and scroll position are read before the rows are cleared, as the rebuild would lose
  // them.
  int32_t oldSelected = list_->GetSelected();
  Vyr::GUIScrollbar* scrollbar = list_->GetScrollbar();
  int64_t oldFirst = scrollbar ? scrollbar->GetScrollPos() : 0;
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  Vyr::Object* current = manager->GetCurProfile();

  list_->ClearItems();
  // Rows and rowProfiles_ are emptied together, since each row's data points into this vector.
  rowProfiles_.clear();
  int32_t currentRow = -1;
  std::vector<Vyr::Object*> objects;
  manager->EnumObjects(Vyr::SaveManager2::PROFILES, objects);
  // The avatar manager's number is global (the avatars file is shared by every profile), so every
  // row shows the same one and no profile has to be made current to read it.
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  const int number = avatars ? static_cast<int>(avatars->metascore) : 0;
  for (Vyr::Object* object : objects) {
    OrvProfile* profile = Vyr::Cast<OrvProfile>(object);
    if (!profile) continue;
    std::string text = profile->GetBeta() ? "\\^FFAA00" + profile->GetName() + " beta\\^^" : profile->GetName();
    // The current size is the index the profile receives on the next line, so the row must be
    // added before the vector grows. Objects that are not profiles were skipped earlier and use up
    // no index.
    int row = list_->AddItem(text.c_str(), std::to_string(number).c_str(), static_cast<uint32_t>(rowProfiles_.size()));
    rowProfiles_.emplace_back(profile);
    if (object == current) currentRow = row;
  }

  int32_t rows = static_cast<int32_t>(list_->Rows().size());
  if (keepPosition) {
    // If the last row went away, the selection moves up: old row 4 with 4 rows left becomes 3. An
    // empty list gives -1.
    list_->SetSelected(std::min(oldSelected, rows - 1));
    // The last useful scroll position still fills the view: 12 rows with 8 visible give 4, so an
    // old position of 6 becomes 4. With fewer rows than fit it is 0.
    int64_t lastFirst = std::max<int64_t>(0, rows - static_cast<int64_t>(list_->GetVisibleRows()));
    if (scrollbar) scrollbar->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(oldFirst, 0, lastFirst)));
  } else {
    // Selects the current profile's row, or -1 if that profile is not in the list.
    list_->SetSelected(std::min(currentRow, rows - 1));
  }
}

void OrvWindowManageProfiles::SaveAll() { SaveEverything(); }

int OrvWindowManageProfiles::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  if (!e) return GUIFrame::ProcessEvent(event);
  // Matching the sender keeps the box's answers apart from this window's own event ids.
  if (confirmBox_ && e->sender == confirmBox_ &&
      (e->param == ORV_MSGBOX_EVENT_OK || e->param == ORV_MSGBOX_EVENT_CANCEL)) {
    bool confirmed = e->param == ORV_MSGBOX_EVENT_OK;
    // The box is let go before the deletion, so a second answer from it no longer matches.
    confirmBox_->Release();
    confirmBox_ = nullptr;
    if (confirmed) DeleteSelected();
    return 0;
  }
  if (e->kind != &Vyr::GUIEventActivated) return GUIFrame::ProcessEvent(event);
  switch (e->param) {
    case EV_CLOSE:
      SaveAll();
      SwapBack(false);
      return 0;
    case EV_APPLY:
      ApplySelected();
      return 0;
    case EV_NEW:
      if (HasGuiLayer()) {
        auto* window = new OrvWindowProfile("new_profile");
        window->Setup(OrvWindowProfile::MODE_NEW, nullptr, nullptr);
        Vyr::StrongRef<Vyr::GUIFrame> hold(window);
        SwapFrame(window, true, 0, false);
      }
      return 0;
    case EV_RENAME: {
      OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr;
      if (profile && HasGuiLayer()) {
        auto* window = new OrvWindowProfile("rename_profile");
        window->Setup(OrvWindowProfile::MODE_RENAME, profile, nullptr);
        Vyr::StrongRef<Vyr::GUIFrame> hold(window);
        SwapFrame(window, true, 0, false);
      }
      return 0;
    }
    case EV_DELETE:
      ConfirmDelete();
      return 0;
    // Activating a row counts as choosing it, so it also saves and closes the window, just as
    // Apply does.
    case EV_LIST: {
      if (OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr)
        Vyr::SaveManager2::Get()->SetCurProfile(profile);
      ApplySelected();
      return 0;
    }
    default:
      return GUIFrame::ProcessEvent(event);
  }
}

// Without a valid selected row the current profile stays as it is, but everything is still saved
// and the window closes.
void OrvWindowManageProfiles::ApplySelected() {
  if (OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr) {
    Vyr::SaveManager2::Get()->SetCurProfile(profile);
    if (OrvGUILayer* layer = OrvGUILayer::Instance()) {
      // The profile is read back from the manager, so the survey widget follows the profile that
      // is really current.
      auto* current = Vyr::Cast<OrvProfile>(Vyr::SaveManager2::Get()->GetCurProfile());
      layer->ShowSurveyWidget(current && current->ShouldOfferSurvey());
    }
  }
  SaveAll();
  SwapBack(false);
}

void OrvWindowManageProfiles::ConfirmDelete() {
  if (!list_ || !RowProfile(list_->GetSelected()) || !HasGuiLayer()) return;
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("wnd_prof_msgbox_confirm_delete_title"));
  box->Setup(this, "wnd_prof_msgbox_confirm_delete_msg", ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL);
  // The box keeps its OK and Cancel events; only the captions change to Yes and No, given as text
  // table keys.
  if (Vyr::GUIButton* yes = box->GetOkButton()) {
    yes->SetUseTable(true);
    yes->SetLabel("wnd_btn_yes");
  }
  if (Vyr::GUIButton* no = box->GetCancelButton()) {
    no->SetUseTable(true);
    no->SetLabel("wnd_btn_no");
  }
  // If the swap fails, the local reference lets go of the new box and confirmBox_ stays unchanged.
  if (!SwapFrame(box.Get(), true, 0, false)) return;
  // The local reference ends with this method, so the member needs one of its own to recognise the
  // sender later.
  box->AddRef();
  if (confirmBox_) confirmBox_->Release();
  confirmBox_ = box.Get();
}

// The selected row is looked up again when the answer arrives, not remembered from when the
// question was asked.
void OrvWindowManageProfiles::DeleteSelected() {
  OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr;
  if (!profile) return;
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->RemoveObject(profile, Vyr::VYR_GROUP_DEFAULT);
  // If the removal leaves no current profile, a new one is created under the default name and
  // saved at once. This comes before the refresh so that the rebuilt list includes it.
  if (!manager->GetCurProfile()) {
    OrvSettings* settings = OrvSettings::Instance();
    OrvProfile::CreateProfile(settings ? settings->GetDefaultProfileName() : std::string(Vyr::kDefaultPlayerName));
    SaveEverything();
  }
  RefreshList(false);
}

int OrvWindowManageProfiles::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keys send the window an activation event, so they run the same code as the buttons.
  if (KeyPressed(kKeyEscape)) SendActivation(this, EV_CLOSE);
  if (PadBackPressed()) {
    SendActivation(this, EV_CLOSE);
    // Keeps the same press from being acted on again during this frame.
    BlockInputForFrame();
  }
  if (KeyPressed(kKeyEnter)) SendActivation(this, EV_APPLY);
  // A press outside closes the window only while no game exists, and the rest of this update is
  // then skipped.
  if (!GameExists() && IsPressedOutside(offset)) {
    SwapBack(true);
    return 0;
  }

  if (Vyr::PadNavigationList* navigation = GetNavigation()) {
    // The row that was selected before the rebuild stays selected.
    int32_t selectedRow = -1;
    Vyr::GUIWidget* selectedButton = nullptr;
    if (navigation->selected >= 0 && navigation->selected < static_cast<int32_t>(navigation->targets.size())) {
      // Targets are the buttons first, then the visible rows. With 4 button targets and first row
      // 10, selected target 6 is row 10 + (6 - 4) = 12. Both counters still describe the previous
      // update here, so they must be read before they are set again below.
      auto* widget = static_cast<Vyr::GUIWidget*>(navigation->targets[navigation->selected].frame);
      if (list_ && widget == list_)
        selectedRow = padFirstRow_ + (navigation->selected - padButtonTargets_);
      else
        selectedButton = widget;
    }
    navigation->Clear();
    for (const char* name : {"btnRename", "btnDelete", "btnNew", "btnApply"})
      AddPadTarget(name, selectedButton, 0, 0, 0, 0, 0, 0);
    // Counted from the list itself, so the row arithmetic holds however many targets the buttons
    // added.
    padButtonTargets_ = static_cast<int32_t>(navigation->targets.size());
    padFirstRow_ = 0;
    if (list_ && list_->GetFont()) {
      Vyr::GUIScrollbar* scrollbar = list_->GetScrollbar();
      int32_t first = scrollbar ? static_cast<int32_t>(scrollbar->GetScrollPos()) : 0;
      int32_t rows = static_cast<int32_t>(list_->Rows().size());
      int32_t visible = static_cast<int32_t>(list_->GetVisibleRows());
      float rowHeight = static_cast<float>(list_->GetFont()->GetFontHeight()) * 1.5f;
      Vyr::Point3D<float> p = GetPosition() + list_->GetPosition();
      padFirstRow_ = first;
      // Only rows on screen become targets, and the second limit stops at the end of a short list.
      for (int32_t row = first; row < first + visible && row < rows; ++row) {
        // With a font height of 20 a row is 30 high, so the third visible row starts 60 below the
        // list's top and its target covers 24 of the 30.
        float top = p.y + static_cast<float>(row - first) * rowHeight;
        Vyr::AddPadNavigationTarget(*navigation, row == selectedRow, list_, -1, p.x + 50, top, p.x, top, p.x + 51,
                                    top + 0.8f * rowHeight, 0, 0);
      }
    }
  }

  Vyr::Root* root = Vyr::Root::Instance();
  if (root && list_ && root->GetInputState().IsPadCursor() && list_->IsMouseOver(GetPosition() + offset)) {
    Vyr::InputState& input = root->GetInputState();
    Vyr::GUIScrollbar* scrollbar = list_->GetScrollbar();
    if (scrollbar) {
      // Signed, so that stepping up from 0 gives -1, which the clamp turns back into 0 instead of
      // wrapping to a huge position.
      int64_t first = scrollbar->GetScrollPos();
      int64_t last = std::max<int64_t>(
          0, static_cast<int64_t>(list_->Rows().size()) - static_cast<int64_t>(list_->GetVisibleRows()));
      // The zones are measured on the whole window, not the list. With top 100 and height 400, a
      // cursor below 380 scrolls down one row per update, one above 260 scrolls up, and the band
      // between leaves the list still.
      float top = GetPosition().y + offset.y, height = GetSize().y;
      if (static_cast<float>(input.cursorY) > top + 0.7f * height)
        ++first;
      else if (static_cast<float>(input.cursorY) < top + 0.4f * height)
        --first;
      scrollbar->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(first, 0, last)));
    }
  }
  return GUIFrame::UpdateWidget(dt, offset);
}
