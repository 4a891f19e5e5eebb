/*
 * Runs a sliding feedback form whose state advances once per UpdateWidget call. Clicks on plain
 * widgets such as topic rows and mood boxes are hit-tested by hand and turned into the same
 * activation events that the buttons send, so ProcessEvent is where choices are recorded. A submit
 * is only noted there; the next update validates the fields, builds the form and starts the
 * upload. The outcome travels back through a completion slot, which the update empties before it
 * shows the result and starts the closing countdown. Widgets are held as weak references, because
 * the upload view is loaded into the same window, and users of the accessors must expect null.
 */
#include "launcher/services/feedback_window.h"

#include <algorithm>

#include "engine/app/app_hooks.h"
#include "engine/app/app_window.h"
#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/online/internet.h"
#include "engine/online/steam_api.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/version.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/side_button.h"
#include "platform/steam/steam_api.h"

using OrvServiceWindows::WithAlpha;

namespace {

// The position in this table ties together the widget name, the event id and the sent value: row
// topic_3 sends event 203, which sets topic_ to 3 and puts "idea" in the form. Reordering the
// entries without the frame's rows would send the wrong topic.
constexpr const char* kTopicValues[OrvFeedbackWindow::kChoiceCount] = {"thoughts", "spelling", "report",
                                                                        "idea",     "crash",    "stuck"};
// Indexed by attitude_ in the same way: box_2 sends event 302, which selects "angry".
constexpr const char* kMoodValues[OrvFeedbackWindow::kChoiceCount] = {"happy",     "sad",      "angry",
                                                                       "screaming", "thinking", "crazy"};
// Windows virtual-key codes.
constexpr int kKeyControl = 17, kKeyEscape = 27, kKeyV = 86;
// Opaque light grey, with alpha in the top byte; UpdateHint swaps it for a fully transparent
// colour to hide a hint.
constexpr uint32_t kHintColour = 0xFFC8C8C8u;

template <class T>
T* Bound(const Vyr::WeakRef& ref) {
  return ref.GetAs<T>();
}

template <class T>
T* Child(Vyr::Object* parent, const char* name) {
  return OrvFindChild<T>(parent, name);
}

// Accepts null, so callers can pass an accessor's result without testing it first.
void SetTextAlpha(Vyr::GUITextWidget* text, uint32_t alpha) {
  if (text) text->SetColor(WithAlpha(text->GetColor(), alpha));
}

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

}  // namespace

std::string GetFeedbackUploadAddress() { return GetOrvServicesSettings().feedbackUploadUrl; }

// The initial choice of -1, like any other index out of range, gives an empty string rather than a
// read outside the table.
const char* OrvFeedbackWindow::TopicValue(int topic) {
  return topic >= 0 && topic < kChoiceCount ? kTopicValues[topic] : "";
}

const char* OrvFeedbackWindow::MoodValue(int mood) { return mood >= 0 && mood < kChoiceCount ? kMoodValues[mood] : ""; }

// The frame file has to be loaded first: the button lookups here and those in BindWidgets search
// for the widgets it creates.
OrvFeedbackWindow::OrvFeedbackWindow(std::string name) : Vyr::GUIFrame(name, {300, 200, 0}, true, true) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  if (auto* exit = Child<Vyr::GUIButton>(this, "btnExit")) exit->SetEventId(CLOSE);
  if (auto* submit = Child<Vyr::GUIButton>(this, "btnSubmit")) submit->SetEventId(SUBMIT);
  SetLabel("feedback");
  // Escape is the window's own: it slides out instead of fading.
  SetCloseOnEscape(false);
  SetAppearSpeed(10);
  BindWidgets();
  sideButton_ = Vyr::WeakRef(OrvServiceWindows::FindSideButton("feedback_button"));
  if (Vyr::PadNavigationList* navigation = GetNavigation()) navigation->park = 1;
}

OrvFeedbackWindow::~OrvFeedbackWindow() {
  // The tab comes out for two seconds once the window is gone.
  if (auto* button = Bound<OrvSideButton>(sideButton_)) button->shownTime = 2.0f;
}

// Looks widgets up group by group, since names such as lblError occur in several groups and only
// the parent tells them apart. It also sets the starting look: topic list closed, mood icons
// invisible, e-mail box filled from the profile.
void OrvFeedbackWindow::BindWidgets() {
  auto* topic = Child<Vyr::GUIWidget>(this, "grpTopic");
  topicLabel_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(topic, "lblTopic"));
  topicBox_ = Vyr::WeakRef(Child<Vyr::GUIInnerFrame>(topic, "frmTopic"));
  topicError_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(topic, "lblError"));
  auto* select = Child<Vyr::GUIWidget>(this, "grpTopicSelect");
  topicListFrame_ = Vyr::WeakRef(Child<Vyr::GUIInnerFrame>(select, "frmTopicSelect"));
  topicListBackground_ = Vyr::WeakRef(Child<Vyr::GUIRectWidget>(select, "rectBackground"));
  for (int i = 0; i < kChoiceCount; ++i)
    topicRows_[i] = Vyr::WeakRef(Child<Vyr::GUITextWidget>(select, ("topic_" + std::to_string(i)).c_str()));
  auto* description = Child<Vyr::GUIWidget>(this, "grpDescription");
  descriptionBox_ = Vyr::WeakRef(Child<Vyr::GUIInputbox>(description, "inDesc"));
  descriptionHint_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(description, "lblDescShadow"));
  descriptionError_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(description, "lblError"));
  auto* moods = Child<Vyr::GUIWidget>(this, "grpEmoticon");
  auto* colours = Child<Vyr::GUIWidget>(moods, "grpColor");
  auto* boxes = Child<Vyr::GUIWidget>(moods, "grpBoxes");
  // Icon and box of a mood are bound as a pair of arrays with one index; if either group is
  // missing, both arrays stay empty and UpdateMoods skips every mood.
  if (colours && boxes)
    for (int i = 0; i < kChoiceCount; ++i) {
      moodIcons_[i] = Vyr::WeakRef(Child<Vyr::GUISpriteWidget>(colours, ("ico_" + std::to_string(i)).c_str()));
      moodBoxes_[i] = Vyr::WeakRef(Child<Vyr::GUIWidget>(boxes, ("box_" + std::to_string(i)).c_str()));
    }
  moodError_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(moods, "lblError"));
  auto* email = Child<Vyr::GUIWidget>(this, "grpEmail");
  emailBox_ = Vyr::WeakRef(Child<Vyr::GUIInputbox>(email, "inEmail"));
  emailHint_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(email, "lblEmailShadow"));
  emailError_ = Vyr::WeakRef(Child<Vyr::GUITextWidget>(email, "lblError"));

  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  if (Vyr::GUIInputbox* box = GetDescriptionBox()) {
    // A list of only U+0000 lets every character through.
    box->SetAllowedCodePoints({0});
    box->SetGamepadInputDescription(strings.GetString("feedback_describe_hint"));
  }
  // Alpha 0 hides the icons until UpdateMoods, which sets their colours on each update, has run.
  for (int i = 0; i < kChoiceCount; ++i)
    if (Vyr::GUISpriteWidget* icon = GetMoodIcon(i)) icon->SetColor(Vyr::Color(0x00FFFFFFu));
  if (Vyr::GUIInputbox* box = GetEmailBox()) {
    box->SetAllowedChars(strings.GetString("supported_email_characters").c_str());
    box->SetGamepadInputDescription(strings.GetString("feedback_email"));
    OrvProfile* profile = OrvProfile::GetCurrent();
    // A remembered address counts as typed text, so the hint over the box stays hidden and Submit
    // checks the address like any other.
    box->SetLabel(profile ? profile->GetEmail() : std::string());
  }
  // Alpha 0 on the background is what IsTopicListOpen reads as closed, so this is the list's
  // initial state and not just its look.
  if (auto* background = Bound<Vyr::GUIRectWidget>(topicListBackground_))
    background->SetColor(WithAlpha(background->GetColor(), 0));
  if (auto* list = Bound<Vyr::GUIInnerFrame>(topicListFrame_)) list->SetColor(WithAlpha(list->GetColor(), 0));
  // Pad targets are built in the first update, not here, because they use screen rectangles and
  // Appear has not yet positioned the window.
  rebuildNavigation_ = true;
}

Vyr::GUIInnerFrame* OrvFeedbackWindow::GetTopicBox() const { return Bound<Vyr::GUIInnerFrame>(topicBox_); }
Vyr::GUITextWidget* OrvFeedbackWindow::GetTopicLabel() const { return Bound<Vyr::GUITextWidget>(topicLabel_); }
Vyr::GUITextWidget* OrvFeedbackWindow::GetTopicRow(int index) const {
  return index >= 0 && index < kChoiceCount ? Bound<Vyr::GUITextWidget>(topicRows_[index]) : nullptr;
}
Vyr::GUIInputbox* OrvFeedbackWindow::GetDescriptionBox() const { return Bound<Vyr::GUIInputbox>(descriptionBox_); }
Vyr::GUITextWidget* OrvFeedbackWindow::GetDescriptionHint() const {
  return Bound<Vyr::GUITextWidget>(descriptionHint_);
}
Vyr::GUIInputbox* OrvFeedbackWindow::GetEmailBox() const { return Bound<Vyr::GUIInputbox>(emailBox_); }
Vyr::GUITextWidget* OrvFeedbackWindow::GetEmailHint() const { return Bound<Vyr::GUITextWidget>(emailHint_); }
Vyr::GUISpriteWidget* OrvFeedbackWindow::GetMoodIcon(int index) const {
  return index >= 0 && index < kChoiceCount ? Bound<Vyr::GUISpriteWidget>(moodIcons_[index]) : nullptr;
}
Vyr::GUIWidget* OrvFeedbackWindow::GetMoodBox(int index) const {
  return index >= 0 && index < kChoiceCount ? Bound<Vyr::GUIWidget>(moodBoxes_[index]) : nullptr;
}
// The index order must match the passed array in Submit, which walks both with the same counter.
Vyr::GUITextWidget* OrvFeedbackWindow::GetErrorLabel(int check) const {
  const Vyr::WeakRef* labels[4] = {&topicError_, &descriptionError_, &moodError_, &emailError_};
  return check >= 0 && check < 4 ? Bound<Vyr::GUITextWidget>(*labels[check]) : nullptr;
}
Vyr::GUITextWidget* OrvFeedbackWindow::GetResultLabel() const { return Bound<Vyr::GUITextWidget>(uploadResult_); }
Vyr::GUISpriteWidget* OrvFeedbackWindow::GetProgressIcon() const {
  return Bound<Vyr::GUISpriteWidget>(uploadProgress_);
}

// There is no separate flag: the background's alpha is the open state, written by ShowTopicList.
// Anything else that changes this alpha also opens or closes the list, and without the background
// the list counts as closed.
bool OrvFeedbackWindow::IsTopicListOpen() const {
  auto* background = Bound<Vyr::GUIRectWidget>(topicListBackground_);
  return background && background->GetColor().a() != 0;
}

// Handles the event before returning, so the effects of a click are in place when the caller goes
// on, and the event can live on the stack.
void OrvFeedbackWindow::SendToSelf(int32_t id, Vyr::Object* sender) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, sender);
  ProcessEvent(&event);
}

// The order matters. A pending submit and a finished upload are dealt with first, then Appear
// moves the window, and only then are widgets hit-tested at their new place. Pad targets come
// after that, as they depend on the slide and on whether a click has just opened or closed the
// topic list.
int OrvFeedbackWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keeps the window alive until this method returns, even if a call inside it, such as the
  // SwapBack in Appear, releases the last other reference.
  Vyr::StrongRef<OrvFeedbackWindow> hold(this);
  if (submitRequest_ != 0) {
    submitRequest_ = 0;
    Submit();
  }
  // The upload's outcome, and a completion event from any thread, are taken up here.
  upload_.Poll(this);
  if (std::optional<int32_t> status = completion_.Take()) ShowUploadResult(*status);

  const float previousSlide = slide_;
  Appear(dt);
  if (IsTopicListOpen())
    UpdateOpenTopicList();
  else
    UpdateClosedTopicBox();
  UpdateHint(GetDescriptionBox(), GetDescriptionHint());
  UpdateMoods();
  UpdateHint(GetEmailBox(), GetEmailHint());
  // The icon's alpha doubles as the spinning switch: ShowUploadFrame makes it opaque and
  // ShowUploadResult makes it transparent, which ends the rotation.
  if (Vyr::GUISpriteWidget* progress = GetProgressIcon(); progress && progress->GetColor().a() != 0)
    progress->SetRotation(progress->GetRotation() + 7.0f * dt);
  // Runs only while positive, so the initial -1 means no countdown. Once it reaches zero or less
  // it starts the slide out a single time and stays idle.
  if (closeCountdown_ > 0) {
    closeCountdown_ -= dt;
    if (closeCountdown_ <= 0) closing_ = true;
  }
  // While the window moves, pad targets would point at old positions, so they are cleared in each
  // moving frame and built when the slide arrives at 1. At rest the slide does not change and the
  // list is left alone.
  if (slide_ != previousSlide) {
    if (slide_ >= 1)
      BuildPadTargets();
    else if (Vyr::PadNavigationList* navigation = GetNavigation())
      navigation->Clear();
  }
  // A request raised earlier in this update, for instance by a click that opened the topic list,
  // is served in the same frame with the targets of the view now showing.
  if (rebuildNavigation_) {
    rebuildNavigation_ = false;
    if (IsTopicListOpen())
      BuildTopicListPadTargets();
    else
      BuildPadTargets();
  }
  // Written on each update, so the side tab stays in for as long as the window is being updated;
  // the destructor then sets a positive time.
  if (auto* button = Bound<OrvSideButton>(sideButton_)) button->shownTime = -1.0f;
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

// Handles the closing keys and pasting, then advances the slide and places the window. At a speed
// of 1.5 per second a full slide takes about 0.67 seconds in either direction.
void OrvFeedbackWindow::Appear(Vyr::VyrTime dt) {
  Vyr::InputState& input = Input();
  // Clamping to exactly kBackDelay makes the test below hold from then on. Pad presses in the
  // first 0.2 seconds therefore do not close the window; Escape has no such delay.
  openTime_ = std::min(openTime_ + dt, kBackDelay);
  if (openTime_ >= kBackDelay && !input.blocked && input.activePad &&
      (input.activePad->IsPressed(Vyr::VyrController::BUTTON_BACK) ||
       input.activePad->IsPressed(Vyr::VyrController::BUTTON_B))) {
    closing_ = true;
    OrvServiceWindows::ConsumeInput();
  }
  if (input.IsKeyPressed(kKeyEscape)) {
    closing_ = true;
    OrvServiceWindows::ConsumeInput();
  }
  // The key press is consumed even when the clipboard is empty or neither box has the focus.
  if (input.IsKeyDown(kKeyControl) && input.IsKeyPressed(kKeyV)) {
    OrvServiceWindows::ConsumeInput();
    // Pasted text replaces the focused box's text whole, past its filter and its length limit.
    const std::string text = Vyr::GetClipboardText();
    if (!text.empty()) {
      if (Vyr::GUIInputbox* box = GetDescriptionBox(); box && Vyr::GUIWidget::HasFocus(box))
        box->SetLabel(text);
      else if (Vyr::GUIInputbox* email = GetEmailBox(); email && Vyr::GUIWidget::HasFocus(email))
        email->SetLabel(text);
    }
  }
  // Nothing sets closing_ back to false, so a slide out that has begun cannot be reversed; if it
  // begins during the slide in, it continues from the current position.
  if (closing_) {
    slide_ -= kSlideSpeed * dt;
    // The window is given up only after the slide has passed below zero, when it is entirely off
    // the screen; the value is then put back to 0 so that the easing below gets an input within
    // its range.
    if (slide_ < 0) {
      SwapBack(false);
      slide_ = 0;
    }
  } else {
    slide_ = std::min(slide_ + kSlideSpeed * dt, 1.0f);
  }
  // Whole numbers keep the resting position on full pixels: a screen 1921 wide and a window 800
  // wide give x = 560, not 560.5.
  const int32_t width = static_cast<int32_t>(GetSize().x), height = static_cast<int32_t>(GetSize().y);
  float x = static_cast<float>((OrvUtils::GetScreenWidth() - width) / 2);
  const float y = static_cast<float>((OrvUtils::GetScreenHeight() - height) / 2);
  // The offset shrinks with the eased remainder of the slide. With a resting x of 560 and a width
  // of 800, slide 0 gives 560 - 1560 = -1000, which is 200 beyond the left edge, slide 0.5 gives
  // -220, and slide 1 leaves 560.
  if (slide_ < 1) x -= (x + static_cast<float>(width) + 200.0f) * Vyr::EaseInOutQuad(1.0f - slide_);
  SetPosition({x, y, 0});
}

void OrvFeedbackWindow::UpdateClosedTopicBox() {
  // Rows are separate text widgets that ShowTopicList does not touch, so they are hidden here, in
  // the first update after the list has closed.
  for (int i = 0; i < kChoiceCount; ++i) SetTextAlpha(GetTopicRow(i), 0);
  Vyr::GUIInnerFrame* box = GetTopicBox();
  if (box && Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(box)) && OrvServiceWindows::Clicked()) {
    SendToSelf(OPEN_TOPICS, box);
    // Consumed so that the mood boxes, tested later in the same update, do not act on the click
    // that opened the list.
    OrvServiceWindows::ConsumeInput();
  }
}

// Rows under the cursor are opaque and the others dimmed to 180. A click on a row chooses it; a
// click that hits no row is not consumed and leaves the list open.
void OrvFeedbackWindow::UpdateOpenTopicList() {
  for (int i = 0; i < kChoiceCount; ++i) {
    Vyr::GUITextWidget* row = GetTopicRow(i);
    if (!row) continue;
    if (Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(row))) {
      SetTextAlpha(row, 255);
      if (OrvServiceWindows::Clicked()) {
        SendToSelf(FIRST_TOPIC + i, row);
        OrvServiceWindows::ConsumeInput();
        return;
      }
    } else {
      SetTextAlpha(row, 180);
    }
  }
}

void OrvFeedbackWindow::UpdateHint(Vyr::GUIInputbox* box, Vyr::GUITextWidget* hint) {
  if (!box || !hint) return;
  // The hint gives way as soon as the box gets the focus, before anything is typed, and returns if
  // the box is left empty.
  const bool empty = !Vyr::GUIWidget::HasFocus(box) && box->GetLabel().empty();
  hint->SetColor(Vyr::Color(empty ? kHintColour : 0x00000000u));
}

// The icon is the coloured overlay of a mood: opaque when chosen, half transparent under the
// cursor, otherwise invisible. A click leaves the loop at once, so the new choice gets its full
// colour in the next update.
void OrvFeedbackWindow::UpdateMoods() {
  for (int i = 0; i < kChoiceCount; ++i) {
    Vyr::GUISpriteWidget* icon = GetMoodIcon(i);
    Vyr::GUIWidget* box = GetMoodBox(i);
    if (!icon || !box) continue;
    const bool chosen = attitude_ == i;
    if (Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(box))) {
      if (OrvServiceWindows::Clicked()) {
        SendToSelf(FIRST_MOOD + i, icon);
        OrvServiceWindows::ConsumeInput();
        return;
      }
      icon->SetColor(Vyr::Color(chosen ? 0xFFFFFFFFu : 0x80FFFFFFu));
    } else {
      icon->SetColor(Vyr::Color(chosen ? 0xFFFFFFFFu : 0x00000000u));
    }
  }
}

int OrvFeedbackWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // Only the status is stored here, and no widget is touched, because the sender may be on another
  // thread than the one that updates the window.
  if (event->kind == &Vyr::InternetRequestFinishedEvent) {
    // It may come from a transfer's thread: the next update shows it.
    completion_.Put(static_cast<Vyr::Event*>(event)->param);
    return 1;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  const int32_t id = activated->param;
  // The ranges cover ids 200 to 205 for topics and 300 to 305 for moods; subtracting the base
  // gives the table index.
  if (id >= FIRST_TOPIC && id < FIRST_TOPIC + kChoiceCount) {
    topic_ = id - FIRST_TOPIC;
    // If the sender is not a text widget, the topic is still chosen and only the label keeps its
    // old text.
    auto* row = Vyr::Cast<Vyr::GUITextWidget>(activated->sender);
    if (Vyr::GUITextWidget* label = GetTopicLabel(); label && row) {
      // The table flag is copied along with the text, because a row's label may be a string table
      // key instead of the words themselves.
      label->SetUseTable(row->GetUseTable());
      label->SetLabel(row->GetLabel());
    }
    ShowTopicList(false);
    return 1;
  }
  if (id >= FIRST_MOOD && id < FIRST_MOOD + kChoiceCount) {
    attitude_ = id - FIRST_MOOD;
    return 1;
  }
  switch (id) {
    case SUBMIT:
      // Only a mark for the next update. Submit may load another frame into this window, which
      // should not happen while a button of the current frame is still delivering its event.
      submitRequest_ = 1.0f;
      return 0;
    case CLOSE:
      closing_ = true;
      return 0;
    case OPEN_TOPICS:
      ShowTopicList(true);
      return 0;
    default:
      return 1;
  }
}

// Both widgets are required; if one is missing the call changes nothing, so the list cannot end up
// half open. The rebuild flag makes the next check in UpdateWidget replace the pad targets with
// those of the new view.
void OrvFeedbackWindow::ShowTopicList(bool open) {
  auto* background = Bound<Vyr::GUIRectWidget>(topicListBackground_);
  auto* list = Bound<Vyr::GUIInnerFrame>(topicListFrame_);
  if (!background || !list) return;
  const uint32_t alpha = open ? 0xFF : 0x00;
  background->SetColor(WithAlpha(background->GetColor(), alpha));
  list->SetColor(WithAlpha(list->GetColor(), alpha));
  rebuildNavigation_ = true;
}

void OrvFeedbackWindow::Submit() {
  Vyr::GUIInputbox* descriptionBox = GetDescriptionBox();
  Vyr::GUIInputbox* emailBox = GetEmailBox();
  const std::string description = descriptionBox ? descriptionBox->GetLabel() : std::string();
  const std::string email = emailBox ? emailBox->GetLabel() : std::string();
  // The e-mail address is optional: an empty one passes, while a non-empty one must look valid.
  // Topic and mood fail while they are still -1.
  const bool passed[4] = {topic_ >= 0, !description.empty(), attitude_ >= 0,
                          email.empty() || Vyr::IsEmailAddress(email)};
  bool all = true;
  // The loop does not stop at the first failure, so all the error labels are refreshed together
  // and those of corrected fields disappear.
  for (int check = 0; check < 4; ++check) {
    Vyr::GUITextWidget* label = GetErrorLabel(check);
    // A check without its error label cannot show its outcome: it blocks the submission.
    if (!label || !passed[check]) all = false;
    SetTextAlpha(label, passed[check] ? 0x00 : 0xFF);
  }
  if (!all) return;
  // Without a current profile the form still goes out; nothing is remembered.
  if (OrvProfile* profile = OrvProfile::GetCurrent(); profile && profile->GetEmail() != email) profile->SetEmail(email);
  Upload();
}

// Reads the input boxes directly, so it has to run while they still exist; a missing box yields an
// empty field.
std::map<std::string, std::string> OrvFeedbackWindow::BuildForm() const {
  std::map<std::string, std::string> form;
  Vyr::Object* profile = Vyr::SaveManager2::Get()->GetCurProfile();
  form["profileName"] = profile ? profile->GetName() : std::string();
  // Sent as a signed 32-bit number, so an account id of 2147483648 or more appears negative:
  // 3000000000 becomes -1294967296.
  form["sessionId"] = std::to_string(static_cast<int32_t>(Vyr::VyrSteamAPI::GetLocalAccountId()));
  form["version"] = OrvVersion::GetVersionString();
  // This text is sent when the Steam interface is not available or when Steam reports no beta
  // branch.
  std::string branch = "(null)";
  if (Steam::ISteamApps* apps = Steam::SteamApps()) {
    char name[1024] = {};
    if (apps->GetCurrentBetaName(name, sizeof name)) branch = name;
  }
  form["branch"] = branch;
  form["topic"] = TopicValue(topic_);
  Vyr::GUIInputbox* descriptionBox = GetDescriptionBox();
  Vyr::GUIInputbox* emailBox = GetEmailBox();
  form["message"] = descriptionBox ? descriptionBox->GetLabel() : std::string();
  form["attitude"] = MoodValue(attitude_);
  form["email"] = emailBox ? emailBox->GetLabel() : std::string();
  form["platform"] = "Windows";
  form["store"] = "Steam";
  form["mode"] = "3";
  // The game's own fields never replace one of the window's.
  if (OrvGameBase* game = OrvGameBase::Instance())
    for (const auto& [field, value] : game->GetFeedbackFields()) form.emplace(field, value);
  return form;
}

void OrvFeedbackWindow::Upload() {
  // The form is taken before ShowUploadFrame loads the upload view, since what the player typed
  // lives only in the input boxes.
  const std::map<std::string, std::string> form = BuildForm();
  ShowUploadFrame();
  upload_.Start(GetFeedbackUploadAddress(), form);
  // Without an address the answer is already there: it shows in this frame.
  upload_.Poll(this);
  if (std::optional<int32_t> status = completion_.Take()) ShowUploadResult(*status);
}

void OrvFeedbackWindow::ShowUploadFrame() {
  uploading_ = true;
  OrvLoadFrameFile(*this, kUploadFrameFile, true);
  // Set again after the load, so that Escape still goes through Appear and slides the window out.
  SetCloseOnEscape(false);
  if (auto* result = Child<Vyr::GUITextWidget>(this, "lblUploadResult")) {
    // Hidden until ShowUploadResult fills it in.
    result->SetColor(Vyr::Color(0x00000000u));
    uploadResult_ = Vyr::WeakRef(result);
  }
  if (auto* progress = Child<Vyr::GUISpriteWidget>(this, "icoProgress")) {
    progress->SetColor(Vyr::Color(0xFFFFFFFFu));
    uploadProgress_ = Vyr::WeakRef(progress);
  }
  rebuildNavigation_ = true;
}

// Only status 200 counts as success; every other value shows the error text. Both outcomes start
// the same countdown, so the window closes after a failure too.
void OrvFeedbackWindow::ShowUploadResult(int32_t status) {
  if (Vyr::GUISpriteWidget* progress = GetProgressIcon()) progress->SetColor(Vyr::Color(0x00000000u));
  if (Vyr::GUITextWidget* result = GetResultLabel()) {
    // The labels set below are string table keys, so the lookup has to be on.
    result->SetUseTable(true);
    result->SetColor(Vyr::Color(0xFFFFFFFFu));
    result->SetLabel(status == 200 ? "feedback_upload_success" : "feedback_upload_error");
  }
  closeCountdown_ = kResultSeconds;
}

void OrvFeedbackWindow::BuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  // Comes before the additions below, which would otherwise be at the mercy of the rebuild. The
  // topic box, moods and input boxes are then added by hand.
  RebuildPadNavigation(true);
  if (Vyr::GUIInnerFrame* box = GetTopicBox()) {
    const Vyr::GUIRect r = OrvServiceWindows::ScreenRect(box);
    OrvServiceWindows::AddPadTarget(*navigation, box, r, (r.left + r.right) / 2, r.bottom - 10);
  }
  for (int i = 0; i < kChoiceCount; ++i)
    if (Vyr::GUIWidget* box = GetMoodBox(i)) {
      const Vyr::GUIRect r = OrvServiceWindows::ScreenRect(box);
      OrvServiceWindows::AddPadTarget(*navigation, box, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
  for (Vyr::GUIWidget* box : {static_cast<Vyr::GUIWidget*>(GetDescriptionBox()),
                              static_cast<Vyr::GUIWidget*>(GetEmailBox())})
    if (box) {
      const Vyr::GUIRect r = OrvServiceWindows::ScreenRect(box);
      OrvServiceWindows::AddPadTarget(*navigation, box, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
}

// Offers the rows alone, so the pad cannot leave the open list for the form behind it.
void OrvFeedbackWindow::BuildTopicListPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  navigation->Clear();
  for (int i = 0; i < kChoiceCount; ++i)
    if (Vyr::GUITextWidget* row = GetTopicRow(i)) {
      Vyr::GUIRect r = OrvServiceWindows::ScreenRect(row);
      // Trims 16 from the top and bottom while keeping the centre: a row from 100 to 150 becomes
      // 116 to 134, still aimed at 125.
      r.top += 16;
      r.bottom -= 16;
      OrvServiceWindows::AddPadTarget(*navigation, row, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
}

int OrvFeedbackWindow::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // The form is laid out for the launcher's look: under the game's drawer its title would be tinted
  // by the dark filter colour, its top rows clipped away and its message box drawn as one line.
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  Vyr::IGUIDrawer* previous = Vyr::IGUIDrawer::PeekCurrent();
  // The drawer is switched only if it differs from the current one, and the previous one is put
  // back right after the base class has drawn, so whatever is drawn next is not affected.
  const bool switched = drawer && previous != drawer;
  if (switched) Vyr::IGUIDrawer::SetCurrent(drawer);
  const int result = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  if (switched) Vyr::IGUIDrawer::SetCurrent(previous);
  Vyr::GUIInnerFrame* box = GetTopicBox();
  // With the topic list open there is no highlight, as the box does not react to clicks then.
  if (!box || !drawer || IsTopicListOpen()) return result;
  Vyr::Root* root = Vyr::Root::Get();
  const Vyr::GUIRect r = OrvServiceWindows::ScreenRect(box);
  if (!r.Contains(static_cast<float>(root->GetInputState().cursorX), static_cast<float>(root->GetInputState().cursorY)))
    return result;
  // A hover highlight over the closed topic box, added onto what is drawn.
  DX8::SetBlendMode(2);
  drawer->DrawBox(r.left, r.top, r.right - r.left, r.bottom - r.top, 1, 0.5f);
  // Ends the additive blending, which would otherwise carry over to later drawing.
  DX8::SetBlendMode(1);
  return result;
}

VYR_IMPLEMENT_CLASS(OrvFeedbackWindow, "OrvFeedbackWindow", &Vyr::NamedFactoryOf<OrvFeedbackWindow>,
                    &Vyr::DefaultFactoryOf<OrvFeedbackWindow>, nullptr, &OrvServiceWindows::RegisterControls,
                    VYR_BASE(OrvFeedbackWindow, Vyr::GUIFrame))
