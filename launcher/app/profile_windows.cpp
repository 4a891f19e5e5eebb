#include "launcher/app/profile_windows.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;

const char OrvEventBetaProfileCreated = 0;

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
// The launcher windows save the current profile and tell the observers (SAVE_CURRENT_PROFILE,
// SAVE_UNUSED, SAVE_POST_EVENT).
constexpr uint32_t kWindowSaveFlags = 14;

void RegisterControlsProperty(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

void SaveEverything() { Vyr::SaveManager2::Get()->SaveBlock(kWindowSaveFlags); }

std::string TrimWhiteSpace(const std::string& text) {
  const char* blanks = " \t\n\v\f\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

VYR_IMPLEMENT_CLASS(OrvWindowManageProfiles, "OrvWindowManageProfiles", &Vyr::NamedFactoryOf<OrvWindowManageProfiles>,
                    &Vyr::DefaultFactoryOf<OrvWindowManageProfiles>, nullptr, &RegisterControlsProperty,
                    VYR_BASE(OrvWindowManageProfiles, Vyr::GUIFrame))
VYR_IMPLEMENT_CLASS(OrvWindowProfile, "OrvWindowProfile", &Vyr::NamedFactoryOf<OrvWindowProfile>,
                    &Vyr::DefaultFactoryOf<OrvWindowProfile>, nullptr, &RegisterControlsProperty,
                    VYR_BASE(OrvWindowProfile, Vyr::GUIFrame))

// ---------------------------------------------------------------------------------------------
// Management window

OrvWindowManageProfiles::OrvWindowManageProfiles(std::string name)
    : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  OrvLoadFrameFile(*this, kFrameFile, false);
}

OrvWindowManageProfiles::~OrvWindowManageProfiles() {
  if (confirmBox_) confirmBox_->Release();
  confirmBox_ = nullptr;
}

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

OrvProfile* OrvWindowManageProfiles::RowProfile(int32_t row) const {
  if (!list_ || row < 0 || row >= static_cast<int32_t>(list_->Rows().size())) return nullptr;
  uint32_t index = list_->Rows()[static_cast<size_t>(row)].data;
  if (index >= rowProfiles_.size()) return nullptr;
  return Vyr::Cast<OrvProfile>(rowProfiles_[index].GetAs<Vyr::Object>());
}

void OrvWindowManageProfiles::RefreshList(bool keepPosition) {
  if (!list_) return;
  int32_t oldSelected = list_->GetSelected();
  Vyr::GUIScrollbar* scrollbar = list_->GetScrollbar();
  int64_t oldFirst = scrollbar ? scrollbar->GetScrollPos() : 0;
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  Vyr::Object* current = manager->GetCurProfile();

  list_->ClearItems();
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
    int row = list_->AddItem(text.c_str(), std::to_string(number).c_str(), static_cast<uint32_t>(rowProfiles_.size()));
    rowProfiles_.emplace_back(profile);
    if (object == current) currentRow = row;
  }

  int32_t rows = static_cast<int32_t>(list_->Rows().size());
  if (keepPosition) {
    list_->SetSelected(std::min(oldSelected, rows - 1));
    int64_t lastFirst = std::max<int64_t>(0, rows - static_cast<int64_t>(list_->GetVisibleRows()));
    if (scrollbar) scrollbar->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(oldFirst, 0, lastFirst)));
  } else {
    list_->SetSelected(std::min(currentRow, rows - 1));
  }
}

void OrvWindowManageProfiles::SaveAll() { SaveEverything(); }

int OrvWindowManageProfiles::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  if (!e) return GUIFrame::ProcessEvent(event);
  if (confirmBox_ && e->sender == confirmBox_ &&
      (e->param == ORV_MSGBOX_EVENT_OK || e->param == ORV_MSGBOX_EVENT_CANCEL)) {
    bool confirmed = e->param == ORV_MSGBOX_EVENT_OK;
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

void OrvWindowManageProfiles::ApplySelected() {
  if (OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr) {
    Vyr::SaveManager2::Get()->SetCurProfile(profile);
    if (OrvGUILayer* layer = OrvGUILayer::Instance()) {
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
  if (Vyr::GUIButton* yes = box->GetOkButton()) {
    yes->SetUseTable(true);
    yes->SetLabel("wnd_btn_yes");
  }
  if (Vyr::GUIButton* no = box->GetCancelButton()) {
    no->SetUseTable(true);
    no->SetLabel("wnd_btn_no");
  }
  if (!SwapFrame(box.Get(), true, 0, false)) return;
  box->AddRef();
  if (confirmBox_) confirmBox_->Release();
  confirmBox_ = box.Get();
}

void OrvWindowManageProfiles::DeleteSelected() {
  OrvProfile* profile = list_ ? RowProfile(list_->GetSelected()) : nullptr;
  if (!profile) return;
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->RemoveObject(profile, Vyr::VYR_GROUP_DEFAULT);
  if (!manager->GetCurProfile()) {
    OrvSettings* settings = OrvSettings::Instance();
    OrvProfile::CreateProfile(settings ? settings->GetDefaultProfileName() : std::string(Vyr::kDefaultPlayerName));
    SaveEverything();
  }
  RefreshList(false);
}

int OrvWindowManageProfiles::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (KeyPressed(kKeyEscape)) SendActivation(this, EV_CLOSE);
  if (PadBackPressed()) {
    SendActivation(this, EV_CLOSE);
    BlockInputForFrame();
  }
  if (KeyPressed(kKeyEnter)) SendActivation(this, EV_APPLY);
  if (!GameExists() && IsPressedOutside(offset)) {
    SwapBack(true);
    return 0;
  }

  if (Vyr::PadNavigationList* navigation = GetNavigation()) {
    // The row that was selected before the rebuild stays selected.
    int32_t selectedRow = -1;
    Vyr::GUIWidget* selectedButton = nullptr;
    if (navigation->selected >= 0 && navigation->selected < static_cast<int32_t>(navigation->targets.size())) {
      auto* widget = static_cast<Vyr::GUIWidget*>(navigation->targets[navigation->selected].frame);
      if (list_ && widget == list_)
        selectedRow = padFirstRow_ + (navigation->selected - padButtonTargets_);
      else
        selectedButton = widget;
    }
    navigation->Clear();
    for (const char* name : {"btnRename", "btnDelete", "btnNew", "btnApply"})
      AddPadTarget(name, selectedButton, 0, 0, 0, 0, 0, 0);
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
      for (int32_t row = first; row < first + visible && row < rows; ++row) {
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
      int64_t first = scrollbar->GetScrollPos();
      int64_t last = std::max<int64_t>(
          0, static_cast<int64_t>(list_->Rows().size()) - static_cast<int64_t>(list_->GetVisibleRows()));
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

// ---------------------------------------------------------------------------------------------
// Profile window

OrvWindowProfile::OrvWindowProfile(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  Vyr::Point3D<float> origin = GetPosition();
  for (Vyr::Object* child : children) {
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child)) {
      if (!button->IsEnabled()) continue;
      Vyr::Point3D<float> p = origin + button->GetPosition();
      Vyr::Point2D<float> size = button->GetSize();
      Vyr::AddPadNavigationTarget(*navigation, true, button, -1, p.x + 20, p.y + 20, p.x, p.y, p.x + size.x,
                                  p.y + size.y, 0, 0);
    } else if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(child)) {
      Vyr::Point3D<float> p = origin + text->GetPosition();
      float left = p.x + 30, top = p.y + 60;
      Vyr::AddPadNavigationTarget(*navigation, true, text, -1, left + 10, top + 10, left, top, left + 50,
                                  top + text->GetSize().y, 0, 0);
    }
  }
}

OrvWindowProfile::~OrvWindowProfile() {
  if (listener_) listener_->Release();
  listener_ = nullptr;
}

void OrvWindowProfile::ClearControls() {
  cancel_ = ok_ = nullptr;
  message_ = nullptr;
  nameBox_ = nullptr;
}

bool OrvWindowProfile::Import(int type, const std::string& path) {
  ClearControls();
  warningTimer_ = -1;
  return GUIFrame::Import(type, path);
}

void OrvWindowProfile::Setup(int mode, OrvProfile* profile, Vyr::Object* listener) {
  mode_ = mode;
  profile_ = profile;
  if (listener) listener->AddRef();
  if (listener_) listener_->Release();
  listener_ = listener;
  warningTimer_ = -1;

  cancel_ = FindControl<Vyr::GUIButton>(this, "btnCancel");
  ok_ = FindControl<Vyr::GUIButton>(this, "btnOk");
  message_ = FindControl<Vyr::GUITextWidget>(this, "lblMsg");
  nameBox_ = FindControl<Vyr::GUIInputbox>(this, "txtProfName");

  if (nameBox_) {
    nameBox_->SetLabel("");
    nameBox_->SetMaxLabelLength(kMaxNameLength);
    nameBox_->SetEventId(EV_NAME);
  }
  const char* title = "wnd_prof_title_new";
  const char* prompt = "wnd_prof_msg_new";
  if (mode == MODE_NEW_BETA) {
    title = "wnd_prof_title_new_beta";
    prompt = "wnd_prof_msg_new_beta";
  } else if (mode == MODE_RENAME) {
    title = "wnd_prof_title_ren";
    prompt = "wnd_prof_msg_rename";
  }
  SetUseTable(true);
  SetLabel(title);
  if (message_) {
    message_->SetUseTable(true);
    message_->SetLabel(prompt);
  }
  if (nameBox_) {
    if (mode == MODE_RENAME && profile) nameBox_->SetLabel(profile->GetName());
    nameBox_->SetCursorOffset(0);
    nameBox_->SetAllowedChars(Vyr::kAllowedNameCharacters);
    Vyr::GUIWidget::SetFocus(nameBox_);
  }
  if (cancel_) cancel_->SetEventId(EV_CANCEL);
  if (ok_) ok_->SetEventId(EV_OK);
  CenterOnScreen();
}

Vyr::GUITextWidget* OrvWindowProfile::GetWarning() { return FindControl<Vyr::GUITextWidget>(this, "lblWarning"); }

void OrvWindowProfile::RemoveWarning() {
  while (Vyr::Object* warning = FindObject("lblWarning", nullptr, Vyr::VYR_GROUP_MULTIPLE))
    if (RemoveObject(warning, Vyr::VYR_GROUP_MULTIPLE) == 0) break;
}

void OrvWindowProfile::ShowWarning(const std::string& stringId, float seconds) {
  if (!nameBox_) return;
  RemoveWarning();
  Vyr::Point2D<float> size = nameBox_->GetSize();
  Vyr::Point3D<float> position = nameBox_->GetPosition();
  position.y += 1.5f * size.y;
  auto* warning = new Vyr::GUITextWidget("lblWarning", stringId, true, nullptr, position, Vyr::Color(kWarningColour),
                                         16, size.x, size.y);
  if (GetFont()) warning->SetFont(GetFont());
  InsertObject(warning, WIDGETS, 1, nullptr);
  warningTimer_ = seconds;
}

int OrvWindowProfile::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  if (e && e->kind == &Vyr::GUIEventTextLimitReached && e->param == EV_NAME) {
    ShowWarning("wnd_prof_msg_name_too_long", kWarningSeconds);
    return 0;
  }
  if (e && e->kind == &Vyr::GUIEventActivated) {
    if (e->param == EV_CANCEL) {
      SwapBack(false);
      return 0;
    }
    if (e->param == EV_OK) {
      Confirm();
      return 0;
    }
  }
  return GUIFrame::ProcessEvent(event);
}

void OrvWindowProfile::Finish() { SwapBack(false); }

void OrvWindowProfile::Confirm() {
  if (!nameBox_) return;
  std::string name = TrimWhiteSpace(nameBox_->GetLabel());
  nameBox_->SetLabel(name);
  nameBox_->SetCursorOffset(0);
  if (name.empty()) {
    ShowWarning("wnd_prof_msg_name_empty", kWarningSeconds);
    return;
  }
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  int result = Vyr::SaveManager2::NAME_OK;
  if (mode_ == MODE_NEW || mode_ == MODE_NEW_BETA) {
    result = manager->CheckProfileName(name, true);
    if (result == Vyr::SaveManager2::NAME_OK) {
      Vyr::StrongRef<OrvProfile> profile(new OrvProfile(name, mode_ == MODE_NEW_BETA));
      // A refused profile (an open save block) leaves the window open: nothing was created.
      if (manager->InsertObject(profile.Get(), Vyr::VYR_GROUP_DEFAULT) == Vyr::VYR_GROUP_NONE) return;
      manager->SetCurProfile(profile.Get());
      SaveEverything();
      if (OrvWindowManageProfiles* manage = OrvWindowManageProfiles::Instance()) manage->RefreshList(false);
      Finish();
      if (mode_ == MODE_NEW_BETA && listener_) {
        Vyr::VyrEvent created{&OrvEventBetaProfileCreated};
        listener_->ProcessEvent(&created);
      }
      return;
    }
  } else if (mode_ == MODE_RENAME) {
    auto* profile = Vyr::Cast<OrvProfile>(profile_.GetAs<Vyr::Object>());
    // The profile went away while the window was open: there is nothing left to rename.
    if (!profile) {
      Finish();
      return;
    }
    std::string oldName = profile->GetName();
    if (name == oldName) {
      Finish();
      return;
    }
    result = manager->CheckProfileName(name, true);
    if (result == Vyr::SaveManager2::NAME_OK) {
      // A refused rename (an open save block, folders in the way) leaves the window open.
      if (!manager->RenameProfile(name.c_str(), oldName.c_str())) return;
      Finish();
      if (OrvWindowManageProfiles* manage = OrvWindowManageProfiles::Instance()) manage->RefreshList(true);
      return;
    }
  }
  switch (result) {
    case Vyr::SaveManager2::NAME_BAD_CHARACTERS:
      ShowWarning("wnd_prof_msg_unallowed_chars", kWarningSeconds);
      break;
    case Vyr::SaveManager2::NAME_RESERVED:
      ShowWarning("wnd_prof_msg_name_reserved", kWarningSeconds);
      break;
    case Vyr::SaveManager2::NAME_TAKEN:
      ShowWarning("wnd_prof_msg_exists", kWarningSeconds);
      break;
    default:
      break;
  }
}

int OrvWindowProfile::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (KeyPressed(kKeyEscape)) SendActivation(this, EV_CANCEL);
  if (KeyPressed(kKeyEnter)) SendActivation(this, EV_OK);
  if (!GameExists() && IsPressedOutside(offset)) {
    SwapBack(true);
    return 0;
  }
  if (PadBackPressed()) {
    BlockInputForFrame();
    SwapBack(false);
    return 1;
  }
  if (warningTimer_ > 0) {
    warningTimer_ -= static_cast<float>(dt);
    if (warningTimer_ <= 0) {
      RemoveWarning();
    } else if (warningTimer_ <= 1) {
      // The alpha shrinks by the eased timer every frame, so the warning fades fast at the end.
      if (Vyr::GUITextWidget* warning = GetWarning()) {
        Vyr::Color colour = warning->GetColor();
        float alpha = static_cast<float>(colour.argb >> 24) * Vyr::EaseInOutQuad(warningTimer_);
        colour.argb = (colour.argb & 0x00FFFFFFu) | (static_cast<uint32_t>(static_cast<int>(alpha)) & 0xFFu) << 24;
        warning->SetColor(colour);
      }
    }
  }
  return GUIFrame::UpdateWidget(dt, offset);
}
