// The run progress bar and the party screen: an exported frame for the bar and widget trees for the
// floor nodes, written where the bar and the screen load them.
#include "tools/content_builder/dsk_progress_bar_frames.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "frames\\character_details\\";
constexpr float kNodeWidth = 280, kNodeHeight = 90, kBossHeight = 110, kFinalBossHeight = 140;
// A frame draws its own title centred 52 below its top, between its two ornament lines: the list of
// floors starts below the lower line, so the first floor is not drawn under it.
constexpr float kTitleHeight = 104;
constexpr float kBarWidth = 300, kBarHeight = 600, kListTop = kTitleHeight, kScrollThickness = 14;
// A node's pictures lie below its floor number (2 to 22 from its top).
constexpr float kMiniatureHeight = 62, kPictureCentreY = 24 + kMiniatureHeight / 2;
// Light parchment ink.
constexpr uint32_t kInk = 0xFFCDBA92u;

constexpr SampleString kTexts[] = {
    {"floor", "Floor"},
    {"progress_bar_title", "Choose your path"},
    {"lobby_leave", "Leave"},
    {"lobby_ready", "Ready"},
};

// One path's look: the location's miniature, its marker icon, the monster's icon and the hover glow.
// Sprite widgets draw their sprite centred on their place at the scale their size gives.
GUIWidget* PathWidgets(const char* name, Point3D<float> at, Point2D<float> size) {
  auto* node = new GUIWidget(name, at);
  node->SetSize(size);
  const auto picture = [](const char* part, const char* texture, Point3D<float> centre) {
    auto* widget = new GUISpriteWidget(part, nullptr, kNodeSprite, centre);
    StrongRef<Texture> sheet(new Texture(std::string(texture) + ".tex"));
    widget->SetTexture(sheet.Get());
    widget->SetSize({1, 1});
    return widget;
  };
  // Below the floor number, which runs across the top of both halves.
  node->InsertObject(picture("Location", kNodeMiniatures, {size.x / 2, kPictureCentreY, 0}));
  auto* marker = new GUIWidget("Loc marker", {size.x - 36, kPictureCentreY - kMiniatureHeight / 2, 0});
  marker->SetSize({32, 32});
  marker->InsertObject(picture("Icon", kNodeMarkers, {16, 16, 0}));
  node->InsertObject(marker);
  node->InsertObject(picture("Monster", kNodeMonsters, {size.x / 2, kPictureCentreY + 4, 0}));
  auto* highlight = new GUISpriteWidget("Highlight");
  highlight->SetSize(size);
  node->InsertObject(highlight);
  return node;
}

// The k-th of the sheets' colours: hues around the wheel, golden-angle apart so neighbours differ.
uint32_t SlotColour(uint32_t k, float saturation, float value) {
  const float hue = std::fmod(static_cast<float>(k) * 137.5f, 360.0f) / 60.0f;
  const float c = value * saturation, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const auto channel = [m](float v) { return static_cast<uint32_t>(std::lround((v + m) * 255)); };
  return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The greyed picture of a path not taken: the same shapes in one dull tone.
uint32_t Greyed(uint32_t colour) {
  const uint32_t grey = (((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 6 + 40;
  return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

bool NodeSheet(const fs::path& folder, const std::string& name, std::map<uint32_t, SpriteArt> sheet,
               std::string& error) {
  const uint32_t records = sheet.rbegin()->first + 1;
  AtlasFiles files;
  const std::string image = name + ".tga", table = name + ".tga_ex";
  return BuildSpriteSheet(sheet, 512, records, kNodeSprite, image, table, files, error) &&
         WriteNamedFile(folder, name + ".tex", files.descriptor, error) &&
         WriteNamedFile(folder, image, files.image, error) && WriteNamedFile(folder, table, files.spriteTable, error);
}

// Per location a small landscape under a sky of its own colour and a signpost with a board of that
// colour; per monster a skull of its own tint. A path not taken shows its pictures greyed.
bool NodeTextures(const fs::path& folder, std::string& error) {
  std::map<uint32_t, SpriteArt> miniatures, markers, monsters;
  for (uint32_t k = 0; k < kNodeSlots; ++k) {
    const uint32_t sky = SlotColour(k, 0.45f, 0.45f), board = SlotColour(k, 0.55f, 0.9f),
                   bone = SlotColour(k, 0.25f, 0.95f);
    const auto landscape = [](uint32_t top, uint32_t hills, uint32_t ground) {
      return SpriteArt{120, 62, -1, -1, [=](Canvas& c) {
                         c.FillRoundRect(0, 0, 120, 62, 8, top);
                         c.FillCircle(36, 62, 36, hills);
                         c.FillCircle(92, 66, 30, hills);
                         c.FillRect(0, 50, 120, 62, ground);
                       }};
    };
    miniatures[NodeIcon(k)] = landscape(sky, 0xFF3E5A3Au, 0xFF4A3A2Au);
    miniatures[NodeDisabledIcon(k)] = landscape(Greyed(sky), Greyed(0xFF3E5A3Au), Greyed(0xFF4A3A2Au));
    markers[NodeMarker(k)] = {28, 28, -1, -1, [board](Canvas& c) {
                                c.FillRect(12, 6, 16, 28, 0xFF8A6A3Au);
                                c.FillPolygon({{4, 4}, {22, 4}, {27, 9}, {22, 14}, {4, 14}}, board);
                              }};
    const auto skull = [](uint32_t colour) {
      return SpriteArt{40, 38, -1, -1, [colour](Canvas& c) {
                         c.FillCircle(20, 17, 15, colour);
                         c.FillRoundRect(11, 24, 29, 36, 3, colour);
                         c.FillCircle(14, 18, 4, 0xFF201818u);
                         c.FillCircle(26, 18, 4, 0xFF201818u);
                       }};
    };
    monsters[NodeIcon(k)] = skull(bone);
    monsters[NodeDisabledIcon(k)] = skull(Greyed(bone));
  }
  return NodeSheet(folder, kNodeMiniatures, std::move(miniatures), error) &&
         NodeSheet(folder, kNodeMarkers, std::move(markers), error) &&
         NodeSheet(folder, kNodeMonsters, std::move(monsters), error);
}

GUITextWidget* FloorNumber(float width) {
  return new GUITextWidget("Floor Nr", "floor", false, nullptr, {0, 2, 0}, Color(kInk), 2 | 4, width, 20);
}

// The place of a floor's torments in an endless run's layouts, below the node: the node puts its torment
// grid there.
constexpr float kTormentsHeight = 34;
void AddTormentsPlace(GUIWidget* layout, float top) {
  auto* torments = new GUIWidget("torments", {0, top + 2, 0});
  torments->SetSize({kNodeWidth, kTormentsHeight - 2});
  layout->InsertObject(torments);
  layout->SetSize({kNodeWidth, top + kTormentsHeight});
}

bool RegularNode(bool torments, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> layout(new GUIWidget("floor_widget"));
  layout->SetSize({kNodeWidth, kNodeHeight});
  if (torments) AddTormentsPlace(layout.Get(), kNodeHeight);
  layout->InsertObject(PathWidgets("Node L", {0, 0, 0}, {kNodeWidth / 2, kNodeHeight}));
  layout->InsertObject(PathWidgets("Node R", {kNodeWidth / 2, 0, 0}, {kNodeWidth / 2, kNodeHeight}));
  layout->InsertObject(FloorNumber(kNodeWidth));
  return TreeBytes(layout.Get(), out);
}

bool BossNode(float height, bool torments, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> layout(new GUIWidget("floor_widget_boss"));
  layout->SetSize({kNodeWidth, height});
  if (torments) AddTormentsPlace(layout.Get(), height);
  GUIWidget* boss = PathWidgets("Boss Node", {kNodeWidth / 4, 0, 0}, {kNodeWidth / 2, height});
  // The boss node's glow lies on the layout, around the frame.
  if (Object* glow = boss->FindObject("Highlight")) boss->RemoveObject(glow);
  auto* frame = new GUISpriteWidget("Boss Frame");
  frame->SetSize({kNodeWidth / 2, height});
  boss->InsertObject(frame);
  layout->InsertObject(boss);
  auto* highlight = new GUISpriteWidget("Highlight", nullptr, 0, {kNodeWidth / 4, 0, 0});
  highlight->SetSize({kNodeWidth / 2, height});
  layout->InsertObject(highlight);
  layout->InsertObject(FloorNumber(kNodeWidth));
  return TreeBytes(layout.Get(), out);
}

bool Marker(const char* name, Point3D<float> at, Point2D<float> size, std::vector<uint8_t>& out) {
  StrongRef<GUISpriteWidget> marker(new GUISpriteWidget(name, nullptr, 0, at));
  marker->SetSize(size);
  return TreeBytes(marker.Get(), out);
}

bool BarFrame(std::vector<uint8_t>& out) {
  // The title is the bar's owner's: the frame's own label stays an empty plain text.
  StrongRef<GUIFrame> frame(new GUIFrame("middle_wnd_ch_details", {0, 0, 0}, true, false, false));
  frame->SetSize({kBarWidth, kBarHeight});
  frame->SetLabel("");
  auto* floors = new GUIWidget("Floors", {10, kListTop, 0});
  floors->SetSize({kNodeWidth, kBarHeight - kListTop - 20});
  frame->InsertObject(floors, GUIWidget::WIDGETS);
  auto* scroll = new GUIScrollbar("Scroll", {kNodeWidth + 12, kListTop, 0}, {kBarHeight - kListTop - 20, kScrollThickness});
  frame->InsertObject(scroll, GUIWidget::WIDGETS);
  auto* shadow = new GUISpriteWidget("Bottom Shadow", nullptr, 0, {0, kBarHeight - 40, 0});
  shadow->SetSize({kBarWidth, 40});
  frame->InsertObject(shadow, GUIWidget::WIDGETS);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool Title(std::vector<uint8_t>& out) {
  // The bar's frame keeps an empty title of its own: this one stands where that title would, as wide
  // as the bar and centred between the frame's two ornament lines, not over the upper one.
  StrongRef<GUITextWidget> title(new GUITextWidget("Progress Bar Title", "progress_bar_title", true, nullptr, {0, 0, 0},
                                                   Color(kInk), 2 | 4, kBarWidth, kTitleHeight));
  return TreeBytes(title.Get(), out);
}

bool LeaveButton(std::vector<uint8_t>& out) {
  StrongRef<GUIButton> leave(new GUIButton("Leave", {40, 40, 0}, 0, 1.0f, true, true, {200, 56}));
  leave->SetLabel("lobby_leave");
  return TreeBytes(leave.Get(), out);
}

}  // namespace

std::string DskProgressBarTexts() {
  return SampleTextLines("# The run progress bar and the party screen.\n", kTexts);
}

bool BuildDskProgressBarFrames(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
    bool built;
  };
  std::vector<Entry> files;
  auto add = [&files](std::string name, auto build) {
    Entry entry{std::move(name), {}, false};
    entry.built = build(entry.bytes);
    files.push_back(std::move(entry));
  };
  const std::string dir = kFolder;
  add(dir + "middle_wnd_ch_details.proto_frm", BarFrame);
  add(dir + "floor_widget.vyr", [](std::vector<uint8_t>& out) { return RegularNode(false, out); });
  add(dir + "floor_widget_endless.vyr", [](std::vector<uint8_t>& out) { return RegularNode(true, out); });
  add(dir + "floor_widget_boss_early.vyr", [](std::vector<uint8_t>& out) { return BossNode(kBossHeight, false, out); });
  add(dir + "floor_widget_boss_early_endless.vyr",
      [](std::vector<uint8_t>& out) { return BossNode(kBossHeight, true, out); });
  add(dir + "floor_widget_boss_end.vyr",
      [](std::vector<uint8_t>& out) { return BossNode(kFinalBossHeight, false, out); });
  add(dir + "floor_widget_boss_end_endless.vyr",
      [](std::vector<uint8_t>& out) { return BossNode(kFinalBossHeight, true, out); });
  add(dir + "floor_widget_boss_end_endless_0.vyr",
      [](std::vector<uint8_t>& out) { return BossNode(kFinalBossHeight, false, out); });
  add(dir + "floor_widget_current_marker.vyr",
      [](std::vector<uint8_t>& out) { return Marker("current_marker", {-24, 0, 0}, {20, kNodeHeight}, out); });
  add(dir + "floor_widget_stairs_single.vyr",
      [](std::vector<uint8_t>& out) { return Marker("stairs_single", {kNodeWidth / 2 - 10, 0, 0}, {20, 10}, out); });
  add(dir + "floor_widget_stairs_double.vyr",
      [](std::vector<uint8_t>& out) { return Marker("stairs_double", {kNodeWidth / 4 - 10, 0, 0}, {kNodeWidth / 2 + 20, 10}, out); });
  add(dir + "gamepad_l.vyr", [](std::vector<uint8_t>& out) { return Marker("gamepad_l", {4, 4, 0}, {24, 24}, out); });
  add(dir + "gamepad_r.vyr",
      [](std::vector<uint8_t>& out) { return Marker("gamepad_r", {kNodeWidth - 28, 4, 0}, {24, 24}, out); });
  add(dir + "gamepad_m.vyr",
      [](std::vector<uint8_t>& out) { return Marker("gamepad_m", {kNodeWidth / 2 - 12, 4, 0}, {24, 24}, out); });
  add(dir + "progress_bar_title.vyr", Title);
  add("frames\\lobby\\button_leave.vyr", LeaveButton);
  if (!NodeTextures(folder, error)) return false;
  for (const Entry& entry : files) {
    if (!entry.built) {
      error = "cannot build " + entry.name;
      return false;
    }
    if (!WriteNamedFile(folder, entry.name, entry.bytes, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
