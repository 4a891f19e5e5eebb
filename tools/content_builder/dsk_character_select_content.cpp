// The character select screen's files, built from the engine's widgets and the screen's own list
// widget, and written as the screen reads them: two object trees and an exported frame.
#include "tools/content_builder/dsk_character_select_content.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
constexpr float kFrameWidth = 520, kListTop = 122, kListLeft = 20;
constexpr float kFrameHeight = kListTop + kCharacterListHeight + 90;
constexpr uint32_t kLeftMiddle = 0x4;
// The large interface's buttons grow by this much.
constexpr float kLargeScale = 1.2f;
// The large interface's list items grow as far as a whole number of them (eight) still fills the list: a taller
// item would leave the last one in view but cut at the list's bottom edge.
constexpr int kLargeVisibleItems = 8;
constexpr float kLargeItemScale =
    ((kCharacterListHeight + 10) / kLargeVisibleItems - 10) / kCharacterItemHeight;

constexpr SampleString kTexts[] = {
    {"char_sel_sngl_title", "Choose Your Hero"},
    {"char_sel_sngl_title_endless", "Choose Your Hero: Endless"},
    {"char_sel_sngl_play_btn", "Play"},
    {"char_sel_reward_btn", "Claim Rewards"},
    {"char_sel_loc_btn", "Continue"},
    {"char_sel_legacy_retire_btn", "Retire"},
    {"char_sel_legacy_retire_tooltip", "Heroes of the old endless mode can only be retired."},
    {"char_sel_back_btn", "Back"},
    {"char_sel_menu_btn", "Menu"},
    {"char_sel_create_btn", "Create New Hero"},
    {"char_sel_select_all", "Select all"},
    {"char_sel_select_all_pad", "Select all (RB)"},
    {"char_sel_floor", "Floor"},
    {"char_list_chkbx_ttip", "Offer this hero to the party."},
    {"char_list_chkbx_sel_ttip", "The selected hero is always offered."},
    {"month_01", "Jan"}, {"month_02", "Feb"}, {"month_03", "Mar"}, {"month_04", "Apr"},
    {"month_05", "May"}, {"month_06", "Jun"}, {"month_07", "Jul"}, {"month_08", "Aug"},
    {"month_09", "Sep"}, {"month_10", "Oct"}, {"month_11", "Nov"}, {"month_12", "Dec"},
};

GUITextWidget* Text(const std::string& name, const std::string& label, bool table, Point3D<float> at, float width,
                    float height = 24) {
  // The screens' texts stand on the frames' dark body or the dark scene: the frames' light ink.
  return new GUITextWidget(name, label, table, nullptr, at, Color(kFrameInk), kLeftMiddle, width, height);
}

GUIButton* Button(const std::string& name, const std::string& label, Point3D<float> at, Point2D<float> size) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, true, size);
  button->SetLabel(label);
  return button;
}

// A picture the item shows by its alpha alone: hidden (white, clear) until the item turns it on.
GUISpriteWidget* Marker(const std::string& name, Point3D<float> at, Point2D<float> size) {
  auto* sprite = new GUISpriteWidget(name);
  sprite->SetPosition(at);
  sprite->SetSize(size);
  sprite->SetColor(Color(0x00FFFFFFu));
  return sprite;
}

// A marker drawn from the creation atlas; a sprite widget's size is its scale.
GUISpriteWidget* ArtMarker(const std::string& name, uint32_t sprite, Point3D<float> at) {
  return NamedTextureSprite(name, sprite, at, 0x00FFFFFFu, kCharCreateTexture);
}

// A check box without a text of its own: a box would otherwise show its name beside it.
GUICheckbox* CheckBox(const std::string& name, Point3D<float> at, Point2D<float> size) {
  auto* box = new GUICheckbox(name, at, size);
  box->SetLabel("");
  return box;
}

GUIInnerFrame* Box(const std::string& name, Point2D<float> size, uint32_t colour) {
  auto* box = new GUIInnerFrame(name);
  box->SetSize(size);
  box->SetColor(Color(colour));
  return box;
}

// The large interface's list item: the large fonts need more height, so every widget below `widget`
// grows by `s` in its vertical place and height; widths stay, since the frame places its scroll bar
// beside items of the regular width.
void Heighten(GUIWidget* widget, float s) {
  std::vector<Object*> children;
  widget->EnumObjects(GUIWidget::WIDGETS, children);
  for (Object* object : children) {
    auto* child = Cast<GUIWidget>(object);
    if (!child) continue;
    const Point3D<float> at = child->GetPosition();
    child->SetPosition({at.x, at.y * s, at.z});
    const Point2D<float> size = child->GetSize();
    child->SetSize({size.x, size.y * s});
    Heighten(child, s);
  }
}

}  // namespace

bool BuildCharacterSelectButtons(std::vector<uint8_t>& out, bool large) {
  const float s = large ? kLargeScale : 1.0f;
  // The file's root is the holder the screen looks for by name.
  StrongRef<GUIWidget> floating(new GUIWidget("Floating Elements", {0, 0, 0}, ""));
  floating->SetSize({kDesignWidth, kDesignHeight});
  auto* title = Text("Title", "char_sel_sngl_title", true, {0, 40, 0}, kDesignWidth, 60 * s);
  title->SetTextFlags(0x2 | 0x4);
  title->SetFontScale(s);
  floating->InsertObject(title);
  const Point2D<float> side{160 * s, 52 * s}, play{300 * s, 64 * s};
  floating->InsertObject(Button("Back Button", "char_sel_back_btn", {40, 40, 0}, side));
  floating->InsertObject(Button("menu_btn", "char_sel_menu_btn", {kDesignWidth - 40 - side.x, 40, 0}, side));
  // The screen moves it 100 above the bottom.
  floating->InsertObject(Button("Play Button", "char_sel_sngl_play_btn", {(kDesignWidth - play.x) / 2, 0, 0}, play));
  GameFonts(floating.Get());
  return TreeBytes(floating.Get(), out);
}

bool BuildCharacterSelectFrame(std::vector<uint8_t>& out) {
  return BuildCharacterSelectFrameTitled("lft_wnd_sngl", "char_sel_sngl_title", out);
}

bool BuildCharacterSelectFrameTitled(const char* name, const char* title, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame(name, {0, 0, 0}, false, false, true));
  frame->SetSize({kFrameWidth, kFrameHeight});
  frame->SetLabel(title);
  auto* list = new DskCharacterSelectListWidget("Save Slots");
  list->SetPosition({kListLeft, kListTop, 0});
  list->SetSize({kCharacterItemWidth + 20, kCharacterListHeight});
  frame->InsertObject(list, GUIWidget::WIDGETS);
  // Below the title's rule, which the frame draws about 83 units down.
  auto* selectAll = new GUIWidget("Select All", {kListLeft, 90, 0}, "");
  selectAll->SetSize({300, 28});
  selectAll->InsertObject(CheckBox("All Checkbox", {0, 2, 0}, {24, 24}));
  selectAll->InsertObject(Text("All Label", "char_sel_select_all", true, {32, 2, 0}, 260));
  frame->InsertObject(selectAll, GUIWidget::WIDGETS);
  frame->InsertObject(Button("Create Button", "char_sel_create_btn", {kListLeft, kListTop + kCharacterListHeight + 20, 0},
                             {kCharacterItemWidth, 52}),
                      GUIWidget::WIDGETS);
  auto* scrollbar = new GUIScrollbar("Scrollbar", {479, kListTop, 0}, {kCharacterListHeight, 20});
  scrollbar->SetVertical(true);
  frame->InsertObject(scrollbar, GUIWidget::WIDGETS);
  GameFonts(frame.Get());
  return FrameBytes(frame.Get(), out);
}

bool BuildCharacterListItem(std::vector<uint8_t>& out, bool large) {
  const Point2D<float> size{kCharacterItemWidth, kCharacterItemHeight};
  StrongRef<GUIWidget> content(new GUIWidget("Content", {10, 0, 0}, ""));
  content->SetSize(size);
  // Inserted first, so that it lies below the texts.
  auto* interaction = new GUIWidget("Interaction", {0, 0, 0}, "");
  interaction->SetSize(size);
  interaction->InsertObject(Box("Inner frame", size, 0x00000000u));
  interaction->InsertObject(ArtMarker("Mouse-over Glow", kListHoverGlowSprite, {0, 0, 0}));
  // Inside the item's edges: the list clips what lies beyond them.
  interaction->InsertObject(ArtMarker("L Selected", kListSelectedMarkSprite, {0, 0, 0}));
  interaction->InsertObject(
      ArtMarker("R Selected", kListSelectedMarkSprite, {kCharacterItemWidth - kListMarkWidth, 0, 0}));
  content->InsertObject(interaction);
  content->InsertObject(Box("Inner frame", size, 0x40C8B48Cu));
  // The class picture at its own size: a sprite widget's size is its scale.
  auto* icon = new GUISpriteWidget("Class Icon");
  icon->SetPosition({32, 30, 0});
  icon->SetSize({1, 1});
  content->InsertObject(icon);
  content->InsertObject(Text("Class Name", "", false, {66, 6, 0}, 200));
  // The large fonts' floor label needs a little more room before its value.
  const float valueShift = large ? 14 : 0;
  content->InsertObject(Text("Floor Label", "char_sel_floor", true, {66, 32, 0}, 60 + valueShift));
  content->InsertObject(Text("Floor value", "", false, {130 + valueShift, 32, 0}, 40));
  auto* chasmIcon = new GUIWidget("Chasm Icon", {180, 34, 0}, "");
  chasmIcon->SetSize({20, 20});
  content->InsertObject(chasmIcon);
  content->InsertObject(Text("Chasm value", "", false, {204, 32, 0}, 40));
  auto* torments = new DskTormentGrid("TormentGrid");
  torments->SetPosition({250, 32, 0});
  torments->SetSize({80, 24});
  content->InsertObject(torments);
  auto* lastPlayed = new GUIWidget("Last Played", {300, 6, 0}, "");
  lastPlayed->SetSize({110, 48});
  lastPlayed->InsertObject(Text("Last Played Date", "", false, {0, 0, 0}, 110));
  lastPlayed->InsertObject(Text("Last Played Time", "", false, {0, 24, 0}, 110));
  content->InsertObject(lastPlayed);
  auto* rewards = new GUIWidget("Rewards", {410, 6, 0}, "");
  rewards->SetSize({24, 24});
  rewards->InsertObject(Marker("Icon", {0, 0, 0}, {24, 24}));
  content->InsertObject(rewards);
  content->InsertObject(CheckBox("Checkbox", {412, 34, 0}, {20, 20}));
  content->InsertObject(Text("Pad hint", "", false, {380, 34, 0}, 30));
  if (large) {
    content->SetSize({size.x, size.y * kLargeItemScale});
    Heighten(content.Get(), kLargeItemScale);
  }
  GameFonts(content.Get());
  return TreeBytes(content.Get(), out);
}

std::string DskCharacterSelectTexts() {
  return SampleTextLines("# The character select screen.\n", kTexts);
}

bool BuildDskCharacterSelectContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  for (bool large : {false, true}) {
    std::vector<uint8_t> buttons, frame, item;
    if (!BuildCharacterSelectButtons(buttons, large) || !BuildCharacterSelectFrame(frame) ||
        !BuildCharacterListItem(item, large)) {
      error = "cannot build the character select screen's files";
      return false;
    }
    // The large frame keeps the regular geometry, on which the frame places its scroll bar; its texts
    // grow with the interface's large fonts.
    auto name = [large](const char* plain, const char* extension) {
      return large ? BigVariantName(plain, extension) : std::string(plain);
    };
    if (!WriteNamedFile(folder, name(kCharacterSelectButtons, ".vyr"), buttons, error) ||
        !WriteNamedFile(folder, name(kCharacterSelectFrame, GUIFrame::kFileExtension), frame, error) ||
        !WriteNamedFile(folder, name(kCharacterListItem, ".vyr"), item, error))
      return false;
  }
  return true;
}

}  // namespace Vyr::Content
