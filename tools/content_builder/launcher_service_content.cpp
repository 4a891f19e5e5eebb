// The launcher's service windows: their frame files, drawn in the launcher's dusk-and-gold look,
// their icons and the news pictures.
#include "tools/content_builder/launcher_service_content.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/gui/button.h"
#include "engine/gui/frame.h"
#include "engine/gui/inner_frame.h"
#include "engine/gui/input_box.h"
#include "engine/gui/rectangle_widget.h"
#include "engine/gui/sprite_widget.h"
#include "engine/gui/text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/text/font.h"
#include "launcher/gui/widget_listbox.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// Builds the launcher's service windows as widget trees and draws the sprites they show. Small
// helpers create preset widgets, one function per window assembles them into a frame, and Export
// turns the tree into bytes that BuildServiceFrames stores under the window's file name. The icon
// widgets refer to the icon texture by sprite id, and BuildServiceTextures fills that sheet, so
// both sides rely on the same id constants. Widget names, positions and insertion order are part
// of the exported result, and siblings inserted later lie over earlier ones.
constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// For the hints laid over the empty input boxes, dimmer than the white of ordinary text.
constexpr uint32_t kHint = 0xFFC8C8C8u;
// Error texts start hidden: the windows raise their alpha when a check fails.
constexpr uint32_t kHiddenError = 0x00FF7A60u;
// The same colour as kHiddenError at full alpha, for an error text that starts empty and so needs
// no hiding.
constexpr uint32_t kError = 0xFFFF7A60u;
constexpr uint32_t kLink = 0xFF8070FFu;
// Text flags: left aligned (0), centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kLeftMiddle = 4;
constexpr uint32_t kWrapped = 16;
// Adds up to 22: centred both ways and wrapped.
constexpr uint32_t kCentred = 2 | 4 | 16;

// The values index kLauncherFonts, so their order has to match that table.
enum FontSize { SMALL = 0, MEDIUM = 1, LARGE = 2 };

// Writes the frame into a memory file and copies the bytes out; when the export fails, the output
// vector is left untouched.
bool Export(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// The helpers below return widgets made with plain new, and the builders hand them to a parent
// through this call without deleting any themselves. The order of calls matters: a label meant to
// lie on a box has to be added after it.
void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS); }

// Gives the windows their common look: font, dark filter, blur and reduced colour. An empty title
// also turns off the constructor's last flag, which the newsletter windows use because they place
// a heading of their own. The builders work with the raw pointer from Get, so the returned
// reference must stay in scope until Export is done.
StrongRef<GUIFrame> Frame(const std::string& name, const std::string& title, float w, float h, bool closeOnEscape,
                          bool fade) {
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

GUITextWidget* Text(const std::string& name, float x, float y, float w, float h, const std::string& label,
                    uint32_t flags, FontSize size = MEDIUM, uint32_t colour = kWhite) {
  auto* text =
      new GUITextWidget(name, label, !label.empty(), nullptr, {x, y, 0}, Color(colour), flags, w, h);
  text->SetFont(new Font(kLauncherFonts[size]));
  return text;
}

// Only the width varies; the height is fixed at 44, which the window layouts count on.
GUIButton* Button(const std::string& name, float x, float y, float w, const std::string& label) {
  auto* button = new GUIButton(name, {x, y, 0}, 0, 1.0f, true, true, {w, 44});
  button->SetLabel(label);
  button->SetFont(new Font(kLauncherFonts[MEDIUM]));
  return button;
}

GUIInputbox* Input(const std::string& name, float x, float y, float w, float h, uint32_t maxLength) {
  auto* box = new GUIInputbox(name, {x, y, 0}, {w, h});
  box->SetFont(new Font(kLauncherFonts[MEDIUM]));
  box->SetLabel("");
  box->SetMaxLabelLength(maxLength);
  return box;
}

// The positions passed in are the middle of the sprite, not its corner: the upload window puts its
// spinner at x = 410 in a frame 820 wide. The size is 1 by 1 rather than a size in pixels as for
// the other widgets.
GUISpriteWidget* Icon(const std::string& name, uint32_t sprite, float x, float y, uint32_t colour = kWhite) {
  auto* icon = new GUISpriteWidget(name);
  icon->SetTexture(new Texture(kServiceIcons));
  icon->SetSpriteId(sprite);
  icon->SetPosition({x, y, 0});
  icon->SetSize({1, 1});
  icon->SetColor(Color(colour));
  return icon;
}

// A plain container with no art of its own. Its children use coordinates relative to it, so a
// whole section moves by changing one position.
GUIWidget* Group(const std::string& name, float x, float y, float w, float h) {
  auto* group = new GUIWidget(name, {x, y, 0});
  group->SetSize({w, h});
  return group;
}

// A caption above a control, an optional hint inside it and the hidden error below it.
GUIWidget* FieldGroup(const std::string& group, float y, float height, const std::string& caption) {
  // Only the caption is made here; the caller adds the control, the hint and the error. At x = 40
  // and 740 wide, the group leaves equal margins of 40 in the 820 wide feedback frame.
  GUIWidget* g = Group(group, 40, y, 740, height);
  Add(g, Text("lblCaption", 0, 0, 740, 28, caption, kLeftMiddle, MEDIUM, kGold));
  return g;
}

// The position in this list is the number in the widget name, topic_0 to topic_5, and the row in
// the opened list.
constexpr const char* kTopicIds[6] = {"feedback_topic_thoughts", "feedback_topic_spelling", "feedback_topic_report",
                                      "feedback_topic_idea",     "feedback_topic_crash",    "feedback_topic_stuck"};
// The six face centres fall on x = 60, 184, 308, 432, 556 and 680, so both ends keep 60 units to
// the edge of the 740 wide group.
constexpr float kMoodSpacing = 124, kMoodFirstX = 60, kMoodY = 72;

// The sections are stacked by hand with 8 units between them: topic 56 to 160, description 168 to
// 408, mood 416 to 566, email 574 to 670, then the buttons from 676 to 720 in a frame 740 high.
// Making one section taller means moving all those below it. Each section has a child named
// lblError, so that name identifies an error text only within its group.
bool FeedbackFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("feedback", "feedback", 820, 740, false, true);
  GUIFrame* f = frame.Get();

  // The box and its label share the row from y = 30 to 74, and the error line starts just below at
  // 76.
  GUIWidget* topic = FieldGroup("grpTopic", 56, 104, "feedback_topic");
  auto* box = new GUIInnerFrame("frmTopic");
  box->SetPosition({0, 30, 0});
  box->SetSize({740, 44});
  Add(topic, box);
  Add(topic, Text("lblTopic", 16, 30, 700, 44, "feedback_topic_choose", kLeftMiddle));
  Add(topic, Text("lblError", 0, 76, 740, 26, "feedback_err_topic", kLeftMiddle, SMALL, kHiddenError));
  Add(f, topic);

  GUIWidget* description = FieldGroup("grpDescription", 168, 240, "feedback_description");
  auto* text = Input("inDesc", 0, 30, 740, 170, 2000);
  text->SetMultiLine(true);
  Add(description, text);
  // Lies over the input box, inset by 12, and is therefore added after it. It is a separate
  // widget, not the box's own label, which Input leaves empty.
  Add(description, Text("lblDescShadow", 12, 36, 716, 40, "feedback_describe_hint", kWrapped, MEDIUM, kHint));
  Add(description, Text("lblError", 0, 204, 740, 26, "feedback_err_description", kLeftMiddle, SMALL, kHiddenError));
  Add(f, description);

  GUIWidget* moods = FieldGroup("grpEmoticon", 416, 150, "feedback_mood");
  // The grey faces show what can be chosen; the coloured one above shows the choice.
  for (uint32_t i = 0; i < 6; ++i)
    Add(moods, Icon("face_" + std::to_string(i), kFirstGreyMoodIcon + i, kMoodFirstX + kMoodSpacing * i, kMoodY));
  // The coloured faces and the boxes get groups of their own, apart from the grey faces, so each
  // set can be reached as a whole. Both groups start at 0, 0, which lets their children use the
  // same coordinates as the grey faces.
  GUIWidget* colours = Group("grpColor", 0, 0, 740, 120);
  GUIWidget* boxes = Group("grpBoxes", 0, 0, 740, 120);
  for (uint32_t i = 0; i < 6; ++i) {
    const float cx = kMoodFirstX + kMoodSpacing * i;
    // Same centre as the grey face with this number, so the coloured one covers it exactly when
    // visible.
    Add(colours, Icon("ico_" + std::to_string(i), kFirstMoodIcon + i, cx, kMoodY));
    // An area without art around the face, 100 by 72 and centred on it. For i = 1 the centre is
    // 184, so the box runs from 134 to 234; the next starts at 258, and the boxes never overlap.
    Add(boxes, Group("box_" + std::to_string(i), cx - 50, kMoodY - 36, 100, 72));
  }
  Add(moods, colours);
  // Added after both sets of faces, so the boxes lie on top of them.
  Add(moods, boxes);
  Add(moods, Text("lblError", 0, 112, 740, 26, "feedback_err_mood", kLeftMiddle, SMALL, kHiddenError));
  Add(f, moods);

  GUIWidget* email = FieldGroup("grpEmail", 574, 96, "feedback_email");
  // The field ends at y = 70, which leaves room for the error at 72 inside the group's height of
  // 96.
  Add(email, Input("inEmail", 0, 30, 740, 40, 255));
  Add(email, Text("lblEmailShadow", 12, 30, 716, 40, "feedback_email_hint", kLeftMiddle, MEDIUM, kHint));
  Add(email, Text("lblError", 0, 72, 740, 24, "feedback_err_email", kLeftMiddle, SMALL, kHiddenError));
  Add(f, email);

  Add(f, Button("btnExit", 40, 676, 340, "wnd_btn_close"));
  Add(f, Button("btnSubmit", 440, 676, 340, "feedback_send"));

  // The opened topic list lies over the form, so it comes last; it starts hidden.
  GUIWidget* select = Group("grpTopicSelect", 40, 132, 740, 264);
  // The list's own backing, added first so that the border and the topic rows lie on it.
  auto* background = new GUIRectWidget("rectBackground");
  background->SetSize({740, 264});
  // The alpha byte is zero in the background, the border and the rows alike; to show the list, all
  // of them have to be raised, not just the group's first child.
  background->SetColor(Color(0x001A0E06u));
  Add(select, background);
  auto* list = new GUIInnerFrame("frmTopicSelect");
  list->SetSize({740, 264});
  list->SetColor(Color(0x00FFFFFFu));
  Add(select, list);
  // Six rows of 44 fill the height of 264 exactly, the last one starting at 220. The inset of 16
  // equals that of lblTopic, so the rows line up with the topic text above them. A seventh topic
  // needs a taller group, background and border.
  for (int i = 0; i < 6; ++i)
    Add(select, Text("topic_" + std::to_string(i), 16, 44.0f * i, 708, 44, kTopicIds[i], kLeftMiddle, MEDIUM,
                     0x00FFFFFFu));
  Add(f, select);
  return Export(f, out);
}

// Carries the same frame name and width as the feedback form but is only 300 high. The spinner
// stands halfway across, and the result text already holds the success label while its colour is
// fully transparent.
bool FeedbackUploadFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("feedback", "feedback", 820, 300, false, true);
  Add(frame.Get(), Icon("icoProgress", kSpinnerIcon, 410, 130));
  Add(frame.Get(), Text("lblUploadResult", 40, 190, 740, 70, "feedback_upload_success", kCentred, MEDIUM, 0));
  return Export(frame.Get(), out);
}

bool NewsletterFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("newsletter", "", 600, 264, false, false);
  GUIFrame* f = frame.Get();
  // The heading is an ordinary text widget, since the frame itself was made without a title.
  Add(f, Text("lblTitle", 24, 14, 500, 40, "newsletter_title", kLeftMiddle, LARGE, kGold));
  // An alpha of 0xC8, about 78 percent, keeps this icon and the two others in the window slightly
  // dimmed.
  Add(f, Icon("Question", kQuestionIcon, 566, 34, 0xC8FFFFFFu));
  Add(f, Text("lblText", 24, 58, 552, 60, "newsletter_text", kWrapped, SMALL));
  Add(f, Input("Email", 24, 124, 468, 44, 255));
  // Centred on y = 146, the middle of the email field (124 + 44 / 2). The arrow is 56 wide, so it
  // starts at x = 516, clear of the field's end at 492.
  Add(f, Icon("Send", kSendIcon, 544, 146, 0xC8FFFFFFu));
  Add(f, Text("Error", 24, 172, 552, 28, "", kLeftMiddle, SMALL, kError));
  Add(f, Button("Close", 24, 204, 200, "wnd_btn_close"));
  Add(f, Text("lblCommunity", 250, 204, 270, 44, "newsletter_community", 1 | 4, SMALL, kGold));
  // Shares its middle line, y = 226, with the close button and the caption beside it. At 48 wide
  // it starts at x = 528, 8 units after the caption ends.
  Add(f, Icon("Discord", kCommunityIcon, 552, 226, 0xC8FFFFFFu));
  return Export(f, out);
}

// Repeats the newsletter window's frame name, size and heading position, so the heading stays put
// when one window replaces the other. The thanks text is present from the start with zero alpha.
bool NewsletterUploadFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("newsletter", "", 600, 264, false, false);
  Add(frame.Get(), Text("lblTitle", 24, 14, 500, 40, "newsletter_title", kLeftMiddle, LARGE, kGold));
  Add(frame.Get(), Icon("Progress", kSpinnerIcon, 300, 120));
  Add(frame.Get(), Text("Message", 24, 160, 552, 70, "newsletter_thanks", kCentred, MEDIUM, 0x00FFFFFFu));
  return Export(frame.Get(), out);
}

bool FeedbackAgreementFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("feedback_agreement", "feedback_agreement_title", 760, 430, false, true);
  GUIFrame* f = frame.Get();
  Add(f, Text("lblText", 50, 60, 660, 200, "feedback_agreement_text", kWrapped));
  // A text widget in the link colour, not a button; its look alone marks it as something to click.
  Add(f, Text("lblPolicy", 50, 276, 660, 40, "feedback_agreement_policy", kCentred, MEDIUM, kLink));
  Add(f, Button("btnCancel", 50, 350, 300, "feedback_agreement_decline"));
  Add(f, Button("btnOk", 410, 350, 300, "feedback_agreement_accept"));
  return Export(f, out);
}

// The list's scroll bar stands 20 px beside it: right where the window expects it, 50 px inside
// its right edge.
bool ChangelogFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("Changelog", "changelog_title", 1040, 820, true, true);
  GUIFrame* f = frame.Get();
  // The left edge at 40 plus the width of 930 ends at 970; 20 more for the scroll bar gives 990,
  // which is 1040 - 50. Changing the frame or the list width has to keep this sum.
  auto* list = new OrvWidgetListbox("lstChanges", {40, 60, 0}, 930, 660);
  list->backgroundColour = Color(0x40000000u);
  // With all three row colours transparent, only the list's quarter-strength black background
  // shows behind the entries.
  list->firstRowColour = list->oddRowColour = list->evenRowColour = Color(0x00000000u);
  list->SetFont(new Font(kLauncherFonts[SMALL]));
  Add(f, list);
  Add(f, Button("btnExit", 400, 748, 240, "wnd_btn_close"));
  return Export(f, out);
}

bool SupporterAcknowledgementFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = Frame("supporter acknowledgement", "supporter_ack_title", 780, 520, true, true);
  GUIFrame* f = frame.Get();
  Add(f, Text("lblText", 50, 56, 680, 100, "supporter_ack_text", kWrapped, SMALL));
  // One row per field: caption name, box name, label, top and length limit. The rows are 80 apart,
  // and each takes 70 (a caption of 28, then a box of 40 starting 30 below the top). The address
  // and its confirmation share one limit, so whatever fits in the first fits in the second.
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
  // Three buttons of 210 at 50, 285 and 520 leave gaps of 25 and end at 730, matching the left
  // margin in a frame 780 wide.
  Add(f, Button("btn_send", 50, 440, 210, "supporter_ack_send"));
  Add(f, Button("btn_deny", 285, 440, 210, "supporter_ack_deny"));
  Add(f, Button("btn_postpone", 520, 440, 210, "supporter_ack_postpone"));
  return Export(f, out);
}

// Icons.

using Points = std::vector<std::pair<float, float>>;

void Spinner(Canvas& c) {
  const float r = c.Width() / 2.0f;
  // Twelve dots fading round the circle: turning, it reads as a spinner.
  for (int i = 0; i < 12; ++i) {
    // Steps of 30 degrees, starting at the right and going clockwise on screen because y points
    // down.
    const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    // On the 56 unit icon the centre is 28 and the ring 22, so the dots stay inside the canvas.
    // The rising strength makes the trail: 0.2 at the first dot, about 0.63 at the seventh, about
    // 0.99 at the twelfth.
    c.FillCircle(r + std::cos(a) * (r - 6), r + std::sin(a) * (r - 6), 4.2f, Fade(kBrightGold, 0.2f + i / 14.0f));
  }
}

void SendArrow(Canvas& c) {
  c.FillPolygon({{4, 6}, {52, 24}, {4, 42}, {12, 24}}, kBrightGold);
  // Shades the lower half of the dart just drawn; with the order swapped the bright shape would
  // cover it.
  c.FillPolygon({{12, 24}, {52, 24}, {4, 42}}, kGold);
}

void QuestionMark(Canvas& c, GlyphRasterizer& font) {
  const float r = c.Width() / 2.0f;
  // The dark disc goes down first, then its gold rim, then the glyph, which would otherwise be
  // hidden.
  c.FillCircle(r, r, r - 1, 0xFF3A2010u);
  c.StrokeCircle(r, r, r - 2, 2.2f, kGold);
  font.DrawCentred(c, r, r, "?", kBrightGold);
}

void CommunityMark(Canvas& c) {
  c.FillRoundRect(2, 2, 46, 30, 9, 0xFF7289DAu);
  // Overlaps the bubble's body by two units, so tail and body read as one shape.
  c.FillPolygon({{12, 28}, {22, 28}, {10, 38}}, 0xFF7289DAu);
  c.FillCircle(15, 16, 3.5f, kWhite);
  c.FillCircle(33, 16, 3.5f, kWhite);
}

// The six moods: happy, sad, angry, screaming, thinking and crazy.
void Face(Canvas& c, int mood, bool grey) {
  // One fill per mood, indexed without a check: callers must pass 0 to 5. Grey faces ignore the
  // table and share a single fill.
  const uint32_t fills[6] = {0xFFF2C94Cu, 0xFF7FA7D9u, 0xFFE0603Fu, 0xFFF08A3Cu, 0xFFB9A06Au, 0xFFB879D6u};
  const uint32_t fill = grey ? 0xFF5A5048u : fills[mood];
  const uint32_t ink = grey ? 0xFF2A241Eu : 0xFF2A1606u;
  const float r = 30, cx = 32, cy = 32;
  c.FillCircle(cx, cy, r, fill);
  c.StrokeCircle(cx, cy, r, 2.0f, grey ? 0xFF7A7068u : kGold);
  // Places the pair 10 units either side of the centre; crazy skips this and draws two unequal
  // eyes itself.
  auto eyes = [&](float dy, float size) {
    c.FillCircle(cx - 10, cy - 8 + dy, size, ink);
    c.FillCircle(cx + 10, cy - 8 + dy, size, ink);
  };
  switch (mood) {
    case 0:  // happy
      eyes(0, 3.2f);
      // The mouth is two lines meeting at the centre. Here the meeting point is lower than the
      // ends, 14 against 8 below the centre, which makes a smile; sad turns this round.
      c.StrokeLine(cx - 12, cy + 8, cx, cy + 14, 3, ink);
      c.StrokeLine(cx, cy + 14, cx + 12, cy + 8, 3, ink);
      break;
    case 1:  // sad
      eyes(0, 3.2f);
      c.StrokeLine(cx - 12, cy + 15, cx, cy + 9, 3, ink);
      c.StrokeLine(cx, cy + 9, cx + 12, cy + 15, 3, ink);
      c.FillCircle(cx - 11, cy + 2, 2.2f, grey ? 0xFF8A8078u : 0xFF9FD0FFu);
      break;
    case 2:  // angry
      eyes(2, 3.0f);
      c.StrokeLine(cx - 16, cy - 16, cx - 5, cy - 10, 3, ink);
      c.StrokeLine(cx + 16, cy - 16, cx + 5, cy - 10, 3, ink);
      c.StrokeLine(cx - 11, cy + 13, cx + 11, cy + 13, 3, ink);
      break;
    case 3:  // screaming
      eyes(-2, 3.6f);
      c.FillCircle(cx, cy + 12, 8, ink);
      break;
    case 4:  // thinking
      eyes(0, 3.0f);
      c.StrokeLine(cx - 8, cy + 12, cx + 10, cy + 9, 3, ink);
      c.FillCircle(cx + 20, cy + 20, 4, ink);
      break;
    default:  // crazy
      c.FillCircle(cx - 10, cy - 8, 5, kWhite);
      c.FillCircle(cx - 10, cy - 8, 2.4f, ink);
      c.FillCircle(cx + 10, cy - 10, 3, kWhite);
      c.FillCircle(cx + 10, cy - 10, 1.6f, ink);
      c.StrokeLine(cx - 12, cy + 10, cx - 4, cy + 14, 3, ink);
      c.StrokeLine(cx - 4, cy + 14, cx + 4, cy + 10, 3, ink);
      c.StrokeLine(cx + 4, cy + 10, cx + 12, cy + 14, 3, ink);
      break;
  }
}

// A news picture: a dusk sky over hills with one motif per picture (a card, a tower, a moon).
void NewsPicture(Canvas& c, int picture) {
  // Positions are fractions of the canvas, so the scene scales with it, while corner radii and
  // line widths are fixed.
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const uint32_t skies[3][2] = {{0xFF2B1D4Au, 0xFFD9824Au}, {0xFF13233Fu, 0xFF7A5A8Cu}, {0xFF0E0A1Cu, 0xFF3A2A5Au}};
  c.FillRoundRectGradient(0, 0, w, h, 10, skies[picture][0], skies[picture][1]);
  c.Glow(w * 0.72f, h * 0.62f, w * 0.35f, h * 0.5f, 0x60FFD9A0u);
  // The hills are painted after the sky and its glow and before the motif, which therefore stands
  // in front of them.
  c.FillPolygon({{0, h}, {0, h * 0.7f}, {w * 0.3f, h * 0.55f}, {w * 0.6f, h * 0.75f}, {w, h * 0.6f}, {w, h}},
                0xFF1A0E14u);
  switch (picture) {
    case 0:  // a card standing on the hill
      c.FillRoundRect(w * 0.42f, h * 0.18f, w * 0.58f, h * 0.78f, 8, 0xFF3A2010u);
      c.StrokeRoundRect(w * 0.42f, h * 0.18f, w * 0.58f, h * 0.78f, 8, 3, kGold);
      c.FillCircle(w * 0.5f, h * 0.42f, h * 0.1f, kBrightGold);
      break;
    case 1:  // a tower
      c.FillRect(w * 0.46f, h * 0.2f, w * 0.54f, h * 0.75f, 0xFF22141Cu);
      c.FillPolygon({{w * 0.44f, h * 0.22f}, {w * 0.5f, h * 0.06f}, {w * 0.56f, h * 0.22f}}, 0xFF22141Cu);
      c.FillRect(w * 0.49f, h * 0.32f, w * 0.51f, h * 0.38f, kBrightGold);
      break;
    default:  // a moon over the hills
      c.FillCircle(w * 0.25f, h * 0.3f, h * 0.16f, 0xFFF4E8C8u);
      // Cuts the moon to a crescent with a slightly smaller disc in the sky's first colour, so the
      // two must change together.
      c.FillCircle(w * 0.28f, h * 0.27f, h * 0.14f, skies[picture][0]);
      break;
  }
  c.StrokeRoundRect(1, 1, w - 1, h - 1, 10, 2, kGold);
}

}  // namespace

// Lists the same seven names as the table in BuildServiceFrames; a new window has to be added to
// both.
std::vector<std::string> ServiceFrameNames() {
  return {kFeedbackFrame,         kFeedbackUploadFrame, kNewsletterFrame,
          kNewsletterUploadFrame, kFeedbackAgreementFrame, kChangelogFrame,
          kSupporterAcknowledgementFrame};
}

bool BuildServiceFrames(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  using Builder = bool (*)(std::vector<uint8_t>&);
  const std::pair<const char*, Builder> frames[] = {{kFeedbackFrame, &FeedbackFrame},
                                                    {kFeedbackUploadFrame, &FeedbackUploadFrame},
                                                    {kNewsletterFrame, &NewsletterFrame},
                                                    {kNewsletterUploadFrame, &NewsletterUploadFrame},
                                                    {kFeedbackAgreementFrame, &FeedbackAgreementFrame},
                                                    {kChangelogFrame, &ChangelogFrame},
                                                    {kSupporterAcknowledgementFrame, &SupporterAcknowledgementFrame}};
  // Looking up the name creates the map entry before the frame is built. After a failure the map
  // therefore keeps the frames built so far as well as the entry of the one that failed, and the
  // remaining windows are not attempted.
  for (const auto& [name, build] : frames)
    if (!build(files[name])) {
      error = std::string("cannot write ") + name;
      return false;
    }
  return true;
}

// With ServiceTextureImages this covers the six files BuildServiceTextures writes; the images are
// listed apart from the descriptors and tables.
std::vector<std::string> ServiceTextureNames() {
  return {kServiceIcons, kServiceIconsTable, kNewsPictures, kNewsPicturesTable};
}

std::vector<std::string> ServiceTextureImages() { return {kServiceIconsImage, kNewsPicturesImage}; }

// Fails with an error text if the font cannot be opened or a sheet cannot be built. The icon files
// are stored before the pictures are begun, so a late failure leaves them in the map.
bool BuildServiceTextures(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                          std::string& error) {
  GlyphRasterizer font;
  if (!font.Open(ttfPath, 30)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  std::map<uint32_t, SpriteArt> icons;
  icons[kSpinnerIcon] = SpriteArt{56, 56, -1, -1, &Spinner};
  icons[kSendIcon] = SpriteArt{56, 48, -1, -1, &SendArrow};
  // Holds the font by reference, which works because the sheet is built while the font is still in
  // scope.
  icons[kQuestionIcon] = SpriteArt{40, 40, -1, -1, [&font](Canvas& c) { QuestionMark(c, font); }};
  icons[kCommunityIcon] = SpriteArt{48, 40, -1, -1, &CommunityMark};
  // Mood n gets the nth id of both runs, the same numbering FeedbackFrame uses for its grey and
  // coloured faces.
  for (int mood = 0; mood < 6; ++mood) {
    icons[kFirstMoodIcon + mood] = SpriteArt{64, 64, -1, -1, [mood](Canvas& c) { Face(c, mood, false); }};
    icons[kFirstGreyMoodIcon + mood] = SpriteArt{64, 64, -1, -1, [mood](Canvas& c) { Face(c, mood, true); }};
  }
  // Ids without a role take the spinner's art.
  AtlasFiles iconFiles;
  if (!BuildSpriteSheet(icons, 512, kServiceIconCount, kSpinnerIcon, kServiceIconsImage, kServiceIconsTable, iconFiles,
                        error))
    return false;
  files[kServiceIcons] = std::move(iconFiles.descriptor);
  files[kServiceIconsImage] = std::move(iconFiles.image);
  files[kServiceIconsTable] = std::move(iconFiles.spriteTable);

  std::map<uint32_t, SpriteArt> pictures;
  for (int picture = 0; picture < static_cast<int>(kNewsPictureCount); ++picture)
    // Stored at half resolution: a picture of 640 x 200 on screen.
    pictures[1 + picture] = SpriteArt{320, 100, -1, -1, [picture](Canvas& c) { NewsPicture(c, picture); }, 2};
  AtlasFiles pictureFiles;
  // Picture ids run from 1 to kNewsPictureCount, so the table needs one entry more than there are
  // pictures, and the unused id 0 takes the art of picture 1.
  if (!BuildSpriteSheet(pictures, 512, kNewsPictureCount + 1, 1, kNewsPicturesImage, kNewsPicturesTable,
                        pictureFiles, error))
    return false;
  files[kNewsPictures] = std::move(pictureFiles.descriptor);
  files[kNewsPicturesImage] = std::move(pictureFiles.image);
  files[kNewsPicturesTable] = std::move(pictureFiles.spriteTable);
  return true;
}

}  // namespace Vyr::Content
