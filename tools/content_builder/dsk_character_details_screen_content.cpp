// The character details screen, laid out on the 1920 x 1080 design screen: the hero's window on the
// left, the deck's window on the right (its card list is placed by the screen, left of the window's
// right edge) and the progress bar between them; written where the screen loads them.
#include "tools/content_builder/dsk_character_details_screen_content.h"

#include <filesystem>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "launcher/gui/widget_grid.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr const char* kFolder = "frames\\character_details\\";
constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
constexpr float kLeftX = 60, kLeftWidth = 560, kWindowHeight = 880;
// The right window's origin is its right edge: the deck list sits 506 to its left. Its list runs
// below the left window's height, so its sheet reaches down to the screen's bottom edge.
constexpr float kRightEdge = 1880, kRightWidth = 560,
                kRightHeight = kDesignHeight * (1 - DskCharacterDetailsGUI::kWindowTop);
constexpr uint32_t kLabelInk = 0xFFCDBA92u;
// The deck's sheet takes the left window's paper colours, so both windows read as one pair.
constexpr uint32_t kSheetInner = 0xFF353631u, kSheetOuter = 0xFF585858u, kSheetTrim = 0xFFCDBA92u;
constexpr float kClassIconBox = 64;

constexpr SampleString kTexts[] = {
    {"character_details_floor", "Floor"},
    {"character_details_gemstones", "Gemstones"},
    {"character_details_hp", "Health"},
    {"character_details_torment", "Torment"},
    {"character_details_deck", "Deck"},
    {"character_details_back", "Back"},
    {"character_details_prev", "<"},
    {"character_details_next", ">"},
};

// An opaque sheet: what lies under the screen (a battle's board, its hand) does not show through.
DskPaperWidget* Sheet(const char* name, Point3D<float> at, Point2D<float> size) {
  auto* sheet = new DskPaperWidget(name);
  sheet->SetPosition(at);
  sheet->SetSize(size);
  sheet->innerColour = Color(kSheetInner);
  sheet->outerColour = Color(kSheetOuter);
  sheet->ornamentColour = Color(kSheetTrim);
  sheet->borderColour = Color(kSheetTrim);
  return sheet;
}

GUITextWidget* Label(const char* name, const char* id, Point3D<float> at, float width) {
  GUITextWidget* label = FrameText(name, id, true, at, width, 32, 0x4);
  label->SetColor(Color(kLabelInk));
  return label;
}

GUIFrame* Window(const char* name, Point3D<float> at, Point2D<float> size) {
  auto* window = new GUIFrame(name, at, false, false);
  window->SetSize(size);
  window->SetLabel("");
  // No font of its own: the title takes the drawer's frame-title font, as every window's does.
  window->SetFont(nullptr);
  return window;
}

GUIFrame* LeftWindow() {
  GUIFrame* left = Window("Left Window", {kLeftX, 0, 0}, {kLeftWidth, kWindowHeight});
  GUIWidget* top = FrameGroup("Top", {20, 80, 0}, {kLeftWidth - 40, 48});
  top->InsertObject(FrameText("Name", "", false, {0, 0, 0}, kLeftWidth - 40, 48));
  left->InsertObject(top, GUIWidget::WIDGETS);

  GUIWidget* stats = FrameGroup("Stats", {20, 162, 0}, {kLeftWidth - 40, 150});
  GUIWidget* avatar = FrameGroup("Avatar Companion", {0, 0, 0}, {kClassIconBox, kClassIconBox});
  auto* icon = new GUISpriteWidget("Class Icon");
  // A sprite widget's size is the sprite's scale. The sprite is drawn about its centre: placed at
  // the box's middle it stays inside the box and off the window's border.
  icon->SetSize({0.5f, 0.5f});
  icon->SetPosition({kClassIconBox / 2, kClassIconBox / 2, 0});
  avatar->InsertObject(icon);
  stats->InsertObject(avatar);
  struct Row {
    const char* label;
    const char* value;
    float x;
  };
  for (const Row& row : {Row{"character_details_floor", "Floor Value", 80}, Row{"character_details_gemstones", "Resource Value", 220},
                         Row{"character_details_hp", "HP Value", 380}}) {
    stats->InsertObject(Label(row.label, row.label, {row.x, 0, 0}, 130));
    stats->InsertObject(FrameText(row.value, "", false, {row.x, 30, 0}, 130, 32, 0x4));
  }
  GUIWidget* torments = FrameGroup("Torments group", {0, 80, 0}, {kLeftWidth - 40, 64});
  auto* tormentIcon = new GUISpriteWidget("Torment Icon");
  tormentIcon->SetSize({0.5f, 0.5f});
  torments->InsertObject(tormentIcon);
  torments->InsertObject(Label("Torment Label", "character_details_torment", {48, 0, 0}, 110));
  torments->InsertObject(FrameText("Chasm Value", "", false, {160, 0, 0}, 60, 32, 0x4));
  torments->InsertObject(new OrvWidgetGrid("TormentGrid", {220, 0, 0}, kLeftWidth - 260, 40));
  stats->InsertObject(torments);
  left->InsertObject(stats, GUIWidget::WIDGETS);

  auto* portrait = new DskCharacterWidget("Character Widget");
  portrait->SetSize({400, 500});
  left->InsertObject(portrait, GUIWidget::WIDGETS);
  left->InsertObject(new OrvWidgetGrid("Artifacts", {kLeftWidth - 80, 300, 0}, 60, 540), GUIWidget::WIDGETS);
  left->InsertObject(FrameButton("Left", "character_details_prev", {20, kWindowHeight - 70, 0}, {80, 50}),
                     GUIWidget::WIDGETS);
  left->InsertObject(FrameButton("Right", "character_details_next", {kLeftWidth - 100, kWindowHeight - 70, 0}, {80, 50}),
                     GUIWidget::WIDGETS);
  left->InsertObject(FrameText("LB", "", false, {100, kWindowHeight - 60, 0}, 60, 32), GUIWidget::WIDGETS);
  left->InsertObject(FrameText("RB", "", false, {kLeftWidth - 160, kWindowHeight - 60, 0}, 60, 32),
                     GUIWidget::WIDGETS);
  return left;
}

GUIFrame* RightWindow() {
  // No body of its own (a negative width draws only the children): the sheet behind the deck reaches
  // left from the window's origin and is its background.
  GUIFrame* right = Window("Right Window", {kRightEdge, 0, 0}, {-kRightWidth, kRightHeight});
  right->InsertObject(Sheet("Background", {-kRightWidth, 0, 0}, {kRightWidth, kRightHeight}), GUIWidget::WIDGETS);
  right->InsertObject(Label("Deck", "character_details_deck", {-kRightWidth + 20, 20, 0}, kRightWidth - 40),
                      GUIWidget::WIDGETS);
  return right;
}

bool Screen(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget("Character details"));
  root->SetSize({kDesignWidth, kDesignHeight});
  root->InsertObject(LeftWindow());
  root->InsertObject(RightWindow());
  root->InsertObject(FrameButton("Back btn", "character_details_back", {kDesignWidth / 2 - 100, kDesignHeight - 80, 0},
                                 {200, 56}));
  return TreeBytes(root.Get(), out);
}

bool CompanionTitle(std::vector<uint8_t>& out) {
  StrongRef<GUITextWidget> title(FrameText("Companion Title", "", false, {20, 128, 0}, kLeftWidth - 40, 28));
  return TreeBytes(title.Get(), out);
}

bool CompanionDesc(std::vector<uint8_t>& out) {
  StrongRef<GUITextWidget> desc(FrameText("Companion Desc", "", false, {20, 312, 0}, kLeftWidth - 120, 80, 0x10));
  return TreeBytes(desc.Get(), out);
}

}  // namespace

std::string DskCharacterDetailsScreenTexts() {
  return SampleTextLines("# The character details screen.\n", kTexts);
}

bool BuildDskCharacterDetailsScreenFrames(const std::string& dskFolder, std::string& error) {
  const std::string dir = kFolder;
  const std::string screen = dir + "character_details.vyr", title = dir + "companion_title.vyr",
                    desc = dir + "companion_desc.vyr";
  return WriteBuiltFiles(dskFolder, {{screen.c_str(), Screen}, {title.c_str(), CompanionTitle}, {desc.c_str(), CompanionDesc}},
                         error);
}

}  // namespace Vyr::Content
