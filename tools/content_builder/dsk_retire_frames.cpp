// The prompts that confirm retiring a hero or abandoning a defeated one: a title, a question and
// OK and Cancel, exported as the prompt imports them.
#include "tools/content_builder/dsk_retire_frames.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "game/screens/common/retire_character_frame.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kLargeScale = 1.25f;
// Centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;

// Both prompts label their cancel button with retire_character_cancel, so there is no abandon
// variant of it.
constexpr SampleString kTexts[] = {
    {"retire_character_title", "Retire Hero"},
    {"retire_character_text", "Retire this hero? The run ends here and cannot be continued."},
    {"abandon_character_title", "Hero Defeated"},
    {"abandon_character_text", "Your hero has fallen. Abandon the run?"},
    {"retire_character_ok", "Retire"},
    {"retire_character_ok_pad", "Retire (Y)"},
    {"abandon_character_ok", "Abandon"},
    {"abandon_character_ok_pad", "Abandon (Y)"},
    {"retire_character_cancel", "Cancel"},
    {"retire_character_cancel_pad", "Cancel (B)"},
};

}  // namespace

// Builds the widget tree in memory and exports it to bytes. `out` is assigned only after a
// successful export, so on failure it keeps what it held before.
bool BuildRetirePromptFrame(bool abandon, bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  // Every measure below is multiplied by s, so the large prompt keeps the proportions: 600 x 280
  // becomes 750 x 350.
  const float width = 600 * s, height = 280 * s;
  StrongRef<GUIFrame> frame(
      new GUIFrame(abandon ? "abandon_character" : "retire_character_title", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel(abandon ? "abandon_character_title" : "retire_character_title");
  // At scale 1 the text spans 84 to 188 from the top and the buttons start at 280 - 76 = 204,
  // which leaves a gap of 16.
  frame->InsertObject(FrameText("wnd_text", abandon ? "abandon_character_text" : "retire_character_text", true,
                                {30 * s, 84 * s, 0}, width - 60 * s, 104 * s, kCentredWrapped),
                      GUIWidget::WIDGETS);
  const Point2D<float> size{240 * s, 48 * s};
  GUIButton* ok = FrameButton("wnd_btn_ok", abandon ? "abandon_character_ok" : "retire_character_ok",
                              {30 * s, height - 76 * s, 0}, size);
  ok->SetEventId(DskRetireCharacterFrame::OK);
  frame->InsertObject(ok, GUIWidget::WIDGETS);
  // Placed from the right edge: at scale 1 its left is 600 - 30 - 240 = 330, while OK ends at 270.
  GUIButton* cancel =
      FrameButton("wnd_btn_cancel", "retire_character_cancel", {width - 30 * s - size.x, height - 76 * s, 0}, size);
  cancel->SetEventId(DskRetireCharacterFrame::CANCEL);
  frame->InsertObject(cancel, GUIWidget::WIDGETS);
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

std::string DskRetireFrameTexts() {
  return SampleTextLines("# The retire and abandon prompts.\n", kTexts);
}

bool BuildDskRetireFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // Shared by all four passes; each successful build replaces the whole content, so nothing
  // carries over from the previous prompt.
  std::vector<uint8_t> bytes;
  for (bool large : {false, true})
    for (bool abandon : {false, true}) {
      const std::string plain =
          abandon ? DskRetireCharacterFrame::kAbandonLayout : DskRetireCharacterFrame::kRetireLayout;
      const std::string name = large ? BigVariantName(plain, GUIFrame::kFileExtension) : plain;
      // The builder runs as an argument, before the body of WriteBuiltFile. This relies on `bytes`
      // being taken by reference, as a by-value copy could be made before it is filled. The first
      // failure ends the loop, and files written by earlier passes stay on disk.
      if (!WriteBuiltFile(folder, name, BuildRetirePromptFrame(abandon, large, bytes), bytes, error)) return false;
    }
  return true;
}

}  // namespace Vyr::Content
