// The join popups exported as the frames import them; the large variants scale the layout so the
// large fonts fit. An entry of the quick-play list is a wide button with up to three hero summaries.
#include "tools/content_builder/dsk_join_popup_frames.h"

#include <filesystem>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace Vyr::Content {

namespace {

constexpr float kLargeScale = 1.25f;
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;
// Three summaries of 300 units, 310 apart, each one line on the entry.
constexpr float kSelectorWidth = 930, kSelectorHeight = 56;
constexpr uint32_t kEntryPanel = 0xFF5C5240u;

constexpr SampleString kTexts[] = {
    {"play_and_search", "Play and Search"},
    {"play_and_search_pad", "Play and Search (Y)"},
    {"join_popup_cancel_pad", "Cancel (B)"},
    {"join_popup_title", "Finding a Game"},
    {"join_popup_cancel", "Cancel"},
    {"join_popup_lobbies", "Open games"},
    // The join flows' status texts; "\\1" is the flow's progress.
    {"join_joining", "Joining the game..."},
    {"join_acknowledging", "Waiting for the party to take you in..."},
    {"join_popup_button_label", "Cancel"},
    {"join_ready", "Joined!"},
    {"join_error_no_character_boss", "None of your heroes can join this game: the party is past a boss yours has not met."},
    {"join_error_no_character_torment", "None of your heroes can join this game: its torments differ too much."},
    {"join_error_version_mismatch", "This game runs another version."},
    {"withid_join_error", "The game could not be joined."},
    {"custom_game_join_creating", "Creating your game..."},
    {"custom_game_join_error", "Your game could not be created."},
    {"accept_join_accepting_error", "A player could not be taken into your game."},
    {"quickplay_join_idle", "Starting quick play..."},
    {"quickplay_join_searching", "Searching for a game... \\1%"},
    {"quickplay_join_accepting", "A player is joining your game..."},
    {"quickplay_join_interrupted", "Refreshing the list of games..."},
    {"quickplay_join_error", "Quick play failed."},
};

bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

bool BuildJoinPopupFrame(bool advanced, bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = (advanced ? 960 : 560) * s, height = (advanced ? 620 : 260) * s;
  StrongRef<GUIFrame> frame(
      new GUIFrame(advanced ? "join_popup_advanced" : "join_popup", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("join_popup_title");
  const Point2D<float> button{250 * s, 48 * s};
  const float buttonY = height - 76 * s;
  frame->InsertObject(FrameText(advanced ? "Label" : "lbl", "", true, {30 * s, 60 * s, 0}, width - 60 * s, 80 * s,
                                kCentredWrapped),
                      GUIWidget::WIDGETS);
  frame->InsertObject(FrameButton(advanced ? "Cancel" : "wnd_btn_cancel", "join_popup_cancel",
                                  {width - 30 * s - button.x, buttonY, 0}, button),
                      GUIWidget::WIDGETS);
  frame->InsertObject(FrameButton(advanced ? "Play" : "play_and_search", "play_and_search", {30 * s, buttonY, 0},
                                  button),
                      GUIWidget::WIDGETS);
  if (advanced) {
    // A sprite widget's size is the sprite's scale; the ring turns round its centre, which the
    // position places.
    auto* sprite = new GUISpriteWidget("Spinner");
    sprite->SetTexture(new Texture(kGuiTexture));
    sprite->SetSpriteId(kWaitSpinnerSprite);
    sprite->SetPosition({width / 2, 164 * s, 0});
    sprite->SetSize({s, s});
    frame->InsertObject(sprite, GUIWidget::WIDGETS);
    frame->InsertObject(FrameText("Lobbies", "join_popup_lobbies", true, {30 * s, 196 * s, 0}, width - 60 * s, 30 * s),
                        GUIWidget::WIDGETS);
    auto* list = new OrvWidgetList("List", {(width - kSelectorWidth) / 2, 230 * s, 0}, kSelectorWidth,
                                   buttonY - 240 * s);
    list->SetSpacing(6);
    frame->InsertObject(list, GUIWidget::WIDGETS);
  }
  return ExportFrame(frame.Get(), out);
}

bool BuildQuickplaySelector(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(FrameGroup("Selector", {0, 0, 0}, {kSelectorWidth, kSelectorHeight}));
  // The drawer draws a button's face after the texts beside it, which would hide the summaries: the
  // entry's button is a picture button without a picture over the whole entry, and a plain panel,
  // drawn first, is its look.
  GUIButton* join = FrameButton("Join", "", {0, 0, 0}, {kSelectorWidth, kSelectorHeight});
  join->SetUseTable(false);
  auto* style = new EmwGUIButtonParam("style");
  style->SetSize({kSelectorWidth, kSelectorHeight});
  style->buttonType = EmwGUIButtonParam::kThemedButton;
  join->InsertObject(style, GUIWidget::WIDGETS, 1);
  root->InsertObject(join, GUIWidget::WIDGETS, 1);
  auto* panel = new GUIInnerFrame("Panel");
  panel->SetSize({kSelectorWidth, kSelectorHeight});
  panel->SetColor(Color(kEntryPanel));
  root->InsertObject(panel, GUIWidget::WIDGETS, 1);
  return TreeBytes(root.Get(), out);
}

bool BuildQuickplaySelectorCharacter(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(FrameGroup("Character", {0, 0, 0}, {300, kSelectorHeight}));
  // The class picture at its own size (a sprite widget's size is its scale), centred on the line; the
  // entry gives it the class's texture.
  auto* sprite = new GUISpriteWidget("Class Sprite");
  sprite->SetPosition({40, kSelectorHeight / 2, 0});
  sprite->SetSize({1, 1});
  root->InsertObject(sprite);
  root->InsertObject(FrameText("Class", "", false, {70, 0, 0}, 130, kSelectorHeight, 0x4));
  root->InsertObject(FrameText("Floor", "", false, {200, 0, 0}, 45, kSelectorHeight, 0x4));
  root->InsertObject(FrameText("Torment", "", false, {245, 0, 0}, 45, kSelectorHeight, 0x4));
  return TreeBytes(root.Get(), out);
}

std::string DskJoinPopupTexts() { return SampleTextLines("# Co-op: the join popups.\n", kTexts); }

bool BuildDskJoinPopupFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  for (bool large : {false, true}) {
    for (bool advanced : {false, true}) {
      const char* plain = advanced ? kJoinPopupAdvancedFrame : kJoinPopupFrame;
      const std::string name = large ? BigVariantName(plain, GUIFrame::kFileExtension) : std::string(plain);
      std::vector<uint8_t> bytes;
      if (!WriteBuiltFile(folder, name, BuildJoinPopupFrame(advanced, large, bytes), bytes, error)) return false;
    }
  }
  // The list entries keep their size in the large interface: the list is laid out for three summaries.
  const std::string selectorBig = BigVariantName(kQuickplaySelectorFile, ".vyr");
  const std::string characterBig = BigVariantName(kQuickplaySelectorCharacterFile, ".vyr");
  return WriteBuiltFiles(folder,
                         {{kQuickplaySelectorFile, &BuildQuickplaySelector},
                          {selectorBig.c_str(), &BuildQuickplaySelector},
                          {kQuickplaySelectorCharacterFile, &BuildQuickplaySelectorCharacter},
                          {characterBig.c_str(), &BuildQuickplaySelectorCharacter}},
                         error);
}

}  // namespace Vyr::Content
