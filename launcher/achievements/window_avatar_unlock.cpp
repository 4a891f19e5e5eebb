/*
 * Presents one avatar in a window with its name, quote and origin, and records it as unlocked when
 * the window closes. The constructor imports the frame and looks up its widgets, then SetAvatarId
 * fills them. The avatar item waits off screen until no unlock flyer is left; UpdateWidget then
 * starts the reveal, which plays a sound and a burst and fades the labels in on their own clocks.
 * Closing by button or pad goes through SwapBack, which may also make the avatar the current one
 * and launch a second flyer to the target point. The widgets, flyers and fade controller are held
 * by weak references and fetched again at each use, so each use tests for null.
 */
#include "launcher/achievements/window_avatar_unlock.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/app_object.h"
#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/achievements/avatar_flyer.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_unlock_fade_ctrl.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/widget_lookup.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/profile.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"

using Vyr::Point3D;
using Vyr::Root;
using namespace OrvWindowAvatarUnlockShared;

namespace {
constexpr const char* kUnlockSound = "sound\\avt_unlock.ogg";
constexpr int kPadClose = 1, kPadToggle = 0;

// The name of a frame class that the same registrations enter and nothing creates.
[[maybe_unused]] Vyr::CppClass* const kGenericSummaryFrame =
    new Vyr::CppClass("OrvGenericSummaryFrame", nullptr, nullptr, nullptr, nullptr, {});
}  // namespace

namespace OrvWindowAvatarUnlockShared {

// Does nothing while audio is not ready, so a reveal without sound still runs.
void Play(const char* sound) {
  if (Vyr::Audio::IsReady()) Vyr::SoundManager::Instance()->PlaySound(sound, 1.0f);
}

}  // namespace OrvWindowAvatarUnlockShared

void OrvWindowAvatarUnlock::RegisterProperties(Vyr::CppClass* cls) {
  using W = OrvWindowAvatarUnlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  // The setter goes through SetAvatarId, so writing the property also refreshes the labels and the
  // picture.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "AvatarID", 0, [](W& w) { return w.GetAvatarId(); }, [](W& w, const int32_t& id) { w.SetAvatarId(id); }));
}
VYR_CLASS(OrvWindowAvatarUnlock, Vyr::GUIFrame)

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------
// OrvWindowAvatarUnlock

OrvWindowAvatarUnlock::OrvWindowAvatarUnlock(std::string name) : Vyr::GUIFrame(name, {300, 200, 0}) {
  Vyr::File* file = Root::Get()->OpenFile(kFrameFile, false);
  if (!file) Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kFrameFile);
  OrvImportFrameFile(*this, file, kFrameFile, false);
  CenterOnScreen();
  // The burst is created early but stopped at once; StartReveal sets it going. If the effect can't
  // be created, burst_ stays unset and each use tests for that.
  if (Vyr::EffectInstObj* burst =
          Vyr::EffectManager::Get()->CreateObjInstance(kBurstEffect, "burn_fx", {0, 0, 0}, false, false)) {
    Hold(burst_, burst);
    burst_->Stop();
  }
  // These lookups search the window's descendants, so they have to come after the import above.
  AvatarWidget* item = OrvWidgetLookup::FindDescendant<AvatarWidget>(this);
  item_ = Vyr::WeakRef(item);
  const char* const kLabels[3] = {"lblAvatarName", "lblAvatarQuote", "lblAvatarOrigin"};
  for (int i = 0; i < 3; ++i)
    labels_[i] = Vyr::WeakRef(OrvWidgetLookup::FindDescendant<Vyr::GUITextWidget>(this, kLabels[i]));
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  if (auto* close = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "btnClose")) {
    close_ = Vyr::WeakRef(close);
    if (drawer) close->SetFont(drawer->GetFont(0));
  }
  if (auto* box = OrvWidgetLookup::FindDescendant<Vyr::GUICheckbox>(this)) {
    checkbox_ = Vyr::WeakRef(box);
    if (drawer) box->SetFont(drawer->GetFont(0));
  }
  if (item) {
    // The centre is taken from the layout position before the item is moved away: an item at x 40
    // and 128 wide gives 104. RenderWidget needs this value to put the item back, and the burst
    // and the closing flyer use it too.
    const Vyr::Point2D<float> size = item->GetSize();
    const Point3D<float> p = item->GetPosition();
    itemCentre_ = {p.x + size.x / 2, p.y + size.y / 2, p.z};
    item->SetPosition({-10000, -10000, p.z});
  }
  // Sharing is offered only where its addresses are configured.
  if (!OrvUtils::AvatarSharingConfigured())
    for (Vyr::GUIButton* share = nullptr;
         (share = OrvWidgetLookup::FindDescendant<Vyr::GUIButton>(this, "btnShare")) != nullptr;)
      OrvWidgetLookup::Detach(share);
  // The screen behind darkens while the window is up and brightens again once it closes.
  if (Vyr::Class* cls = Vyr::Class::FindClass("OrvAvatarUnlockFadeCtrl"))
    if (auto* fade = Vyr::Cast<OrvAvatarUnlockFadeCtrl>(cls->CreateObjInstance("avatar_unlock_fade"))) {
      // This self-reference is paired with ReleaseSelf in the destructor. The window itself keeps
      // only a weak reference to the controller.
      fade->HoldSelf();
      fade->fadingIn = true;
      fade_ = Vyr::WeakRef(fade);
    }
}

OrvWindowAvatarUnlock::~OrvWindowAvatarUnlock() {
  // Gives back the reference taken in the constructor. Flyers still in the air are dismissed, so
  // neither outlives the window that updates and draws them.
  if (OrvAvatarUnlockFadeCtrl* fade = GetFade()) fade->ReleaseSelf();
  for (AvatarFlyer* flyer : {GetUnlockFlyer(), GetClosingFlyer()})
    if (flyer) flyer->Dismiss();
  Hold<Vyr::EffectInstObj>(burst_, nullptr);
}

AvatarWidget* OrvWindowAvatarUnlock::GetAvatarItem() const { return item_.GetAs<AvatarWidget>(); }

// An index outside 0 to 2 gives null, as does a label that was not found in the frame.
Vyr::GUITextWidget* OrvWindowAvatarUnlock::GetLabel(int index) const {
  return index >= 0 && index < 3 ? labels_[index].GetAs<Vyr::GUITextWidget>() : nullptr;
}

Vyr::GUICheckbox* OrvWindowAvatarUnlock::GetCheckbox() const { return checkbox_.GetAs<Vyr::GUICheckbox>(); }

Vyr::GUIButton* OrvWindowAvatarUnlock::GetCloseButton() const { return close_.GetAs<Vyr::GUIButton>(); }

void OrvWindowAvatarUnlock::SetAvatarId(int32_t avatarId) {
  avatarId_ = avatarId;
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // Without a manager, found is false: the origin text becomes empty and the item gets no texture
  // and sprite 0. Name and quote depend on the id alone.
  auto [found, info] = manager ? manager->GetAvatar(avatarId) : std::pair<bool, OrvAvatarInfo>{};
  Vyr::GUITextWidget* name = GetLabel(0);
  if (name) name->SetLabel(OrvAvatarTexts::Name(avatarId));
  if (Vyr::GUITextWidget* quote = GetLabel(1)) quote->SetLabel(OrvAvatarTexts::Quote(avatarId));
  if (Vyr::GUITextWidget* origin = GetLabel(2)) {
    origin->SetLabel(found ? OrvAvatarTexts::Origin(info.gameId) : std::string());
    if (name) {
      Point3D<float> at = origin->GetPosition();
      // The origin sits 30 below the bottom of the name, so the name's text is set before its
      // height is read. A name at y 100 and 40 high puts the origin at 170.
      at.y = name->GetPosition().y + name->GetSize().y + 30;
      origin->SetPosition(at);
    }
  }
  if (AvatarWidget* item = GetAvatarItem()) {
    item->SetAvatar(avatarId, found ? info.texture : nullptr, found ? info.sprite : 0);
    // The item is shown as unlocked whatever the manager says, because this window reports the
    // unlock only in SwapBack.
    item->state = static_cast<int32_t>(OrvAvatarState::Unlocked);
  }
}

// Attach the flyer before the first UpdateWidget; with none attached, that update starts the
// reveal at once.
void OrvWindowAvatarUnlock::AttachUnlockFlyer(AvatarFlyer* flyer) { unlockFlyer_ = Vyr::WeakRef(flyer); }

void OrvWindowAvatarUnlock::SetTargetPoint(Point3D<float> point) {
  target_ = point;
  hasTarget_ = true;
}

void OrvWindowAvatarUnlock::StartReveal() {
  revealStarted_ = true;
  if (burst_) {
    burst_->Reset(true);
    // The constructor stopped the burst, and RenderWidget skips it while it counts as stopped, so
    // the flag is cleared along with the reset.
    burst_->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
  }
  Play(kUnlockSound);
}

int OrvWindowAvatarUnlock::ProcessEvent(Vyr::VyrEvent* event) {
  // Once closing has begun every event is swallowed, so a second click can't close or share again.
  if (GetState() == DISAPPEARING) return 1;
  Vyr::Event* widgetEvent = OrvAsWidgetEvent(event);
  if (event->kind == &Vyr::GUIEventTooltipRequest || (widgetEvent && widgetEvent->sender == this)) return 0;
  if (event->kind == &OrvResolutionChangedEvent || event->kind == &OrvEventUISettingsChanged) {
    CenterOnScreen();
    return 0;
  }
  Vyr::InputState& input = Root::Get()->GetInputState();
  if (event->kind == &OrvShareDialogEvent) {
    // Choices 1 and 2 share the current avatar; any other value only blocks the input.
    const int32_t choice = static_cast<Vyr::Event*>(event)->param;
    if (choice == 1) OrvUtils::ShareAvatarOnFacebook(avatarId_);
    if (choice == 2) OrvUtils::ShareAvatarOnTwitter(avatarId_);
    input.blocked = 1;
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  // Closing notifies the drawer about this window, so a reference keeps it alive until the handler
  // returns.
  Vyr::StrongRef<OrvWindowAvatarUnlock> hold(this);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == ID_CLOSE) {
    SwapBack(false);
    return 1;
  }
  if (id == ID_SHARE && GetAvatarItem() && OrvUtils::AvatarSharingConfigured()) {
    OrvShareDialog* dialog = OrvShareDialog::Create("wnd_share_avatar", this);
    // The local reference keeps the dialog alive through this block, whether or not there is an
    // application to insert it into.
    Vyr::StrongRef<OrvShareDialog> keep(dialog);
    if (Vyr::App* app = GetOrvLauncherHooks().application()) app->InsertObject(dialog, Vyr::VYR_GROUP_DEFAULT);
    input.blocked = 1;
    return 0;
  }
  return 1;
}

void OrvWindowAvatarUnlock::SwapBack(bool) {
  Vyr::StrongRef<OrvWindowAvatarUnlock> hold(this);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // The unlock is recorded whatever the checkbox says, and before the avatar can be made current.
  if (manager) manager->UnlockAvatar(avatarId_, true);
  Vyr::GUICheckbox* box = GetCheckbox();
  if (manager && box && box->IsChecked()) {
    manager->SetCurrentAvatar(avatarId_);
    AvatarWidget* item = GetAvatarItem();
    auto [found, info] = manager->GetAvatar(avatarId_);
    // Without a point to fly to, no copy of the image flies.
    if (found && hasTarget_ && item && !GetClosingFlyer()) {
      const Vyr::Point2D<float> size = item->GetSize();
      // The item's centre is relative to the window, so the window's position is added. The last
      // argument scales with the item's width: 64 gives 0.5 and 256 gives 2.
      const Point3D<float> from = GetPosition() + itemCentre_;
      closingFlyer_ = Vyr::WeakRef(AvatarFlyer::Launch(info.texture, info.sprite, nullptr, from, target_, size.x / 128));
    }
  }
  if (Vyr::SingletonEx<OrvAvatarList>::Instance())
    if (OrvWindowAvatars* gallery = OrvWindowAvatars::Instance()) gallery->RefreshCurrentAvatar();
  // The drawer is notified and the closing progress set only once, even if SwapBack is called
  // again.
  if (GetState() != DISAPPEARING) {
    int code = 7;
    Vyr::IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
    SetState(DISAPPEARING);
    SetProgress(1);
  }
  // Only the direction changes here; UpdateWidget goes on advancing the fade while the window
  // disappears.
  if (OrvAvatarUnlockFadeCtrl* fade = GetFade()) fade->fadingIn = false;
}

int OrvWindowAvatarUnlock::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowAvatarUnlock> hold(this);
  Vyr::InputState& input = Root::Get()->GetInputState();
  if (input.activePad && GetState() != DISAPPEARING) {
    // Closing wins when both buttons are pressed in the same update, so the checkbox keeps its
    // value for SwapBack.
    if (input.activePad->IsPressed(kPadClose)) {
      input.blocked = 1;
      SwapBack(false);
    } else if (input.activePad->IsPressed(kPadToggle)) {
      if (Vyr::GUICheckbox* box = GetCheckbox()) box->SetChecked(!box->IsChecked());
    }
  }
  // Targets are added only while the list is empty, so later updates don't duplicate them. The
  // first widget found gets true as the second argument, since the list is still empty then. A
  // widget at (500, 400) gets the area from (400, 370) to (600, 430).
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty()) {
    const Point3D<float> frame = GetPosition();
    for (Vyr::GUIWidget* widget : {static_cast<Vyr::GUIWidget*>(GetCloseButton()),
                                   OrvWidgetLookup::FindDescendant<Vyr::GUIWidget>(this, "btnSet")}) {
      if (!widget) continue;
      const Point3D<float> p = frame + widget->GetPosition();
      Vyr::AddPadNavigationTarget(*navigation, navigation->targets.empty(), widget, -1, p.x, p.y, p.x - 100,
                                  p.y - 30, p.x + 100, p.y + 30, 0, 0);
    }
  }
  if (burst_) {
    // Set on every update so that the burst follows the window, for example after it is centred
    // again.
    burst_->SetPosition(GetPosition() + itemCentre_);
    burst_->Update(dt);
  }
  // Nothing brings the avatar in by flight: the reveal then starts at once.
  if (!revealStarted_ && !GetUnlockFlyer()) StartReveal();
  if (revealStarted_) {
    // Read before the clocks advance, so the shine starts only in the update where the first clock
    // reaches 1. From 0.95 with a step of 0.1 it is capped at 1 and the shine starts; the next
    // update finds nameShown true.
    const bool nameShown = clocks_[0] >= 1;
    for (float& clock : clocks_) clock = std::min(clock + dt, 1.0f);
    if (!nameShown && clocks_[0] >= 1)
      if (AvatarWidget* item = GetAvatarItem()) item->StartShine();
  }
  for (int i = 0; i < 3; ++i)
    if (Vyr::GUITextWidget* label = GetLabel(i)) {
      // Labels are fully transparent before the reveal, and the clamp also keeps them so for a
      // clock below zero.
      const float alpha = revealStarted_ ? std::clamp(clocks_[i], 0.0f, 1.0f) : 0.0f;
      // Only the top byte changes, so the label keeps its own colour: an alpha of 0.5 becomes 127,
      // or 0x7F.
      label->SetColor(Vyr::Color((label->GetColor().argb & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha * 255) << 24)));
    }
  if (OrvAvatarUnlockFadeCtrl* fade = GetFade()) fade->Update(dt);
  for (AvatarFlyer* flyer : {GetUnlockFlyer(), GetClosingFlyer()})
    if (flyer) flyer->Update(dt);
  const int result = Vyr::GUIFrame::UpdateWidget(dt, offset);
  if (GetBlockInput()) input.blocked = 1;
  return result;
}

int OrvWindowAvatarUnlock::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  Vyr::StrongRef<OrvWindowAvatarUnlock> hold(this);
  // While the unlock flyer exists the item stays parked, so the avatar isn't drawn twice.
  // Afterwards its position is worked out from the centre on each render, which keeps it centred
  // if its size changes.
  if (!GetUnlockFlyer())
    if (AvatarWidget* item = GetAvatarItem()) {
      const Vyr::Point2D<float> size = item->GetSize();
      item->SetPosition({itemCentre_.x - size.x / 2, itemCentre_.y - size.y / 2, itemCentre_.z});
    }
  // Drawing order matters: the fade goes behind the window, and the flyers and then the burst go
  // on top of it.
  if (OrvAvatarUnlockFadeCtrl* fade = GetFade()) fade->Render(dt);
  const int result = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  for (AvatarFlyer* flyer : {GetUnlockFlyer(), GetClosingFlyer()})
    if (flyer) flyer->Draw();
  if (burst_ && !burst_->IsStopped()) burst_->Render(dt);
  return result;
}
