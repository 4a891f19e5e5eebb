// The almanac's layout, frame and section widget files. The frame leaves the cards area (71, 155,
// 1451 x 640) and the list sections' area free below its title; the section buttons stand in a
// column to the right of it. The large variants scale the controls so the large fonts fit.
#include "tools/content_builder/dsk_almanac_content.h"

#include <filesystem>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace Vyr::Content {

namespace {

// The scale of the large variants. The builders take it as `s`, with 1.0 for the plain files, and
// multiply design units by it, so a 64-unit button becomes 80 units high. Measures written without
// `s` stay the same in both variants.
constexpr float kLargeScale = 1.25f;
// All three share bit 4. kCentred adds bit 2, which centres across, and kWrapped adds bit 16,
// which wraps, giving 6 and 20.
constexpr uint32_t kLeft = 4, kCentred = 2 | 4, kWrapped = 4 | 16;
// The light ink is for the section and group titles, the dark one for the texts on the companion
// card's paper.
constexpr uint32_t kTitleInk = 0xFFF2E2B8u, kDarkInk = 0xFF3A2A1Au;
// The frame and the button column, in design units.
constexpr float kFrameX = 70, kFrameY = 70, kFrameWidth = 1600, kFrameHeight = 900;
// The same width as the cards area. Groups use it less 80, so titles and containers are 1371 wide.
constexpr float kListWidth = 1451;

// The doubled backslash puts the two characters \1 into the text instead of control character 1.
// Entries whose keys contain a sample id are not here: DskAlmanacTexts appends them.
constexpr SampleString kTexts[] = {
    {"almanac_cards", "Cards"},
    {"almanac_completion_rate", "Completion"},
    {"almanac_artifacts", "Artifacts"},
    {"almanac_companions", "Companions"},
    {"almanac_cosmetics", "Cosmetics"},
    {"almanac_cards_pad", "\\1 Cards"},
    {"almanac_completion_rate_pad", "\\1 Completion"},
    {"almanac_artifacts_pad", "\\1 Artifacts"},
    {"almanac_companions_pad", "\\1 Companions"},
    {"almanac_cosmetics_pad", "\\1 Cosmetics"},
    {"almanac_cards_title", "Almanac - Cards"},
    {"almanac_content_completion_title", "Almanac - Completion"},
    {"almanac_artifacts_title", "Almanac - Artifacts"},
    {"almanac_companions_title", "Almanac - Companions"},
    {"almanac_cosmetics_title", "Almanac - Cosmetics"},
    {"almanac_others", "Others"},
    {"locked_artifact_name", "Locked Artifact"},
    {"almanac_companion_locked", "Gain more experience to meet this companion."},
    {"general_combined_title", "ALL HEROES"},
    {"almanac_card_unlocked", "Cards: \\1"},
    {"almanac_artifact_unlocked", "Artifacts: \\1"},
    {"almanac_companion_unlocked", "Companions: \\1"},
    {"almanac_emote_unlocked", "Emotes: \\1"},
    {"almanac_outfit_unlocked", "Outfits: \\1"},
    {"almanac_voiceline_unlocked", "Voicelines: \\1"},
    {"almanac_avatar_unlocked", "Avatars: \\1"},
    {"almanac_monster_unlocked", "Monsters slain: \\1"},
    {"almanac_outfits", "Outfits"},
    {"almanac_emotes", "Emotes"},
    {"almanac_texts", "Voicelines"},
    {"almanac_locked_text", "Locked"},
    {"dungeon_disp_name", "Battle"},
    {"universal_disp_name", "Universal"},
    {"almanac_type", "Type"},
    {"almanac_rarity", "Rarity"},
    {"almanac_cost", "Cost"},
    {"almanac_classless", "No Class"},
    {"almanac_upgrade_info", "Click a card to see its upgrades"},
    {"almanac_upgrade_info_pad", "Press (A) on a card to see its upgrades"},
    {"almanac_close_pad", "Close (B)"},
};

StrongRef<GUIWidget> Root(const char* name) { return StrongRef<GUIWidget>(new GUIWidget(name)); }

// The tree's root with one reference for the caller.
GUIWidget* Detach(const StrongRef<GUIWidget>& root) {
  // The builder's own StrongRef lets go of the tree when the builder returns. Without this extra
  // reference the raw pointer handed out would dangle.
  root->AddRef();
  return root.Get();
}

// Here `s` changes only the height, 40 units at 1.0. Position and width are used as given, so a
// caller that wants them scaled must do it itself.
GUITextWidget* Title(const char* name, float x, float y, float width, float s) {
  auto* text = FrameText(name, "", false, {x, y, 0}, width, 40 * s, kLeft);
  text->SetColor(Color(kTitleInk));
  return text;
}

// `s` is a factor on the sprite's own picture size, not a size in units, and `at` is the picture's
// centre. Callers therefore pass values such as 0.4 and a point in the middle of the space the
// picture should fill.
GUISpriteWidget* GuiSprite(const char* name, uint32_t sprite, Point3D<float> at, float s) {
  auto* widget = new GUISpriteWidget(name);
  widget->SetTexture(new Texture(kGuiTexture));
  widget->SetSpriteId(sprite);
  widget->SetPosition(at);
  widget->SetSize({s, s});
  return widget;
}

// Builds the tree, hands it to GameFonts once it is complete, and only then turns it into bytes. A
// widget added later than that would miss one or both steps.
bool LayoutBytes(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  StrongRef<GUIWidget> root = Root("almanac_gui");
  // Full-screen and invisible: it only blocks the screens below and dims and blurs them.
  auto* blocker = new GUIFrame("InputBlocker", {0, 0, 0}, false, true, false);
  blocker->SetSize({1920, 1080});
  blocker->SetFilterColor(Color(0x00FFFFFFu));
  blocker->SetBlur(0.4f);
  blocker->SetDesaturate(0.5f);
  blocker->SetFont(nullptr);
  root->InsertObject(blocker, GUIWidget::WIDGETS, 1);
  const Point2D<float> size{220 * s, 64 * s};
  // The column starts at x 1680, 10 units right of the frame's edge at 1670. Its height is five
  // rows of 80, so the 5 has to change together with the number of names below.
  auto* buttons = FrameGroup("Buttons", {kFrameX + kFrameWidth + 10, kFrameY + 100, 0}, {size.x, 5 * 80 * s});
  // The order here is the order from top to bottom. The buttons are written with empty captions,
  // so the name is what tells them apart.
  const char* names[] = {"Cards", "Completion", "Artifacts", "Companions", "Cosmetics"};
  float y = 0;
  for (const char* name : names) {
    buttons->InsertObject(FrameButton(name, "", {0, y, 0}, size), GUIWidget::WIDGETS, 1);
    // A step of 80 under a 64-high button leaves a gap of 16, or 20 in the large variant, where
    // both are scaled.
    y += 80 * s;
  }
  root->InsertObject(buttons, GUIWidget::WIDGETS, 1);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

// The list sections' groups: a title over a grid or list of the section's width.
StrongRef<GUIWidget> GroupFile(const char* rootName, GUIWidget* container, float s) {
  StrongRef<GUIWidget> root = Root(rootName);
  root->InsertObject(Title("sep", 20, 0, kListWidth - 80, s), GUIWidget::WIDGETS, 1);
  // Replaces whatever position the container came with. The title is 40 * s high, so starting at
  // 50 * s keeps a gap of 10 between them, or 12.5 at the large scale.
  container->SetPosition({20, 50 * s, 0});
  root->InsertObject(container, GUIWidget::WIDGETS, 1);
  return root;
}

// Configures the grid it is given and returns the same pointer, so a call can be nested in
// GroupFile and a derived grid can be passed in. Equal minimum and maximum cell sizes keep the
// cells from stretching: a 1371-wide row has room for three 440-unit companion cells with gaps of
// 16, which take 1352.
OrvWidgetGrid* Grid(OrvWidgetGrid* grid, float cell, float spacing) {
  grid->SetSize({kListWidth - 80, 100});
  grid->SetMinCellSize(cell);
  grid->SetMaxCellSize(cell);
  grid->SetSpacing(spacing, spacing);
  grid->SetVerticalAlignment(0);
  return grid;
}

// The counterpart of Grid for items stacked in rows. The position is left at the origin: GroupFile
// moves the list below its title, while CosmeticsFile leaves it there and uses a margin.
OrvWidgetList* List(float spacing) {
  auto* list = new OrvWidgetList("List", {}, kListWidth - 80, 100);
  list->SetSpacing(spacing);
  return list;
}

// A group is its grid's height plus 20: the title takes those 20 above the grid.
void ArtifactsFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_artifacts_widget");
  // Title multiplies its factor by 40, so 20 / 40 gives a title exactly 20 high. It does not
  // follow `s`, which keeps it in step with the grid's fixed y of 20 below.
  root->InsertObject(Title("sep", 20, 0, kListWidth - 80, 20 / 40.0f), GUIWidget::WIDGETS, 1);
  OrvWidgetGrid* grid = Grid(new DskArtifactGrid("Grid"), 96 * s, 12);
  grid->SetPosition({20, 20, 0});
  root->InsertObject(grid, GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void CompanionsSectionFile(GUIWidget*& out, float s) {
  out = Detach(GroupFile("almanac_companions_section", Grid(new OrvWidgetGrid("Grid"), 440 * s, 16), s));
}

// Everything on the card is multiplied by `s`, the character's drawing scale included, so the
// large card is the plain one enlarged as a whole: 400 x 430 becomes 500 x 537.5.
void CompanionCardFile(GUIWidget*& out, float s) {
  auto* card = new DskPaperWidget("almanac_companion_widget");
  card->SetSize({400 * s, 430 * s});
  auto* anim = new DskCharacterWidget("Anim");
  anim->SetPosition({20 * s, 20 * s, 0});
  anim->SetSize({130 * s, 200 * s});
  anim->scale = 0.3f * s;
  card->InsertObject(anim, DskPaperWidget::ABOVE_TREATMENT, 1);
  // Takes plain card units and applies `s` itself. Values passed in must not be scaled already,
  // unlike those given to GuiSprite and the grid.
  auto text = [&](const char* name, float x, float y, float w, float h, uint32_t flags) {
    auto* t = FrameText(name, "", false, {x * s, y * s, 0}, w * s, h * s, flags);
    t->SetColor(Color(kDarkInk));
    card->InsertObject(t, DskPaperWidget::ABOVE_TREATMENT, 1);
  };
  text("Companion name", 160, 20, 220, 40, kLeft);
  text("Companion class", 160, 60, 220, 30, kLeft);
  // The sprite is placed by its centre: y 115 is the middle of the value's row, which runs from
  // 100 to 130.
  card->InsertObject(GuiSprite("HP icon", DskArtifactWidget::kPadlockSprite, {175 * s, 115 * s, 0}, 0.4f * s),
                     DskPaperWidget::ABOVE_TREATMENT, 1);
  text("HP value", 200, 100, 180, 30, kLeft);
  // The description ends at 320 and the artifact grid runs from 330 to 410 on a card 430 high, so
  // more room for the text has to come from the grid or from a taller card.
  text("Description", 20, 230, 360, 90, kWrapped);
  auto* grid = new DskArtifactGrid("Grid");
  grid->SetPosition({20 * s, 330 * s, 0});
  grid->SetSize({360 * s, 80 * s});
  grid->SetMinCellSize(64 * s);
  grid->SetMaxCellSize(64 * s);
  card->InsertObject(grid, DskPaperWidget::ABOVE_TREATMENT, 1);
  out = card;
  // The card was never put in a StrongRef here, so this gives the caller the one reference that
  // Detach gives in the other builders.
  out->AddRef();
}

// Only the title's height and the rows of the statistics follow `s`; the portraits and both
// columns keep their places.
void CompletionFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_content_completion_widget");
  root->InsertObject(Title("Title", 20, 0, 600, s), GUIWidget::WIDGETS, 1);
  const char* anims[] = {"Left anim", "Center anim", "Right anim"};
  for (int i = 0; i < 3; ++i) {
    auto* anim = new DskCharacterWidget(anims[i]);
    // The portraits stand at x 40, 170 and 300. Each is 120 wide, so they are 10 apart and end at
    // 420, clear of the statistics at 500.
    anim->SetPosition({40.0f + 130.0f * float(i), 50, 0});
    anim->SetSize({120, 190});
    anim->scale = 0.3f;
    root->InsertObject(anim, GUIWidget::WIDGETS, 1);
  }
  auto* stats = FrameGroup("Stats group", {500, 45, 0}, {900, 200});
  const char* rows[] = {"Cards", "Artifacts", "Companions", "Emote", "Outfits", "VO", "Avatars", "Monsters"};
  // Fills two columns of four, downwards first. The integer division picks the column and the
  // remainder the row: "VO" is index 5, so it lands in column 1, row 1, at x 450 and y 48 * s. The
  // division must stay inside the float conversion, or the column would become a fraction.
  for (int i = 0; i < 8; ++i)
    stats->InsertObject(
        FrameText(rows[i], "", false, {float(i / 4) * 450, float(i % 4) * 48 * s, 0}, 440, 40 * s, kLeft),
        GUIWidget::WIDGETS, 1);
  root->InsertObject(stats, GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

// The widget is as high as its list: the list's top margin leaves the title its room.
void CosmeticsFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_cosmetics_section_widget");
  root->InsertObject(Title("sep", 20, 0, kListWidth - 80, s), GUIWidget::WIDGETS, 1);
  OrvWidgetList* list = List(10);
  // The title takes 40 * s of this margin, which leaves 5 * s before the first entry.
  list->SetMargins(0, 45 * s);
  root->InsertObject(list, GUIWidget::WIDGETS, 1);
  out = Detach(root);
}
void VoicelinesFile(GUIWidget*& out, float s) {
  out = Detach(GroupFile("almanac_voicelines_section_widget", List(4), s));
}
// A cell is 10 units larger than the 140-unit item that EmoteItemFile builds; change the two
// together. The outfit grid's 220 and the outfit item's 210 are paired in the same way.
void EmotesFile(GUIWidget*& out, float s) {
  out = Detach(GroupFile("almanac_emote_section_widget", Grid(new OrvWidgetGrid("Grid"), 150 * s, 10), s));
}
void OutfitsFile(GUIWidget*& out, float s) {
  out = Detach(GroupFile("almanac_outfit_section_widget", Grid(new OrvWidgetGrid("Grid"), 220 * s, 10), s));
}

void VoicelineItemFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_voiceline_item_widget");
  root->InsertObject(FrameButton("Play btn", "", {0, 0, 0}, {40 * s, 20 * s}), GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("Rarity", "", false, {50 * s, 0, 0}, 180 * s, 20 * s, kLeft), GUIWidget::WIDGETS, 1);
  // At scale 1 the text ends at 240 + 1100 = 1340, inside the 1371 units of the list that
  // GroupFile holds. The width does not follow `s`.
  root->InsertObject(FrameText("Text", "", false, {240 * s, 0, 0}, 1100, 20 * s, kLeft), GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void EmoteItemFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_emote_item_widget");
  root->SetSize({140 * s, 140 * s});
  // Centred across the 140-unit item. The name and rarity lines follow at 95 and 117, each 22
  // high, and end at 139.
  root->InsertObject(GuiSprite("icon", 1, {70 * s, 50 * s, 0}, 0.8f), GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("name", "", false, {0, 95 * s, 0}, 140 * s, 22 * s, kCentred), GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("rarity", "", false, {0, 117 * s, 0}, 140 * s, 22 * s, kCentred), GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void OutfitItemFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_outfit_item_widget");
  root->SetSize({210 * s, 210 * s});
  auto* anim = new DskCharacterWidget("Anim");
  // 45 units on either side of the 120-wide figure centre it in the 210-wide item.
  anim->SetPosition({45 * s, 0, 0});
  anim->SetSize({120 * s, 150 * s});
  anim->scale = 0.25f * s;
  root->InsertObject(anim, GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("Name", "", false, {0, 160 * s, 0}, 210 * s, 24 * s, kCentred), GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("Rarity", "", false, {0, 184 * s, 0}, 210 * s, 24 * s, kCentred), GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void SortButtonFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_cards_sort_button");
  auto* button = FrameButton("Button", "", {0, 0, 0}, {200 * s, 44 * s});
  // The style goes into the OBJECTS group, apart from the arrow in WIDGETS, and keeps the
  // parameter class's defaults.
  button->InsertObject(new EmwGUIButtonParam("style"), GUIWidget::OBJECTS, 1);
  button->InsertObject(GuiSprite("Arrow", DskArtifactWidget::kPadlockSprite, {180 * s, 22 * s, 0}, 0.3f * s),
                       GUIWidget::WIDGETS, 1);
  root->InsertObject(button, GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void UpgradeInfoFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_card_upgrade_info");
  // Unlike the other texts here, which are written empty, this one carries a key from kTexts. The
  // position is the same in both variants; only the text's box grows.
  auto* hint = FrameText("Upgrade info", "almanac_upgrade_info", true, {1135, 100, 0}, 400 * s, 32 * s, kLeft);
  root->InsertObject(hint, GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

void ComboPlaceholderFile(GUIWidget*& out, float s) {
  StrongRef<GUIWidget> root = Root("almanac_class_combobox_placeholder");
  // An empty group: it draws nothing of its own content and carries just a position and a size.
  root->InsertObject(FrameGroup("Placeholder", {90, 94.5f, 0}, {320 * s, 48 * s}), GUIWidget::WIDGETS, 1);
  out = Detach(root);
}

struct WidgetFile {
  const char* name;
  // Must set the pointer to a new tree holding one reference for the caller, which
  // BuildAlmanacWidgetFile then adopts. The float is the scale.
  void (*build)(GUIWidget*&, float);
  bool large;  // the game asks for a large variant of it
};
// Building by name, listing the names and writing the files all read this table, so a new widget
// file needs only its builder and a row here. The names are the plain ones; the large variant's
// name is derived from them.
const WidgetFile kWidgetFiles[] = {
    {"frames\\almanac\\almanac_artifacts_widget.vyr", &ArtifactsFile, false},
    {"frames\\almanac\\almanac_companions_section.vyr", &CompanionsSectionFile, false},
    {"frames\\almanac\\almanac_companion_widget.vyr", &CompanionCardFile, true},
    {"frames\\almanac\\almanac_content_completion_widget.vyr", &CompletionFile, false},
    {"frames\\almanac\\almanac_cosmetics_section_widget.vyr", &CosmeticsFile, false},
    {"frames\\almanac\\almanac_voicelines_section_widget.vyr", &VoicelinesFile, false},
    {"frames\\almanac\\almanac_emote_section_widget.vyr", &EmotesFile, false},
    {"frames\\almanac\\almanac_outfit_section_widget.vyr", &OutfitsFile, false},
    {"frames\\almanac\\almanac_voiceline_item_widget.vyr", &VoicelineItemFile, false},
    {"frames\\almanac\\almanac_emote_item_widget.vyr", &EmoteItemFile, false},
    {"frames\\almanac\\almanac_outfit_item_widget.vyr", &OutfitItemFile, false},
    {"frames\\almanac\\almanac_cards_sort_button.vyr", &SortButtonFile, true},
    {"frames\\almanac\\almanac_card_upgrade_info.vyr", &UpgradeInfoFile, true},
    {"frames\\almanac\\almanac_class_combobox_placeholder.vyr", &ComboPlaceholderFile, false},
};

}  // namespace

bool BuildAlmanacLayout(bool large, std::vector<uint8_t>& out) { return LayoutBytes(large, out); }

// The frame keeps its size in the large variant, so the areas it leaves free for the sections do
// not move. Only the close button and the spinner grow.
bool BuildAlmanacFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  StrongRef<GUIFrame> frame(new GUIFrame("almanac_template", {kFrameX, kFrameY, 0}, false, false, true));
  frame->SetSize({kFrameWidth, kFrameHeight});
  frame->SetLabel("almanac_cards_title");
  const Point2D<float> close{180 * s, 48 * s};
  // Measured back from the bottom right corner, so the margins of 30 and 20 hold at either scale:
  // the plain button stands at (1390, 832), the large one at (1345, 820).
  const Point3D<float> closeAt{kFrameWidth - close.x - 30, kFrameHeight - close.y - 20, 0};
  frame->InsertObject(FrameButton("Close", "almanac_close", closeAt, close), GUIWidget::WIDGETS);
  frame->InsertObject(GuiSprite("Spinner", kWaitSpinnerSprite, {kFrameWidth / 2, kFrameHeight / 2, 0}, s),
                      GUIWidget::WIDGETS);
  GameFonts(frame.Get());
  // Has to follow GameFonts: the frame's own font is then null in the written file, whatever that
  // call did to it.
  frame->SetFont(nullptr);
  return FrameBytes(frame.Get(), out);
}

// Looks the plain name up in the table and scales by `large` without checking the row's own flag;
// that choice is left to BuildDskAlmanacContent. For an unknown name `out` is left untouched.
bool BuildAlmanacWidgetFile(const std::string& name, bool large, std::vector<uint8_t>& out) {
  for (const WidgetFile& f : kWidgetFiles) {
    if (name != f.name) continue;
    GUIWidget* root = nullptr;
    f.build(root, large ? kLargeScale : 1.0f);
    // Takes over the builder's reference without adding another, so the tree lives until its bytes
    // are written and is released on return.
    StrongRef<GUIWidget> held = AdoptRef(root);
    GameFonts(root);
    return TreeBytes(root, out);
  }
  return false;
}

std::vector<std::string> AlmanacWidgetFiles() {
  std::vector<std::string> names;
  for (const WidgetFile& f : kWidgetFiles) names.push_back(f.name);
  return names;
}

std::string DskAlmanacTexts() {
  std::string text = SampleTextLines("# The almanac's buttons, titles, groups and counts.\n", kTexts);
  // These keys are put together from the sample ids, so they follow when the sample class or
  // starter look is renamed. The displayed names are fixed text and do not.
  text += std::string("almanac_starting_") + kSampleHeroClass + " = \"Wayfarer's Starting Artifacts\"\n";
  text += std::string("almanac_") + kSampleHeroClass + "_plural = \"Wayfarers\"\n";
  text += std::string("outfit_") + kSampleStarterLook + "_name = \"Lamplighter\"\n";
  return text;
}

bool BuildDskAlmanacContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // The plain pass writes the layout, the frame and every widget file; the large pass writes the
  // first two and the widget files marked large. The first failure ends the work, and files
  // written before it stay on disk.
  for (bool large : {false, true}) {
    std::vector<uint8_t> bytes;
    const std::string layout = large ? BigVariantName(kAlmanacLayout, ".vyr") : std::string(kAlmanacLayout);
    if (!WriteBuiltFile(folder, layout, BuildAlmanacLayout(large, bytes), bytes, error)) return false;
    // The frame file has its own extension, so the large name is formed with that one instead of
    // ".vyr".
    const std::string frame =
        large ? BigVariantName(kAlmanacFrame, GUIFrame::kFileExtension) : std::string(kAlmanacFrame);
    if (!WriteBuiltFile(folder, frame, BuildAlmanacFrame(large, bytes), bytes, error)) return false;
    for (const WidgetFile& f : kWidgetFiles) {
      if (large && !f.large) continue;
      const std::string name = large ? BigVariantName(f.name, ".vyr") : std::string(f.name);
      // The lookup uses the table's plain name even for a large file; the derived name is only the
      // path written to. Passing the derived name to the builder would find no row and fail.
      if (!WriteBuiltFile(folder, name, BuildAlmanacWidgetFile(f.name, large, bytes), bytes, error)) return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
