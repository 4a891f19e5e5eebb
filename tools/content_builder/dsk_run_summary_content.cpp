// The run summary's layouts, written where the summary frame and its rows load them. The frame is
// laid out on the 1920 x 1080 design screen; the frame places itself right of the centre.
#include "tools/content_builder/dsk_run_summary_content.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/run_screens/run_summary_entry_widget.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/unlock_bar_fill.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "tools/content_builder/dsk_party_screen_frames.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/theora_clip/theora_clip.h"

namespace Vyr::Content {

namespace {

// Text flags: right (1), centred across (2) and down (4).
constexpr uint32_t kLeftMiddle = 0x4, kRightMiddle = 0x5, kCentred = 0x6;
constexpr uint32_t kVictoryInk = 0xFFF2D27Au, kDefeatInk = 0xFFD8736Au;
constexpr float kW = 700, kH = 916, kSide = 40;
constexpr float kInnerW = kW - 2 * kSide;
// The parchment frame draws its children below its 83-high title band: the banner comes first there.
constexpr float kTopY = 86, kTopH = 80;
constexpr float kBasicTop = 176, kBasicH = 250, kScoreTop = 436, kScoreH = 200, kBottomTop = 816;
// The unlock bars between the score list and the bottom button, one panel a row.
constexpr float kUnlocksTop = kScoreTop + kScoreH + 8, kUnlockPanelH = 56, kUnlockBarH = 18;
constexpr float kRowH = 36;
// The score list keeps 30 pixels of its width for its scrollbar.
constexpr float kRowW = kInnerW - 30;

constexpr SampleString kTexts[] = {
    {"run_summary_victory", "Victory"},
    {"run_summary_defeat", "Defeat"},
    {"run_summary_torment", "Torment"},
    {"run_summary_floor", "Floor"},
    {"run_summary_time", "Time"},
    {"run_summary_score", "Score"},
    {"run_summary_details", "Run details"},
    {"run_summary_skip", "Skip"},
    {"run_details_title_victory", "Run details: victory"},
    {"run_details_title_defeat", "Run details: defeat"},
    {"run_details_close", "Close"},
    {"score_name_0", "Nothing"},
    {"score_tip_0", "Points of no kind."},
    {"score_name_100", "Battles won"},
    {"score_tip_100", "Every battle won."},
    {"score_name_101", "Own bosses defeated"},
    {"score_tip_101", "Every boss of your own path defeated."},
    {"score_name_102", "Other bosses defeated"},
    {"score_tip_102", "Every boss of a teammate's path defeated."},
    {"score_name_103", "Final boss defeated"},
    {"score_tip_103", "The boss of the last floor defeated."},
    {"score_name_104", "No deaths in battle"},
    {"score_tip_104", "Battles won without anyone of the party falling."},
    {"score_name_105", "Quick boss wins"},
    {"score_tip_105", "Boss battles won in few rounds."},
    {"score_name_106", "Quick final boss win"},
    {"score_tip_106", "The final boss beaten in few rounds."},
    {"score_name_200", "No wounds"},
    {"score_tip_200", "A run won without losing health."},
    {"score_name_201", "No healing"},
    {"score_tip_201", "A run won without being healed."},
    {"score_name_202", "No duplicates"},
    {"score_tip_202", "A run won with no card twice in the deck."},
    {"score_name_203", "No rare cards"},
    {"score_tip_203", "A run won without rare cards."},
    {"score_name_204", "No extra artifacts"},
    {"score_tip_204", "A run won with only the starting artifacts."},
    {"score_name_205", "Plenty of artifacts"},
    {"score_tip_205", "A run won with many artifacts."},
    {"score_name_206", "More artifacts"},
    {"score_tip_206", "A run won with even more artifacts."},
    {"score_name_207", "A hoard of artifacts"},
    {"score_tip_207", "A run won with a hoard of artifacts."},
    {"score_name_208", "Card collector"},
    {"score_tip_208", "A run won with a large deck."},
    {"score_name_209", "No deaths"},
    {"score_tip_209", "A run won without anyone falling."},
    {"score_name_300", "Torment bonus"},
    {"score_tip_300", "Points for the torments taken on."},
    {"score_name_301", "Endless bonus"},
    {"score_tip_301", "Points for every block of twelve floors reached in endless mode."},
    {"score_name_400", "Development"},
    {"score_tip_400", "Points given by the developers' tools."},
};

void Append(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

// A caption and its value on one line of the statistics.
void AddStat(GUIWidget* parent, const char* captionName, const char* caption, const char* valueName, float y) {
  Append(parent, FrameText(captionName, caption, true, {0, y, 0}, 260, 40, kLeftMiddle));
  Append(parent, FrameText(valueName, "0", false, {kInnerW - 260, y, 0}, 260, 40, kRightMiddle));
}

}  // namespace

// The unlock sequence's panels: a title and the experience at either end of a row, the bar below them. Companions
// have a bar in single-player runs only.
static GUIWidget* UnlockPanels(bool single) {
  auto* unlocks = new DskUnlockSequenceWidget("Unlocks");
  unlocks->SetPosition({kSide, kUnlocksTop, 0});
  const std::vector<const char*> panels = single ? std::vector<const char*>{"Mechanical Unlock", "Cosmetic Unlock",
                                                                          "Companion Unlock"}
                                                 : std::vector<const char*>{"Mechanical Unlock", "Cosmetic Unlock"};
  unlocks->SetSize({kInnerW, kUnlockPanelH * float(panels.size())});
  const Point2D<float> scale{kInnerW / float(kBannerStripArtWidth), kUnlockBarH / 10.0f};
  for (size_t i = 0; i < panels.size(); ++i) {
    auto* panel = new GUIWidget(panels[i], {0, kUnlockPanelH * float(i), 0});
    panel->SetSize({kInnerW, kUnlockPanelH});
    Append(panel, FrameText("Title", "", false, {0, 0, 0}, kInnerW / 2, 26, kLeftMiddle));
    Append(panel, FrameText("Experience Label", "", false, {kInnerW / 2, 0, 0}, kInnerW / 2, 26, kRightMiddle));
    GUISpriteWidget* bar =
        NamedTextureSprite("Progressbar Necro", kBannerColorStripSprite, {0, 28, 0}, 0xFF3A3A3Au);
    bar->SetSize(scale);
    auto* fill = new DskUnlockBarFill("Fill");
    fill->SetTexture(new Texture(kGuiTexture));
    fill->SetSpriteId(kBannerColorStripSprite);
    fill->SetColor(Color(0xFFE0B040u));
    fill->SetSize(scale);
    Append(bar, fill);
    Append(panel, bar);
    Append(unlocks, panel);
  }
  return unlocks;
}

static bool BuildRunSummaryFrameOf(bool single, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("run_summary", {(1920 - kW) / 2, (1080 - kH) / 2, 0}, true, true, true));
  frame->SetSize({kW, kH});
  // The banner is the title: the frame draws none of its own.
  frame->SetLabel("");
  frame->SetUseTable(false);
  frame->SetFont(nullptr);

  GUIWidget* basic = FrameGroup("Basic", {kSide, kBasicTop, 0}, {kInnerW, kBasicH});
  Append(frame.Get(), basic);
  // The torment caption is the line's mark: endless runs take it out with the value.
  AddStat(basic, "Chasm Icon", "run_summary_torment", "Chasm Value", 0);
  AddStat(basic, "Floor Label", "run_summary_floor", "Floor Value", 44);
  AddStat(basic, "Time Label", "run_summary_time", "Time Value", 88);
  auto* grid = new DskTormentGrid("TormentGrid");
  grid->SetPosition({0, 136, 0});
  grid->SetSize({kInnerW, 48});
  grid->SetMinCellSize(16);
  grid->SetMaxCellSize(44);
  grid->SetSpacing(4, 4);
  Append(basic, grid);
  Append(basic, FrameButton("Run Details btn", "run_summary_details", {(kInnerW - 240) / 2, 196, 0}, {240, 48}));

  GUIWidget* score = FrameGroup("Score", {kSide, kScoreTop, 0}, {kInnerW, kScoreH});
  Append(frame.Get(), score);
  Append(score, FrameText("Separator Score Label", "run_summary_score", true, {0, 0, 0}, 260, 44, kLeftMiddle));
  Append(score, FrameText("Separator Score Value", "0", false, {kInnerW - 260, 0, 0}, 260, 44, kRightMiddle));
  // Stored bare: the list loads its own layout, the inner list and the scrollbar, when the frame fills it.
  auto* list = new DskScrollableWidgetList("List");
  list->SetPosition({0, 56, 0});
  list->GUIWidget::SetSize({kInnerW, kScoreH - 56});
  Append(score, list);

  Append(frame.Get(), UnlockPanels(single));

  GUIWidget* bottom = FrameGroup("Bottom", {0, kBottomTop, 0}, {kW, kH - kBottomTop});
  Append(frame.Get(), bottom);
  Append(bottom, FrameButton("Main Menu", "run_summary_skip", {(kW - 300) / 2, 16, 0}, {300, 56}));

  return FrameBytes(frame.Get(), out);
}

bool BuildRunSummaryFrame(std::vector<uint8_t>& out) { return BuildRunSummaryFrameOf(true, out); }

bool BuildRunSummaryTop(bool defeated, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> top(new GUIWidget(defeated ? "top_defeat" : "top_victory", {0, kTopY, 0}));
  top->SetSize({kW, kTopH});
  top->InsertObject(ScaledLabel("Title", defeated ? "run_summary_defeat" : "run_summary_victory", {0, 0, 0},
                                defeated ? kDefeatInk : kVictoryInk, kCentred, {kW, kTopH}, 2.0f),
                    GUIWidget::WIDGETS, 1);
  GameFonts(top.Get());
  return TreeBytes(top.Get(), out);
}

bool BuildRunSummaryEntryTemplate(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> row(new GUIWidget("details_entry", {0, 0, 0}));
  row->SetSize({kRowW, kRowH});
  Append(row.Get(), FrameText("Description", "", true, {8, 0, 0}, kRowW - 180, kRowH, kLeftMiddle));
  Append(row.Get(), FrameText("Value", "", false, {kRowW - 168, 0, 0}, 160, kRowH, kRightMiddle));
  return TreeBytes(row.Get(), out);
}

// The sheet with its details, deck and floor list places.
bool BuildRunDetailsFrame(bool defeated, std::vector<uint8_t>& out) { return BuildRunDetailsSheet(defeated, out); }

std::vector<uint8_t> BuildRunSummaryVideo(bool defeated, bool loop) {
  // The ball grows in over the clip played once, then pulses and swirls in the loop; it stands left of
  // the centre, clear of the frame.
  const int frames = loop ? 25 : 40;
  Tools::ClipShape shape;
  shape.width = 256;
  shape.height = 144;
  shape.fpsNumerator = 25;
  shape.frames = frames;
  const uint32_t core = defeated ? 0xFFE0523Cu : 0xFFF2C65Au;
  const uint32_t rim = defeated ? 0xFF5A1020u : 0xFF1E5A6Eu;
  shape.colour = [=](int frame, int x, int y) {
    const float t = float(frame) / float(frames - 1);
    const float phase = 2 * 3.14159265f * float(frame) / float(frames);
    const float u = float(x) / 256.0f, v = float(y) / 144.0f;
    // The screen draws the clip in a band of aspect 1.6: that keeps the ball round.
    const float dx = (u - 0.28f) * 1.6f, dy = v - 0.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float radius = loop ? 0.24f + 0.01f * std::sin(phase) : 0.24f * std::min(1.0f, t * 1.25f);
    // A dark room lit from the ball.
    uint32_t colour = Mix(0xFF06070Au, rim, std::clamp(0.5f - d, 0.0f, 0.5f) * 0.8f);
    if (radius > 0 && d < radius + 0.02f) {
      const float angle = std::atan2(dy, dx);
      const float swirl = 0.5f + 0.5f * std::sin(angle * 3 + d * 30 - (loop ? phase : 0));
      const float inner = std::clamp(1.0f - d / radius, 0.0f, 1.0f);
      const uint32_t ball = Mix(Mix(rim, core, inner), 0xFFFFFFFFu, 0.15f * swirl * inner);
      // A soft rim instead of a stepped one.
      colour = Mix(colour, ball, std::clamp((radius + 0.02f - d) / 0.04f, 0.0f, 1.0f));
    }
    return colour;
  };
  return Tools::EncodeTheoraClip(shape);
}

std::string DskRunSummaryTexts() { return SampleTextLines("# The run summary.\n", kTexts); }

bool BuildDskRunSummaryContent(const std::string& dskFolder, std::string& error) {
  return WriteBuiltFiles(
      dskFolder,
      {{DskRunSummaryFrame::kSingleFrameFile, [](std::vector<uint8_t>& out) { return BuildRunSummaryFrameOf(true, out); }},
       {DskRunSummaryFrame::kMultiFrameFile, [](std::vector<uint8_t>& out) { return BuildRunSummaryFrameOf(false, out); }},
       {DskRunSummaryFrame::kTopVictoryFile, [](std::vector<uint8_t>& out) { return BuildRunSummaryTop(false, out); }},
       {DskRunSummaryFrame::kTopDefeatFile, [](std::vector<uint8_t>& out) { return BuildRunSummaryTop(true, out); }},
       {DskRunSummaryEntryWidget::kTemplateFile, &BuildRunSummaryEntryTemplate},
       {DskRunDetailsFrame::kVictoryFrameFile, [](std::vector<uint8_t>& out) { return BuildRunDetailsFrame(false, out); }},
       {DskRunDetailsFrame::kDefeatFrameFile, [](std::vector<uint8_t>& out) { return BuildRunDetailsFrame(true, out); }}},
      error);
}

}  // namespace Vyr::Content
