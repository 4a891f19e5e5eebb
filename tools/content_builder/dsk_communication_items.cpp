/*
 * Turns two tables, one of emotes and one of voicelines, into a texture of drawn faces, the saved
 * records and the text lines for both. A row's name ties these together: it is the record's name,
 * its text prefix and, for an emote, the key to its sprite id. Sprite ids come from counting
 * through the emote table, and the texture and the records both use that count, so a change to the
 * table means building both again. The records are saved below the working folder, which the
 * caller has to set first.
 */
#include "tools/content_builder/dsk_communication_items.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_unlock_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// The edge of a face in pixels. DrawFace places eyes and mouth at fixed pixel offsets from the
// centre, so another size moves them with the centre but does not scale them.
constexpr int kFace = 64;
constexpr uint32_t kInk = 0xFF2A1E14u;

// DrawFace needs a case for each value here and in Eyes; its switches have no default, so a value
// without one leaves that part of the face blank.
enum class Mouth { SMILE, FROWN, OPEN, FLAT, TONGUE };
enum class Eyes { DOTS, CLOSED, WIDE, WINK };

struct Emote {
  const char* name;
  const char* text;  // its name in the almanac
  Mouth mouth;
  Eyes eyes;
  int32_t shortcut;
  bool battle;
};

// Universal emotes first, then the battle ones the rose and its selection show (seven: the rose's
// three and four in the full selection). "emo_021" is what a ping sends when its emote is gone.
constexpr Emote kEmotes[] = {
    {"emo_001", "Happy", Mouth::SMILE, Eyes::DOTS, 'Q', false},
    {"emo_002", "Sad", Mouth::FROWN, Eyes::DOTS, 'W', false},
    {"emo_003", "Surprised", Mouth::OPEN, Eyes::WIDE, 'E', false},
    {"emo_004", "Unimpressed", Mouth::FLAT, Eyes::CLOSED, 'R', false},
    {"emo_005", "Cheeky", Mouth::TONGUE, Eyes::WINK, 'T', false},
    {"emo_006", "Content", Mouth::SMILE, Eyes::CLOSED, 0, false},
    {"emo_007", "Worried", Mouth::FROWN, Eyes::WIDE, 0, false},
    {"emo_021", "Look here", Mouth::OPEN, Eyes::DOTS, 0, true},
    {"emo_022", "Attack", Mouth::FLAT, Eyes::WIDE, 0, true},
    {"emo_023", "Careful", Mouth::FROWN, Eyes::WIDE, 0, true},
    {"emo_024", "Well done", Mouth::SMILE, Eyes::DOTS, 0, true},
    {"emo_025", "Wait", Mouth::FLAT, Eyes::DOTS, 0, true},
    {"emo_026", "Help", Mouth::OPEN, Eyes::WIDE, 0, true},
    {"emo_027", "Oops", Mouth::TONGUE, Eyes::CLOSED, 0, true},
};

struct Line {
  const char* name;
  uint8_t category;
  // Digits start again in each category, so '1' occurs four times and a shortcut picks out a line
  // only together with its category.
  int32_t shortcut;
  const char* text;
};

// Categories 0 to 3: greet, plan, react, banter.
constexpr Line kLines[] = {
    {"vo_greet_hello", 0, '1', "Well met, friend."},
    {"vo_greet_ready", 0, '2', "Ready when you are."},
    {"vo_greet_thanks", 0, '3', "Thank you, that was well done."},
    {"vo_plan_follow", 1, '1', "Follow me, and keep close to the walls."},
    {"vo_plan_wait", 1, '2', "Wait here a moment while I look ahead."},
    {"vo_plan_focus", 1, '3', "Let us strike the biggest one first, all together, before it gets a turn."},
    {"vo_plan_heal", 1, '4', "I need to recover before the next fight."},
    {"vo_react_nice", 2, '1', "Nice one!"},
    {"vo_react_oops", 2, '2', "That did not go as planned."},
    {"vo_react_close", 2, '3', "That was close. Too close."},
    {"vo_banter_tea", 3, '1', "When this is over, the first round at the inn is mine."},
    {"vo_banter_map", 3, '2', "Are you sure you are holding that map the right way up?"},
    {"vo_banter_song", 3, 0, "I once knew a song about a place like this. It did not end well for anyone."},
};

// Palettes per colour family: green, blue, red; the universal emotes are warm yellow.
constexpr uint32_t kFamilies[3][2] = {{0xFF8CD070u, 0xFF3E7A2Eu}, {0xFF78B0F0u, 0xFF2A5A9Au}, {0xFFF08070u, 0xFF9A3028u}};
// In each pair the first colour fills the face and the second its rim; DrawFace relies on this
// order.
constexpr uint32_t kUniversal[2] = {0xFFFFD870u, 0xFFB88A28u};

// With kFace 64 the centre m is 32. The rim circle reaches from 2 to 62; the face circle, radius
// 27 and one pixel higher, reaches from 4 to 58 vertically, which leaves a rim of 2 pixels at the
// top and 4 at the bottom. The features come last, over both circles.
void DrawFace(Canvas& c, const Emote& e, const uint32_t colours[2]) {
  const float m = kFace / 2.0f;
  c.FillCircle(m, m, m - 2, colours[1]);
  c.FillCircle(m, m - 1, m - 5, colours[0]);
  switch (e.eyes) {
    case Eyes::DOTS:
      c.FillCircle(m - 10, m - 8, 4, kInk);
      c.FillCircle(m + 10, m - 8, 4, kInk);
      break;
    case Eyes::CLOSED:
      c.StrokeLine(m - 15, m - 8, m - 5, m - 8, 3, kInk);
      c.StrokeLine(m + 5, m - 8, m + 15, m - 8, 3, kInk);
      break;
    case Eyes::WIDE:
      for (float x : {m - 10, m + 10}) {
        c.FillCircle(x, m - 9, 7, 0xFFFFFFFFu);
        c.FillCircle(x, m - 9, 3, kInk);
      }
      break;
    case Eyes::WINK:
      c.FillCircle(m - 10, m - 8, 4, kInk);
      c.StrokeLine(m + 5, m - 8, m + 15, m - 8, 3, kInk);
      break;
  }
  switch (e.mouth) {
    case Mouth::SMILE:
      c.FillPolygon({{m - 15, m + 6}, {m + 15, m + 6}, {m + 8, m + 16}, {m - 8, m + 16}}, kInk);
      break;
    case Mouth::FROWN:
      // The smile's outline turned over: 16 pixels wide at the top and 30 at the bottom, where the
      // smile has 30 and 16.
      c.FillPolygon({{m - 8, m + 8}, {m + 8, m + 8}, {m + 15, m + 17}, {m - 15, m + 17}}, kInk);
      break;
    case Mouth::OPEN:
      c.FillCircle(m, m + 11, 7, kInk);
      break;
    case Mouth::FLAT:
      c.StrokeLine(m - 13, m + 11, m + 13, m + 11, 3, kInk);
      break;
    case Mouth::TONGUE:
      c.StrokeLine(m - 13, m + 9, m + 13, m + 9, 3, kInk);
      c.FillCircle(m + 4, m + 14, 5, 0xFFE05068u);
      break;
  }
}

// Sprite ids from 1: a universal emote one, a battle emote three in a row.
std::map<std::string, int32_t> SpriteIds() {
  std::map<std::string, int32_t> ids;
  int32_t next = 1;
  for (const Emote& e : kEmotes) {
    ids[e.name] = next;
    // The seven universal emotes get 1 to 7. Then emo_021 gets 8 and keeps 9 and 10 for its other
    // colours, emo_022 gets 11, and emo_027 ends the row with 26 to 28. A row put in the middle
    // shifts the ids of all rows after it.
    next += e.battle ? 3 : 1;
  }
  return ids;
}

}  // namespace

int32_t EmoticonSpriteId(const std::string& name) {
  const std::map<std::string, int32_t> ids = SpriteIds();
  const auto found = ids.find(name);
  return found == ids.end() ? -1 : found->second;
}

bool BuildDskEmoticonTexture(const std::string& dskFolder, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  const std::map<std::string, int32_t> ids = SpriteIds();
  // One past the highest id, 29 for the present table; it starts at 1 because id 0 is never given
  // out.
  uint32_t count = 1;
  for (const Emote& e : kEmotes) {
    const int32_t first = ids.at(e.name);
    for (int family = 0; family < (e.battle ? 3 : 1); ++family) {
      const uint32_t* colours = e.battle ? kFamilies[family] : kUniversal;
      // The lambda copies the emote and keeps only a pointer to the colours, which is enough
      // because the palettes are constants that outlive the loop.
      art[static_cast<uint32_t>(first + family)] = {kFace, kFace, -1, -1,
                                                    [e, colours](Canvas& c) { DrawFace(c, e, colours); }};
      count = static_cast<uint32_t>(first + family + 1);
    }
  }
  AtlasFiles files;
  if (!BuildSpriteSheet(art, 512, count, 1, kEmoticonImage, kEmoticonTable, files, error)) return false;
  const std::filesystem::path folder(dskFolder);
  return WriteNamedFile(folder, kEmoticonTexture, files.descriptor, error) &&
         WriteNamedFile(folder, kEmoticonImage, files.image, error) &&
         WriteNamedFile(folder, kEmoticonTable, files.spriteTable, error);
}

bool SaveDskCommunicationItems(std::string& error) {
  StrongRef<DskEmoticonManager> emoticons(new DskEmoticonManager("Emoticons"));
  const std::map<std::string, int32_t> ids = SpriteIds();
  for (const Emote& e : kEmotes) {
    auto* emoticon = new DskEmoticonClass(e.name);
    // Only the first id is stored; for a battle emote the blue and red faces are the next two.
    emoticon->spriteId = ids.at(e.name);
    emoticon->textureOverride = kEmoticonTexture;
    emoticon->utfPrefix = e.name;
    emoticon->rarity = 0;
    emoticon->shortcut = e.shortcut;
    emoticon->isBattle = e.battle;
    emoticons->InsertObject(emoticon, 0, 1);
  }
  StrongRef<DskVoicelineManager> voicelines(new DskVoicelineManager("Voicelines"));
  for (const Line& line : kLines) {
    auto* voiceline = new DskVoicelineClass(line.name);
    voiceline->SetUtfPrefix(line.name);
    voiceline->category = line.category;
    voiceline->shortcut = line.shortcut;
    voiceline->rarity = 0;
    voicelines->InsertObject(voiceline, 0, 1);
  }
  // Has to come before SaveAll, so that whatever it puts into the two managers is saved with the
  // rest.
  AddDskLockedCosmetics(*emoticons, *voicelines);
  if (!emoticons->SaveAll() || !voicelines->SaveAll()) {
    error = "cannot save the emotes and voicelines";
    return false;
  }
  return true;
}

std::string DskCommunicationItemTexts() {
  std::vector<SampleString> texts;
  // An emote's text shows in the rose and the balloons; its name ("<prefix>_name") in the almanac and
  // the unlock popups.
  std::vector<std::string> names;
  names.reserve(std::size(kEmotes));
  for (const Emote& e : kEmotes) names.push_back(std::string(e.name) + "_name");
  // A loop of its own, because c_str() pointers go into the texts: were names still growing here,
  // a reallocation could move the strings and leave those pointers dangling. For emo_001 it gives
  // two lines, emo_001 and emo_001_name, both "Happy".
  for (size_t i = 0; i < std::size(kEmotes); ++i) {
    texts.push_back({kEmotes[i].name, kEmotes[i].text});
    texts.push_back({names[i].c_str(), kEmotes[i].text});
  }
  for (const Line& line : kLines) texts.push_back({line.name, line.text});
  return SampleTextLines("# Emotes and voicelines.\n", texts);
}

}  // namespace Vyr::Content
