// The details panels and the companion slot layouts, built from the engine's widgets, the artifact
// and torment grids, and written as the panels read them: two exported frames and two object trees.
#include "tools/content_builder/dsk_character_details_content.h"

#include <filesystem>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/common/companion_retire_frame.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kW = kCharacterDetailsWidth;
constexpr float kSlotWidth = 200, kSlotHeight = 170;
// The two values differ only in bit 0x2, which adds centring across; bit 0x4 alone keeps a text at
// the left, midway down its box.
constexpr uint32_t kLeftMiddle = 0x4, kCentred = 0x2 | 0x4;
// Black with alpha 0x30, 48 of 255 or about 19%, so a well darkens the panel behind it and does
// not hide it.
constexpr uint32_t kWell = 0x30000000u;

// Stays defined above kTexts: objects of one source file are initialised in order, and the table
// takes this string's c_str(). A non-const or shorter-lived string would leave that entry
// dangling.
const std::string kHeroCap = std::string(kSampleHeroClass) + "_disp_name_cap";

// The keys passed as labels further down need an entry here; a new label needs its text added to
// this table as well.
const SampleString kTexts[] = {
    {"no_character_details_label", "No Hero"},
    {kHeroCap.c_str(), "WAYFARER"},
    {"char_det_hp", "Health"},
    {"char_det_gems", "Gemstones"},
    {"char_det_floor", "Floor"},
    {"char_det_torment", "Torment"},
    {"char_det_artifacts", "Artifacts"},
    {"char_det_companions", "Past companions"},
    {"char_det_cards_btn", "Cards"},
    {"char_det_retire_btn", "Retire"},
    {"companion_check_stats", "Details"},
    {"companion_locked_label", "No companion"},
};

// The true marks `label` as a key of the string table, unlike Value, which passes an empty literal
// text that needs no entry.
GUITextWidget* Label(const std::string& name, const std::string& label, Point3D<float> at, float width) {
  return FrameText(name, label, true, at, width, 28, kLeftMiddle);
}

GUITextWidget* Value(const std::string& name, Point3D<float> at, float width) {
  return FrameText(name, "", false, at, width, 28, kLeftMiddle);
}

// A darker ground under a group of the panel.
GUIRectWidget* Well(const std::string& name, Point3D<float> at, Point2D<float> size) {
  auto* box = new GUIRectWidget(name);
  box->SetPosition(at);
  box->SetSize(size);
  box->SetColor(Color(kWell));
  return box;
}

// The hero's portrait with its stats beside it, and the torments below them.
GUIWidget* Stats() {
  // Inset by 20 on both sides, hence kW - 40. The group covers 92 to 322 of the panel, and the
  // artifacts' label starts at 324, so a taller group would run into it.
  auto* stats = FrameGroup("Stats", {20, 92, 0}, {kW - 40, 230});
  auto* avatar = FrameGroup("Avatar", {0, 0, 0}, {140, 140});
  // Goes in before the portrait so that it lies beneath it.
  avatar->InsertObject(Well("Frame", {0, 0, 0}, {140, 140}));
  // A sprite's size is its scale: the 128-pixel portrait on its centre, a little smaller than its well.
  auto* portrait = new GUISpriteWidget("Class Icon");
  portrait->SetPosition({70, 70, 0});
  // A scale of 0.9375 makes the picture 120 units wide; centred on 70 it covers 10 to 130 and
  // leaves 10 of the well on each side.
  portrait->SetSize({120.0f / 128, 120.0f / 128});
  avatar->InsertObject(portrait);
  stats->InsertObject(avatar);
  const float x = 160, valueX = 320;
  const char* labels[4] = {"char_det_hp", "char_det_gems", "char_det_floor", "char_det_torment"};
  const char* values[4] = {"HP Value", "Resource Value", "Floor Value", "Torment Value"};
  // Rows are 34 apart and 28 high: they start at 4, 38, 72 and 106, and the last ends at 134,
  // inside the portrait's 140. The two arrays are paired by index, so they change together.
  for (int i = 0; i < 4; ++i) {
    // The prefix keeps the label's name apart from its value's, such as "Label HP Value" beside
    // "HP Value".
    stats->InsertObject(Label(std::string("Label ") + values[i], labels[i], {x, 4.0f + 34 * i, 0}, 150));
    stats->InsertObject(Value(values[i], {valueX, 4.0f + 34 * i, 0}, 120));
  }
  // Sits in the fourth row, 106 to 134: 4 further down centres its 20 units there, and it ends 6
  // before the value's column.
  auto* tormentIcon = FrameGroup("Torment Icon", {valueX - 26, 4 + 34 * 3 + 4, 0}, {20, 20});
  stats->InsertObject(tormentIcon);
  auto* torments = new DskTormentGrid("TormentGrid");
  torments->SetPosition({0, 160, 0});
  torments->SetSize({kW - 40, 60});
  torments->maxCellSize = 48;
  stats->InsertObject(torments);
  return stats;
}

}  // namespace

bool BuildCharacterDetailsFrame(bool coop, std::vector<uint8_t>& out) {
  // The shared content ends at 510, the foot of the buttons, so 560 leaves 50 below it; only the
  // single-player panel needs room for companions.
  const float height = coop ? 560 : kCharacterDetailsHeight;
  StrongRef<GUIFrame> frame(new GUIFrame(coop ? "rght_wnd_mlt" : "rght_wnd_sngl", {0, 0, 0}, false, false, true));
  frame->SetSize({kW, height});
  frame->SetLabel("no_character_details_label");
  frame->InsertObject(Stats(), GUIWidget::WIDGETS);
  frame->InsertObject(Label("Artifacts Label", "char_det_artifacts", {20, 324, 0}, kW - 40), GUIWidget::WIDGETS);
  auto* artifacts = new DskArtifactGrid("Artifacts");
  artifacts->SetPosition({20, 354, 0});
  artifacts->SetSize({kW - 40, 90});
  artifacts->maxCellSize = 56;
  frame->InsertObject(artifacts, GUIWidget::WIDGETS);
  auto* cards = FrameGroup("Cards", {20, 458, 0}, {210, 52});
  cards->InsertObject(FrameButton("Cards Button", "char_det_cards_btn", {0, 0, 0}, {210, 52}));
  frame->InsertObject(cards, GUIWidget::WIDGETS);
  // Its right edge falls at kW - 20, mirroring the Cards button's left margin of 20.
  frame->InsertObject(FrameButton("Retire", "char_det_retire_btn", {kW - 230, 458, 0}, {210, 52}), GUIWidget::WIDGETS);
  // The single-player panel places its two companion slots below this title.
  if (!coop)
    frame->InsertObject(Label("Companions Label", "char_det_companions", {20, 524, 0}, kW - 40), GUIWidget::WIDGETS);
  // With no font of its own, the frame's title takes the drawer's frame-title font.
  frame->SetFont(nullptr);
  return FrameBytes(frame.Get(), out);
}

bool BuildCompanionPresentWidget(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> content(new GUIWidget("Companion Present", {0, 0, 0}, ""));
  content->SetSize({kSlotWidth, kSlotHeight});
  content->InsertObject(Well("Frame", {0, 0, 0}, {kSlotWidth, kSlotHeight}));
  // The figure stands on this point, its body above it, between the hit points and the button.
  auto* figure = new HierHierarchyWidget("Comp Hierarchy");
  // At 100, 120 the point is centred and 6 above the button's top at 126; the hit points end at
  // 54, which leaves the body 66 units.
  figure->SetPosition({kSlotWidth / 2, kSlotHeight - 50, 0});
  content->InsertObject(figure);
  content->InsertObject(FrameText("Companion Name", "", false, {0, 4, 0}, kSlotWidth, 26, kCentred));
  content->InsertObject(FrameText("HP Label", "", false, {0, 30, 0}, kSlotWidth, 24, kCentred));
  // Wide enough for its label in the large interface's font too.
  constexpr float kCheckWidth = 160;
  content->InsertObject(FrameButton("Check Stats", "companion_check_stats",
                                    {(kSlotWidth - kCheckWidth) / 2, kSlotHeight - 44, 0}, {kCheckWidth, 38}));
  // Runs after the last insertion, as it is handed only the root, and before the tree is turned
  // into bytes.
  GameFonts(content.Get());
  return TreeBytes(content.Get(), out);
}

bool BuildCompanionLockedWidget(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> content(new GUIWidget("Companion Locked", {0, 0, 0}, ""));
  content->SetSize({kSlotWidth, kSlotHeight});
  content->InsertObject(Well("Frame", {0, 0, 0}, {kSlotWidth, kSlotHeight}));
  // The label's box is the whole slot, so centring both ways puts the text in the slot's middle.
  content->InsertObject(
      FrameText("Locked Label", "companion_locked_label", true, {0, 0, 0}, kSlotWidth, kSlotHeight, kCentred));
  GameFonts(content.Get());
  return TreeBytes(content.Get(), out);
}

std::string DskCharacterDetailsTexts() {
  return SampleTextLines("# The character details panels.\n", kTexts);
}

// Writes seven files: three in a regular and a large variant, and the locked slot once. The first
// failure ends the chain and returns false, leaving the files written before it in place.
bool BuildDskCharacterDetailsContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  std::vector<uint8_t> bytes;
  // The large interface's variants keep the panels' geometry, on which the screens place the companion
  // slots; their texts grow with the large fonts.
  auto both = [&](const char* name, const char* extension, bool built) {
    // The builder call is an argument, so it has already filled `bytes` when this body runs, and
    // one build serves both names.
    return WriteBuiltFile(folder, name, built, bytes, error) &&
           WriteBuiltFile(folder, BigVariantName(name, extension), built, bytes, error);
  };
  // A named string keeps the pointer from c_str() valid through the whole chain below.
  const std::string frame = GUIFrame::kFileExtension;
  return both(kCharacterDetailsSingle, frame.c_str(), BuildCharacterDetailsFrame(false, bytes)) &&
         both(kCharacterDetailsMulti, frame.c_str(), BuildCharacterDetailsFrame(true, bytes)) &&
         both(kCompanionPresentWidget, ".vyr", BuildCompanionPresentWidget(bytes)) &&
         WriteBuiltFile(folder, kCompanionLockedWidget, BuildCompanionLockedWidget(bytes), bytes, error);
}

}  // namespace Vyr::Content
