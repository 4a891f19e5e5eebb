// The unlock popup, its label rules and per-kind contents on the frames the content builder writes;
// the cosmetic roll with a stepped draw source and a set date; and the unlock sequence widget: its
// bars segment by segment, the cosmetic thresholds, the pending cosmetic, the order of the popups and
// what is recorded before anything is shown.
#include "game/screens/run_screens/unlock_bar_fill.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <deque>
#include <string>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "tests/engine/audio/ogg_tone.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tests/launcher/core/synchronisation_counter.h"
#include "tools/content_builder/dsk_unlock_content.h"

namespace RunTest {
namespace {

using Vyr::StrongRef;

// Draws the values it was given, in order; 0 once they run out.
struct SteppedDraw {
  // Values are taken from the front, so they must be listed in the order in which the code under
  // test draws them.
  std::deque<uint32_t> values;
  // Counts the draws made after the list has run dry too, so a test sees how many steps a roll
  // really took. It can be read afterwards only when the source is passed by std::ref; a copy
  // would keep its own count.
  int calls = 0;
  uint32_t operator()() {
    ++calls;
    if (values.empty()) return 0;
    const uint32_t v = values.front();
    values.pop_front();
    return v;
  }
};

// Listens to a popup and counts its closing events. The popup must report its closing exactly
// once, however many ways of closing it are tried, so the tests compare this count with 1.
class Observer : public Vyr::Object {
 public:
  Observer() : Vyr::Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event && event->kind == &DskUnlockFrameClosed) ++closed;
    return 1;
  }
  int closed = 0;
};

// Stands in for the real sound output and notes the name and volume of each play instead of making
// a noise. It has to be installed with EmwSoundOutput::Set and taken out again before it is
// destroyed.
class RecordingOutput : public EmwSoundOutput {
 public:
  bool IsReady() override { return true; }
  int32_t Play(Vyr::Sound* sound, float volume, float, bool, float, uint32_t, float, bool, bool,
               Vyr::SoundPriority) override {
    // A null sound is noted under an empty name rather than dereferenced, so the play is still
    // counted in the list.
    plays.emplace_back(sound ? sound->GetName() : std::string(), volume);
    return 0;
  }
  size_t Count(const std::string& name) const {
    return std::count_if(plays.begin(), plays.end(), [&](const auto& play) { return play.first == name; });
  }
  std::vector<std::pair<std::string, float>> plays;
};

// The base for the popup and roll tests. It puts frames made by the content builder into an
// in-memory package, so the popups bind to the widgets the builder really writes, and it creates
// the four cosmetic and companion managers that the helpers below fill.
class UnlockTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    package = new VyrTest::MemoryPackage("unlock frames");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // The loop runs over the kind values themselves, both ends included, so the kinds from
    // UNLOCK_CARD to UNLOCK_CHARACTER_CLASS must stay contiguous and each needs a frame. A failed
    // build ends SetUp with a fatal failure, and the test body is then not run.
    for (uint8_t kind = UNLOCK_CARD; kind <= UNLOCK_CHARACTER_CLASS; ++kind) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(Vyr::Content::BuildUnlockFrame(kind, bytes));
      package->Put(Vyr::Content::UnlockFrameFile(kind), bytes);
    }
    // The class has two names on purpose: "Knight" under its raw name and "Sir Knight" under its
    // prefix "kn". A label test can thus tell which of the two keys the code looked up.
    AddStrings(Vyr::Content::DskUnlockTexts() +
               "artifact_type0 = \"Common\"\nartifact_type1 = \"Uncommon\"\nartifact_type2 = \"Rare\"\n"
               "artifact_type3 = \"Legendary\"\nartifact_type6 = \"Special\"\nknight_disp_name = \"Knight\"\n"
               "kn_disp_name = \"Sir Knight\"\ncard_type_attack = \"Attack\"\ncard_type_status = \"Status\"\n"
               "dungeon_disp_name = \"Battle\"\nuniversal_disp_name = \"Universal\"\n");
    emotes = new DskEmoticonManager("Emotes");
    voicelines = new DskVoicelineManager("Voicelines");
    companions = new DskCompanionManager("Companions");
    avatars = new OrvAvatarManager;
    knight->utfPrefix = "kn";
    knight->SetUnlockedFromStart(true);
    // Rolls take rarities 1 to 3 only, so rarity 0 keeps the default look out of the cosmetic pool
    // and the tests see just the outfits they add themselves.
    knightDefault->rarity = 0;
  }
  void TearDown() override {
    // The season test installs its own clock. It is removed here so that no later test runs on a
    // fixed date.
    Vyr::Root::SetLocalTimeSource(nullptr);
    // The managers go in the reverse order of their creation, and before the base fixture takes
    // down what it set up for them.
    avatars.Reset();
    companions.Reset();
    voicelines.Reset();
    emotes.Reset();
    PersistenceFixture::TearDown();
  }
  void AddStrings(const std::string& text) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Write(text.data(), static_cast<int>(text.size()));
    // Writing leaves the position at the end of the text; the seek brings it back so that the
    // string table reads from the beginning.
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    root->GetStringTable().Load(file.Get());
  }
  // Expected labels are looked up in the same table the popups use, so most tests do not break
  // when a wording changes. Where a test compares with a bare id instead, it checks that the id
  // itself is in the label.
  static std::string Text(const std::string& id) { return Vyr::Root::Get()->GetStringTable().GetString(id); }
  std::string LabelAt(Vyr::Object* from, const std::string& path) {
    auto* widget = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(from, path));
    // A widget that is absent, or is no GUIWidget, gives a text with its path. The comparison then
    // fails and names the path, instead of crashing on a null pointer.
    return widget ? widget->GetLabel() : "<missing " + path + ">";
  }
  // An empty class name means that the emote belongs to every class. The emote goes into the
  // manager at once, so it takes part in rolls and in the list of usable emotes.
  DskEmoticonClass* Emote(const std::string& name, uint8_t rarity, const std::string& cls = "") {
    auto* emote = new DskEmoticonClass(name);
    emote->rarity = rarity;
    emote->className = cls;
    emotes->InsertObject(emote, 0, 1);
    return emote;
  }
  // Unlike an emote, an outfit belongs to the knight unless the test says otherwise. It is added
  // to the fixture's looks, next to the default look.
  DskCharacterLook* Outfit(const std::string& name, uint8_t rarity, const std::string& cls = "knight") {
    auto* look = new DskCharacterLook(name);
    look->rarity = rarity;
    look->className = cls;
    looks->InsertObject(look, 0, 1);
    return look;
  }
  DskVoicelineClass* Line(const std::string& name, uint8_t rarity) {
    auto* line = new DskVoicelineClass(name);
    line->rarity = rarity;
    voicelines->InsertObject(line, 0, 1);
    return line;
  }
  // Writes the record straight into the manager's map, replacing one with the same id. The
  // manager's next locked avatar is not touched, so a test must set it or call
  // UpdateNextLockedAvatar. The price follows from the id: avatar 3 costs 300.
  void Avatar(int32_t id, OrvAvatarState state) {
    OrvAvatarInfo info;
    info.id = id;
    info.state = static_cast<int32_t>(state);
    info.gameId = OrvAvatarManager::kGameId;
    // The grant test relies on this rule when it expects a metascore of 300 after avatar 3.
    info.price = id * 100;
    avatars->avatars[id] = info;
  }
  // A reference to the game's live data, so tests both prepare the record through it and read back
  // what the code wrote.
  DskUnlockData& Unlocks() { return game->GetDuskvaneData().unlockData; }
  // Counts matches instead of merely finding one, so that a test can demand exactly one error per
  // bad input.
  size_t Errors(const std::string& text) { return log->Count(text); }

  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<DskEmoticonManager> emotes;
  StrongRef<DskVoicelineManager> voicelines;
  StrongRef<DskCompanionManager> companions;
  StrongRef<OrvAvatarManager> avatars;
};

// ---- labels ----

TEST_F(UnlockTest, RarityTypeAndClassLabelsFollowTheirTables) {
  struct Case {
    const char* what;
    DskUnlockLabel label;
    const char* id;
    uint32_t colour;
  };
  DskCardClass card("c");
  DskArtifactClass artifact("a");
  DskCompanionClass companion("p");
  // One card serves all the cases: its rarity is changed and a label is made from it in the same
  // call. The label must not depend on the card afterwards.
  auto cardOf = [&](uint8_t rarity) { card.rarity = rarity; return DskUnlockFrame::CreateCardRarityLabel(card); };
  auto artifactOf = [&](int32_t type) {
    artifact.type = type;
    return DskUnlockFrame::CreateArtifactRarityLabel(artifact);
  };
  // The labels are made while this array is built, before the next row changes the shared card or
  // artifact. The tables run differently: card rarity 0 is "Uncommon" and 3 is "Common", whereas
  // type 0 is "Common" for cosmetics. Grade 4 has one text for cosmetics and artifacts but two
  // colours, so text and colour are both compared.
  const Case cases[] = {
      {"cosmetic 0", DskUnlockFrame::CreateCosmeticRarityLabel(0), "artifact_type0", 0xFFBDBDBD},
      {"cosmetic 4 is green", DskUnlockFrame::CreateCosmeticRarityLabel(4), "artifact_type6", 0xFF3AA73E},
      {"cosmetic 5", DskUnlockFrame::CreateCosmeticRarityLabel(5), "twitch_rarity", 0xFF854FDF},
      {"cosmetic 6", DskUnlockFrame::CreateCosmeticRarityLabel(6), "seasonal_rarity", 0xFF40A0FF},
      {"artifact 4 is grey", artifactOf(4), "artifact_type6", 0xFFBDBDBD},
      {"artifact 1", artifactOf(1), "artifact_type1", 0xFFE17728},
      {"card 0", cardOf(0), "artifact_type1", 0xFFE17728},
      {"card 3", cardOf(3), "artifact_type0", 0xFFBDBDBD},
      {"card summoned", cardOf(4), "monster_ttip_summoned", 0xFFBDBDBD},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label.text, Text(c.id)) << c.what;
    EXPECT_EQ(c.label.textColor, c.colour) << c.what;
  }
  // Out of the tables: empty, transparent, one error each.
  EXPECT_EQ(DskUnlockFrame::CreateCosmeticRarityLabel(7), DskUnlockLabel{});
  // 4 is the last card rarity with a label, so 5 is the first value out of range.
  EXPECT_EQ(cardOf(5), DskUnlockLabel{});
  // For a companion 3 is already out of range, although a cosmetic or an artifact takes higher
  // values. Rarity 2 is shown as "Legendary" in the companion popup test below.
  companion.rarity = 3;
  EXPECT_EQ(DskUnlockFrame::CreateCompanionRarityLabel(companion), DskUnlockLabel{});
  EXPECT_EQ(Errors("DskUnlockFrame::CreateCompanionRarityLabel -> unexpected rarity"), 1u);
  EXPECT_EQ(Errors("DskUnlockFrame::CreateCardRarityLabel -> unexpected rarity"), 1u);

  // An artifact's owner class follows in brackets; an unknown type keeps only the bracket.
  artifact.className = "knight";
  // The bracket holds "Knight", the name under the raw class name, and not "Sir Knight" from the
  // prefix. The outfit label below goes the other way, so the two lookups must not be merged.
  EXPECT_EQ(artifactOf(2).text, Text("artifact_type2") + " (" + Text("knight_disp_name") + ")");
  // The space before the bracket stays even when there is no type text in front of it.
  EXPECT_EQ(artifactOf(9).text, " (" + Text("knight_disp_name") + ")");

  card.type = 0;
  EXPECT_EQ(DskUnlockFrame::CreateCardTypeLabel(card), "Attack");
  card.type = 3;
  EXPECT_EQ(DskUnlockFrame::CreateCardTypeLabel(card), "Status");
  // Types 0 and 3 have texts here; 4 lies beyond the known ones and gives an empty label and one
  // logged error.
  card.type = 4;
  EXPECT_EQ(DskUnlockFrame::CreateCardTypeLabel(card), "");
  EXPECT_EQ(Errors("DskUnlockFrame::CreateCardTypeLabel -> unexpected type"), 1u);

  // The outfit's class goes through the class's prefix; an unknown class shows raw.
  DskCharacterLook look("l");
  look.className = "knight";
  // The name "knight" leads to the class object, its prefix "kn" to the key "kn_disp_name", and
  // that to "Sir Knight".
  EXPECT_EQ(DskUnlockFrame::CreateCharacterClassLabel(look), "Sir Knight");
  look.className = "nobody";
  EXPECT_EQ(DskUnlockFrame::CreateCharacterClassLabel(look), "nobody");
  EXPECT_EQ(Errors("couldn't retrieve character class linked to outfit"), 1u);

  // The voiceline's class is the raw stem; none reads as the common grade.
  DskVoicelineClass line("v");
  EXPECT_EQ(DskUnlockFrame::GetVoicelineClassLabel(line), Text("artifact_type1"));
  line.SetClassName("knight");
  EXPECT_EQ(DskUnlockFrame::GetVoicelineClassLabel(line), "Knight");
  // The id is put into the key as it is, sign included, so a negative id still gives a well-formed
  // key and no error path is needed.
  EXPECT_EQ(DskUnlockFrame::GetAvatarName(-3), Text("avatar_-3"));
}

// ---- popup contents ----

TEST_F(UnlockTest, EachKindFillsItsFrameAndANullObjectFillsNothing) {
  // A null object: the frame is imported and bound, one error, nothing more.
  struct NullCase {
    // The name of the setup method is also part of the error text it logs, so the test builds the
    // expected message from it.
    const char* setup;
    std::function<void(DskUnlockFrame&)> run;
  };
  const NullCase nulls[] = {
      {"SetupCard", [](DskUnlockFrame& f) { f.SetupCard(nullptr); }},
      {"SetupArtifact", [](DskUnlockFrame& f) { f.SetupArtifact(nullptr); }},
      {"SetupCompanion", [](DskUnlockFrame& f) { f.SetupCompanion(nullptr); }},
      {"SetupOutfit", [](DskUnlockFrame& f) { f.SetupOutfit(nullptr); }},
      {"SetupVoiceline", [](DskUnlockFrame& f) { f.SetupVoiceline(nullptr); }},
      {"SetupEmoticon", [](DskUnlockFrame& f) { f.SetupEmoticon(nullptr); }},
      {"SetupTorment", [](DskUnlockFrame& f) { f.SetupTorment(nullptr); }},
      {"SetupCharacterClass", [](DskUnlockFrame& f) { f.SetupCharacterClass(nullptr); }},
  };
  for (const NullCase& c : nulls) {
    // Each case has its own frame, since a setup imports and binds a whole frame file into it.
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    c.run(*frame);
    // Each setup names itself in its message, so the count stays 1 per case although the log is
    // shared by the whole loop.
    EXPECT_EQ(Errors(std::string("DskUnlockFrame::") + c.setup + " -> no content object"), 1u) << c.setup;
    // Even without content the popup must have a working OK button; otherwise the player could not
    // leave it. The fatal check guards the dereference on the next line.
    ASSERT_NE(frame->GetOkButton(), nullptr) << c.setup;
    EXPECT_EQ(frame->GetOkButton()->GetEventId(), DskUnlockFrame::OK_EVENT);
    // A kind's frame may have no rarity widget at all, so a missing widget passes here as well as
    // an empty label.
    auto* rarity = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame.Get(), "Reward rarity"));
    EXPECT_TRUE(!rarity || rarity->GetLabel().empty()) << c.setup;
  }
  // This text in the log would mean that the code asked for a widget which the built frame does
  // not hold. The check ties the widget names in the popup code to those in the content builder.
  EXPECT_FALSE(log->Contains("not found, creating"));

  // Emotes: the kind line and the details id follow "Is Battle"; the icon uses its override.
  for (bool battle : {true, false}) {
    // The two emotes need different names because both stay in the manager, while the shared
    // prefix below leaves the battle flag and the texture as the differences between them.
    DskEmoticonClass* emote = Emote(battle ? "war cry" : "wave", 2);
    emote->isBattle = battle;
    emote->utfPrefix = "wave";
    emote->spriteId = 17;
    emote->textureOverride = battle ? "textures\\emotes.tex" : "";
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupEmoticon(emote);
    EXPECT_EQ(LabelAt(frame.Get(), "Reward Type"), Text("emote_title"));
    EXPECT_EQ(LabelAt(frame.Get(), "Description/Emoticon type"), Text(battle ? "dungeon_disp_name" : "universal_disp_name"));
    // The label is compared with the id itself, not with a text looked up for it.
    EXPECT_EQ(LabelAt(frame.Get(), "Description/Details"),
              battle ? "battle_emoji_description" : "universal_emoji_description");
    auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(frame.Get(), "Description/icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetSpriteId(), 17u);
    // The icon must show the texture the popup chose, both with an override and without one.
    EXPECT_EQ(icon->GetTexture(), frame->GetIconTexture());
  }

  // A torment: cost is the text and the number with nothing between.
  auto* torment = new DskTormentClass("gloom");
  torment->tormentPoints = 3;
  torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
  {
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupTorment(torment);
    // The expected text is put together without a space, so any gap has to come from the
    // translated string itself.
    EXPECT_EQ(LabelAt(frame.Get(), "Description/Cost"), Text("torment_points") + "3");
    EXPECT_EQ(LabelAt(frame.Get(), "Reward Type"), Text("torment_title"));
  }
  // A torment level: "\1" becomes the level; the frame keeps its own title.
  {
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupTormentLevel(5);
    EXPECT_EQ(LabelAt(frame.Get(), "Description/Cost"), "Heroes may now take on torment level 5.");
    // Compared with the bare id, because here the title comes from the frame file and the setup
    // does not write it, unlike the torment popup above.
    EXPECT_EQ(LabelAt(frame.Get(), "Reward Type"), "torment_level_title");
  }
  // Voicelines: the empty sound disables the line button for good, with the tooltip.
  for (const char* sound : {DskUnlockFrame::kEmptySound, "sound_emw\\other.ogg"}) {
    // The sound is part of the name so that the two lines remain separate objects in the manager.
    DskVoicelineClass* line = Line(std::string("line ") + sound, 1);
    line->SetSoundOverride(sound);
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupVoiceline(line);
    const bool empty = std::string(sound) == DskUnlockFrame::kEmptySound;
    // The button is on for any sound other than the empty one, even though no such sound file is
    // supplied here: the setup goes by the path alone.
    EXPECT_EQ(frame->GetLineButton()->IsEnabled(), !empty) << sound;
    EXPECT_EQ(frame->GetLineButton()->GetDisplayTooltip(), empty ? Text("not_implemented") : "") << sound;
  }
  // A hero class without a starter look: an empty portrait path.
  {
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupCharacterClass(knight.Get());
    EXPECT_EQ(frame->GetPortraitPath(), "");
    // The class and the model are given to the default look only after the first popup was
    // checked. The second popup is a fresh frame, and it takes its portrait path from this look's
    // animObj.
    knightDefault->className = "knight";
    knightDefault->animObj = "anims\\knight.hier";
    StrongRef<DskUnlockFrame> second(new DskUnlockFrame("Unlock"));
    second->SetupCharacterClass(knight.Get());
    EXPECT_EQ(second->GetPortraitPath(), "anims\\knight.hier");
    EXPECT_EQ(LabelAt(second.Get(), "Reward Type"), Text("character_class_title"));
  }
  // A card popup shows the one card, 160 wide, not draggable.
  {
    auto* cardClass = new DskCardClass("slash");
    knightCards->InsertObject(cardClass, DskCardGroup::CARDS, 1);
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    frame->SetupCard(cardClass);
    ASSERT_NE(frame->GetCardGrid(), nullptr);
    // One card and no dragging: the popup reuses the grid from the battle screen purely as a
    // display.
    EXPECT_EQ(frame->GetCardGrid()->Cards().size(), 1u);
    EXPECT_FALSE(frame->GetCardGrid()->draggable);
    EXPECT_EQ(LabelAt(frame.Get(), "Reward Type"), Text("rewards_summary_card_end"));
  }
  // An avatar the launcher does not know: logged, its widgets left alone.
  {
    StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
    // No record with id 42 was added, so the lookup fails. The setup must survive that, log it
    // once and leave the name label as empty as the frame file has it.
    frame->SetupAvatar(42);
    EXPECT_EQ(Errors("DskUnlockFrame::GetAvatarInfo -> avatar manager returned nullopt"), 1u);
    EXPECT_EQ(LabelAt(frame.Get(), "Reward Name"), "");
  }
  EXPECT_FALSE(log->Contains("not found, creating"));
}

TEST_F(UnlockTest, ACompanionPopupShowsItsFirstFloorAndOnlyItsVisibleArtifacts) {
  knight->utfPrefix = "kn";
  // The artifacts are created in another order than the floor lists them below, and one of them is
  // hidden, so the grid's content shows both the filter and the order.
  Artifact("lamp", "")->isVisible = true;
  Artifact("hidden", "")->isVisible = false;
  Artifact("bell", "")->isVisible = true;
  auto* companion = new DskCompanionClass("hound");
  companion->rarity = 2;
  companion->className = "knight";
  companions->InsertObject(companion, 0, 1);
  // The manager gives a companion without floors the floors 1 to 12.
  if (companion->Floors().Members().empty())
    for (uint16_t floor : {1, 2}) {
      auto* config = new DskCompanionFloorConfig(std::to_string(floor));
      config->floor = floor;
      companion->InsertObject(config, DskCompanionClass::FLOORS, 1);
    }
  for (DskCompanionFloorConfig* config : companion->Floors().Members()) {
    // Each floor gets its own health, 10 on floor 1 and 20 on floor 2, so the "10" expected below
    // can only come from the first floor.
    config->maxHp = config->floor * 10;
    if (config->floor == 1)
      for (const char* name : {"bell", "hidden", "lamp"}) {
        // An entry refers to its artifact by name. Whether it is shown depends on the artifact's
        // own isVisible flag, set above, and not on the entry.
        auto* entry = new DskCompanionArtifactConfig(name);
        entry->SetArtifactName(name);
        config->InsertObject(entry, DskCompanionFloorConfig::ARTIFACTS, 1);
      }
  }
  StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
  frame->SetupCompanion(companion);
  // The frame file's own title stays.
  EXPECT_EQ(LabelAt(frame.Get(), "Reward Type"), "companion_title");
  // Companion rarity 2 maps to the text of artifact type 3, "Legendary"; the two scales are one
  // step apart here.
  EXPECT_EQ(LabelAt(frame.Get(), "Reward rarity"), Text("artifact_type3"));
  EXPECT_EQ(LabelAt(frame.Get(), "Description/HP value"), "10");
  EXPECT_EQ(LabelAt(frame.Get(), "Description/Companion class"), "Sir Knight");
  ASSERT_NE(frame->GetArtifactGrid(), nullptr);
  std::vector<std::string> shown;
  for (DskArtifactWidget* icon : frame->GetArtifactGrid()->ArtifactWidgets())
    shown.push_back(icon->GetArtifactName());
  // "hidden" drops out and the others keep the floor's order, bell before lamp, although lamp was
  // created first.
  EXPECT_EQ(shown, (std::vector<std::string>{"bell", "lamp"}));
  EXPECT_EQ(frame->GetDetailsButton()->GetEventId(), DskUnlockFrame::DETAILS_EVENT);
  ASSERT_NE(frame->GetCompanionCharacter(), nullptr);
}

// ---- popup frame ----

TEST_F(UnlockTest, ThePopupClosesOnceAndTheLineButtonWaitsForItsSound) {
  StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
  frame->SetupEndless();
  StrongRef<Observer> observer(new Observer);
  frame->AddObserver(observer.Get());
  // The event is built by hand with the OK button as its sender, which is how an activated button
  // would reach the frame.
  Vyr::Event ok(&Vyr::GUIEventActivated, DskUnlockFrame::OK_EVENT, frame->GetOkButton());
  EXPECT_EQ(frame->ProcessEvent(&ok), 0);
  EXPECT_EQ(frame->ProcessEvent(&ok), 0);
  // A third way to close, called directly after two OK events. The observer must still have heard
  // of one closing only, as a second report would make a listener act twice on the same popup.
  frame->SwapBack(false);
  EXPECT_EQ(observer->closed, 1);
  EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);

  // The Enter key closes a popup wherever the pointer is.
  StrongRef<DskUnlockFrame> entered(new DskUnlockFrame("Unlock"));
  entered->SetupEndless();
  StrongRef<Observer> second(new Observer);
  entered->AddObserver(second.Get());
  // 0x0D is the code of the Enter key. The input state belongs to the root and not to the frame,
  // so the key is cleared again after the update; the voiceline popup updated further down would
  // otherwise see it pressed too.
  root->GetInputState().keys[0x0D] = Vyr::KEY_PRESSED;
  EXPECT_EQ(entered->UpdateWidget(0.016, {0, 0, 0}), 0);
  root->GetInputState().keys[0x0D] = 0;
  EXPECT_EQ(second->closed, 1);

  // A voiceline without a sound: pressing disables the button until the next update.
  DskVoicelineClass* line = Line("quiet", 1);
  StrongRef<DskUnlockFrame> voice(new DskUnlockFrame("Unlock"));
  voice->SetupVoiceline(line);
  EXPECT_EQ(voice->GetLineLength(), 0.0);
  Vyr::Event press(&Vyr::GUIEventActivated, DskUnlockFrame::LINE_EVENT, voice->GetLineButton());
  voice->ProcessEvent(&press);
  EXPECT_FALSE(voice->GetLineButton()->IsEnabled());
  EXPECT_TRUE(voice->IsLinePlaying());
  // The line's length is 0, so an update of 0 seconds is enough to end it. The button comes back
  // in an update, never within the press itself.
  voice->UpdateWidget(0.0, {0, 0, 0});
  EXPECT_TRUE(voice->GetLineButton()->IsEnabled());
  EXPECT_FALSE(voice->IsLinePlaying());
}

TEST_F(UnlockTest, ThePadsButtonOnePressesOkAndASpokenLineKeepsItsButtonOffForTheSoundsLength) {
  // The pad's button 1 closes the popup as OK does, once; the popup leaves at that update.
  StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
  frame->SetupEndless();
  StrongRef<Observer> observer(new Observer);
  frame->AddObserver(observer.Get());
  // The pad lives on this function's stack while the root's input state points to it, so the
  // pointer has to be cleared before the test returns.
  Vyr::VyrController pad;
  pad.connected = 1;
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  pad.buttons[0] = Vyr::KEY_PRESSED;
  // Button 0 is tried first to show that the popup reacts to button 1 in particular and not to any
  // press.
  frame->UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(observer->closed, 0) << "another button is no OK";
  pad.buttons[0] = 0;
  pad.buttons[1] = Vyr::KEY_PRESSED;
  EXPECT_EQ(frame->UpdateWidget(0.016, {0, 0, 0}), 0);
  // The button is still down in this second update. The popup is already leaving, so the closing
  // count must stay at 1.
  EXPECT_EQ(frame->UpdateWidget(0.016, {0, 0, 0}), 0);
  EXPECT_EQ(observer->closed, 1);
  EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // Done before the voiceline part as well, so that its updates no longer see the held button.
  input.activePad = nullptr;

  // A line with a sound of 1.5 s: its button stays off while the line plays and comes back after.
  DskVoicelineClass* line = Line("spoken", 1);
  line->SetSoundOverride("sounds\\vo\\spoken.ogg");
  const std::string tone = VyrTest::MakeOggTone(1, 22050, 1.5f);
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(tone.data(), static_cast<int>(tone.size()), nullptr));
  // The sound is registered under the path that the line itself resolves to. The popup then finds
  // it in the sound manager, and no file on disk is needed.
  auto* sound = new Vyr::Sound(line->GetSoundPath(""));
  Vyr::SoundManager::Instance()->InsertObject(sound);
  ASSERT_TRUE(sound->Load(file.Get()));
  StrongRef<DskUnlockFrame> voice(new DskUnlockFrame("Unlock"));
  voice->SetupVoiceline(line);
  // The tolerance leaves room for the encoded tone being slightly longer or shorter than 1.5 s.
  EXPECT_NEAR(voice->GetLineLength(), 1.5, 0.05);
  Vyr::Event press(&Vyr::GUIEventActivated, DskUnlockFrame::LINE_EVENT, voice->GetLineButton());
  voice->ProcessEvent(&press);
  // 14 updates of 0.1 s make 1.4 s, just short of the line's 1.5 s. The popup counts the time
  // passed to UpdateWidget, so the test need not wait in real time.
  for (int i = 0; i < 14; ++i) voice->UpdateWidget(0.1, {0, 0, 0});
  EXPECT_FALSE(voice->GetLineButton()->IsEnabled()) << "1.4 s into the line";
  EXPECT_TRUE(voice->IsLinePlaying());
  // 1.4 s and 0.15 s make 1.55 s, past the end of the line, so this one update must both end it
  // and enable the button.
  voice->UpdateWidget(0.15, {0, 0, 0});
  EXPECT_TRUE(voice->GetLineButton()->IsEnabled());
  EXPECT_FALSE(voice->IsLinePlaying());
  // The line ended by the popup's own count; the sound is stopped explicitly so that it does not
  // go on into the next test.
  sound->StopAll();
}

TEST_F(UnlockTest, AnAvatarPopupShowsTheLaunchersRecord) {
  Avatar(7, OrvAvatarState::Unlocked);
  StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
  frame->SetupAvatar(7);
  EXPECT_EQ(LabelAt(frame.Get(), "Reward Name"), Text("avatar_7"));
  EXPECT_EQ(LabelAt(frame.Get(), "Description/Details"), Text("avatar_quote_7"));
  EXPECT_EQ(frame->GetAvatar().id, 7);
  ASSERT_NE(frame->GetCurrentAvatarBox(), nullptr);
  EXPECT_FALSE(log->Contains("not found, creating"));

  // Closing: the profile takes the avatar only when "Current" is checked.
  StrongRef<OrvProfile> player(new OrvProfile("Player 2"));
  manager->InsertObject(player.Get(), Vyr::SaveManager2::PROFILES);
  manager->SetCurProfile(player.Get());
  player->SetAvatarId(1);
  // Starts clean, so that a dirty flag found later can only come from closing the popup.
  player->SetDirty(false);
  // Unchecked has to come first: it expects the avatar to remain 1 and the profile to remain
  // clean, and the checked round changes both for good.
  for (bool checked : {false, true}) {
    StrongRef<DskUnlockFrame> popup(new DskUnlockFrame("Unlock"));
    popup->SetupAvatar(7);
    popup->GetCurrentAvatarBox()->SetChecked(checked);
    popup->SwapBack(false);
    EXPECT_EQ(player->GetAvatarId(), checked ? 7 : 1);
    EXPECT_EQ(player->IsDirty(), checked);
  }
  // The fixture's profile is made current again before the other one is removed, so the manager is
  // not left with a removed profile as its current one.
  manager->SetCurProfile(profile);
  manager->RemoveObject(player.Get());
}

// ---- cosmetic rolls ----

TEST_F(UnlockTest, TheCosmeticRollFollowsKindsRepeatsRaritiesAndAvatars) {
  Emote("e1", 1);
  Emote("e3", 3);
  Outfit("o1", 1);
  Outfit("o2", 2);
  // Rarities 0 and 5 lie on either side of the range that rolls, so the voiceline kind has nothing
  // to offer and must never come up.
  Line("free", 0);
  Line("drop", 5);
  // Only rarities 1 to 3 roll: e1, e3, o1, o2 in kind order 4 (outfits), 6 (emotes).
  {
    // The three draws choose the kind, then the rarity, then the item within it. The first 0 takes
    // the first kind, outfits.
    SteppedDraw draw{{0, 0, 0}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(70, 1, 1, 1, std::ref(draw));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, UNLOCK_OUTFIT);
    // The first argument is not used for choosing; it comes back as the item's value. The sequence
    // uses that value as the threshold at which the item is presented.
    EXPECT_EQ(item->value, 70u);
    EXPECT_EQ(draw.calls, 3);
  }
  // The last two unlocks were outfits: an outfit never comes while an emote can.
  Unlocks().unlocks = {{UNLOCK_OUTFIT, "x"}, {UNLOCK_OUTFIT, "y"}};
  // Eight different first draws, to show that the outfits have left the pool and are not just
  // missed by one lucky value.
  for (uint32_t r = 0; r < 8; ++r) {
    SteppedDraw draw{{r, 0, 0}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 1, 1, 1, std::ref(draw));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, UNLOCK_EMOTE) << r;
  }
  // Weights 0, 0, 1: only the rarity-3 emote of the drawn kind.
  for (uint32_t x : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    SteppedDraw draw{{0, x, 0}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 0, 0, 1, std::ref(draw));
    ASSERT_TRUE(item);
    // The kind is still bound to emotes by the two outfits at the end of the record, and e3 is the
    // only emote of rarity 3.
    EXPECT_EQ(item->object->GetName(), "e3");
  }
  // All weights 0: uniform among the kind, no rarity draw.
  {
    // With no weights the second value already picks the item: 1 is the second emote, e3. A rarity
    // draw in between would have used it up, which the call count confirms.
    SteppedDraw draw{{0, 1}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 0, 0, 0, std::ref(draw));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->object->GetName(), "e3");
    EXPECT_EQ(draw.calls, 2);
  }
  // Only outfits left and no avatar to earn: the repeat gives way.
  Unlocks().unlocks.push_back({UNLOCK_EMOTE, "e1"});
  Unlocks().unlocks.push_back({UNLOCK_EMOTE, "e3"});
  Unlocks().unlocks.push_back({UNLOCK_OUTFIT, "o1"});
  // "q" exists only as an entry. It makes the record end in two outfits again, o1 and q, so that
  // the repeat rule applies although o2 is the only item left.
  Unlocks().unlocks.push_back({UNLOCK_OUTFIT, "q"});
  {
    SteppedDraw draw{{1, 0, 0}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 1, 1, 1, std::ref(draw));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->object->GetName(), "o2");
  }
  // An earnable avatar: the avatar kind enters, and its draw gives the manager's next avatar.
  Avatar(3, OrvAvatarState::Locked);
  // Set by hand, since the helper writes only the avatar's record. The roll takes the avatar from
  // this field.
  avatars->nextLockedAvatarId = 3;
  {
    SteppedDraw draw{{2}};
    auto item = DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 1, 1, 1, std::ref(draw));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, UNLOCK_AVATAR);
    EXPECT_EQ(item->object->GetName(), "3");
    // An avatar needs the kind draw only: the manager already says which one is next, so there is
    // no draw for a rarity or an item.
    EXPECT_EQ(draw.calls, 1);
  }
  // Nothing to roll: nothing.
  Unlocks().unlocks.push_back({UNLOCK_OUTFIT, "o2"});
  avatars->avatars.clear();
  EXPECT_FALSE(DskCosmeticUnlocks::PickRandomCosmeticUnlock(0, 1, 1, 1, SteppedDraw{}));
  // The owned count: rollable cosmetics unlocked plus avatar entries.
  Unlocks().unlocks.push_back({UNLOCK_AVATAR, "9"});
  // e1, e3, o1 and o2 are four, and the avatar entry makes five. The entries x, y and q name no
  // cosmetic that exists and are not counted. The avatar counts although the launcher's map is
  // empty by now.
  EXPECT_EQ(DskCosmeticUnlocks::CountUnlockedCosmetics(), 5);
  // A card is no cosmetic, so asking for its cosmetic rarity is a caller's error: it is logged
  // once and answered with 4, without touching the item's empty object.
  DskUnlockItem logic{0, UNLOCK_CARD, {}};
  EXPECT_EQ(DskCosmeticUnlocks::GetCosmeticUnlockRarity(logic), 4);
  EXPECT_EQ(Errors("DskCosmeticUnlocks::GetCosmeticUnlockRarity -> logic error"), 1u);
}

// The grant unlocks the next avatar at its price and offers it to the launcher's unlock window.
TEST_F(UnlockTest, GrantingTheNextAvatarOffersItToTheLaunchersUnlockWindow) {
  // Each unlock goes to the shared data: this game's file there is written again.
  const std::filesystem::path shared = ::LauncherTest::SharedSummaryFile();
  // Removing a file reports true only if it was there. Each call thus checks that the file was
  // written since the last call and clears it for the next check.
  auto synchronised = [&] { return std::filesystem::remove(shared); };
  // Drops a file left by the set-up or an earlier test; its result does not matter.
  synchronised();
  Avatar(3, OrvAvatarState::Locked);
  Avatar(4, OrvAvatarState::Locked);
  // The helper does not maintain the next locked avatar, so the manager works it out here. Later
  // grants have to move it on themselves, which the second call below depends on.
  avatars->UpdateNextLockedAvatar();
  ASSERT_EQ(avatars->nextLockedAvatarId, 3);
  DskUnlockSequenceWidget::AddMetascoreForNextAvatar();
  EXPECT_EQ(avatars->GetAvatar(3).second.state, static_cast<int32_t>(OrvAvatarState::Unlocked));
  // Exactly the price of avatar 3, that is 3 * 100, so the grant gives just enough for the next
  // avatar.
  EXPECT_EQ(avatars->metascore, 300u);
  EXPECT_EQ(avatars->GetUnlockedOffers(), std::vector<int32_t>{3});
  EXPECT_TRUE(synchronised()) << "each unlock goes to the shared data";
  DskUnlockSequenceWidget::AddMetascoreForNextAvatar();
  EXPECT_EQ(avatars->GetUnlockedOffers(), (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(synchronised()) << "each unlock goes to the shared data";
  // None left: nothing is offered.
  DskUnlockSequenceWidget::AddMetascoreForNextAvatar();
  // With all avatars unlocked the call must be harmless: the list keeps its two offers and does
  // not repeat the last one.
  EXPECT_EQ(avatars->GetUnlockedOffers().size(), 2u);
}

TEST_F(UnlockTest, SeasonsAndUsableEmotesFollowTheDateAndTheUnlocks) {
  auto at = [](int month, int day, int hour) {
    // The values are captured by copy, because the returned function is kept as the clock after
    // this call has ended and its parameters are gone.
    return [=] {
      std::tm t{};
      // std::tm counts months from 0, so March is 2 here.
      t.tm_mon = month - 1;
      t.tm_mday = day;
      t.tm_hour = hour;
      t.tm_min = 59;
      t.tm_sec = 59;
      return t;
    };
  };
  DskEmoticonClass* winter = Emote("winter", 6);
  winter->seasonStartMonth = 12, winter->seasonStartDay = 20, winter->seasonEndMonth = 1, winter->seasonEndDay = 6;
  DskEmoticonClass* march = Emote("march", 6);
  // A season of a single day: start and end are the same date and both belong to it.
  march->seasonStartMonth = 3, march->seasonStartDay = 10, march->seasonEndMonth = 3, march->seasonEndDay = 10;
  struct Case {
    int month, day, hour;
    bool winterIn, marchIn;
  };
  // The clock adds 59 minutes and 59 seconds to each hour, so the rows for 10 March stand at
  // 00:59:59 and 23:59:59. The whole day must be in season, and 11 March at 00:59:59 must be out.
  for (const Case& c : {Case{12, 24, 12, false, false}, Case{1, 2, 0, false, false}, Case{3, 10, 0, false, true},
                        Case{3, 10, 23, false, true}, Case{3, 11, 0, false, false}}) {
    Vyr::Root::SetLocalTimeSource(at(c.month, c.day, c.hour));
    EXPECT_EQ(winter->IsInSeason(), c.winterIn) << c.month << "/" << c.day;
    EXPECT_EQ(march->IsInSeason(), c.marchIn) << c.month << "/" << c.day;
    EXPECT_EQ(DskCosmeticUnlocks::GetSeasonalCosmetics().size(), c.marchIn ? 1u : 0u);
  }
  // Usable emotes: free ones of any or this class; unlocked ones once per entry; rarity 4 never.
  Emote("free", 0);
  Emote("other class", 0, "rogue");
  Emote("special", 4);
  Emote("won", 2);
  // "special" is recorded as unlocked too, so its absence from the result is due to its rarity 4
  // and not to a missing unlock.
  Unlocks().unlocks = {{UNLOCK_EMOTE, "special"}, {UNLOCK_EMOTE, "won"}};
  std::vector<std::string> names;
  const std::set<std::string> unlocked = DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_EMOTE);
  for (DskEmoticonClass* emote : emotes->GetAvailableEmoticons("knight", unlocked)) names.push_back(emote->GetName());
  // "other class" is free but belongs to the rogue, and the two seasonal emotes were never
  // unlocked. That leaves the free one and the one that was won.
  EXPECT_EQ(names, (std::vector<std::string>{"free", "won"}));
}

// ---- the sequence ----

class UnlockSequenceTest : public UnlockTest {
 protected:
  void SetUp() override {
    UnlockTest::SetUp();
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    widget = new DskUnlockSequenceWidget("Unlocks");
    // The sequences look for their panels and bars by these names, so the names must match those
    // in the widget's code.
    for (const char* panel : {"Mechanical Unlock", "Cosmetic Unlock", "Companion Unlock"}) {
      auto* group = new Vyr::GUIWidget(panel);
      auto* bar = new Vyr::GUIWidget("Progressbar Necro");
      // A width of 400 keeps the expected fills easy to work out: 50 of 100 is 200, and three
      // quarters of a segment is 300.
      bar->SetSize({400, 20});
      bar->InsertObject(new DskUnlockBarFill("Fill"), Vyr::GUIWidget::WIDGETS, 1);
      group->InsertObject(bar, Vyr::GUIWidget::WIDGETS, 1);
      group->InsertObject(new Vyr::GUITextWidget("Title"), Vyr::GUIWidget::WIDGETS, 1);
      group->InsertObject(new Vyr::GUITextWidget("Experience Label"), Vyr::GUIWidget::WIDGETS, 1);
      widget->InsertObject(group, Vyr::GUIWidget::WIDGETS, 1);
    }
  }
  void TearDown() override {
    // The widget goes before the common interface it was created after, and both go before the
    // managers whose content they show.
    widget.Reset();
    gui.Reset();
    UnlockTest::TearDown();
  }
  // These are the totals after the run, with the run's score already included. A total of 250 and
  // a score of 200 passed to Setup make the bar start at 50.
  void Progress(uint32_t experience, uint32_t companionScore = 0) {
    game->GetClassProgress("knight").experience = experience;
    game->GetClassProgress("knight").companionScore = companionScore;
  }
  // The pointer is borrowed from the queue. It ends with its sequence, which the widget drops
  // after it has played out, so it must be fetched again after updates.
  DskUnlockSequence* Front() { return widget->Sequences().empty() ? nullptr : widget->Sequences().front().get(); }
  // Runs the widget until a popup opens or the widget finishes; the popup's kind, or 0.
  uint8_t RunToPopup(int frames = 200) {
    for (int i = 0; i < frames && widget->state == DskUnlockSequenceWidget::RUNNING; ++i) {
      widget->UpdateWidget(0.25, {0, 0, 0});
      // The front is fetched anew after the update, because that update may have removed the
      // finished sequence or emptied the queue.
      if (Front() && Front()->popupOpen) return Front()->current->kind;
    }
    return 0;
  }
  // Closes the popup as the player would, which lets the sequence go on to its next item. The
  // fatal check leaves only this helper, not the calling test.
  void ClosePopup() {
    auto* popup = Front()->popup.GetAs<DskUnlockFrame>();
    ASSERT_NE(popup, nullptr);
    popup->SwapBack(false);
  }
  // The amount is compared with the class's companion score, not with its experience.
  DskCompanionClass* Companion(const char* name, uint32_t exp) {
    auto* companion = new DskCompanionClass(name);
    companion->rarity = 1;
    companion->unlockExp = exp;
    companions->InsertObject(companion, 0, 1);
    return companion;
  }

  StrongRef<DskGameCommonGUI> gui;
  StrongRef<DskUnlockSequenceWidget> widget;
};

TEST_F(UnlockSequenceTest, CosmeticThresholdsRunTriangularThenLinear) {
  // Step n costs 70 * n until that exceeds 500, and 500 from then on. Step 7 costs 490 and leads
  // to 1960; step 8 would cost 560, is held to 500 and leads to 2460.
  const uint32_t expected[] = {0, 70, 210, 420, 700, 1050, 1470, 1960, 2460, 2960};
  for (int32_t n = 0; n < 10; ++n) EXPECT_EQ(DskUnlockSequenceCosmetic::Threshold(n), expected[n]) << n;
  // A negative count gives 0 instead of running through the formula.
  EXPECT_EQ(DskUnlockSequenceCosmetic::Threshold(-2), 0u);
}

TEST_F(UnlockSequenceTest, TheBarFillsSegmentBySegmentAndStopsShortOfTheNextThreshold) {
  // Two artifacts share a threshold on purpose, so one fill has to open two popups. The third lies
  // beyond the total of 250.
  for (auto [name, exp] : std::vector<std::pair<const char*, uint32_t>>{{"a", 100}, {"b", 100}, {"c", 300}})
    Artifact(name, "knight")->unlockExp = exp;
  Progress(250);
  widget->Setup(knight.Get(), 200, 0, false, false, "save", false, GAME_VARIANT_STANDARD);
  // Defeat, co-op: no special, torment or companion sequence; the cosmetic one first.
  ASSERT_EQ(widget->Sequences().size(), 2u);
  // Recorded at once, before anything shows: leaving now loses none of it.
  EXPECT_EQ(Unlocks().characterUnlocks, (std::vector<std::string>{"a", "b"}));
  auto* mechanic = widget->Sequences()[1].get();
  ASSERT_TRUE(mechanic->bar);
  EXPECT_EQ(mechanic->bar->from, 50u);
  EXPECT_EQ(mechanic->bar->to, 250u);
  EXPECT_EQ(mechanic->bar->segmentLow, 0u);
  EXPECT_EQ(mechanic->bar->segmentHigh, 100u);
  EXPECT_EQ(mechanic->bar->experienceLabel->GetLabel(), "50 / 100");
  // 50 of 100 is half of the bar's 400.
  EXPECT_FLOAT_EQ(mechanic->bar->fill->fillWidth, 200.0f);
  // The queue only gives up its first entry; the sequence behind the mechanic pointer stays where
  // it is, so the pointer remains valid.
  widget->Sequences().pop_front();  // the cosmetic one is tested on its own
  widget->state = DskUnlockSequenceWidget::RUNNING;
  // Half of the fill time of 1 s: from 50 the bar goes towards 100, and halfway it stands at 75.
  mechanic->bar->Update(0.5f);
  EXPECT_EQ(mechanic->bar->experienceLabel->GetLabel(), "75 / 100");
  // Both artifacts of 100 follow each other without a second fill.
  EXPECT_EQ(RunToPopup(), UNLOCK_ARTIFACT);
  EXPECT_EQ(Front()->current->object->GetName(), "a");
  ClosePopup();
  EXPECT_EQ(RunToPopup(), UNLOCK_ARTIFACT);
  EXPECT_EQ(Front()->current->object->GetName(), "b");
  ClosePopup();
  // The next segment: 100 to 300, filled to 250 only, no popup.
  EXPECT_EQ(mechanic->bar->segmentLow, 100u);
  EXPECT_EQ(mechanic->bar->segmentHigh, 300u);
  // The sequence goes once it has played out; its panel's widgets stay in the widget's tree.
  const Vyr::StrongRef<Vyr::GUITextWidget> label = mechanic->bar->experienceLabel;
  const Vyr::StrongRef<DskUnlockBarFill> fill = mechanic->bar->fill;
  EXPECT_EQ(RunToPopup(), 0);
  EXPECT_EQ(label->GetLabel(), "250 / 300");
  // The segment runs from 100 to 300, so 250 is (250 - 100) / 200, three quarters of 400.
  EXPECT_FLOAT_EQ(fill->fillWidth, 300.0f);
  EXPECT_EQ(widget->state, DskUnlockSequenceWidget::FINISHED);
}

TEST_F(UnlockSequenceTest, APendingCosmeticIsPresentedAndTheNextOneStaysPending) {
  Outfit("o1", 1);
  Outfit("o2", 1);
  // "o2" is taken although "o1" comes first in the list, which shows that the kept item is used
  // and no new roll is made for the first threshold.
  Unlocks().pendingUnlock = DskUnlockEntry{UNLOCK_OUTFIT, "o2"};
  // 80 in total: the first threshold (70) is reached, the second (210) is not.
  Progress(80);
  widget->Setup(knight.Get(), 80, 0, false, false, "save", false, GAME_VARIANT_STANDARD);
  EXPECT_EQ(Unlocks().unlocks, (std::vector<DskUnlockEntry>{{UNLOCK_OUTFIT, "o2"}}));
  // The next cosmetic is rolled now and kept for the next run.
  ASSERT_TRUE(Unlocks().pendingUnlock);
  // Only o1 is still locked after o2, so the roll has one possible result and needs no stepped
  // draw source.
  EXPECT_EQ(Unlocks().pendingUnlock->name, "o1");
  auto* cosmetic = Front();
  ASSERT_EQ(cosmetic->items.size(), 1u);
  // The list holds only the item for the next threshold, 210, while the bar still ends at 70. The
  // item being presented has thus already left the list.
  EXPECT_EQ(cosmetic->items.front().value, 210u);
  EXPECT_EQ(cosmetic->bar->segmentHigh, 70u);
  // Score 0 would not move the bar: here it fills, opens the one popup, then stops short of 210.
  widget->state = DskUnlockSequenceWidget::RUNNING;
  EXPECT_EQ(RunToPopup(), UNLOCK_OUTFIT);
  ClosePopup();
  EXPECT_EQ(cosmetic->bar->segmentLow, 70u);
  EXPECT_EQ(cosmetic->bar->segmentHigh, 210u);
}

TEST_F(UnlockSequenceTest, AVictoryPresentsSpecialThenTormentThenCosmeticMechanicAndCompanion) {
  Companion("hound", 50);
  // The owl needs 500 and the companion score is 100, so only the hound may be recorded and shown.
  Companion("owl", 500);
  auto* torment = new DskTormentClass("gloom");
  torment->tormentPoints = 1;
  torment->isUnlockedFirst = true;
  torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
  Artifact("a", "knight")->unlockExp = 10;
  Outfit("o1", 1);
  // One total of 100 passes all the marks at once: the artifact at 10, the cosmetic at 70 and,
  // through the companion score, the hound at 50.
  Progress(100, 100);
  // Both flags are true here. With both false, as in the other tests, the special, torment and
  // companion sequences are left out and only two remain.
  widget->Setup(knight.Get(), 100, 0, true, true, "save", false, GAME_VARIANT_STANDARD);
  ASSERT_EQ(widget->Sequences().size(), 5u);
  EXPECT_NE(dynamic_cast<DskUnlockSequenceSpecial*>(widget->Sequences()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<DskUnlockSequenceTorment*>(widget->Sequences()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<DskUnlockSequenceCosmetic*>(widget->Sequences()[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<DskUnlockSequenceMechanic*>(widget->Sequences()[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<DskUnlockSequenceCompanion*>(widget->Sequences()[4].get()), nullptr);
  // Checked before the first update: Setup itself writes the record, so the popups below only show
  // what is already saved in the data.
  EXPECT_EQ(Unlocks().unlockedTorments, (std::vector<std::string>{"gloom"}));
  EXPECT_EQ(Unlocks().unlockedCompanions, (std::vector<std::string>{"hound"}));
  // Shortens the fills so that every popup comes up within the helper's limit; it must not drop
  // any of them.
  widget->Skip();
  widget->state = DskUnlockSequenceWidget::RUNNING;
  std::vector<uint8_t> kinds;
  // Each round runs to one popup, notes its kind and closes it. Without the closing the same popup
  // would still be open and be noted again.
  for (uint8_t kind; (kind = RunToPopup()) != 0;) {
    kinds.push_back(kind);
    ClosePopup();
  }
  // The first victory opens the endless game; then the torment, the outfit, the artifact, the hound.
  EXPECT_EQ(kinds, (std::vector<uint8_t>{UNLOCK_ENDLESS, UNLOCK_TORMENT, UNLOCK_OUTFIT, UNLOCK_ARTIFACT,
                                         UNLOCK_COMPANION}));
  EXPECT_EQ(widget->state, DskUnlockSequenceWidget::FINISHED);
  EXPECT_TRUE(game->IsPendingSave());
}

TEST_F(UnlockSequenceTest, SkipModeIsQuickAndSilentScoreZeroStandsStillAndEveryPopupStillOpens) {
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  // The sounds are found by name, so they are registered without any audio data; the recording
  // output needs only the names.
  for (const char* name : {DskUnlockBar::kPointSound, DskUnlockSequenceWidget::kBadgeSound})
    sounds->InsertObject(new Vyr::Sound(name));
  RecordingOutput output;
  EmwSoundOutput::Set(&output);
  Artifact("a", "knight")->unlockExp = 100;
  struct Case {
    // "frames" is the number of updates of 0.25 s until a popup opens or the sequence is done: a
    // fill of 1 s takes 4, the skipped one of 0.1 s ends within the first. A score of 0 still
    // waits the full second.
    bool skip;
    uint32_t experience, score;
    size_t pointSounds;
    int frames;
    bool popup;
  };
  // Each case presents "a" anew: the record of the one before is dropped. Score 0 short of the
  // threshold: the bar stands at 50 of 100, silent, and no popup opens.
  for (const Case& c : {Case{false, 250, 200, 1, 4, true}, Case{true, 250, 200, 0, 1, true},
                        Case{false, 50, 0, 0, 4, false}}) {
    SCOPED_TRACE(c.skip ? "skip" : c.score ? "normal" : "score 0");
    output.plays.clear();
    Unlocks().characterUnlocks.clear();
    Progress(c.experience);
    // A new widget for each case, since one that has run keeps its state. Only two panels are
    // needed, as both flags are false and no companion sequence is made.
    widget = new DskUnlockSequenceWidget("Unlocks");
    for (const char* panel : {"Mechanical Unlock", "Cosmetic Unlock"}) widget->InsertObject(new Vyr::GUIWidget(panel), 0, 1);
    widget->Setup(knight.Get(), c.score, 0, false, false, "save", false, GAME_VARIANT_STANDARD);
    widget->Sequences().pop_front();
    // Called after Setup, so it has to change the bars that already exist; the duration is read
    // right after it.
    if (c.skip) widget->Skip();
    DskUnlockSequence* mechanic = Front();
    EXPECT_FLOAT_EQ(mechanic->bar->duration, c.skip ? 0.1f : 1.0f);
    if (c.score == 0) { EXPECT_EQ(mechanic->bar->from, mechanic->bar->to); }
    widget->state = DskUnlockSequenceWidget::RUNNING;
    int frames = 0;
    // Ends at a popup or when the sequence is done, whichever comes first. The limit of 10 is well
    // above the 4 updates expected.
    while (!mechanic->popupOpen && !mechanic->done && frames < 10) {
      widget->UpdateWidget(0.25, {0, 0, 0});
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(mechanic->popupOpen, c.popup);
    EXPECT_EQ(output.Count(DskUnlockBar::kPointSound), c.pointSounds);
    // Skipping silences the filling bar but not the badge, which sounds once for each popup that
    // opens.
    EXPECT_EQ(output.Count(DskUnlockSequenceWidget::kBadgeSound), c.popup ? 1u : 0u);
    if (c.popup) ClosePopup();
    if (!c.popup) { EXPECT_EQ(mechanic->bar->experienceLabel->GetLabel(), "50 / 100"); }
  }
  // The output is a local object, so it must be taken out before the function returns and destroys
  // it.
  EmwSoundOutput::Set(nullptr);
}

// The first run of a class presents what stands at 0 (its starting artifacts and cards) first: that
// item titles the bar, a full segment of zero length, as any first item does; the next threshold's
// segment follows from 0.
TEST_F(UnlockSequenceTest, AFirstUnlockAtZeroTitlesItsBar) {
  Artifact("from the start", "knight")->unlockExp = 0;
  Artifact("later", "knight")->unlockExp = 100;
  Progress(40);
  widget->Setup(knight.Get(), 40, 0, false, false, "save", false, GAME_VARIANT_STANDARD);
  auto* mechanic = widget->Sequences()[1].get();
  ASSERT_TRUE(mechanic->bar);
  // Setup already takes the first item, so the bar has its title and segment before the first
  // update.
  ASSERT_TRUE(mechanic->current);
  EXPECT_EQ(mechanic->current->object->GetName(), "from the start");
  EXPECT_EQ(mechanic->bar->title->GetLabel(), Text("rewards_summary_artifact_end"));
  EXPECT_EQ(mechanic->bar->segmentLow, 0u);
  EXPECT_EQ(mechanic->bar->segmentHigh, 0u);
  // The fill is a share of the segment, and this one has the length 0. It must count as full
  // instead of dividing by zero.
  EXPECT_FLOAT_EQ(mechanic->bar->fill->fillWidth, 400.0f) << "a segment of no length is full";
  widget->Sequences().pop_front();
  widget->state = DskUnlockSequenceWidget::RUNNING;
  EXPECT_EQ(RunToPopup(), UNLOCK_ARTIFACT);
  ClosePopup();
  // Up to the sequence's end, with no other popup: the widget lets go of a finished sequence at its
  // next update, so the bar is read before that.
  for (int i = 0; i < 200 && !mechanic->done; ++i) {
    // RunToPopup is not used here because it goes on until the widget is finished, by which time
    // the sequence is gone and the pointer would dangle.
    widget->UpdateWidget(0.25, {0, 0, 0});
    ASSERT_FALSE(mechanic->popupOpen);
  }
  ASSERT_TRUE(mechanic->done);
  EXPECT_EQ(mechanic->bar->segmentLow, 0u);
  EXPECT_EQ(mechanic->bar->segmentHigh, 100u);
  EXPECT_EQ(mechanic->bar->experienceLabel->GetLabel(), "40 / 100");
}

TEST_F(UnlockSequenceTest, AClassWithNothingLeftShowsAllUnlockedFromTheStart) {
  Progress(0);
  widget->Setup(knight.Get(), 0, 0, false, false, "save", false, GAME_VARIANT_STANDARD);
  auto* mechanic = widget->Sequences()[1].get();
  // With no artifact or card to come, the sequence is done straight after Setup, without any
  // update. Such a sequence must not wait for a bar that has nothing to fill.
  EXPECT_TRUE(mechanic->done);
  EXPECT_EQ(mechanic->bar->title->GetLabel(), Text("run_summary_all_unlocked"));
  // The label has no parent left, so it is out of the panel and not drawn. The bar still holds a
  // reference to it, which is why it can be asked here.
  EXPECT_EQ(mechanic->bar->experienceLabel->GetParentCount(), 0u);
}

}  // namespace
}  // namespace RunTest
