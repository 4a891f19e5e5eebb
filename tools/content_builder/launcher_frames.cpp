// Frame files of the launcher windows the start-up can open.
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/large_variant.h"

namespace Vyr::Content {

namespace {
// Text alignment flags: centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;

GUIButton* Button(const std::string& name, float x, float y, float width, int32_t eventId, const std::string& label,
                  bool useTable) {
  auto* button = new GUIButton(name, {x, y, 0}, eventId, 1.0f, true, useTable, {width, 40});
  button->SetLabel(label);
  // The launcher's middle font, named so that it is the one loaded whichever drawer made the file.
  button->SetFont(new Font(kLauncherFonts[1]));
  return button;
}

// The launcher drawer's default frame look, written into the file so that the frame looks the same
// whichever drawer was current when it was made.
void LauncherLook(GUIFrame* frame) {
  frame->SetFilterColor(Color(0xC00F0801u));
  frame->SetPostProcessColor(Color(0xFFC0C0C0u));
  frame->SetNoShaderFadeColor(Color(0x80000000u));
  frame->SetBlur(2.6f);
  frame->SetDesaturate(0.7f);
}

// With `large` in the large interface's fonts.
bool Export(GUIFrame* frame, std::vector<uint8_t>& out, bool large) {
  if (large) MakeLargeVariant(frame, 1.0f, LargerLauncherFonts());
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}
}  // namespace

// The message box: the text above OK and Cancel. The box sets the title, the text, the buttons'
// labels and which buttons stay.
bool BuildMessageBoxFrame(std::vector<uint8_t>& out, bool large) {
  StrongRef<GUIFrame> frame(new GUIFrame("msgbox", {300, 200, 0}, true, true, true));
  frame->SetSize({700, 340});
  frame->SetLabel("");
  LauncherLook(frame.Get());
  auto* text =
      new GUITextWidget("lblMsg", "", false, nullptr, {50, 60, 0}, Color(0xFFFFFFFFu), kCentredWrapped, 600, 170);
  frame->InsertObject(text, GUIWidget::WIDGETS);
  frame->InsertObject(Button("btnCancel", 100, 260, 220, 2, "wnd_btn_cancel", true), GUIWidget::WIDGETS);
  frame->InsertObject(Button("btnOk", 380, 260, 220, 1, "wnd_btn_ok", true), GUIWidget::WIDGETS);
  return Export(frame.Get(), out, large);
}

// The language selection window: one template button that the window copies once per language,
// with the community mark on its right end, and OK below. The window names the copies itself, so the
// template's label is plain text.
bool BuildSelectLanguageFrame(std::vector<uint8_t>& out, bool large) {
  StrongRef<GUIFrame> frame(new GUIFrame("select_language", {300, 200, 0}, true, true, true));
  frame->SetSize({420, 240});
  LauncherLook(frame.Get());
  frame->SetLabel("wnd_lang_select_title");
  GUIButton* language = Button("btnLangTemplate", 60, 70, 300, 0, "", false);
  auto* mark = new GUISpriteWidget("icoComunity");
  mark->SetTexture(new Texture(kLauncherAtlas));
  mark->SetSpriteId(177);
  mark->SetPosition({276, 20, 0});
  mark->SetColor(Color(0x00FFFFFFu));
  language->InsertObject(mark, GUIWidget::WIDGETS);
  frame->InsertObject(language, GUIWidget::WIDGETS);
  frame->InsertObject(Button("btnOk", 110, 160, 200, 1, "wnd_btn_ok", true), GUIWidget::WIDGETS);
  return Export(frame.Get(), out, large);
}

}  // namespace Vyr::Content
