// The frame files of the launcher's service windows, in the launcher's dusk-and-gold look.
#include "tools/content_builder/launcher_service_content.h"

#include <utility>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "launcher/gui/widget_listbox.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/large_variant.h"

namespace Vyr::Content {

namespace {

// The large text interface: the same layout (the windows fill a small screen already), every font
// one size up.
constexpr float kLargeScale = 1.0f;
// The top byte of a colour is its alpha: kHiddenError and kError differ only there, 00 against FF,
// so raising the alpha turns the first into the second.
constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHint = 0xFFC8C8C8u;
// Error texts start hidden: the windows raise their alpha when a check fails.
constexpr uint32_t kHiddenError = 0x00FF7A60u;
constexpr uint32_t kError = 0xFFFF7A60u;
constexpr uint32_t kLink = 0xFF8070FFu;
// Text flags: left aligned (0), centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kLeftMiddle = 4;
// With neither 2 nor 4 set, the text starts at the top left of its box, which suits paragraphs of
// several lines.
constexpr uint32_t kWrapped = 16;
constexpr uint32_t kCentred = 2 | 4 | 16;

// The values are used as indexes into kLauncherFonts, so their order has to follow that table.
enum FontSize { SMALL = 0, MEDIUM = 1, LARGE = 2 };

// Writes the frame into memory through a VectorFile. When the frame's own Export fails, out keeps
// what it held, because the bytes are assigned only after success.
bool Export(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// The order of calls matters: a child added later lies over the earlier ones, which the topic list
// of FeedbackFrame relies on.
void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS); }

// Gives the service windows their shared look. A builder must hold the returned StrongRef while it
// fills the frame, since the raw pointer from Get() does not keep the frame alive.
StrongRef<GUIFrame> Frame(const std::string& name, const std::string& title, float w, float h, bool closeOnEscape,
                          bool fade) {
  // An empty title passes false as the last argument. The newsletter frames do this and place
  // their own lblTitle instead.
  StrongRef<GUIFrame> frame(new GUIFrame(name, {300, 200, 0}, closeOnEscape, fade, !title.empty()));
  frame->SetSize({w, h});
  frame->SetLabel(title);
  frame->SetFont(new Font(kLauncherFonts[MEDIUM]));
  frame->SetFilterColor(Color(0xE80F0801u));
  frame->SetPostProcessColor(Color(0xFFC0C0C0u));
  frame->SetNoShaderFadeColor(Color(0x80000000u));
  frame->SetBlur(2.6f);
  frame->SetDesaturate(0.7f);
  return frame;
}

// The third constructor argument is true only when there is a label, so a text without one, such
// as the newsletter's Error, passes false. The position counts from the corner of the parent
// widget.
GUITextWidget* Text(const std::string& name, float x, float y, float w, float h, const std::string& label,
                    uint32_t flags, FontSize size = MEDIUM, uint32_t colour = kWhite) {
  auto* text =
      new GUITextWidget(name, label, !label.empty(), nullptr, {x, y, 0}, Color(colour), flags, w, h);
  text->SetFont(new Font(kLauncherFonts[size]));
  return text;
}

// The height is fixed at 44 and the event id is 0 for each button made here, so only the name
// tells the buttons of a window apart.
GUIButton* Button(const std::string& name, float x, float y, float w, const std::string& label) {
  auto* button = new GUIButton(name, {x, y, 0}, 0, 1.0f, true, true, {w, 44});
  button->SetLabel(label);
  button->SetFont(new Font(kLauncherFonts[MEDIUM]));
  return button;
}

// The box starts empty. A hint is a separate text laid over it, so it never counts as typed input
// or against maxLength.
GUIInputbox* Input(const std::string& name, float x, float y, float w, float h, uint32_t maxLength) {
  auto* box = new GUIInputbox(name, {x, y, 0}, {w, h});
  box->SetFont(new Font(kLauncherFonts[MEDIUM]));
  box->SetLabel("");
  box->SetMaxLabelLength(maxLength);
  return box;
}

// Unlike the other helpers, x and y give the middle of the picture: the upload spinner stands at
// 410 in a frame 820 wide. The size is the same for each icon, so callers pass none.
GUISpriteWidget* Icon(const std::string& name, uint32_t sprite, float x, float y, uint32_t colour = kWhite) {
  auto* icon = new GUISpriteWidget(name);
  icon->SetTexture(new Texture(kServiceIcons));
  icon->SetSpriteId(sprite);
  icon->SetPosition({x, y, 0});
  icon->SetSize({1, 1});
  icon->SetColor(Color(colour));
  return icon;
}

// A plain widget without a picture of its own. It moves its children together and gives them a
// scope for their names.
GUIWidget* Group(const std::string& name, float x, float y, float w, float h) {
  auto* group = new GUIWidget(name, {x, y, 0});
  group->SetSize({w, h});
  return group;
}

// A caption above a control, an optional hint inside it and the hidden error below it.
GUIWidget* FieldGroup(const std::string& group, float y, float height, const std::string& caption) {
  // Groups begin 40 from the left and are 740 wide, which leaves 40 on the right of the 820 wide
  // feedback frame. Controls inside therefore use x from 0 to 740.
  GUIWidget* g = Group(group, 40, y, 740, height);
  Add(g, Text("lblCaption", 0, 0, 740, 28, caption, kLeftMiddle, MEDIUM, kGold));
  return g;
}

// The position in this array is the row number: entry i becomes the label of topic_i, so
// reordering it changes which topic a row index means.
constexpr const char* kTopicIds[6] = {"feedback_topic_thoughts", "feedback_topic_spelling", "feedback_topic_report",
                                      "feedback_topic_idea",     "feedback_topic_crash",    "feedback_topic_stuck"};
// Middle of face i: 60 + 124 * i, from 60 for the first to 680 for the sixth. With click boxes 100
// wide the last one ends at 730, inside the group's 740.
constexpr float kMoodSpacing = 124, kMoodFirstX = 60, kMoodY = 72;

// The field groups stack with 8 px between them: topic 56 to 160, description 168 to 408, mood 416
// to 566, email 574 to 670. The buttons follow at 676 and end at 720 of 740, so a taller group
// means moving everything below it.
StrongRef<GUIFrame> FeedbackFrame() {
  StrongRef<GUIFrame> frame = Frame("feedback", "feedback", 820, 740, false, true);
  GUIFrame* f = frame.Get();

  GUIWidget* topic = FieldGroup("grpTopic", 56, 104, "feedback_topic");
  auto* box = new GUIInnerFrame("frmTopic");
  box->SetPosition({0, 30, 0});
  box->SetSize({740, 44});
  Add(topic, box);
  Add(topic, Text("lblTopic", 16, 30, 700, 44, "feedback_topic_choose", kLeftMiddle));
  // Each of the four groups has its own lblError, so the name is unique only inside a group and
  // has to be looked up through that group.
  Add(topic, Text("lblError", 0, 76, 740, 26, "feedback_err_topic", kLeftMiddle, SMALL, kHiddenError));
  Add(f, topic);

  GUIWidget* description = FieldGroup("grpDescription", 168, 240, "feedback_description");
  auto* text = Input("inDesc", 0, 30, 740, 170, 2000);
  text->SetMultiLine(true);
  Add(description, text);
  // Inset by 12 on each side of the 740 wide box, hence 716. It is added after the box so that it
  // lies over it.
  Add(description, Text("lblDescShadow", 12, 36, 716, 40, "feedback_describe_hint", kWrapped, MEDIUM, kHint));
  Add(description, Text("lblError", 0, 204, 740, 26, "feedback_err_description", kLeftMiddle, SMALL, kHiddenError));
  Add(f, description);

  GUIWidget* moods = FieldGroup("grpEmoticon", 416, 150, "feedback_mood");
  // The grey faces show what can be chosen; the coloured one above shows the choice.
  for (uint32_t i = 0; i < 6; ++i)
    Add(moods, Icon("face_" + std::to_string(i), kFirstGreyMoodIcon + i, kMoodFirstX + kMoodSpacing * i, kMoodY));
  // Both groups sit at 0, 0 of the mood group, so the same cx and kMoodY land on the same spot in
  // all three layers. For i = 2, cx is 308: sprite 12 covers sprite 22, and box_2 spans 258 to
  // 358.
  GUIWidget* colours = Group("grpColor", 0, 0, 740, 120);
  GUIWidget* boxes = Group("grpBoxes", 0, 0, 740, 120);
  for (uint32_t i = 0; i < 6; ++i) {
    const float cx = kMoodFirstX + kMoodSpacing * i;
    Add(colours, Icon("ico_" + std::to_string(i), kFirstMoodIcon + i, cx, kMoodY));
    // An empty group that only marks an area around the face, 50 to each side and 36 up and down.
    Add(boxes, Group("box_" + std::to_string(i), cx - 50, kMoodY - 36, 100, 72));
  }
  Add(moods, colours);
  Add(moods, boxes);
  Add(moods, Text("lblError", 0, 112, 740, 26, "feedback_err_mood", kLeftMiddle, SMALL, kHiddenError));
  Add(f, moods);

  GUIWidget* email = FieldGroup("grpEmail", 574, 96, "feedback_email");
  Add(email, Input("inEmail", 0, 30, 740, 40, 255));
  Add(email, Text("lblEmailShadow", 12, 30, 716, 40, "feedback_email_hint", kLeftMiddle, MEDIUM, kHint));
  Add(email, Text("lblError", 0, 72, 740, 24, "feedback_err_email", kLeftMiddle, SMALL, kHiddenError));
  Add(f, email);

  Add(f, Button("btnExit", 40, 676, 340, "wnd_btn_close"));
  Add(f, Button("btnSubmit", 440, 676, 340, "feedback_send"));

  // The opened topic list lies over the form, so it comes last; it starts hidden.
  GUIWidget* select = Group("grpTopicSelect", 40, 132, 740, 264);
  // The list opens right below the topic box: 56 + 30 + 44 = 130 is the box's lower edge in the
  // frame, and the select group starts at 132.
  auto* background = new GUIRectWidget("rectBackground");
  background->SetSize({740, 264});
  // Alpha 00 hides the background. The inner frame and the rows start the same way, so all of them
  // need their alpha raised for the open list to be seen.
  background->SetColor(Color(0x001A0E06u));
  Add(select, background);
  auto* list = new GUIInnerFrame("frmTopicSelect");
  list->SetSize({740, 264});
  list->SetColor(Color(0x00FFFFFFu));
  Add(select, list);
  // Six rows of 44 make 264, the height of the group, the background and the inner frame. Another
  // topic needs all three heights changed as well.
  for (int i = 0; i < 6; ++i)
    Add(select, Text("topic_" + std::to_string(i), 16, 44.0f * i, 708, 44, kTopicIds[i], kLeftMiddle, MEDIUM,
                     0x00FFFFFFu));
  Add(f, select);
  return frame;
}

// Has the same frame name, title and width as the feedback form, but is only 300 high. The result
// text has colour 0, alpha included, so at first only the spinner shows.
StrongRef<GUIFrame> FeedbackUploadFrame() {
  StrongRef<GUIFrame> frame = Frame("feedback", "feedback", 820, 300, false, true);
  Add(frame.Get(), Icon("icoProgress", kSpinnerIcon, 410, 130));
  Add(frame.Get(), Text("lblUploadResult", 40, 190, 740, 70, "feedback_upload_success", kCentred, MEDIUM, 0));
  return frame;
}

// The only form here with neither a frame title nor a fade. Icons beside a control share its
// middle line: the send icon's 146 is the Email box's 124 plus half of 44.
StrongRef<GUIFrame> NewsletterFrame() {
  StrongRef<GUIFrame> frame = Frame("newsletter", "", 600, 264, false, false);
  GUIFrame* f = frame.Get();
  Add(f, Text("lblTitle", 24, 14, 500, 40, "newsletter_title", kLeftMiddle, LARGE, kGold));
  Add(f, Icon("Question", kQuestionIcon, 566, 34, 0xC8FFFFFFu));
  Add(f, Text("lblText", 24, 58, 552, 60, "newsletter_text", kWrapped, SMALL));
  Add(f, Input("Email", 24, 124, 468, 44, 255));
  Add(f, Icon("Send", kSendIcon, 544, 146, 0xC8FFFFFFu));
  // Opaque from the start, unlike the feedback errors: it stays unseen because its label is empty,
  // not because of its alpha.
  Add(f, Text("Error", 24, 172, 552, 28, "", kLeftMiddle, SMALL, kError));
  Add(f, Button("Close", 24, 204, 200, "wnd_btn_close"));
  Add(f, Text("lblCommunity", 250, 204, 270, 44, "newsletter_community", 1 | 4, SMALL, kGold));
  Add(f, Icon("Discord", kCommunityIcon, 552, 226, 0xC8FFFFFFu));
  return frame;
}

// Same name, size and title position as the newsletter form, so the two match when one takes the
// other's place. Message starts with alpha 00.
StrongRef<GUIFrame> NewsletterUploadFrame() {
  StrongRef<GUIFrame> frame = Frame("newsletter", "", 600, 264, false, false);
  Add(frame.Get(), Text("lblTitle", 24, 14, 500, 40, "newsletter_title", kLeftMiddle, LARGE, kGold));
  Add(frame.Get(), Icon("Progress", kSpinnerIcon, 300, 120));
  Add(frame.Get(), Text("Message", 24, 160, 552, 70, "newsletter_thanks", kCentred, MEDIUM, 0x00FFFFFFu));
  return frame;
}

// Escape does not close this window, so the answer comes from its two buttons. They span 50 to 350
// and 410 to 710, leaving equal margins of 50 in a width of 760.
StrongRef<GUIFrame> FeedbackAgreementFrame() {
  StrongRef<GUIFrame> frame = Frame("feedback_agreement", "feedback_agreement_title", 760, 430, false, true);
  GUIFrame* f = frame.Get();
  Add(f, Text("lblText", 50, 60, 660, 200, "feedback_agreement_text", kWrapped));
  Add(f, Text("lblPolicy", 50, 276, 660, 40, "feedback_agreement_policy", kCentred, MEDIUM, kLink));
  Add(f, Button("btnCancel", 50, 350, 300, "feedback_agreement_decline"));
  Add(f, Button("btnOk", 410, 350, 300, "feedback_agreement_accept"));
  return frame;
}

// The list's scroll bar stands 20 px beside it: right where the window expects it, 50 px inside
// its right edge.
StrongRef<GUIFrame> ChangelogFrame() {
  StrongRef<GUIFrame> frame = Frame("Changelog", "changelog_title", 1040, 820, true, true);
  GUIFrame* f = frame.Get();
  // The list ends at 40 + 930 = 970. With the 20 px gap the bar stands at 990, which is 1040 - 50,
  // so the frame's width and the list's have to change together.
  auto* list = new OrvWidgetListbox("lstChanges", {40, 60, 0}, 930, 660);
  list->backgroundColour = Color(0x40000000u);
  // Rows are fully transparent, so the list's quarter-opaque black background shows evenly behind
  // all of them.
  list->firstRowColour = list->oddRowColour = list->evenRowColour = Color(0x00000000u);
  list->SetFont(new Font(kLauncherFonts[SMALL]));
  Add(f, list);
  Add(f, Button("btnExit", 400, 748, 240, "wnd_btn_close"));
  // The pad's stick scrolls the list; the pad's cursor goes only to the exit button.
  f->SetFakePadAsMouse(false);
  return frame;
}

StrongRef<GUIFrame> SupporterAcknowledgementFrame() {
  StrongRef<GUIFrame> frame = Frame("supporter acknowledgement", "supporter_ack_title", 780, 520, true, true);
  GUIFrame* f = frame.Get();
  Add(f, Text("lblText", 50, 56, 680, 100, "supporter_ack_text", kWrapped, SMALL));
  // Rows are 80 apart. The email caption takes 160 to 188 and its box 190 to 230, which leaves 10
  // before the next caption at 240. Both address boxes take 254 characters, so a full-length
  // address can be repeated.
  const struct {
    const char* caption;
    const char* box;
    const char* label;
    float y;
    uint32_t length;
  } fields[] = {{"lblEmail", "in_email", "supporter_ack_email", 160, 254},
                {"lblConfirm", "in_confirm_email", "supporter_ack_confirm", 240, 254},
                {"lblNick", "in_nick", "supporter_ack_nick", 320, 48}};
  for (const auto& field : fields) {
    Add(f, Text(field.caption, 50, field.y, 680, 28, field.label, kLeftMiddle, MEDIUM, kGold));
    Add(f, Input(field.box, 50, field.y + 30, 680, 40, field.length));
  }
  // Three buttons of 210 with gaps of 25 fill 50 to 730, leaving the same margin of 50 on both
  // sides.
  Add(f, Button("btn_send", 50, 440, 210, "supporter_ack_send"));
  Add(f, Button("btn_deny", 285, 440, 210, "supporter_ack_deny"));
  Add(f, Button("btn_postpone", 520, 440, 210, "supporter_ack_postpone"));
  return frame;
}

}  // namespace

// Lists two files for each frame, the normal one and its large variant, 14 in all. It has to name
// the same frames as the table in BuildServiceFrames.
std::vector<std::string> ServiceFrameNames() {
  std::vector<std::string> names;
  for (const char* name : {kFeedbackFrame, kFeedbackUploadFrame, kNewsletterFrame, kNewsletterUploadFrame,
                           kFeedbackAgreementFrame, kChangelogFrame, kSupporterAcknowledgementFrame}) {
    names.push_back(name);
    names.push_back(BigVariantName(name));
  }
  return names;
}

// Stops at the first frame that cannot be written. The map then still holds the frames finished
// before it, so the result is usable only when this returns true.
bool BuildServiceFrames(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  using Builder = StrongRef<GUIFrame> (*)();
  const std::pair<const char*, Builder> frames[] = {{kFeedbackFrame, &FeedbackFrame},
                                                    {kFeedbackUploadFrame, &FeedbackUploadFrame},
                                                    {kNewsletterFrame, &NewsletterFrame},
                                                    {kNewsletterUploadFrame, &NewsletterUploadFrame},
                                                    {kFeedbackAgreementFrame, &FeedbackAgreementFrame},
                                                    {kChangelogFrame, &ChangelogFrame},
                                                    {kSupporterAcknowledgementFrame, &SupporterAcknowledgementFrame}};
  for (const auto& [name, build] : frames) {
    // Built twice because MakeLargeVariant changes the frame it is given. One shared frame would
    // put the larger fonts into the normal file too.
    StrongRef<GUIFrame> normal = build(), large = build();
    MakeLargeVariant(large.Get(), kLargeScale, LargerLauncherFonts());
    // The index operator creates the map entry before Export runs, so a failed frame can leave an
    // empty entry. The error gives the normal name even when the large variant failed.
    if (!Export(normal.Get(), files[name]) || !Export(large.Get(), files[BigVariantName(name)])) {
      error = std::string("cannot write ") + name;
      return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
