// The reward screen's layouts, written where the summary frame, its rows and the companion offer load
// them. Laid out on the 1920 x 1080 design screen.
#include "tools/content_builder/dsk_reward_screen_content.h"

#include <filesystem>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/character_look.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/reward_widget.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace Vyr::Content {

namespace {

// Text flags: centred across (2) and down (4), wrapped (16).
constexpr uint32_t kLeftMiddle = 4, kCentred = 2 | 4, kCentredWrapped = 2 | 4 | 16;
// The same values as kTitleInk and kPaperInk in dsk_reward_frames.cpp; change them in both places
// to keep the reward windows alike.
constexpr uint32_t kTitleInk = 0xFFF2E2B8u, kPaperInk = 0xFFE8DCC0u;
// Sprites of the interface atlas: the gemstone, a card back, an artifact and the teammate heart.
// The drawer's button kind that fills the widget's rectangle without end caps.
constexpr int32_t kPlainBoxButton = 13;
constexpr uint32_t kGemSprite = 428, kCardSprite = 446, kArtifactSprite = 1, kCompanionSprite = 819;

// Measures in design screen units, except `font`, a text scale, and `rows`, a count kept as a
// float because it is multiplied into heights.
struct SummaryMetrics {
  float width, rowWidth, rowHeight, listTop, rows, buttonWidth, buttonHeight, font;
};
// The values are given by position, so they must follow the order of the struct's fields. Both
// sizes show four rows.
SummaryMetrics SummaryMetricsFor(bool large) {
  if (large) return {660, 540, 76, 116, 4, 320, 60, 1.25f};
  return {600, 490, 72, 108, 4, 280, 54, 1.1f};
}

// Puts a child into the parent's ordinary widget layer. Paper cards choose their layers themselves
// and do not use this.
void Append(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

// \\1 and \\2 reach the text as \1 and \2, the places for numbers such as the gem count. The title
// of the artifact offer, rewards_spec_title_artifact, is in the list of dsk_reward_frames.cpp.
constexpr SampleString kTexts[] = {
    {"rewards_summary_title", "Rewards"},
    {"rewards_summary_gem_single", "\\1 Gemstone"},
    {"rewards_summary_gem_multiple", "\\1 Gemstones"},
    {"rewards_summary_card_pick", "Add a card to your deck"},
    {"rewards_summary_artifact_pick", "Choose an artifact"},
    {"rewards_summary_companion", "Recruit a companion"},
    {"rewards_summary_card_end", "card"},
    {"rewards_summary_artifact_end", "artifact"},
    {"rewards_summary_companion_end", "companion"},
    {"rewards_summary_skip", "Skip Rewards"},
    {"rewards_summary_continue", "Continue"},
    {"rewards_summary_miniboss_reward", "Elite bounty: \\1 of \\2"},
    {"rewards_summary_tooltip_boss_gemstone", "A slain boss leaves three gemstones."},
    {"rewards_spec_title_card", "Choose a Card"},
    {"rewards_spec_msg_card", "Pick one card to add to your deck."},
    {"rewards_spec_title_companion", "Choose a Companion"},
    {"rewards_companion_details", "Details"},
};

// Builds a row icon as a file whose root is the sprite itself. Its centre is at 40 across, ahead
// of the row's text at 86, and at 36 down, half the normal row's 72.
bool IconFile(uint32_t sprite, float scale, std::vector<uint8_t>& out) {
  StrongRef<GUISpriteWidget> icon(NamedTextureSprite("icon", sprite, {40, 36, 0}));
  // For a sprite the size is a scale: 0.5 draws the picture at half its own size.
  icon->SetSize({scale, scale});
  return TreeBytes(icon.Get(), out);
}

// Builds a second line of text for a row, with `name` as the widget's name. In the normal size it
// starts at 72 / 2 + 2 = 38 and is 28 high, so it ends at 66, inside the row's 72; in the large
// size it runs from 40 to 68 of 76.
bool LineFile(const char* name, bool large, std::vector<uint8_t>& out) {
  const SummaryMetrics m = SummaryMetricsFor(large);
  // Placed inside the row's button, under the name that moves up for it.
  StrongRef<GUITextWidget> line(
      ScaledLabel(name, "", {86, m.rowHeight / 2 + 2, 0}, kPaperInk, kLeftMiddle, {m.rowWidth - 100, 28},
                  0.9f * m.font));
  GameFonts(line.Get());
  return TreeBytes(line.Get(), out);
}

}  // namespace

// Builds the window with an empty "Rewards" group and the skip button; the rows are files of their
// own, from BuildRewardsSummaryRow. The height follows from the parts: in the normal size the list
// ends at 108 + 332 = 440, the button starts at 450, and 54 for the button and 36 below it give
// 540.
bool BuildRewardsSummaryFrame(bool large, std::vector<uint8_t>& out) {
  const SummaryMetrics m = SummaryMetricsFor(large);
  // Each row gets 83 units, more than the 72 or 76 of the row itself, so the list is 332 high in
  // both sizes.
  const float listHeight = m.rows * 83;
  const float bottomTop = m.listTop + listHeight + 10;
  const float height = bottomTop + m.buttonHeight + 36;
  // Escape stays with the pause menu; the background dims behind the list.
  StrongRef<GUIFrame> frame(new GUIFrame("rewards_summary", {0, 0, 0}, false, true, true));
  frame->SetSize({m.width, height});
  frame->SetLabel("rewards_summary_title");
  frame->SetFont(nullptr);
  Append(frame.Get(), FrameGroup("Rewards", {0, m.listTop, 0}, {m.width, listHeight}));
  GUIWidget* bottom = FrameGroup("Bottom", {0, bottomTop, 0}, {m.width, m.buttonHeight + 20});
  Append(frame.Get(), bottom);
  // The caption is an id from kTexts, not the shown words. The x position centres the button: (600
  // - 280) / 2 = 160 in the normal size.
  GUIButton* skip = FrameButton("Skip Rewards", "rewards_summary_skip", {(m.width - m.buttonWidth) / 2, 0, 0},
                                {m.buttonWidth, m.buttonHeight});
  skip->SetUseTable(true);
  auto* style = new EmwGUIButtonParam("style");
  // The style repeats the button's size, here and in the row below, so a change to one needs the
  // same change to the other.
  style->SetSize({m.buttonWidth, m.buttonHeight});
  Append(skip, style);
  Append(bottom, skip);
  StrongRef<VectorFile> file(new VectorFile());
  // A frame is written through its own Export, where the other layouts go through TreeBytes. On
  // failure `out` keeps what it held, so the result must be checked before the bytes are used.
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// Builds one row: a group, a button that fills it and the row's name inside the button. The icon
// and the second line are separate files whose positions assume this row's measures.
bool BuildRewardsSummaryRow(bool large, std::vector<uint8_t>& out) {
  const SummaryMetrics m = SummaryMetricsFor(large);
  StrongRef<GUIWidget> row(FrameGroup("reward_widget", {0, 0, 0}, {m.rowWidth, m.rowHeight}));
  // The row's texts are its own widgets: the button has no caption.
  auto* button = new GUIButton("New Reward", {0, 0, 0}, 0, 1.0f, true, false, {m.rowWidth, m.rowHeight});
  button->SetLabel("");
  button->SetFont(nullptr);
  auto* style = new EmwGUIButtonParam("style");
  style->SetSize({m.rowWidth, m.rowHeight});
  // The row starts in the idle colour, read from DskRewardWidget so that the file and the widget
  // agree on it.
  style->activeBackground = DskRewardWidget::kIdleColour;
  // A plain box over the whole row, whose colour the row's highlight sets.
  style->buttonType = kPlainBoxButton;
  Append(button, style);
  // The box is as high as the row, so the text sits in its middle. It starts at 86 to leave room
  // for the icon and ends 14 before the row's right edge.
  Append(button, ScaledLabel("Text", "", {86, 0, 0}, kTitleInk, kLeftMiddle, {m.rowWidth - 100, m.rowHeight}, m.font));
  Append(row.Get(), button);
  GameFonts(row.Get());
  return TreeBytes(row.Get(), out);
}

// Builds the card for one companion on offer, from top to bottom. In the normal size the portrait
// runs from 60 to 164, the description from 266 to 358, the artifacts from 362 to 406 and the
// bottom row from 416 to 456 of 480. Sizes and offsets down the card grow with `s`, but `pad`
// stays at 26, so widths are taken from `w` and `pad` together.
bool BuildRewardCompanion(bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.15f : 1.0f;
  const float w = 340 * s, h = 480 * s, pad = 26;
  StrongRef<DskPaperWidget> card(new DskPaperWidget("companion"));
  card->SetSize({w, h});
  card->innerColour = Color(0xFF2F3A2Cu);
  // The companion's portrait: the offer puts its look's avatar into the image.
  const float avatar = 104 * s;
  // A group is placed by its corner, hence (340 - 104) / 2 = 118 across; the image inside is
  // placed by its centre, hence half the side.
  GUIWidget* portrait = FrameGroup("avatar_btn", {(w - avatar) / 2, 60 * s, 0}, {avatar, avatar});
  GUISpriteWidget* image =
      NamedTextureSprite("image", 0, {avatar / 2, avatar / 2, 0}, 0xFFFFFFFFu, DskCharacterLook::kDefaultAvatarTexture);
  // Scales a picture of kAvatarSide units to fill the portrait's square whatever `s` is.
  image->SetSize({avatar / kAvatarSide, avatar / kAvatarSide});
  portrait->InsertObject(image, GUIWidget::WIDGETS, 1);
  card->InsertObject(portrait, DskPaperWidget::BELOW_TREATMENT);
  // The companion's animated figure stands on the portrait's foot and turns towards the pointer.
  auto* hierarchy = new HierHierarchyWidget("char_hierarchy");
  // The portrait's lower edge is at 60 + 104 = 164, so the figure's origin lies 4 units below it,
  // times `s`.
  hierarchy->SetPosition({w / 2, 168 * s, 0});
  card->InsertObject(hierarchy, DskPaperWidget::BELOW_TREATMENT);
  card->InsertObject(
      ScaledLabel("title", "", {pad, 180 * s, 0}, kTitleInk, kCentredWrapped, {w - 2 * pad, 60 * s}, 1.5f * s),
      DskPaperWidget::ABOVE_TREATMENT);
  // Rarity and class, in the rarity's colour, which the offer sets.
  card->InsertObject(
      ScaledLabel("class_name", "", {pad, 234 * s, 0}, kPaperInk, kCentred, {w - 2 * pad, 28 * s}, 1.0f * s),
      DskPaperWidget::ABOVE_TREATMENT);
  card->InsertObject(ScaledLabel("description", "", {pad, 266 * s, 0}, kPaperInk, kCentredWrapped,
                                 {w - 2 * pad, 92 * s}, 1.1f * s),
                     DskPaperWidget::ABOVE_TREATMENT);
  // The artifacts the companion brings, in one centred row.
  auto* artifacts = new DskArtifactGrid("artifact_grid");
  artifacts->SetPosition({pad, 362 * s, 0});
  artifacts->SetSize({w - 2 * pad, 44 * s});
  // In the normal size the grid is 288 wide: six cells of 40 with five gaps of 6 take 270, while a
  // seventh would need 316. Beyond six, cells have to be smaller than the maximum to stay in one
  // row.
  artifacts->SetMaxCellSize(40 * s);
  artifacts->SetMinCellSize(16);
  artifacts->SetSpacing(6, 4);
  artifacts->SetHorizontalAlignment(1);
  card->InsertObject(artifacts, DskPaperWidget::ABOVE_TREATMENT);
  // Health and torments side by side; the offer centres the pair.
  const float rowTop = h - 64 * s, rowHeight = 40 * s, healthWidth = 110 * s;
  auto* hp = FrameGroup("hp_group", {pad, rowTop, 0}, {healthWidth, rowHeight});
  hp->InsertObject(
      ScaledLabel("hp_value", "", {0, 0, 0}, 0xFFE06060u, kCentred, {healthWidth, rowHeight}, 1.3f * s),
      GUIWidget::WIDGETS, 1);
  card->InsertObject(hp, DskPaperWidget::ABOVE_TREATMENT);
  auto* torments = new DskTormentGrid("torment_grid");
  // Starts where the health group ends and stops at the card's right margin: 26 + 110 + 178 = 314
  // = 340 - 26. The 4 above and below centre the 32 high grid in the row of 40.
  torments->SetPosition({pad + healthWidth, rowTop + 4 * s, 0});
  torments->SetSize({w - 2 * pad - healthWidth, rowHeight - 8 * s});
  torments->SetMaxCellSize(rowHeight - 8 * s);
  torments->SetMinCellSize(12);
  torments->SetSpacing(4, 4);
  // Not centred as the artifacts are: centring the torments in their own box would open a gap
  // between them and the health value.
  torments->SetHorizontalAlignment(0);
  card->InsertObject(torments, DskPaperWidget::ABOVE_TREATMENT);
  // The companion's character details, in the top corner.
  card->InsertObject(FrameButton("details_btn", "rewards_companion_details", {w - pad - 130 * s, 14 * s, 0},
                                 {130 * s, 38 * s}),
                     DskPaperWidget::ABOVE_TREATMENT);
  // Runs once all texts are in the tree and before the tree becomes bytes, so that the fonts are
  // part of what is written.
  GameFonts(card.Get());
  return TreeBytes(card.Get(), out);
}

std::string DskRewardScreenTexts() {
  return SampleTextLines("# The reward screen: the rewards summary and the card and companion offers.\n", kTexts);
}

// Writes the files one after another and stops at the first that cannot be built or written. Files
// written before that stay in the folder, so a false result can leave a partial set.
bool BuildDskRewardScreenContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // Takes the bytes by reference, which the calls below rely on: the builder that fills the vector
  // is an argument of the same call, and the order in which arguments are evaluated is not fixed.
  // A copy could be taken before the builder has run.
  auto write = [&](const std::string& name, bool built, const std::vector<uint8_t>& bytes) {
    return WriteBuiltFile(folder, name, built, bytes, error);
  };
  std::vector<uint8_t> bytes;
  // Frames have their own file extension, while the plain widget trees below use ".vyr";
  // BigVariantName is given the one that matches the file.
  const std::string frameExt = GUIFrame::kFileExtension;
  const std::string frame = DskBattleEndedFrame::kFrameFile;
  if (!write(frame, BuildRewardsSummaryFrame(false, bytes), bytes)) return false;
  if (!write(BigVariantName(frame, frameExt), BuildRewardsSummaryFrame(true, bytes), bytes)) return false;
  const std::string row = DskRewardWidget::kRowFile;
  if (!write(row, BuildRewardsSummaryRow(false, bytes), bytes)) return false;
  if (!write(BigVariantName(row, ".vyr"), BuildRewardsSummaryRow(true, bytes), bytes)) return false;
  const std::string folderName = DskBattleEndedFrame::kIconFolder;
  // One icon for each kind of reward, with the scale that suits its picture. Both interface sizes
  // share these files.
  const struct {
    uint8_t kind;
    uint32_t sprite;
    float scale;
  } icons[] = {{RewardGemstones, kGemSprite, 1.0f},
               {RewardCardChoice, kCardSprite, 1.0f},
               {RewardArtifact, kArtifactSprite, 0.5f},
               {RewardCompanionChoice, kCompanionSprite, 0.8f}};
  // DskBattleEndedFrame::IconFile gives the file's name for a kind; the local IconFile builds its
  // contents.
  for (const auto& icon : icons)
    if (!write(folderName + DskBattleEndedFrame::IconFile(icon.kind), IconFile(icon.sprite, icon.scale, bytes), bytes))
      return false;
  if (!write(DskBattleEndedFrame::kRarityFile, LineFile("rarity_text", false, bytes), bytes)) return false;
  if (!write(BigVariantName(DskBattleEndedFrame::kRarityFile, ".vyr"), LineFile("rarity_text", true, bytes), bytes))
    return false;
  if (!write(DskBattleEndedFrame::kMinibossFile, LineFile("boss_reward_text", false, bytes), bytes)) return false;
  const std::string companion = DskCompanionRewardWidget::kLayoutFile;
  if (!write(companion, BuildRewardCompanion(false, bytes), bytes)) return false;
  if (!write(BigVariantName(companion, ".vyr"), BuildRewardCompanion(true, bytes), bytes)) return false;
  // The character select screen shows it behind a reward screen it reopens.
  return write(DskCharacterSelectGUIBase::kRewardBackgroundFile, BuildRewardBackground(bytes), bytes);
}

}  // namespace Vyr::Content
