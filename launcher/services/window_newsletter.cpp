/*
 * Runs the newsletter sign-up window from sliding in to the result of the upload. It has two
 * phases, split by uploading_: first a form with address box, links and buttons, then an upload
 * frame with a spinner and a message. Send checks the address, starts the transfer and swaps the
 * frame. The transfer's status comes in as an event, waits in completion_ and is taken by the next
 * update, which starts the countdown to closing. The window holds its widgets by weak reference,
 * as the swap replaces them all.
 */
#include "launcher/services/window_newsletter.h"

#include <algorithm>
#include <cmath>

#include "engine/app/pad_emulator.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/online/internet.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/social_links.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/side_button.h"
#include "platform/win32/internet_state.h"

namespace {

constexpr uint32_t kMaxEmailLength = 255;
constexpr float kHoverSpeed = 3.0f;

// White with the given alpha from 0 to 255 in the top byte; 127.5 gives 0x7FFFFFFF. The clamp
// matters because a negative float has no defined conversion to unsigned.
uint32_t White(float alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0x00FFFFFFu; }

}  // namespace

OrvWindowNewsletter::OrvWindowNewsletter(std::string name)
    : Vyr::GUIFrame(name, {0, 0, 0}, false, false) {
  texture_ = Vyr::TextureManager::Get()->GetTexture(kTextureName, false);
  // The window's own reference, given back in the destructor.
  if (texture_) texture_->AddRef();
  // Loaded before anything is measured or bound: the start position needs the frame's size, and
  // BindWidgets needs its children.
  OrvLoadFrameFile(*this, kFrameFile, false);
  SetCloseOnEscape(false);
  SetState(APPEARING);
  SetProgress(0);
  SetBlockInput(false);
  // The side button is kept at -1 for as long as the window lives; the destructor sets it to 2
  // again.
  if (OrvSideButton* button = OrvServiceWindows::FindSideButton("newsletter_button")) {
    sideButton_ = Vyr::WeakRef(button);
    button->shownTime = -1.0f;
  }
  const float w = static_cast<float>(OrvUtils::GetScreenWidth()), h = static_cast<float>(OrvUtils::GetScreenHeight());
  // 45 px above the bottom of the screen's 16:9 area.
  startX_ = -GetSize().x;
  // On a 1920 x 1200 screen the 16:9 area is 1080 high and leaves 60 below it, so a window 400
  // high gets y = 1200 - 60 - 400 - 45 = 695.
  y_ = h - (h - 9.0f * w / 16.0f) / 2.0f - GetSize().y - 45.0f;
  endX_ = kEndX;
  // Both ends share one height, so the slide is purely sideways.
  endY_ = y_;
  SetPosition({startX_, y_, 0});
  BindWidgets();
  SetFakePadAsMouse(true);
  // Needs the widgets found by BindWidgets, since the targets are made from the hover list.
  BuildPadTargets();
}

OrvWindowNewsletter::~OrvWindowNewsletter() {
  if (auto* button = sideButton_.GetAs<OrvSideButton>()) button->shownTime = 2.0f;
  // However the window closed, the launcher does not offer it again by itself.
  if (OrvProfile* profile = OrvProfile::GetCurrent()) profile->SetShowNewsletter(false);
  if (texture_) texture_->Release();
}

// Finds the form's widgets by name, fills the box and assigns the event ids that ProcessEvent
// tests. A widget the frame lacks leaves an empty reference, which the later steps skip.
void OrvWindowNewsletter::BindWidgets() {
  if (auto* discord = OrvFindChild<Vyr::GUISpriteWidget>(this, "Discord")) {
    // Without an address the community icon would lead nowhere: neither it nor its caption is shown.
    if (OrvSocialLinks::Address(OrvSocialLinks::DISCORD).empty()) {
      if (auto* caption = OrvFindChild<Vyr::GUIWidget>(this, "lblCommunity")) caption->DetachFromParents();
      discord->DetachFromParents();
    } else {
      links_[OrvSocialLinks::DISCORD] = Vyr::WeakRef(discord);
    }
  }
  auto* send = OrvFindChild<Vyr::GUISpriteWidget>(this, "Send");
  auto* question = OrvFindChild<Vyr::GUISpriteWidget>(this, "Question");
  send_ = Vyr::WeakRef(send);
  question_ = Vyr::WeakRef(question);
  emailBox_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIInputbox>(this, "Email"));
  close_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIButton>(this, "Close"));
  error_ = Vyr::WeakRef(OrvFindChild<Vyr::GUITextWidget>(this, "Error"));
  // The order of these calls is also the order in which BuildPadTargets adds the widgets, between
  // the address box and the close button.
  for (const auto& [id, link] : links_) AddHoverWidget(link.GetAs<Vyr::GUIWidget>());
  AddHoverWidget(send);
  AddHoverWidget(question);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  if (Vyr::GUIInputbox* box = GetEmailBox()) {
    box->SetAllowedChars(strings.GetString("supported_email_characters").c_str());
    box->SetMaxLabelLength(kMaxEmailLength);
    box->SetGamepadInputDescription(strings.GetString("newsletter_email_placeholder"));
    OrvProfile* profile = OrvProfile::GetCurrent();
    // Send stores the address in the profile, so it is offered again here. The placeholder is put
    // in as ordinary text, and Send would read it like a typed address.
    if (profile && !profile->GetEmail().empty())
      box->SetLabel(profile->GetEmail());
    else
      box->SetLabel(strings.GetString("newsletter_email_placeholder"));
  }
  if (Vyr::GUIButton* close = GetCloseButton()) close->SetEventId(CLOSE);
  if (question) {
    question->SetEventId(QUESTION);
    question->SetClickFlags(Vyr::GUISpriteWidget::CLICK_BUTTON | Vyr::GUISpriteWidget::CLICK_PIXEL_EXACT);
  }
  if (send) {
    send->SetEventId(SEND);
    send->SetClickFlags(Vyr::GUISpriteWidget::CLICK_BUTTON | Vyr::GUISpriteWidget::CLICK_PIXEL_EXACT);
  }
}

void OrvWindowNewsletter::AddHoverWidget(Vyr::GUIWidget* widget) {
  // Missing widgets are dropped here, so the callers need not test for them.
  if (widget) hover_.push_back({Vyr::WeakRef(widget), 0.0f});
}

Vyr::GUIInputbox* OrvWindowNewsletter::GetEmailBox() const { return emailBox_.GetAs<Vyr::GUIInputbox>(); }
Vyr::GUISpriteWidget* OrvWindowNewsletter::GetSendSprite() const { return send_.GetAs<Vyr::GUISpriteWidget>(); }
Vyr::GUISpriteWidget* OrvWindowNewsletter::GetQuestionSprite() const {
  return question_.GetAs<Vyr::GUISpriteWidget>();
}
Vyr::GUISpriteWidget* OrvWindowNewsletter::GetLink(int32_t id) const {
  auto it = links_.find(id);
  return it == links_.end() ? nullptr : it->second.GetAs<Vyr::GUISpriteWidget>();
}
Vyr::GUIButton* OrvWindowNewsletter::GetCloseButton() const { return close_.GetAs<Vyr::GUIButton>(); }
Vyr::GUITextWidget* OrvWindowNewsletter::GetErrorLabel() const { return error_.GetAs<Vyr::GUITextWidget>(); }
Vyr::GUITextWidget* OrvWindowNewsletter::GetMessage() const { return message_.GetAs<Vyr::GUITextWidget>(); }
Vyr::GUISpriteWidget* OrvWindowNewsletter::GetProgressSprite() const {
  return progress_.GetAs<Vyr::GUISpriteWidget>();
}

float OrvWindowNewsletter::GetHoverValue(Vyr::GUIWidget* widget) const {
  for (const Hover& entry : hover_)
    if (entry.widget.Get() == widget) return entry.value;
  // Real values lie between 0 and 1, so -1 marks a widget that is not tracked.
  return -1.0f;
}

void OrvWindowNewsletter::BuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  // The upload phase has nothing to select, so the targets are left as they are.
  if (uploading_ || !navigation) return;
  navigation->Clear();
  // The targets lie where the widgets are once the window has slid in.
  const Vyr::Point3D<float> resting{endX_, endY_, 0};
  auto add = [&](Vyr::GUIWidget* widget) {
    if (!widget) return;
    Vyr::GUIRect r = widget->GetRect(resting);
    // Each side moves in by 10, which leaves the centre where it was: 100 to 300 becomes 110 to
    // 290, with 200 still in the middle.
    r = {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10};
    OrvServiceWindows::AddPadTarget(*navigation, widget, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  add(GetEmailBox());
  for (const Hover& entry : hover_) add(entry.widget.GetAs<Vyr::GUIWidget>());
  add(GetCloseButton());
}

void OrvWindowNewsletter::Place() {
  // Eased out of the left edge while the frame appears, back while it disappears.
  const float t = GetProgress();
  // Fast at first, then slowing: progress 0 gives 0, 0.5 gives 0.875 and 1 gives 1. A window
  // starting at -600 and resting at 20 is at -57.5 halfway through.
  const float e = 1.0f + std::pow(t - 1.0f, 3.0f);
  SetPosition({startX_ + e * (endX_ - startX_), y_ + e * (endY_ - y_), 0});
}

void OrvWindowNewsletter::Close() { SwapBack(false); }

int OrvWindowNewsletter::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Closing or an event during the update may release the window; the hold keeps it alive to the
  // end of the call.
  Vyr::StrongRef<OrvWindowNewsletter> hold(this);
  Place();
  // Written in every update, so the button stays at -1 even if something else has changed it
  // meanwhile.
  if (auto* button = sideButton_.GetAs<OrvSideButton>()) button->shownTime = -1.0f;
  // Polled before the status is taken, so a transfer that ends in this call shows its result in
  // the same frame.
  upload_.Poll(this);
  if (std::optional<int32_t> status = completion_.Take()) ShowUploadResult(*status);
  if (uploading_) {
    Vyr::GUISpriteWidget* progress = GetProgressSprite();
    if (progress) progress->SetRotation(progress->GetRotation() + 3.0f * dt);
    // Above 0 only after ShowUploadResult has set it; until then the spinner just turns.
    if (closeCountdown_ > 0) {
      // The message fades in within a third of a second while the spinner fades out.
      const float f = std::clamp((kResultSeconds - closeCountdown_) * 3.0f, 0.0f, 1.0f);
      if (Vyr::GUITextWidget* message = GetMessage()) message->SetColor(Vyr::Color(White(f * 255.0f)));
      if (progress) progress->SetColor(Vyr::Color(White((1 - f) * 255.0f)));
      closeCountdown_ -= dt;
      if (closeCountdown_ < 0) Close();
    }
    // The upload phase ends here: links, address box, hover and the gamepad's B button belong to
    // the form.
    return Vyr::GUIFrame::UpdateWidget(dt, offset);
  }
  UpdateLinks();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (Vyr::GUIInputbox* box = GetEmailBox(); box && !cleared_ && OrvServiceWindows::Clicked() &&
                                               Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(box))) {
    // The first click empties the box, the remembered address too.
    box->SetLabel("");
    // Later clicks leave the box alone, so the player can go back and correct the typed address.
    cleared_ = true;
  }
  UpdateHover(dt);
  if (input.activePad && input.activePad->IsDown(Vyr::VyrController::BUTTON_B) && !input.blocked) Close();
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

void OrvWindowNewsletter::UpdateLinks() {
  // The links carry no event id; a click on them is found by comparing the mouse with their
  // rectangles.
  for (const auto& [id, link] : links_) {
    auto* sprite = link.GetAs<Vyr::GUISpriteWidget>();
    if (sprite && OrvServiceWindows::Clicked() && Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(sprite)))
      OrvSocialLinks::Open(id);
  }
}

// Moves each value towards 1 under the mouse and towards 0 elsewhere, taking a third of a second
// for the full way, and shows it as an alpha from 200 to 255.
void OrvWindowNewsletter::UpdateHover(Vyr::VyrTime dt) {
  for (Hover& entry : hover_) {
    auto* widget = entry.widget.GetAs<Vyr::GUIWidget>();
    if (!widget) continue;
    const bool inside = Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(widget));
    entry.value = std::clamp(entry.value + (inside ? kHoverSpeed : -kHoverSpeed) * dt, 0.0f, 1.0f);
    // Both curves change quickly at first and settle slowly. At a value of 0.5 the way in gives
    // 0.875, an alpha of 248, and the way out gives 0.125, an alpha of 206.
    const float shown = inside ? 1.0f - std::pow(1.0f - entry.value, 3.0f) : std::pow(entry.value, 3.0f);
    const uint32_t colour = White(200.0f + 55.0f * shown);
    // Only sprites are tinted; a tracked widget of another type still keeps its value.
    if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(widget)) sprite->SetColor(Vyr::Color(colour));
  }
}

int OrvWindowNewsletter::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::InternetRequestFinishedEvent) {
    // It may come from a transfer's thread: the next update shows it.
    completion_.Put(static_cast<Vyr::Event*>(event)->param);
    return 1;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case CLOSE:
      Close();
      return 1;
    case SEND:
      Send();
      return 0;
    case QUESTION: {
      const std::string& page = GetOrvServicesSettings().newsletterPageUrl;
      if (!page.empty()) OrvUtils::OpenURL({}, page);
      return 1;
    }
    default:
      return 1;
  }
}

// Checks first, then switches to the upload phase. A failed check leaves the form open with an
// error text, so the player can try again.
void OrvWindowNewsletter::Send() {
  if (uploading_) return;
  Vyr::GUIInputbox* box = GetEmailBox();
  // A copy, because the box it comes from is replaced together with the form further down.
  const std::string address = box ? box->GetLabel() : std::string();
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  Vyr::GUITextWidget* error = GetErrorLabel();
  if (InternetGetConnectedState(nullptr, 0) == 0) {
    if (error) error->SetLabel(strings.GetString("newsletter_offline"));
    return;
  }
  if (!Vyr::IsEmailAddress(address)) {
    if (error) error->SetLabel(strings.GetString("feedback_err_email"));
    return;
  }
  // Set once both checks have passed; nothing here clears it, so one window sends at most one
  // address.
  uploading_ = true;
  if (error) error->SetLabel("");
  // Without a current profile the address still goes out; nothing is remembered.
  if (OrvProfile* profile = OrvProfile::GetCurrent()) profile->SetEmail(address);
  const OrvServicesSettings& settings = GetOrvServicesSettings();
  const bool configured = !settings.newsletterKey.empty() && !settings.newsletterListId.empty();
  // Unless both the key and the list id are set, the transfer is started with an empty address
  // instead of the service's.
  upload_.Start(configured ? settings.newsletterUrl : std::string(), BuildForm(address));
  // From here on the pointers to the old box and error label must not be used.
  OrvLoadFrameFile(*this, kUploadFrameFile, true);
  SetCloseOnEscape(false);
  SetBlockInput(false);
  // The entries refer to widgets of the form, which is gone.
  links_.clear();
  hover_.clear();
  // Bound before the poll below, since a result that is there at once is written into this
  // message.
  message_ = Vyr::WeakRef(OrvFindChild<Vyr::GUITextWidget>(this, "Message"));
  progress_ = Vyr::WeakRef(OrvFindChild<Vyr::GUISpriteWidget>(this, "Progress"));
  // The upload frame is placed at once. The full update waits for the next frame: this may run
  // from inside the update of the widgets just replaced.
  Place();
  upload_.Poll(this);
  if (std::optional<int32_t> status = completion_.Take()) ShowUploadResult(*status);
}

std::map<std::string, std::string> OrvWindowNewsletter::BuildForm(const std::string& email) {
  const OrvServicesSettings& settings = GetOrvServicesSettings();
  // The name comes from the save manager's current profile, while the address is kept in the
  // launcher's own; without a save profile the name is sent empty.
  Vyr::Object* profile = Vyr::SaveManager2::Get()->GetCurProfile();
  return {{"api_key", settings.newsletterKey},
          {"name", profile ? profile->GetName() : std::string()},
          {"email", email},
          {"list", settings.newsletterListId},
          {"boolean", "true"}};
}

// Starts the countdown for success and failure alike, so the window closes by itself in both
// cases. With 200 the message of the upload frame stays as it is; any other status replaces it
// with the error text.
void OrvWindowNewsletter::ShowUploadResult(int32_t status) {
  closeCountdown_ = kResultSeconds;
  if (status == 200) return;
  if (Vyr::GUITextWidget* message = GetMessage()) {
    // The label below is the id of a string, so the lookup in the string table is turned on first.
    message->SetUseTable(true);
    message->SetLabel("feedback_upload_error");
  }
}

int OrvWindowNewsletter::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!DX8::IsDeviceUsable()) return 1;
  return OrvServiceWindows::DrawPanel(*this, GetFilterColor(), dt, offset, param);
}

VYR_IMPLEMENT_CLASS(OrvWindowNewsletter, "OrvWindowNewsletter", &Vyr::NamedFactoryOf<OrvWindowNewsletter>,
                    &Vyr::DefaultFactoryOf<OrvWindowNewsletter>, nullptr, &OrvServiceWindows::RegisterControls,
                    VYR_BASE(OrvWindowNewsletter, Vyr::GUIFrame))
