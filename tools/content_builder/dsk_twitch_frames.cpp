// The main menu's two "Twitch link" windows as exported frames: the e-mail window with its input
// box, and the claim window with its spinner, confirmation texts and buttons; and their texts.
#include "tools/content_builder/dsk_twitch_frames.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "game/screens/run_screens/twitch_windows.h"
#include "engine/storage/file.h"
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// The size of both windows. With a margin of 40 on either side, the rows below are kW - 80 = 680
// wide.
constexpr float kW = 760, kH = 420;

// The shell both windows start from. It comes back as a raw pointer, which the two builders put
// into a StrongRef at once so that it is released on every way out.
GUIFrame* Window(const char* title) {
  auto* frame = new GUIFrame("Twitch link", {0, 0, 0}, true, true, true);
  frame->SetSize({kW, kH});
  frame->SetLabel(title);
  frame->SetFont(nullptr);
  return frame;
}

// The bottom row of both windows, from y = 330 to 386 of 420. Its buttons are placed from the
// row's own corner: the right one starts at 680 - 240 = 440 and so ends flush with the row.
GUIWidget* Buttons(const char* selectLabel) {
  GUIWidget* row = FrameGroup("Buttons", {40, kH - 90, 0}, {kW - 80, 56});
  row->InsertObject(FrameButton("Back Button", "twitch_window_back", {0, 0, 0}, {240, 56}), GUIWidget::WIDGETS, 1);
  // The widget is named "Select Button" in both windows; just the label key differs,
  // twitch_window_select in one and twitch_window_next in the other.
  row->InsertObject(FrameButton("Select Button", selectLabel, {kW - 80 - 240, 0, 0}, {240, 56}), GUIWidget::WIDGETS, 1);
  return row;
}

// Writes the frame into memory and copies the bytes out. `out` is touched only when the export
// succeeded.
bool Exported(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildEmailWindow(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(Window("twitch_window_title"));
  GUIWidget* email = FrameGroup("Email", {40, 90, 0}, {kW - 80, 120});
  // The prompt is 680 - 140 = 540 wide and the About button starts at 680 - 130 = 550, which
  // leaves a gap of 10 between them.
  email->InsertObject(FrameText("Prompt", "twitch_window_email_prompt", true, {0, 0, 0}, kW - 80 - 140, 80, 0x10),
                      GUIWidget::WIDGETS, 1);
  email->InsertObject(FrameButton("About", "twitch_window_about", {kW - 80 - 130, 10, 0}, {130, 50}),
                      GUIWidget::WIDGETS, 1);
  frame->InsertObject(email, GUIWidget::WIDGETS, 1);
  // The input box belongs to the frame itself, not to the "Email" group. It fills y = 220 to 264,
  // between the end of that group at 210 and the buttons at 330.
  auto* input = new GUIInputbox("Input", {40, 220, 0}, {kW - 80, 44});
  input->SetLabel("");
  // The limit comes from the window's own class, so the exported box and the game agree on the
  // longest address.
  input->SetMaxLabelLength(DskTwitchEmailWindow::kMaxEmailLength);
  frame->InsertObject(input, GUIWidget::WIDGETS, 1);
  frame->InsertObject(Buttons("twitch_window_select"), GUIWidget::WIDGETS, 1);
  return Exported(frame.Get(), out);
}

// The spinner and the "Confirmation" group take the same part of the window: the spinner's point
// (380, 180) lies inside the group's area, 40 to 720 across and 90 to 310 down. Both are exported,
// and no visibility is set here.
bool BuildClaimWindow(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(Window("twitch_window_title"));
  auto* spinner = new GUISpriteWidget("Spinner");
  spinner->SetTexture(new Texture(kGuiTexture));
  spinner->SetSpriteId(kCardsWindowShadowSprite);
  spinner->SetPosition({kW / 2, 180, 0});
  // A sprite's size is a scale, not pixels: 0.3 of its width and 0.6 of its height.
  spinner->SetSize({0.3f, 0.6f});
  frame->InsertObject(spinner, GUIWidget::WIDGETS, 1);
  GUIWidget* confirmation = FrameGroup("Confirmation", {40, 90, 0}, {kW - 80, 220});
  // Text, Error and Resend are exported with empty strings, while Done has a fixed key. The rows
  // follow each other at 0, 100 and 160, and the last ends at 210 of the group's 220.
  confirmation->InsertObject(FrameText("Text", "", false, {0, 0, 0}, kW - 80, 100, 0x10), GUIWidget::WIDGETS, 1);
  confirmation->InsertObject(FrameText("Error", "", false, {0, 100, 0}, kW - 80, 50, 0x10), GUIWidget::WIDGETS, 1);
  confirmation->InsertObject(FrameButton("Resend", "", {0, 160, 0}, {240, 50}), GUIWidget::WIDGETS, 1);
  confirmation->InsertObject(FrameButton("Done", "twitch_window_done", {kW - 80 - 240, 160, 0}, {240, 50}),
                             GUIWidget::WIDGETS, 1);
  frame->InsertObject(confirmation, GUIWidget::WIDGETS, 1);
  frame->InsertObject(Buttons("twitch_window_next"), GUIWidget::WIDGETS, 1);
  return Exported(frame.Get(), out);
}

}  // namespace

// The list is cleared first and filled after both windows are built, so a caller gets either both
// files or an empty list, never one of them.
bool BuildTwitchWindowFiles(std::vector<std::pair<std::string, std::vector<uint8_t>>>& out) {
  out.clear();
  std::vector<uint8_t> email, claim;
  if (!BuildEmailWindow(email) || !BuildClaimWindow(claim)) return false;
  out.emplace_back(DskTwitchEmailWindow::kFrameFile, std::move(email));
  out.emplace_back(DskTwitchClaimWindow::kFrameFile, std::move(claim));
  return true;
}

// Writing stops at the first file that fails; one written before it stays on the disk.
bool BuildDskTwitchFrames(const std::string& dskFolder, std::string& error) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  if (!BuildTwitchWindowFiles(files)) {
    error = "cannot build the Twitch link windows";
    return false;
  }
  for (const auto& [name, bytes] : files)
    if (!WriteNamedFile(std::filesystem::path(dskFolder), name, bytes, error)) return false;
  return true;
}

// The label keys used by the frames above need their line here under the same spelling. The
// doubled backslash in the source puts \1 into the text, the place of a number such as the seconds
// left or the count of cosmetics.
std::string DskTwitchWindowTexts() {
  return "# The Twitch link windows.\n"
         "twitch_window_title = \"Twitch Drops\"\n"
         "twitch_window_email_prompt = \"Enter the e-mail address of your drops account.\"\n"
         "twitch_window_about = \"About\"\n"
         "twitch_window_help = \"https://example.invalid/drops\"\n"
         "twitch_window_back = \"Back\"\n"
         "twitch_window_select = \"Link\"\n"
         "twitch_window_next = \"Next\"\n"
         "twitch_window_done = \"I confirmed it\"\n"
         "twitch_window_email_error = \"This is not an e-mail address.\"\n"
         "twitch_window_resend = \"Send again\"\n"
         "twitch_window_resend_timer = \"You can send the mail again in \\1 s.\"\n"
         "twitch_window_confirmation = \"We sent you a mail: confirm the link there, then press the button below.\"\n"
         "twitch_window_error = \"The drops service answered with an error:\"\n"
         "twitch_window_drops = \"\\1 new cosmetics are yours.\"\n"
         "twitch_window_no_drops = \"There are no new drops for you.\"\n"
         "twitch_window_exit_confirm = \"Stop linking?\"\n"
         "twitch_window_exit_confirm_desc = \"The request is still running. Leave anyway?\"\n";
}

}  // namespace Vyr::Content
