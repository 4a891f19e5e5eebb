/*
 * Connects the widgets of a loaded frame to the avatar manager, the save folder and the share
 * dialog. The constructor finds the scrollbar, list, buttons and tick by class or name. Keyboard
 * and pad commands are turned into the same activation events that the buttons send, so
 * ProcessEvent carries out nearly every command. UpdateWidget turns wheel, stick and touch into a
 * scroll position or a selection, then passes the position to the list. The tick over the store
 * button is driven by a countdown that ProcessEvent starts and UpdateWidget runs down.
 */
#include "launcher/achievements/window_avatars.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/widget_lookup.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"

using Vyr::Point3D;
using Vyr::Root;

namespace {

constexpr int kKeyEscape = 27;
constexpr int kPadShare = 1, kPadStore = 0;

}  // namespace

void OrvWindowAvatars::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::InputState& Input() { return Root::Get()->GetInputState(); }

}  // namespace

VYR_CLASS(OrvWindowAvatars, Vyr::GUIFrame)

OrvWindowAvatars::OrvWindowAvatars(std::string name) : Vyr::GUIFrame(name, {300, 200, 0}) {
  // The frame file creates the child widgets, so it must be loaded before any of the lookups
  // below.
  OrvLoadFrameFile(*this, kFrameFile, false);
  CenterOnScreen();
  scrollbar_ = OrvWidgetLookup::FindDescendant<Vyr::GUIScrollbar>(this);
  list_ = OrvWidgetLookup::FindDescendant<OrvAvatarList>(this);
  if (list_) {
    list_->Build(scrollbar_);
    if (scrollbar_) {
      // The product is taken in 64 bits so that a long list cannot overflow. With a step of 110
      // and 40 avatars the range is 110 * 40 + 50 = 4450.
      const int64_t range = static_cast<int64_t>(list_->GetItemStep()) * static_cast<int64_t>(list_->Items().size()) + 50;
      scrollbar_->SetDisplayed(static_cast<uint32_t>(std::max(list_->GetSize().y, 0.0f)));
      scrollbar_->SetResolution(range > 0 ? static_cast<uint32_t>(std::min<int64_t>(range, UINT32_MAX)) : 1u);
      scrollbar_->SetScrollPos(scrollbar_->GetStoredPos());
    }
    // The first researched avatar in list order gets the focus; with none researched the focus
    // stays as Build left it.
    for (AvatarWidget* item : list_->Items())
      if (item->researched) {
        list_->SetFocused(item);
        break;
      }
    list_->ScrollToFocused();
  }
  RefreshCurrentAvatar();
  if (auto* save = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "btn_save")) {
    save->SetEventId(ID_STORE);
    if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) save->SetFont(drawer->GetFont(0));
    save->SetLabel("btn_store_avatar_img");
    save->SetUseTable(true);
    Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
    // Only the tooltip text gets the doubled backslashes. StoredImagePath asks the save manager
    // for the folder again and uses it as it is.
    const std::string folder = Vyr::ReplaceAll(saves->GetSavePath(), "\\", "\\\\");
    save->SetLiteralTooltip(
        Vyr::FormatString(Root::Get()->GetStringTable().GetString("btn_store_avatar_img_tip"), 1, folder));
  }
  tick_ = Vyr::WeakRef(OrvWidgetLookup::FindDescendant<Vyr::GUISpriteWidget>(this, "tick_save"));
  // Clearing the top byte hides the tick but keeps its colour: 0xFFC0FF20 becomes 0x00C0FF20.
  // Storing an image later sets only the alpha again.
  if (Vyr::GUISpriteWidget* tick = GetTick()) tick->SetColor(Vyr::Color(tick->GetColor().argb & 0x00FFFFFFu));
  OrvWidgetLookup::Detach(OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, "Send to website"));
  // Sharing is offered only where its addresses are configured.
  if (!OrvUtils::AvatarSharingConfigured())
    for (Vyr::GUIButton* share = nullptr;
         (share = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "btn_share")) != nullptr;)
      OrvWidgetLookup::Detach(share);
  // The pad reaches the close and store buttons too (its B button goes back as the frame's Escape).
  RebuildPadNavigation(true);
}

OrvWindowAvatars::~OrvWindowAvatars() = default;

Vyr::GUISpriteWidget* OrvWindowAvatars::GetTick() const { return tick_.GetAs<Vyr::GUISpriteWidget>(); }

std::string OrvWindowAvatars::StoredImagePath(int32_t avatarId) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(Vyr::SaveManager2::Get()->GetSavePath()).lexically_normal();
  // A folder such as "C:\Saves\" has an empty file name, and parent_path turns it into "C:\Saves".
  // Without this the comparison below would fail for each path with a trailing separator.
  if (!folder.has_filename()) folder = folder.parent_path();
  const fs::path path = (folder / ("avatar_" + std::to_string(avatarId) + ".tga")).lexically_normal();
  // The name is digits between a fixed prefix and suffix; the picture never lands outside the folder.
  if (folder.empty() || path.parent_path() != folder) return std::string();
  // For avatar 12 this is avatar_12.tga in the folder. Callers must check for the empty result
  // returned above, which means there is no usable path.
  return path.string();
}

void OrvWindowAvatars::ShowInPanel(int32_t avatarId, int32_t state) {
  auto* panel = OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, "currentAvatar");
  if (!panel) return;
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // Without a manager, or for an unknown id, the pair says not found, and the panel gets no
  // texture and sprite 0 while the label still names the id.
  auto [found, info] = manager ? manager->GetAvatar(avatarId) : std::pair<bool, OrvAvatarInfo>{};
  if (auto* item = OrvWidgetLookup::FindDescendant<AvatarWidget>(panel, "avWidget")) {
    item->SetAvatar(avatarId, found ? info.texture : nullptr, found ? info.sprite : 0);
    item->state = state;
    item->selected = true;
    item->shineOnHover = true;
  }
  if (auto* name = OrvWidgetLookup::FindDescendant<Vyr::GUITextWidget>(panel, "Avatar Name2")) {
    name->SetLabel("avatar_" + std::to_string(avatarId));
    name->SetUseTable(true);
  }
}

void OrvWindowAvatars::RefreshCurrentAvatar() {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  if (!manager) return;
  auto [found, info] = manager->GetAvatar(manager->currentAvatarId);
  ShowInPanel(manager->currentAvatarId, found ? info.state : 0);
}

// The event lives on the stack and is handled before this returns. Its sender is the window, so
// ID_ITEM, which needs an AvatarWidget as sender, cannot be raised this way.
void OrvWindowAvatars::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

int OrvWindowAvatars::ProcessEvent(Vyr::VyrEvent* event) {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // The share dialog was created with this window as its receiver and answers here: 1 is Facebook,
  // 2 is Twitter, and other choices share nothing.
  if (event->kind == &OrvShareDialogEvent) {
    const int32_t choice = static_cast<Vyr::Event*>(event)->param;
    const int32_t current = manager ? manager->currentAvatarId : 0;
    if (choice == 1) {
      OrvUtils::ShareAvatarOnFacebook(current);
      return 0;
    }
    if (choice == 2) {
      OrvUtils::ShareAvatarOnTwitter(current);
      return 0;
    }
    return 1;
  }
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  auto* widgetEvent = static_cast<Vyr::Event*>(event);
  // SwapBack can drop the last outside reference to the window, so one is held until the handler
  // returns.
  Vyr::StrongRef<OrvWindowAvatars> hold(this);
  switch (widgetEvent->param) {
    case ID_CLOSE:
      SwapBack(false);
      return 0;
    case ID_SHARE: {
      // The constructor removes the share buttons when sharing is not configured, but the pad can
      // still raise this event.
      if (!OrvUtils::AvatarSharingConfigured()) return 0;
      OrvShareDialog* dialog = OrvShareDialog::Create("wnd_share_avatar", this);
      Vyr::StrongRef<OrvShareDialog> keep(dialog);
      if (Vyr::App* app = GetOrvLauncherHooks().application()) app->InsertObject(dialog, Vyr::VYR_GROUP_DEFAULT);
      return 0;
    }
    case ID_ITEM: {
      auto* item = Vyr::Cast<AvatarWidget>(widgetEvent->sender);
      if (!item || !manager) return 1;
      // The choice is made current before the save begins, so that the save runs with the new
      // avatar already set.
      manager->SetCurrentAvatar(item->avatarId);
      Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
      saves->BeginSave();
      saves->Save(2);
      saves->EndSave();
      int code = 1;
      Vyr::IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
      ShowInPanel(item->avatarId, item->state);
      return 1;
    }
    case ID_STORE: {
      const int32_t current = manager ? manager->currentAvatarId : 0;
      const std::string path = StoredImagePath(current);
      if (!path.empty()) OrvUtils::StoreAvatarImage(current, path);
      // Each store restarts the two seconds, even while an earlier tick is still showing or
      // fading.
      tickTime_ = kTickTime;
      if (Vyr::GUISpriteWidget* tick = GetTick()) tick->SetColor(Vyr::Color(tick->GetColor().argb | 0xFF000000u));
      return 1;
    }
    default:
      return 1;
  }
}

// Takes a signed 64-bit position so that scrolling above the top clamps instead of wrapping round:
// position 30 less a step of 110 gives -80, which becomes 0.
void OrvWindowAvatars::ScrollTo(int64_t position) {
  if (!scrollbar_) return;
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(position, 0, scrollbar_->GetRange())));
}

int OrvWindowAvatars::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  // Closing or sharing from within this update may release the window, and the rest of the
  // function still uses its members.
  Vyr::StrongRef<OrvWindowAvatars> hold(this);
  Vyr::InputState& input = Input();
  const Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const Vyr::GUIRect rect{p.x, p.y, p.x + size.x, p.y + size.y};

  if (input.IsKeyPressed(kKeyEscape)) {
    Activate(ID_CLOSE);
  } else if (input.IsKeyPressed(1) && !Vyr::IsMouseInRect(rect)) {
    SwapBack(false);
  }
  if (scrollbar_ && list_) {
    const int64_t step = list_->GetItemStep();
    // Whole wheel notches count, as the fraction is cut off: at position 330 with a step of 110, a
    // wheel value of 1 gives 220 and 0.6 moves nothing. Dragging the scrollbar takes precedence
    // over the wheel.
    if (!scrollbar_->IsDragging() && !input.blocked && input.wheel != 0)
      ScrollTo(static_cast<int64_t>(scrollbar_->GetScrollPos()) - static_cast<int64_t>(std::trunc(input.wheel)) * step);
  }
  // Frame steps that add up to the repeat time open the lock, whatever float rounding leaves over.
  stickCooldown_ = std::max(stickCooldown_ - dt, 0.0f);
  if (stickCooldown_ <= 1e-4f) stickLocked_ = false;
  if (OrvDrawerParts::PadMode() && !stickLocked_ && input.activePad && list_) {
    const float v = input.activePad->leftStickY;
    if (std::fabs(v) >= 0.5f) {
      // The first push acts at once, then the lock limits a held stick to one avatar per 0.2
      // seconds. Letting go does not open the lock early.
      stickLocked_ = true;
      stickCooldown_ = kStickRepeat;
      if (v > 0)
        list_->SelectPrevious();
      else
        list_->SelectNext();
    }
  }
  if (scrollbar_)
    if (Vyr::VyrTouchInputSource* touch = TouchSource(); touch && rect.ContainsTouch(touch->GetTouchPosition()))
      ScrollTo(static_cast<int64_t>(scrollbar_->GetScrollPos()) -
               static_cast<int64_t>(0.15f * touch->GetScrollDelta()));
  // Runs after all the scroll sources above so the list shows this frame's position. The offset is
  // negative because the content moves up: position 220 shifts it by -220.
  if (list_ && scrollbar_) list_->SetScrollOffset(-static_cast<int32_t>(scrollbar_->GetScrollPos()));

  if (tickTime_ > 0) {
    tickTime_ = std::max(tickTime_ - dt, 0.0f);
    // The tick stays opaque for the first 1.8 seconds and fades over the last 0.2; at 0.1 seconds
    // left the alpha is 127, and at zero it is fully transparent.
    if (tickTime_ < 0.2f)
      if (Vyr::GUISpriteWidget* tick = GetTick()) {
        const auto alpha = static_cast<uint32_t>(tickTime_ / 0.2f * 255.0f);
        tick->SetColor(Vyr::Color((tick->GetColor().argb & 0x00FFFFFFu) | (alpha << 24)));
      }
  }

  Vyr::GUIFrame::UpdateWidget(dt, offset);
  if (GetBlockInput()) input.blocked = 1;

  // The pad's share and store buttons work even while this frame holds the input.
  const uint8_t blocked = input.blocked;
  input.blocked = 0;
  if (input.activePad) {
    if (input.activePad->IsPressed(kPadShare)) {
      Activate(ID_SHARE);
      input.blocked = 1;
    } else if (input.activePad->IsPressed(kPadStore)) {
      Activate(ID_STORE);
      input.blocked = 1;
    }
  }
  // Restores what the base update and this frame decided, so that lifting the block for the pad
  // buttons does not leak to whoever reads the input next.
  input.blocked = blocked;
  return 1;
}
