/*
 * Asks for a profile name and then creates or renames a profile, depending on the mode given to
 * Setup. Construction only loads the frame and registers pad targets; Setup must follow, since it
 * finds the controls and gives them the ids that ProcessEvent tests. Escape and Enter are sent as
 * the same activation events as the two buttons, so they take the same path. A broken name rule
 * keeps the window open under a warning, whose countdown and fade run in UpdateWidget.
 */
#include "launcher/app/window_profile.h"

#include <utility>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/input_box.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_manage_profiles.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;
using namespace OrvProfileWindowsShared;

namespace {
// Empty or all-blank text gives an empty string, and blanks inside the name stay. For " Ann Lee ",
// first is 1 and last is 7, so 7 characters are taken and "Ann Lee" is left.
std::string TrimWhiteSpace(const std::string& text) {
  const char* blanks = " \t\n\v\f\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvWindowProfile, "OrvWindowProfile", &Vyr::NamedFactoryOf<OrvWindowProfile>,
                    &Vyr::DefaultFactoryOf<OrvWindowProfile>, nullptr, &RegisterControlsProperty,
                    VYR_BASE(OrvWindowProfile, Vyr::GUIFrame))

OrvWindowProfile::OrvWindowProfile(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  Vyr::PadNavigationList* navigation = GetNavigation();
  // Only pad targets are built from here on, so a frame without a navigation list has nothing more
  // to do.
  if (!navigation) return;
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  Vyr::Point3D<float> origin = GetPosition();
  for (Vyr::Object* child : children) {
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child)) {
      if (!button->IsEnabled()) continue;
      // Child positions are relative to the frame, so its origin is added. With the frame at (300,
      // 200), a button at (10, 20) sized 80 by 24 gives the rectangle (310, 220) to (390, 244) and
      // the point (330, 240) inside it.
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
  // Gives back the reference that Setup took.
  if (listener_) listener_->Release();
  listener_ = nullptr;
}

void OrvWindowProfile::ClearControls() {
  cancel_ = ok_ = nullptr;
  message_ = nullptr;
  nameBox_ = nullptr;
}

bool OrvWindowProfile::Import(int type, const std::string& path) {
  // Loading can replace the frame's children, so the pointers to them are dropped first. They stay
  // null until Setup finds the new controls, and -1 stops a running warning countdown.
  ClearControls();
  warningTimer_ = -1;
  return GUIFrame::Import(type, path);
}

void OrvWindowProfile::Setup(int mode, OrvProfile* profile, Vyr::Object* listener) {
  mode_ = mode;
  profile_ = profile;
  // The new listener gains its reference before the old one loses its own. When both are the same
  // object, the count therefore cannot reach zero in between.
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
    // The box reports a reached length limit under this id, which ProcessEvent turns into the "too
    // long" warning.
    nameBox_->SetEventId(EV_NAME);
  }
  // The texts for a new profile are the defaults, so a mode value outside the two cases below
  // shows them too.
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
    // A rename starts from the present name; confirming it unchanged just closes the window.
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
  // Clears every label of that name, not just the first. A removal that returns 0 ends the loop,
  // because the search would otherwise keep finding the same object.
  while (Vyr::Object* warning = FindObject("lblWarning", nullptr, Vyr::VYR_GROUP_MULTIPLE))
    if (RemoveObject(warning, Vyr::VYR_GROUP_MULTIPLE) == 0) break;
}

void OrvWindowProfile::ShowWarning(const std::string& stringId, float seconds) {
  if (!nameBox_) return;
  // The old label goes first, so GetWarning, which searches by name, can only find the new one.
  RemoveWarning();
  Vyr::Point2D<float> size = nameBox_->GetSize();
  Vyr::Point3D<float> position = nameBox_->GetPosition();
  // Measured from the top of the name box: a box at y 100 with height 20 puts the warning at y
  // 130, 10 below its lower edge.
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

// Checks the trimmed name and acts on it by mode. A completed create or rename returns from inside
// its branch, as does a refused one; only a failed name check reaches the switch at the end, which
// picks the warning.
void OrvWindowProfile::Confirm() {
  if (!nameBox_) return;
  std::string name = TrimWhiteSpace(nameBox_->GetLabel());
  // The trimmed text goes back into the box, so the user sees exactly the name being checked.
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
      // The profile is in the manager and made current before everything is saved, so the save
      // covers both changes.
      manager->SetCurProfile(profile.Get());
      SaveEverything();
      if (OrvWindowManageProfiles* manage = OrvWindowManageProfiles::Instance()) manage->RefreshList(false);
      Finish();
      // Only a new beta profile is announced, and only after it has been saved and the window has
      // swapped back.
      if (mode_ == MODE_NEW_BETA && listener_) {
        Vyr::VyrEvent created{&OrvEventBetaProfileCreated};
        listener_->ProcessEvent(&created);
      }
      return;
    }
  } else if (mode_ == MODE_RENAME) {
    // The window holds the profile weakly, so it has to be resolved again on each confirmation.
    auto* profile = Vyr::Cast<OrvProfile>(profile_.GetAs<Vyr::Object>());
    // The profile went away while the window was open: there is nothing left to rename.
    if (!profile) {
      Finish();
      return;
    }
    std::string oldName = profile->GetName();
    // Compared before the name check, so keeping the old name closes the window whatever the check
    // says about names in use.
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
  // Both keys pass through ProcessEvent, so Enter runs the same Confirm as the button.
  if (KeyPressed(kKeyEscape)) SendActivation(this, EV_CANCEL);
  if (KeyPressed(kKeyEnter)) SendActivation(this, EV_OK);
  // A press outside closes the window only while no game is running.
  if (!GameExists() && IsPressedOutside(offset)) {
    SwapBack(true);
    return 0;
  }
  if (PadBackPressed()) {
    // Without the block, the same press of B could also be seen by another window updated later in
    // this frame.
    BlockInputForFrame();
    SwapBack(false);
    return 1;
  }
  // The timer is positive only while a warning counts down. With the usual 4 seconds, the label
  // stays unchanged for 3 and fades during the last one.
  if (warningTimer_ > 0) {
    warningTimer_ -= static_cast<float>(dt);
    if (warningTimer_ <= 0) {
      RemoveWarning();
    } else if (warningTimer_ <= 1) {
      // The alpha shrinks by the eased timer every frame, so the warning fades fast at the end.
      if (Vyr::GUITextWidget* warning = GetWarning()) {
        Vyr::Color colour = warning->GetColor();
        float alpha = static_cast<float>(colour.argb >> 24) * Vyr::EaseInOutQuad(warningTimer_);
        // Only the top byte changes and the colour bits stay. An eased factor of 0.5 turns alpha
        // 255 into 127, so 0xFFFF4040 becomes 0x7FFF4040.
        colour.argb = (colour.argb & 0x00FFFFFFu) | (static_cast<uint32_t>(static_cast<int>(alpha)) & 0xFFu) << 24;
        warning->SetColor(colour);
      }
    }
  }
  return GUIFrame::UpdateWidget(dt, offset);
}
