// The small operations the screens' neighbours share: a hero figure's voice lines, the light colour
// scaler, the lobby's open slots and their stream form, the arena parameters of message 11 and the
// influence icon's flight arc. One table: each row computes a text and names what it must be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/scene/board_records.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/rules/coop_net/lobby_join.h"
#include "tests/support/fresh_root.h"
#include "tests/support/log_capture.h"

namespace {

// Writes down the voice lines played and their priorities.
class Voices : public EmwSoundOutput {
 public:
  // Says yes so that the code under test goes on to Play instead of holding back for want of a
  // sound device.
  bool IsReady() override { return true; }
  int32_t Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group, float fade, bool,
               bool forced, Vyr::SoundPriority priority) override {
    // The remaining arguments must have their neutral values. If one differs, the line gets a mark
    // that no expected text contains, so the row fails and the difference shows in the message.
    const bool plain = volume == 1.0f && pan == 0.0f && !loop && pitch == 1.0f && group == 0 && fade == 0 && !forced;
    played.push_back(sound->GetName() + " p" + std::to_string(priority) + (plain ? "" : " (not plain)"));
    return 0;
  }
  std::vector<std::string> played;
};

class SharedHelpersTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The output is a plain pointer to a member of this fixture, so TearDown sets it back to null
    // before the member is destroyed.
    EmwSoundOutput::Set(&voices);
    // A fixed seed makes the 40 draws of a row the same on every run.
    Vyr::VisualRandomEngine().seed(7);
    // Every kind gets four files, more than the idle and death voices use. A variant index that
    // went too far would find a sound and show up in the text. The empty kind gives names such as
    // "voices\knight__0.ogg", which the row for an unknown kind needs.
    for (const char* kind : {"idle", "hit", "death", ""})
      for (int i = 0; i < 4; ++i)
        Vyr::SoundManager::Instance()->InsertObject(
            new Vyr::Sound("voices\\knight_" + std::string(kind) + "_" + std::to_string(i) + ".ogg"));
  }
  void TearDown() override {
    EmwSoundOutput::Set(nullptr);
    FreshRootTest::TearDown();
  }

  // The distinct lines of 40 voices of the kind, and whether each took exactly one draw.
  std::string VoiceLines(int32_t kind) {
    // A set drops repeats and sorts the names, so the text does not depend on the order in which
    // the variants were drawn.
    std::set<std::string> lines;
    bool oneDrawEach = true;
    for (int i = 0; i < 40; ++i) {
      // The generator is copied before the call and the copy is moved on by one draw. If both are
      // equal afterwards, PlayVoice took exactly one number, even where there is a single variant
      // to choose. Extra or missing draws would shift the results of whoever uses the generator
      // next.
      Vyr::RandomEngine copy = Vyr::VisualRandomEngine();
      voices.played.clear();
      DskCharacterObj::PlayVoice("knight", kind);
      copy.Next();
      oneDrawEach = oneDrawEach && voices.played.size() == 1 && copy == Vyr::VisualRandomEngine();
      lines.insert(voices.played.begin(), voices.played.end());
    }
    std::string text;
    for (const std::string& line : lines) text += line + "; ";
    return text + (oneDrawEach ? "one draw each" : "draws differ");
  }

  Voices voices;
};

std::string ColourText(Vyr::Color c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r(), c.g(), c.b(), c.a());
  return text;
}

std::string SlotsText(const DskLobbyOpenSlots& slots) {
  std::string text = "F " + std::to_string(slots.openFriendsOnly) + ", N " + std::to_string(slots.openNormal) + ", [";
  for (size_t i = 0; i < slots.reconnectIds.size(); ++i)
    text += (i ? " " : "") + Vyr::PeerIdToString(slots.reconnectIds[i]);
  return text + "]";
}

// Shortens the rows below: the counts come first, friends-only before normal, and then the ids of
// the held places.
DskLobbyOpenSlots Slots(int32_t friendsOnly, int32_t normal, std::vector<uint64_t> ids = {}) {
  DskLobbyOpenSlots slots;
  slots.openFriendsOnly = friendsOnly;
  slots.openNormal = normal;
  for (uint64_t id : ids) slots.reconnectIds.emplace_back(id);
  return slots;
}

// Works for whatever has a Write that takes a file; here these are the open slots and the
// generation options.
template <class Record>
std::vector<uint8_t> Bytes(const Record& record) {
  Vyr::VectorFile file;
  record.Write(&file);
  return file.Bytes();
}

// The bytes are taken by value and stay in place while the file reads from them.
std::string ReadSlots(std::vector<uint8_t> bytes) {
  Vyr::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()), nullptr);
  // Starts from 9 and 9, which no row writes, so a refused read can prove that it left the record
  // untouched: the text then says F 9, N 9.
  DskLobbyOpenSlots slots = Slots(9, 9);
  const bool read = slots.Read(&file);
  return (read ? "read " : "refused, kept ") + SlotsText(slots);
}

// The first, fifth and last of the ten byte fields get 3, 4 and 9, and the others keep their
// defaults. A field written or read in the wrong place would move one of these numbers. The seed
// of -2 shows that the sign bit survives.
EmwGenerationOptions Params(std::string tileset) {
  EmwGenerationOptions options;
  options.tilesetName = std::move(tileset);
  options.ruleSetName = "default";
  options.seed = -2;
  options.pathLength = 5000.0f;
  options.buildModifier = 0.5f;
  options.bookcaseCount = 3;
  options.startFunction = 4;
  options.function14Count = 9;
  return options;
}

// Two lower-case digits per byte in stream order, so a 32-bit 1 reads 01000000, lowest byte first.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

// The seed is printed as unsigned, so -2 appears as 4294967294. The ten bytes follow in the order
// of the stream, which lets this text be compared with the hex row.
std::string ParamsText(const EmwGenerationOptions& o) {
  char text[160];
  std::snprintf(text, sizeof text, "%s/%s seed %u length %g modifier %g bytes %d %d %d %d %d %d %d %d %d %d",
                o.tilesetName.c_str(), o.ruleSetName.c_str(), static_cast<uint32_t>(o.seed), double(o.pathLength),
                double(o.buildModifier), o.bookcaseCount, o.shrineCount, o.sarcophagusCount, o.function8Count,
                o.startFunction, o.endFunction, o.function11Count, o.function12Count, o.function13Count,
                o.function14Count);
  return text;
}

// The stream of Params("t") with the path length's four bytes replaced.
std::string ReadParamsWithLength(float length) {
  // The doubtful length goes through the ordinary Write, so the stream is well formed apart from
  // its value. A refusal then comes from the check of the length and not from a broken layout.
  EmwGenerationOptions options = Params("t");
  options.pathLength = length;
  std::vector<uint8_t> bytes = Bytes(options);
  Vyr::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()), nullptr);
  // Capturing begins after the writing, so a message found below comes from Read.
  VyrTest::LogCapture log;
  EmwGenerationOptions read;
  const bool ok = read.Read(&file);
  return std::string(ok ? "read" : "refused") +
         (log.Contains("EmwGenerationOptions::Read -> path length") ? ", logged" : ", not logged");
}

std::string PointText(Vyr::Point2D<float> p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%g, %g)", double(p.x), double(p.y));
  return text;
}

TEST_F(SharedHelpersTest, EveryExampleOfTheSharedOperations) {
  // Alpha is scaled like the other three channels: 255 * 0.5 = 127.5 is cut to 127. At 1.5 the red
  // 200 would be 300 and stops at 255, while 100 and 50 become 150 and 75.
  const Vyr::Color colour(200, 100, 50, 255);
  const struct {
    const char* what;
    // The rows hold functions, so nothing runs while the table is built: each text is computed
    // when the loop reaches its row. Rows that use the fixture or the colour capture by reference,
    // which holds because the table does not outlive the test body.
    std::function<std::string()> actual;
    std::string expected;
  } examples[] = {
      // Voices: the variant comes from one draw; kind 0 plays at priority 1, kinds 1 and 2 at 2.
      {"idle voice", [&] { return VoiceLines(DskCharacterObj::VOICE_IDLE); },
       "voices\\knight_idle_0.ogg p1; voices\\knight_idle_1.ogg p1; voices\\knight_idle_2.ogg p1; one draw each"},
      {"hit voice", [&] { return VoiceLines(DskCharacterObj::VOICE_HIT); },
       "voices\\knight_hit_0.ogg p2; voices\\knight_hit_1.ogg p2; voices\\knight_hit_2.ogg p2; "
       "voices\\knight_hit_3.ogg p2; one draw each"},
      {"death voice", [&] { return VoiceLines(DskCharacterObj::VOICE_DEATH); },
       "voices\\knight_death_0.ogg p2; one draw each"},
      {"a kind outside 0..2: empty kind text, variant 0, priority 0", [&] { return VoiceLines(7); },
       "voices\\knight__0.ogg p0; one draw each"},

      // The light colour scaler: truncated, and held within 0..255 instead of wrapping round.
      {"colour times 0.5", [&] { return ColourText(EmwDungeonBase::ScaleColor(colour, 0.5f)); }, "(100, 50, 25, 127)"},
      {"colour times 1", [&] { return ColourText(EmwDungeonBase::ScaleColor(colour, 1.0f)); }, "(200, 100, 50, 255)"},
      {"colour times 2 saturates", [&] { return ColourText(EmwDungeonBase::ScaleColor(colour, 2.0f)); },
       "(255, 200, 100, 255)"},
      {"colour times 1.5 keeps its hue", [&] { return ColourText(EmwDungeonBase::ScaleColor(colour, 1.5f)); },
       "(255, 150, 75, 255)"},
      {"colour times a negative factor", [&] { return ColourText(EmwDungeonBase::ScaleColor(colour, -1.0f)); },
       "(0, 0, 0, 0)"},

      // Open slots: combining meets the two sides' counts, a normal slot standing in for a
      // friends-only one; consuming takes a held place, else a slot.
      {"combine: the other side's id takes a normal slot",
       [] { return SlotsText(Slots(1, 1).Combine(Slots(0, 2, {77}))); }, "F 1, N 0, [77]"},
      {"combine: a normal slot stands in for a friends-only one",
       [] { return SlotsText(Slots(0, 2).Combine(Slots(1, 0))); }, "F 1, N 0, []"},
      {"combine leaves this record as it was",
       [] {
         // The operands of the first combine row: id 77 takes this side's one normal slot, and one
         // of the other's two normal slots meets the friends-only one. That result is thrown away,
         // and the left side must still read F 1, N 1.
         const DskLobbyOpenSlots a = Slots(1, 1);
         (void)a.Combine(Slots(0, 2, {77}));
         return SlotsText(a);
       },
       "F 1, N 1, []"},
      {"consume a listed id",
       [] {
         DskLobbyOpenSlots slots = Slots(1, 1, {5, 6, 7});
         // The id has a held place, so that place is used up and both counts stay at 1. The ids
         // around it keep their order.
         slots.Consume(Vyr::VariantId(uint64_t{6}), true);
         return SlotsText(slots);
       },
       "F 1, N 1, [5 7]"},
      {"consume an unlisted id, friends-only allowed but none open",
       [] {
         DskLobbyOpenSlots slots = Slots(0, 2, {5});
         // Id 9 holds no place and no friends-only slot is open, so a normal one goes, from 2 to
         // 1. The place held for id 5 is left alone.
         slots.Consume(Vyr::VariantId(uint64_t{9}), true);
         return SlotsText(slots);
       },
       "F 0, N 1, [5]"},
      {"consume with no slot open",
       [] {
         DskLobbyOpenSlots slots = Slots(0, 0);
         // With nothing to take, the counts stay at 0 and do not go negative.
         slots.Consume(Vyr::VariantId(uint64_t{9}), true);
         return SlotsText(slots);
       },
       "F 0, N 0, []"},
      {"open slots with no ids: 12 bytes", [] { return Hex(Bytes(Slots(1, 2))); }, "010000000200000000000000"},
      {"each 64-bit id adds 8 bytes", [] { return std::to_string(Bytes(Slots(1, 2, {5, 6})).size()); }, "28"},
      {"open slots read back", [] { return ReadSlots(Bytes(Slots(1, 2, {5, 6}))); }, "read F 1, N 2, [5 6]"},
      {"an id count the bytes left cannot hold is refused before anything is sized",
       [] {
         std::vector<uint8_t> bytes = Bytes(Slots(1, 2, {5}));
         // Bytes 8 to 11 hold the number of ids, after the two 4-byte counts. They become
         // 0x7FFFFFFF, the largest signed 32-bit value, while 8 bytes remain for the ids.
         // Reserving room for such a count before comparing it with the bytes left would ask for
         // gigabytes.
         bytes[8] = 0xFF, bytes[9] = 0xFF, bytes[10] = 0xFF, bytes[11] = 0x7F;
         return ReadSlots(bytes);
       },
       "refused, kept F 9, N 9, []"},

      // The arena parameters: two length-prefixed names, seed, two floats, ten bytes.
      {"parameters with an empty tileset name", [] { return Hex(Bytes(Params(""))).substr(0, 16); },
       "0000000007000000"},
      {"a one-character tileset and \"default\": 38 bytes", [] { return std::to_string(Bytes(Params("t")).size()); },
       "38"},
      {"the 38 bytes",
       [] { return Hex(Bytes(Params("t"))); },
       "0100000074" "0700000064656661756c74" "feffffff" "00409c45" "0000003f" "03000000040000000009"},
      {"parameters read back",
       [] {
         // The 38 bytes are 4 + 1 for the tileset name, 4 + 7 for "default", 4 for the seed, 4 + 4
         // for the floats and 10 single bytes.
         std::vector<uint8_t> bytes = Bytes(Params("t"));
         Vyr::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()), nullptr);
         EmwGenerationOptions read;
         return read.Read(&file) ? ParamsText(read) : std::string("refused");
       },
       "t/default seed 4294967294 length 5000 modifier 0.5 bytes 3 0 0 0 4 0 0 0 0 9"},
      {"a name longer than the bytes left is refused",
       [] {
         std::vector<uint8_t> bytes = Bytes(Params("t"));
         // The first byte is the low end of the tileset name's length, so the length goes from 1
         // to 255 while 34 bytes follow it.
         bytes[0] = 0xFF;
         Vyr::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()), nullptr);
         EmwGenerationOptions read;
         return std::string(read.Read(&file) ? "read" : "refused");
       },
       "refused"},
      {"a path length that is not a number", [] { return ReadParamsWithLength(std::nanf("")); }, "refused, logged"},
      {"an endless path length", [] { return ReadParamsWithLength(INFINITY); }, "refused, logged"},
      {"a path length of 0", [] { return ReadParamsWithLength(0.0f); }, "refused, logged"},
      {"a negative path length", [] { return ReadParamsWithLength(-5.0f); }, "refused, logged"},
      {"a small positive path length", [] { return ReadParamsWithLength(0.25f); }, "read, not logged"},

      // The influence icon's arc.
      {"arc of coincident points at t 0.5", [] { return PointText(DskInfluenceWidget::GetArcPoint(0, 0, 0, 0, 0.5f)); },
       "(150, -100)"},
      {"arc 2000 apart: control point (1000, -250)",
       [] { return PointText(DskInfluenceWidget::GetArcPoint(0, 0, 2000, 0, 0.5f)); }, "(1000, -125)"},
      {"arc ends", [] {
         // At t 0 and t 1 the control point has no weight, so the ends are met exactly. Halfway it
         // counts for half: in the row above, y is 0.5 * -250 = -125.
         return PointText(DskInfluenceWidget::GetArcPoint(10, 20, 300, 40, 0)) + " " +
                PointText(DskInfluenceWidget::GetArcPoint(10, 20, 300, 40, 1));
       },
       "(10, 20) (300, 40)"},
  };
  // EXPECT_EQ goes on after a mismatch, so one run reports each failing row under its own label.
  for (const auto& example : examples) EXPECT_EQ(example.actual(), example.expected) << example.what;
}

}  // namespace
