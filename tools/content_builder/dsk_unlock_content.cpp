// The unlock popups: a parchment frame of one size for every kind, its title ("Reward Type") at
// the top, the rarity line under it, the kind's rows in "Description" and the OK button at the
// bottom. Laid out on the 1920 x 1080 design screen, centred.
#include "tools/content_builder/dsk_unlock_content.h"

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "launcher/achievements/avatar_widget.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_communication_items.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Text flags: right (1), centred across (2), down (4), wrapped (0x10).
constexpr uint32_t kLeftMiddle = 0x4, kCentred = 0x6, kTopCentred = 0x12;
// The parchment's size and side margin; the rows get 640 - 2 * 40 = 560 across.
constexpr float kW = 640, kH = 600, kSide = 40, kInnerW = kW - 2 * kSide;
// Below the parchment's title band, which stays empty: the title is the popup's own text.
constexpr float kTitleY = 92, kRarityY = 136, kNameY = 172, kDescriptionY = 216, kDescriptionH = 280;
// The bottom band starts at 510. The description ends at 216 + 280 = 496, so 14 stay free between
// them; a taller description has to keep clear of this line.
constexpr float kBottomY = kH - 90;

// The keys must match the names used in code: the label keys of the frames below, and the
// emo_unlock_ and vo_unlock_ names that AddDskLockedCosmetics builds for the rarities 1 to 6.
// Another rarity there needs its lines here too.
constexpr SampleString kTexts[] = {
    {"outfit_title", "New outfit"},
    {"voiceline_title", "New voice line"},
    {"emote_title", "New emote"},
    {"avatar_title", "New avatar"},
    {"torment_title", "New torment"},
    {"character_class_title", "New hero"},
    {"companion_title", "New companion"},
    {"torment_level_title", "New torment level"},
    {"endless_title", "Endless mode"},
    {"endless_unlock_desc", "Endless mode is open: the road goes on past the last floor."},
    {"twitch_rarity", "Stream drop"},
    {"seasonal_rarity", "Seasonal"},
    {"monster_ttip_summoned", "Summoned"},
    {"battle_emoji_description", "Use it in battle from the communication rose."},
    {"battle_emoji_description_pad", "Use it in battle from the communication rose (hold the shoulder button)."},
    {"universal_emoji_description", "Use it anywhere from the communication rose."},
    {"universal_emoji_description_pad", "Use it anywhere from the communication rose (hold the shoulder button)."},
    {"torment_points", "Torment points: "},
    {"torment_level_max_level", "Heroes may now take on torment level \\1."},
    {"not_implemented", "Not available yet"},
    {"run_summary_exp", "\\1 / \\2"},
    {"run_summary_all_unlocked", "Everything unlocked"},
    {"unlock_hp", "Health"},
    {"unlock_details", "Details"},
    {"unlock_play_line", "Play"},
    {"unlock_current_avatar", "Use as my avatar"},
    {"unknown", "Unknown"},
    {"unlock_ok", "OK"},
    // The cosmetics of each rarity: an emote's text and its name, a voiceline's line.
    {"emo_unlock_1", "Nod"}, {"emo_unlock_1_name", "Nod"},
    {"emo_unlock_2", "Salute"}, {"emo_unlock_2_name", "Salute"},
    {"emo_unlock_3", "Lantern glow"}, {"emo_unlock_3_name", "Lantern glow"},
    {"emo_unlock_4", "Bell toll"}, {"emo_unlock_4_name", "Bell toll"},
    {"emo_unlock_5", "Streamer wave"}, {"emo_unlock_5_name", "Streamer wave"},
    {"emo_unlock_6", "Harvest grin"}, {"emo_unlock_6_name", "Harvest grin"},
    {"vo_unlock_1", "Onward, and mind the roots."},
    {"vo_unlock_2", "Another floor, another lamp to light."},
    {"vo_unlock_3", "Let the dusk come; we are ready."},
    {"vo_unlock_4", "The bells remember every name."},
    {"vo_unlock_5", "Hello to everyone watching!"},
    {"vo_unlock_6", "The leaves fall and so shall they."},
};

void Append(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

// Creates the group and already hangs it into the frame, so a caller just fills it and calls this
// once per frame. Rows inside count from the group's corner: y = 20 there is y = 236 in the frame.
GUIWidget* Description(GUIWidget* frame) {
  GUIWidget* description = FrameGroup("Description", {kSide, kDescriptionY, 0}, {kInnerW, kDescriptionH});
  Append(frame, description);
  return description;
}

// A sprite's size is its scale: the icon draws at the size of its sprite.
GUISpriteWidget* Icon(Point3D<float> at) { return NamedTextureSprite("icon", 1, at); }

// The rows each kind adds to the shared frame.
void AddKindRows(uint8_t kind, GUIWidget* frame) {
  // Makes a row without text and without a key, and does not attach it. The defaults give a
  // centred line over the full width; x and w come last because just the hit points' value needs
  // them.
  auto text = [](const char* name, float y, float h = 36, uint32_t flags = kCentred, float x = 0, float w = kInnerW) {
    return FrameText(name, "", false, {x, y, 0}, w, h, flags);
  };
  // Rows appended to `frame` are placed from the parchment's corner, rows appended to
  // `description` from that group's corner. The same y therefore means different heights in the
  // two.
  switch (kind) {
    case UNLOCK_CARD: {
      Append(frame, FrameText("Card type", "", false, {kSide, kNameY, 0}, kInnerW, 36));
      GUIWidget* description = Description(frame);
      // (560 - 200) / 2 = 180 centres the 200 wide container. The grid fills it from its corner,
      // so moving the container moves the cards with it.
      GUIWidget* container = FrameGroup("Card grid container", {(kInnerW - 200) / 2, 0, 0}, {200, kDescriptionH});
      auto* grid = new CardGrid("cards");
      grid->SetPosition({0, 0, 0});
      grid->SetSize({200, kDescriptionH});
      Append(container, grid);
      Append(description, container);
      break;
    }
    case UNLOCK_ARTIFACT:
    case UNLOCK_EMOTE:
    case UNLOCK_TORMENT: {
      Append(frame, FrameText("Reward Name", "", false, {kSide, kNameY, 0}, kInnerW, 40));
      GUIWidget* description = Description(frame);
      Append(description, Icon({kInnerW / 2, 48, 0}));
      // The emote's type and the torment's cost share the row at 110, as a frame is built for one
      // kind at a time. An artifact has neither, and the row stays empty; "Details" starts at 150
      // for all three.
      if (kind == UNLOCK_EMOTE) Append(description, text("Emoticon type", 110));
      if (kind == UNLOCK_TORMENT) Append(description, text("Cost", 110));
      Append(description, text("Details", 150, 110, kTopCentred));
      break;
    }
    case UNLOCK_COMPANION: {
      GUIWidget* description = Description(frame);
      // The negative y lifts the name above the description: 216 - 40 = 176 in the frame, just
      // below the rarity line, which ends at 172. The companion has no name row in the frame
      // itself that it could collide with.
      Append(description, text("Companion name", -40, 40));
      Append(description, text("Companion class", 4, 32));
      // The figure stands on this point, its body above it, in the 200 wide column left of the hit
      // points and artifacts.
      auto* figure = new HierHierarchyWidget("char_hierarchy");
      // x = 100 is the middle of the 200 wide column.
      figure->SetPosition({100, 160, 0});
      Append(description, figure);
      // The caption is a fixed text from the table and runs from 220 to 380; the value starts at
      // 380, right behind it, and is exported empty.
      Append(description, FrameText("HP caption", "unlock_hp", true, {220, 50, 0}, 160, 32, kLeftMiddle));
      Append(description, text("HP value", 50, 32, kLeftMiddle, 380, 100));
      auto* artifacts = new DskArtifactGrid("Artifacts");
      artifacts->SetPosition({220, 90, 0});
      // The grid takes what is left of the width, 560 - 220 = 340, and ends at y = 146, above the
      // button at 150. The button ends at 190 and "Details" starts at 196, so a change to one
      // height shifts the room of the next.
      artifacts->SetSize({kInnerW - 220, 56});
      Append(description, artifacts);
      Append(description, text("Details", 196, 40, kTopCentred));
      Append(description, FrameButton("Details button", "unlock_details", {kInnerW - 180, 150, 0}, {180, 40}));
      break;
    }
    case UNLOCK_OUTFIT:
    case UNLOCK_CHARACTER_CLASS: {
      // Just the hero has a name row in the frame; an outfit names its type and class under the
      // figure.
      if (kind == UNLOCK_CHARACTER_CLASS) Append(frame, FrameText("Class name", "", false, {kSide, kNameY, 0}, kInnerW, 40));
      GUIWidget* description = Description(frame);
      // The figure stands at the widget's reference offset from its corner: the corner sits up and left of
      // where the figure shows, centred over the texts.
      auto* portrait = new DskCharacterWidget("Character widget");
      // The corner comes out at (280 - 300, -140) = (-20, -140), left of and above the
      // description. The size of 180 alone does not tell where the figure appears, so do not
      // centre the widget by it.
      portrait->SetPosition({kInnerW / 2 - 300, -140, 0});
      portrait->SetSize({180, 180});
      Append(description, portrait);
      // Both variants start at 190 below the figure: two single lines at 190 and 228 for an
      // outfit, one wrapped block from 190 to 270 for a hero.
      if (kind == UNLOCK_OUTFIT) {
        Append(description, text("Outfit type", 190));
        Append(description, text("Outfit class", 228));
      } else {
        Append(description, text("Fluff desc", 190, 80, kTopCentred));
      }
      break;
    }
    case UNLOCK_VOICELINE: {
      GUIWidget* description = Description(frame);
      // The line gets 90 of height, from 20 to 110, before "Details" at 120 and the play button at
      // 180.
      Append(description, text("Textline", 20, 90));
      Append(description, text("Details", 120));
      Append(description, FrameButton("Text Line Button", "unlock_play_line", {(kInnerW - 180) / 2, 180, 0}, {180, 48}));
      break;
    }
    case UNLOCK_AVATAR: {
      Append(frame, FrameText("Reward Name", "", false, {kSide, kNameY, 0}, kInnerW, 40));
      GUIWidget* description = Description(frame);
      auto* avatar = new AvatarWidget("Avatar");
      // (560 - 128) / 2 = 216 centres the picture. It ends at 128, the details run from 146 to 206
      // and the check box follows at 210.
      avatar->SetPosition({(kInnerW - 128) / 2, 0, 0});
      avatar->SetSize({128, 128});
      Append(description, avatar);
      Append(description, text("Details", 146, 60, kTopCentred));
      auto* current = new GUICheckbox("Current", {(kInnerW - 260) / 2, 210, 0}, {260, 32});
      current->SetLabel("unlock_current_avatar");
      // Makes the label a key of the text table; without it the box would show
      // "unlock_current_avatar" as it stands.
      current->SetUseTable(true);
      Append(description, current);
      break;
    }
    case UNLOCK_TORMENT_LEVEL:
    case UNLOCK_ENDLESS: {
      GUIWidget* description = Description(frame);
      // The torment level's row is exported empty, while the endless text is the same each time
      // and is stored as a key. Both sit at 60 and are 80 high.
      if (kind == UNLOCK_TORMENT_LEVEL)
        Append(description, text("Cost", 60, 80));
      else
        Append(description, FrameText("Details", "endless_unlock_desc", true, {0, 60, 0}, kInnerW, 80, kTopCentred));
      break;
    }
    // A kind without a case adds no rows, and the frame still gets its title and its OK button.
    default: break;
  }
}

// The frame file's own title where the popup keeps it.
const char* OwnTitle(uint8_t kind) {
  // Returns an empty string, not null, for the other kinds: BuildUnlockFrame reads the first
  // character to tell whether there is a title.
  switch (kind) {
    case UNLOCK_COMPANION: return "companion_title";
    case UNLOCK_TORMENT_LEVEL: return "torment_level_title";
    case UNLOCK_ENDLESS: return "endless_title";
    default: return "";
  }
}

}  // namespace

// Adds one emote and one voice line for each rarity from 1 to 6, so that each rarity has a
// cosmetic of both sorts. The names end in the rarity's number, which ties them to the texts
// above.
void AddDskLockedCosmetics(DskEmoticonManager& emotes, DskVoicelineManager& voicelines) {
  // Looked up once, as all six emotes show the same face.
  const int32_t face = EmoticonSpriteId("emo_003");
  for (uint8_t rarity = 1; rarity <= 6; ++rarity) {
    // std::to_string turns the small integer into its digit, so rarity 3 gives "emo_unlock_3" and
    // "vo_unlock_3".
    const std::string suffix = std::to_string(rarity);
    auto* emote = new DskEmoticonClass("emo_unlock_" + suffix);
    emote->utfPrefix = emote->GetName();
    emote->spriteId = face;
    emote->textureOverride = kEmoticonTexture;
    emote->rarity = rarity;
    auto* line = new DskVoicelineClass("vo_unlock_" + suffix);
    line->SetUtfPrefix(line->GetName());
    line->rarity = rarity;
    // The stream drop's line is not recorded yet.
    if (rarity == 5) line->SetSoundOverride(DskUnlockFrame::kEmptySound);
    if (rarity == 6) {
      // Rarity 6 is the seasonal one: its emote and its line get the same season, from 1 October
      // to 31 October. The other rarities keep the season fields their classes start with.
      emote->seasonStartMonth = line->seasonStartMonth = 10;
      emote->seasonStartDay = line->seasonStartDay = 1;
      emote->seasonEndMonth = line->seasonEndMonth = 10;
      emote->seasonEndDay = line->seasonEndDay = 31;
    }
    emotes.InsertObject(emote, 0, 1);
    voicelines.InsertObject(line, 0, 1);
  }
}

// The file a kind is written to, or null for an unknown kind. BuildDskUnlockContent passes the
// result on unchecked, so a kind added to its range needs a case here.
const char* UnlockFrameFile(uint8_t kind) {
  switch (kind) {
    case UNLOCK_CARD: return DskUnlockFrame::kCardFile;
    case UNLOCK_ARTIFACT: return DskUnlockFrame::kArtifactFile;
    case UNLOCK_COMPANION: return DskUnlockFrame::kCompanionFile;
    case UNLOCK_OUTFIT: return DskUnlockFrame::kOutfitFile;
    case UNLOCK_VOICELINE: return DskUnlockFrame::kVoicelineFile;
    case UNLOCK_EMOTE: return DskUnlockFrame::kEmoteFile;
    case UNLOCK_AVATAR: return DskUnlockFrame::kAvatarFile;
    case UNLOCK_TORMENT: return DskUnlockFrame::kTormentFile;
    case UNLOCK_TORMENT_LEVEL: return DskUnlockFrame::kTormentLevelFile;
    case UNLOCK_ENDLESS: return DskUnlockFrame::kEndlessFile;
    case UNLOCK_CHARACTER_CLASS: return DskUnlockFrame::kCharacterClassFile;
    default: return nullptr;
  }
}

// Builds one popup in a fixed order: shared title, rarity line, the kind's rows, then the bottom
// band. The corner is ((1920 - 640) / 2, (1080 - 600) / 2) = (640, 240), which centres it on the
// design screen.
bool BuildUnlockFrame(uint8_t kind, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("unlock", {(1920 - kW) / 2, (1080 - kH) / 2, 0}, true, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel("");
  frame->SetUseTable(false);
  frame->SetFont(nullptr);
  const char* title = OwnTitle(kind);
  // The flag marks the title as a table key and is set just when there is one. A companion's frame
  // stores "companion_title"; a card's stores an empty text that is not looked up.
  Append(frame.Get(), FrameText("Reward Type", title, *title != 0, {kSide, kTitleY, 0}, kInnerW, 44));
  // The five kinds named here have no rarity line; a new kind gets one unless it is added to this
  // condition.
  if (kind != UNLOCK_AVATAR && kind != UNLOCK_TORMENT && kind != UNLOCK_TORMENT_LEVEL && kind != UNLOCK_ENDLESS &&
      kind != UNLOCK_CHARACTER_CLASS)
    Append(frame.Get(), FrameText("Reward rarity", "", false, {kSide, kRarityY, 0}, kInnerW, 36));
  AddKindRows(kind, frame.Get());
  // The band covers 510 to 600. The button is centred at (640 - 220) / 2 = 210 and ends at 576 in
  // the frame.
  GUIWidget* bottom = FrameGroup("Bottom", {0, kBottomY, 0}, {kW, kH - kBottomY});
  Append(frame.Get(), bottom);
  Append(bottom, FrameButton("OK", "unlock_ok", {(kW - 220) / 2, 10, 0}, {220, 56}));
  // Comes after the last widget is added, so that it is handed the whole tree.
  GameFonts(frame.Get());
  return FrameBytes(frame.Get(), out);
}

std::string DskUnlockTexts() { return SampleTextLines("# The unlock popups and the unlock sequence.\n", kTexts); }

bool BuildDskUnlockContent(const std::string& dskFolder, std::string& error) {
  // Runs from the first to the last kind, both included, and relies on the kinds between them
  // being consecutive values. The first failure ends the build and leaves the files written before
  // it. The frame is built as an argument, so it is finished before WriteBuiltFile starts and its
  // result goes along.
  for (uint8_t kind = UNLOCK_CARD; kind <= UNLOCK_CHARACTER_CLASS; ++kind) {
    std::vector<uint8_t> bytes;
    if (!WriteBuiltFile(dskFolder, UnlockFrameFile(kind), BuildUnlockFrame(kind, bytes), bytes, error)) return false;
  }
  // The unrecorded line's stand-in sound is listed with the line's resources: a short silence.
  std::vector<uint8_t> silence;
  // A fifth of the sound rate in zero samples makes 0.2 seconds. The file has the name that
  // AddDskLockedCosmetics gives the line of rarity 5. If the encoding fails, nothing is written.
  return EncodeVorbis(std::vector<float>(kSoundRate / 5, 0.0f), silence, error) &&
         WriteNamedFile(dskFolder, DskUnlockFrame::kEmptySound, silence, error);
}

}  // namespace Vyr::Content
