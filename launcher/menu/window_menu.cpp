/*
 * Runs the main menu's pop-up window, from its opening animation to the windows its buttons lead
 * to. The constructor loads the widgets from a frame file, then adjusts them by name, so the load
 * has to come first. UpdateWidget repositions the window, advances the opening state and handles
 * closing by an outside press or the pad; RenderWidget draws from the same state. Button clicks
 * and Activate meet in ProcessEvent, which opens the target and usually closes the menu.
 */
#include "launcher/menu/window_menu.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/easing.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/controller.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/input_state.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/root.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/string_table.h"
#include "launcher/achievements/widget_lookup.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_options.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/supporters_manager.h"
#include "launcher/services/window_newsletter.h"
#include "launcher/services/window_share.h"
#include "platform/win32/internet_state.h"

void OrvWindowMenu::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// The buttons in pad order; "share" and "website" only while they are enabled.
constexpr const char* kPadButtons[] = {"awards", "share", "exit", "changelog", "website", "credits", "options",
                                       "profile"};


// The reference held here frees a newly created window when there is no layer to take it.
void InsertIntoLayer(Vyr::Object* window) {
  Vyr::StrongRef<Vyr::Object> held(window);
  if (OrvGUILayer* layer = OrvGUILayer::Instance()) layer->InsertObject(window);
}
}  // namespace

VYR_CLASS(OrvWindowMenu, Vyr::GUIFrame)

std::string& OrvWindowMenu::WebsiteAddress() {
  // None is built in: the deployment names it.
  static std::string address = std::getenv("ORV_WEBSITE_URL") ? std::getenv("ORV_WEBSITE_URL") : "";
  // The environment is read once, at the first call. The result refers to the static itself, so a
  // caller can replace the address for the rest of the run.
  return address;
}

OrvWindowMenu::OrvWindowMenu(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  UpdateProfileInfo();
  UpdateSupporterBadge();
  // The connection is sampled once here; the website button does not follow later changes while
  // this window exists.
  connected_ = InternetGetConnectedState(nullptr, 0) != 0;
  if (auto* website = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "website")) {
    // Without an address the button would do nothing at all: it says so instead of staying silent.
    const bool known = !WebsiteAddress().empty();
    website->SetTooltipText(!known ? "mmenu_website_none_ttip"
                                   : connected_ ? "mmenu_website_ttip" : "mmenu_website_offline_ttip");
    website->SetEnabled(connected_ && known);
  }
  if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) {
    int code = 19;
    drawer->NotifyWidget(this, code, {0, 0, 0}, 0);
  }
  // Sharing from the menu is not offered.
  if (auto* share = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "share")) share->SetEnabled(false);
  // This comes last because disabled buttons are left out of the pad list, and the website and
  // share states are settled just above.
  RebuildPadNavigation();
}

OrvWindowMenu::~OrvWindowMenu() {
}

// Anchors the window's bottom right corner relative to a centred 16:9 picture, where band is the
// strip above and below it. At 1920 x 1080 the band is 0 and the corner lies at (1780, 1036). At
// 1024 x 768 the band is 96 and the ratio 1.333 takes the second branch, giving a bottom of 768 -
// 96 + 92 = 764.
void OrvWindowMenu::UpdateLayout() {
  const float w = static_cast<float>(DX8::DesignWidth()), h = static_cast<float>(DX8::DesignHeight());
  const float band = (h - w * 9.0f / 16.0f) / 2.0f;
  const Vyr::Point2D<float> size = GetSize();
  const float bottom = w / h > 1.34f ? h - band - 44.0f : h - band + 92.0f;
  SetPosition({w - 140.0f - size.x, bottom - size.y, 0});
}

void OrvWindowMenu::UpdateSupporterBadge() {
  auto* badge = OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, kSupporterBadge);
  if (!badge) return;
  OrvSupportersManager* supporters = OrvSupportersManager::Instance();
  // Without a manager the status counts as undetermined, which leaves the badge blank.
  const int32_t status = supporters ? supporters->cachedStatus : OrvSupporterUndetermined;
  const bool known = status == OrvSupporterPending || status == OrvSupporterAnonymous || status == OrvSupporterCredited;
  // The table is on just for the real string id; the blank label needs no lookup.
  badge->SetUseTable(known);
  badge->SetLabel(known ? "supporter" : "");
}

void OrvWindowMenu::UpdateProfileInfo() {
  auto* label = OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, "prof_name");
  OrvProfile* profile = OrvProfile::GetCurrent();
  // This runs on each update of an open menu, so a renamed or switched profile shows up at once,
  // while an unchanged name leaves the label alone.
  if (label && profile && label->GetLabel() != profile->GetName()) {
    // The player's name is literal text and must not be looked up as a string id.
    label->SetUseTable(false);
    label->SetLabel(profile->GetName());
  }
}

void OrvWindowMenu::ShowWebsiteNotice() {
  const std::string& address = WebsiteAddress();
  Vyr::Log(Vyr::LOG_WARNING, "OrvWindowMenu: no browser took %s", address.c_str());
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("mmenu_website_failed");
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("msg_tit_info"));
  box->Setup(nullptr, Vyr::FormatString(pattern, 1, std::string_view(address)), ORV_MSGBOX_BTN_OK, true, false, true);
  InsertIntoLayer(box.Get());
}

// Call this again after enabling or disabling a button, as the list is a snapshot. The layout is
// refreshed first because the avatar target below is computed from the window's position.
void OrvWindowMenu::RebuildPadNavigation() {
  UpdateLayout();
  Vyr::PadNavigationList* list = GetNavigation();
  if (!list) return;
  // Without clearing, a second call would add the targets twice.
  list->Clear();
  for (const char* name : kPadButtons) {
    auto* button = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, name);
    if (!button || !button->IsEnabled()) continue;
    AddPadTarget(name, nullptr, 0, 90, 0, 80, 0, -90);
  }
  if (auto* avatar = OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, "OrvAvatarButton")) {
    // The avatar's position is relative to the window. With the window at (1000, 400) and a 60 x
    // 60 avatar at (20, 30), the target's centre is (1050, 460).
    const Vyr::Point3D<float> p = GetPosition() + avatar->GetPosition();
    const Vyr::Point2D<float> size = avatar->GetSize();
    Vyr::AddPadNavigationTarget(*list, false, avatar, -1, p.x + size.x / 2, p.y + size.y / 2, p.x, p.y, p.x + size.x,
                                p.y + size.y, 0, 0);
  }
}

// Triggers a button's action from code along the same path as a click.
void OrvWindowMenu::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

void OrvWindowMenu::CloseMenu() { SwapBack(true); }

int OrvWindowMenu::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  // Ids outside the menu's own range are ignored before anything is touched.
  if (id < AVATARS || id > CHANGELOG) return 1;
  Vyr::StrongRef<OrvWindowMenu> self(this);
  // Cases that break reach the newsletter step below the switch; an id in range without a case
  // returns early and skips it.
  switch (id) {
    case AVATARS: {
      Vyr::StrongRef<OrvWindowAvatars> avatars(new OrvWindowAvatars("Avatars"));
      avatars->CenterOnScreen();
      InsertIntoLayer(avatars.Get());
      CloseMenu();
      break;
    }
    case PROFILES:
      GetOrvMenuHooks().openManageProfiles();
      CloseMenu();
      break;
    case OPTIONS:
      // The menu closes even when no options window could be opened.
      if (OrvWindowOptions* options = OrvWindowOptions::Open()) InsertIntoLayer(options);
      CloseMenu();
      break;
    case CREDITS:
      if (OrvMainMenu* menu = OrvMainMenu::Instance())
        if (OrvCredits* credits = menu->GetCredits()) credits->Show();
      CloseMenu();
      break;
    case WEBSITE:
      // The menu goes first, so a failure notice appears without it. An empty address ends
      // quietly, since the notice would have nothing to name.
      CloseMenu();
      if (!WebsiteAddress().empty() && !OrvUtils::OpenURL(OrvTrackingTags{2, 1, 3}, WebsiteAddress()))
        ShowWebsiteNotice();
      break;
    case REMOVED:
      Vyr::Log(Vyr::LOG_ERROR, "function removed.");
      CloseMenu();
      break;
    case AWARDS:
      InsertIntoLayer(OrvWindowAchievements::Create());
      CloseMenu();
      break;
    case EXIT:
      // Asks the whole application to close, so the menu is not closed separately.
      Vyr::Root::Get()->Close();
      break;
    case SHARE: {
      Vyr::StrongRef<OrvWindowShare> share(new OrvWindowShare("Share"));
      GetOrvMenuHooks().insertIntoApp(share.Get());
      CloseMenu();
      break;
    }
    case CHANGELOG:
      if (OrvGUILayer* layer = OrvGUILayer::Instance()) layer->ShowChangelog();
      CloseMenu();
      break;
    default:
      return 1;
  }
  // A window that opened over the newsletter sends it back.
  if (id != WEBSITE && id != REMOVED && id != EXIT)
    if (OrvWindowNewsletter* newsletter = OrvWindowNewsletter::Instance()) newsletter->SwapBack(true);
  return 1;
}

int OrvWindowMenu::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Both ways of closing below can release the window while this method is still using its
  // members.
  Vyr::StrongRef<OrvWindowMenu> self(this);
  // Laid out on each update, so the window follows a change of screen or of its own size.
  UpdateLayout();
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  anchorX_ = p.x + size.x / 2;
  anchorY_ = p.y + size.y + 100.0f;
  // At 3 per second, appear_ needs a tenth of a second from zero to pass 0.3; a press outside
  // before that does not close the menu.
  if (appear_ > 0.3f && IsPressedOutside(offset)) {
    menuState_ = CLOSING;
    Vyr::Root::Get()->GetInputState().blocked = 1;
  }
  if (menuState_ == OPENING) {
    appearAlpha_ = std::min(1.0f, appearAlpha_ + 2.5f * dt);
    appear_ += 3.0f * dt;
    if (appear_ > 1.0f) {
      appear_ = 1.0f;
      menuState_ = SHOWN;
    }
  } else if (menuState_ == CLOSING) {
    // Closing has no animation: the window leaves its parents in the same update and its children
    // are not updated again.
    DetachFromParents();
    return 0;
  }
  UpdateProfileInfo();
  GUIFrame::UpdateWidget(dt, offset);
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The state is read after the children's update, so a block set during it already counts. There
  // may be no active pad.
  if (input.activePad && input.activePad->IsDown(Vyr::VyrController::BUTTON_B) && !input.blocked) CloseMenu();
  return 0;
}

int OrvWindowMenu::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  Vyr::EnsureAlphaBlend();
  const Vyr::Point3D<float> p = offset + GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  // Opening bounces out from the centre.
  const float width = menuState_ == OPENING ? size.x * Vyr::EaseBounce(appear_) : size.x;
  const float left = p.x + (size.x - width) / 2;
  // The window's own background, so that the pedestals behind it do not show through its buttons.
  Vyr::UnbindTexture();
  Vyr::DrawRect(left, p.y, left + width, p.y + size.y, 0, OrvDrawerParts::WithAlphaFactor(GetFilterColor().argb, appearAlpha_));
  if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) drawer->DrawBox(left, p.y, width, size.y, 0, appearAlpha_);
  // The contents keep their full layout while the box is still narrow, so they are clipped to the
  // box as drawn. The clip has to be reset afterwards, or it would cut whatever is drawn next.
  DX8::SetClipRect(left, p.y, left + width, p.y + size.y);
  const int result = RenderContents(dt, offset, param);
  DX8::SetClipRect(0, 0, 0, 0);
  return result;
}
