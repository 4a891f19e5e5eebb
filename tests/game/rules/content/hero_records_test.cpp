// The records of the hero content: every version each class reads, the defaults of fields an older
// record lacks, the refused next version, and the current layout every class writes back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// The version byte of the first record of a tree: after the stream header, the class name, the
// id, the object name and the record size.
uint8_t RecordVersion(const std::vector<uint8_t>& bytes, const std::string& cls, const std::string& name) {
  // A name is stored as a four-byte length and its characters. For class "UnlockHolder" and object
  // "knight" the sum is 4 + 4 + 12 + 4 + 4 + 6 + 4 = 38, the index of the version byte. Both names
  // must be the ones in the stream, or the index points at another byte.
  size_t at = 4 + 4 + cls.size() + 4 + 4 + name.size() + 4;
  // Too short a stream gives 0xff, which is none of the versions used here, so the comparison
  // fails instead of reading past the end.
  return at < bytes.size() ? bytes[at] : 0xff;
}

// Describes one class for the version test. The writer and the check both get the version, so one
// pair of functions serves all versions: a field that came later is written only from its version
// on, and the check expects its default before that. Written values are chosen to differ from the
// defaults, otherwise a field that was never read would go unnoticed.
struct VersionCase {
  const char* cls;
  uint8_t oldest;
  uint8_t current;
  // Only exactly the current version is read.
  bool exact;
  // The fields of a record of version `v`, written after its version byte.
  std::function<void(FieldWriter&, uint8_t v)> fields;
  // Checks the fields of a loaded record of version `v`.
  std::function<void(Vyr::Object*, uint8_t v)> check;
};

// The table is built on the first call and shared afterwards. A new record version needs a higher
// current number, its field in the writer and both outcomes in the check.
const std::vector<VersionCase>& Cases() {
  static const std::vector<VersionCase> cases = {
      {"DskArtifactClass", 1, 5, false,
       [](FieldWriter& w, uint8_t v) {
         w.U32(7).Text("art.tex").Text("pref").Text("knight").U32(2).U32(40).Float(0.5f);
         w.U16(5).U16(7).U16(2).U16(9).U32(3);
         // Later fields are not all at the end of the record: this byte stands before one that
         // version 1 already has. The order of the writes is the layout, so moving a line changes
         // what is read into which field.
         if (v >= 2) w.Byte(1);
         w.Byte(0);
         if (v >= 3) w.Text("note");
         if (v >= 4) w.Byte(1);
         w.Text("b,a");
         if (v >= 5) w.Byte(1);
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* a = Vyr::Cast<DskArtifactClass>(o);
         EXPECT_EQ(a->spriteId, 7u);
         EXPECT_EQ(a->textureOverride, "art.tex");
         EXPECT_EQ(a->utfPrefix, "pref");
         EXPECT_EQ(a->className, "knight");
         EXPECT_EQ(a->type, 2);
         EXPECT_EQ(a->unlockExp, 40u);
         EXPECT_EQ(a->weight, 0.5f);
         // The stored range has to come through in all versions, even below 4, where the switch
         // that defines it is off.
         EXPECT_EQ(a->GetStoredTormentRange(), (Vyr::Point2D<uint16_t>{5, 7}));
         EXPECT_EQ(a->floorRange, (Vyr::Point2D<uint16_t>{2, 9}));
         EXPECT_EQ(a->startingCost, 3u);
         EXPECT_EQ(a->temporary, v >= 2);
         EXPECT_FALSE(a->reservedFlag);
         EXPECT_EQ(a->reservedText, v >= 3 ? "note" : "");
         EXPECT_EQ(a->defineTormentRange, v >= 4);
         // Written as "b,a" and read as "a,b": the tags come back in sorted order. The check also
         // holds after saving and loading again.
         EXPECT_EQ(a->GetTags(), "a,b");
         EXPECT_EQ(a->isVisible, v >= 5);
       }},
      {"DskCharacterClass", 1, 3, false,
       [](FieldWriter& w, uint8_t v) {
         w.Text("hero").U32(30).U32(12).U32(4).Text("hero.tex").U32(5).U32(6);
         if (v >= 2) w.Text("note").Byte(0);
         if (v >= 3) w.Byte(1);
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* c = Vyr::Cast<DskCharacterClass>(o);
         EXPECT_EQ(c->utfPrefix, "hero");
         EXPECT_EQ(c->startHp, 30u);
         EXPECT_EQ(c->startGemstones, 12u);
         EXPECT_EQ(c->portraitSpriteId, 4u);
         EXPECT_EQ(c->textureOverride, "hero.tex");
         EXPECT_EQ(c->classIconSpriteId, 5u);
         EXPECT_EQ(c->classIconBigSpriteId, 6u);
         EXPECT_EQ(c->reservedText, v >= 2 ? "note" : "");
         // This flag defaults to true, so the record writes 0 and the field is true only where
         // version 1 lacks it.
         EXPECT_EQ(c->reservedFlag, v < 2);
         EXPECT_EQ(c->IsUnlockedFromStart(), v >= 3);
       }},
      {"DskCharacterLook", 1, 4, false,
       [](FieldWriter& w, uint8_t v) {
         w.Text("fig.hier").Text("fig.anim").Byte(0);
         // Ten different numbers, so that swapped fields are noticed: 1 and 2 are the anim
         // object's offset, 5 and 6 the shield offset, 9 the collider's z and 10 its centre
         // offset.
         for (float f : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f}) w.Float(f);
         w.Text("ava.tex").U32(3).Byte(0);
         if (v >= 2) w.Text("note");
         if (v >= 3) w.Text("knight");
         if (v >= 4) {
           w.Byte(3).Byte(5).Byte(3).Byte(5);
           // Sixteen more bytes follow the four season bytes and belong to the layout, so a record
           // without them would be too short.
           for (int i = 0; i < 16; ++i) w.Byte(0);
         }
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* l = Vyr::Cast<DskCharacterLook>(o);
         EXPECT_EQ(l->dungHierarchy, "fig.hier");
         EXPECT_EQ(l->animObj, "fig.anim");
         EXPECT_EQ(l->rarity, 0);
         EXPECT_EQ(l->animObjOffset, (Vyr::Point2D<float>{1, 2}));
         EXPECT_EQ(l->dungeonShieldOffset, (Vyr::Point2D<float>{5, 6}));
         EXPECT_EQ(l->colliderSize.z, 9.f);
         EXPECT_EQ(l->colliderCenterOffset, 10.f);
         EXPECT_EQ(l->textureOverride, "ava.tex");
         EXPECT_EQ(l->defaultAvatar, 3u);
         EXPECT_FALSE(l->reservedFlag);
         EXPECT_EQ(l->reservedText, v >= 2 ? "note" : "");
         EXPECT_EQ(l->className, v >= 3 ? "knight" : "");
         const uint8_t season[4] = {l->seasonStartMonth, l->seasonStartDay, l->seasonEndMonth, l->seasonEndDay};
         // Records before version 4 have no season and get the defaults, start month 1 and day 2,
         // end month 1 and day 1.
         const std::vector<uint8_t> expected = v >= 4 ? std::vector<uint8_t>{3, 5, 3, 5} : std::vector<uint8_t>{1, 2, 1, 1};
         EXPECT_EQ(std::vector<uint8_t>(season, season + 4), expected);
       }},
      {"DskCompanionClass", 1, 3, false,
       [](FieldWriter& w, uint8_t v) {
         w.U32(500).U16(3).U16(8).Byte(2).U32(4).Text("knight").Text("knight_look").Byte(0);
         if (v >= 2) w.Text("note");
         if (v >= 3) w.Byte(1);
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* c = Vyr::Cast<DskCompanionClass>(o);
         // The rarity of 2 in the record matters here, as the unlock experience of a companion
         // reads as 0 until its rarity is 2.
         EXPECT_EQ(c->GetUnlockExp(), 500u);
         EXPECT_EQ(c->tormentRange, (Vyr::Point2D<uint16_t>{3, 8}));
         EXPECT_EQ(c->rarity, 2);
         EXPECT_EQ(c->ai, 4);
         EXPECT_EQ(c->className, "knight");
         EXPECT_EQ(c->look, "knight_look");
         EXPECT_FALSE(c->reservedFlag);
         EXPECT_EQ(c->reservedText, v >= 2 ? "note" : "");
         EXPECT_EQ(c->GetDefineTormentRange(), v >= 3);
       }},
      {"DskCompanionCardConfig", 1, 1, true, [](FieldWriter& w, uint8_t) { w.Text("strike").Byte(0); },
       [](Vyr::Object* o, uint8_t) {
         auto* c = Vyr::Cast<DskCompanionCardConfig>(o);
         EXPECT_EQ(c->GetCardName(), "strike");
         EXPECT_FALSE(c->IsAdded());
       }},
      {"DskCompanionArtifactConfig", 1, 1, true, [](FieldWriter& w, uint8_t) { w.Text("lamp").Byte(5); },
       [](Vyr::Object* o, uint8_t) {
         auto* c = Vyr::Cast<DskCompanionArtifactConfig>(o);
         EXPECT_EQ(c->GetArtifactName(), "lamp");
         // The record holds 5 for this flag, not 1, and must still read as added.
         EXPECT_TRUE(c->IsAdded());
       }},
      {"DskCompanionFloorConfig", 1, 1, true, [](FieldWriter& w, uint8_t) { w.U16(4).U16(33); },
       [](Vyr::Object* o, uint8_t) {
         auto* f = Vyr::Cast<DskCompanionFloorConfig>(o);
         EXPECT_EQ(f->floor, 4);
         EXPECT_EQ(f->maxHp, 33);
       }},
      {"DskVoicelineClass", 1, 3, false,
       [](FieldWriter& w, uint8_t v) {
         w.Text("greet").Text("").Text("knight").Byte(2).Byte(6).U32(9).Byte(0);
         if (v >= 2) w.Text("note");
         if (v >= 3) {
           w.Byte(12).Byte(24).Byte(12).Byte(26);
           for (int i = 0; i < 16; ++i) w.Byte(0);
         }
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* l = Vyr::Cast<DskVoicelineClass>(o);
         EXPECT_EQ(l->GetUtfPrefix(), "greet");
         EXPECT_EQ(l->GetClassName(), "knight");
         EXPECT_EQ(l->category, 2);
         EXPECT_EQ(l->rarity, 6);
         EXPECT_EQ(l->shortcut, 9);
         EXPECT_FALSE(l->reservedFlag);
         EXPECT_EQ(l->reservedText, v >= 2 ? "note" : "");
         // 24 is written from version 3 on; an older record gets the default start day 2 and,
         // below, end month 1 instead of 12.
         EXPECT_EQ(l->seasonStartDay, v >= 3 ? 24 : 2);
         EXPECT_EQ(l->seasonEndMonth, v >= 3 ? 12 : 1);
       }},
      {"DskEmoticonClass", 1, 2, false,
       [](FieldWriter& w, uint8_t v) {
         w.U32(4).Text("emo.tex").Text("emo_001").Text("").Text("boo.ogg").Float(0.25f).Byte(3).U32(2).Byte(1).Byte(0);
         // Unlike in the classes above, this text is part of version 1 already, so it is written
         // without a condition.
         w.Text("note");
         if (v >= 2) {
           w.Byte(10).Byte(1).Byte(10).Byte(31);
           for (int i = 0; i < 16; ++i) w.Byte(0);
         }
       },
       [](Vyr::Object* o, uint8_t v) {
         auto* e = Vyr::Cast<DskEmoticonClass>(o);
         EXPECT_EQ(e->spriteId, 4);
         EXPECT_EQ(e->textureOverride, "emo.tex");
         EXPECT_EQ(e->utfPrefix, "emo_001");
         EXPECT_EQ(e->soundOverride, "boo.ogg");
         EXPECT_EQ(e->GetSoundVolume(), 0.25f);
         EXPECT_EQ(e->rarity, 3);
         EXPECT_EQ(e->shortcut, 2);
         EXPECT_TRUE(e->isBattle);
         EXPECT_FALSE(e->reservedFlag);
         EXPECT_EQ(e->reservedText, "note");
         EXPECT_EQ(e->seasonStartMonth, v >= 2 ? 10 : 1);
         EXPECT_EQ(e->seasonEndDay, v >= 2 ? 31 : 1);
       }},
  };
  return cases;
}

class HeroRecordTest : public ContentFixture {};

// Takes every readable version through a full round: build the bytes, load, check, save, load
// again, check again. After the versions of a class it tries the ones that must be refused.
TEST_F(HeroRecordTest, EachClassReadsItsVersionsRefusesTheNextAndWritesTheCurrentLayout) {
  for (const VersionCase& c : Cases()) {
    for (int v = c.oldest; v <= c.current; ++v) {
      SCOPED_TRACE(std::string(c.cls) + " v" + std::to_string(v));
      const uint8_t version = uint8_t(v);
      auto bytes = OneRecordTree(c.cls, "old", [&](FieldWriter& w) {
        w.Byte(version);
        c.fields(w, version);
      });
      auto loaded = Adopt<Vyr::Object>(LoadTree(bytes));
      ASSERT_TRUE(loaded);
      c.check(loaded.Get(), version);
      // Written back in the current layout, which reads back to the same values and bytes.
      auto saved = SaveTree(loaded.Get());
      // The name is asked of the object and not taken as "old", because the companion configs name
      // themselves after their sign and content. A name of another length would move the index of
      // the version byte.
      EXPECT_EQ(RecordVersion(saved, c.cls, loaded->GetName()), c.current);
      auto again = Adopt<Vyr::Object>(LoadTree(saved));
      ASSERT_TRUE(again);
      // Still checked against the old version: the defaults filled in on the first load are now
      // written out as real fields and must come back unchanged.
      c.check(again.Get(), version);
      // Saving once more must give the same bytes, so nothing drifts from one save to the next.
      EXPECT_EQ(SaveTree(again.Get()), saved);
    }
    SCOPED_TRACE(c.cls);
    // Writes a version that should be refused, followed by all fields of the current one. The
    // record is thus complete, and a null result is down to the version byte, not to missing data.
    auto refused = [&](uint8_t version) {
      return LoadTree(OneRecordTree(c.cls, "new", [&](FieldWriter& w) {
        w.Byte(version);
        c.fields(w, c.current);
      }));
    };
    EXPECT_EQ(refused(uint8_t(c.current + 1)), nullptr);
    // Classes that read exactly one version must refuse the one below it too. For the others
    // version 0 is not tried.
    if (c.exact) {
      EXPECT_EQ(refused(0), nullptr);
    }
  }
}

// The unlock record of a hero class is stored bare, inside the progress file's own records.
class UnlockHolder : public Vyr::Object {
  VYR_DECLARE_CLASS(UnlockHolder)
 public:
  explicit UnlockHolder(std::string name) : Object(std::move(name)) {}
  // The holder adds no bytes of its own, so the version byte of the unlock record is the first
  // byte of the holder's record. RecordVersion relies on that.
  bool Serialize(Vyr::ObjectSerializator* s) override { return record.Serialize(s); }
  DskClassUnlockRecord record;
};
// The class has to be registered and buildable, since loading creates the holder from the class
// name in the stream.
VYR_CLASS(UnlockHolder, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(UnlockHolder)

TEST_F(HeroRecordTest, UnlockRecordsReadTheirVersionsFieldsAndRefuseVersionFour) {
  // Runs one past the newest version. Version 4 is written with all fields of version 3, so its
  // refusal cannot come from a short record.
  for (uint8_t version = 1; version <= 4; ++version) {
    SCOPED_TRACE(int(version));
    auto bytes = OneRecordTree("UnlockHolder", "knight", [&](FieldWriter& w) {
      w.Byte(version).U32(100).U32(2);
      if (version >= 2) w.U32(3);
      if (version >= 3) w.Byte(1);
    });
    auto holder = Adopt<UnlockHolder>(LoadTree(bytes));
    if (version == 4) {
      EXPECT_FALSE(holder);
      continue;
    }
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->record.companionScore, 100u);
    EXPECT_EQ(holder->record.experience, 2u);
    // Fields the version lacks must be 0 and false, while the record writes 3 and 1 where it has
    // them.
    EXPECT_EQ(holder->record.winCount, version >= 2 ? 3u : 0u);
    EXPECT_EQ(holder->record.classUnlocked, version >= 3);
    auto saved = SaveTree(holder.Get());
    // The saved version is 3 whichever one was read, so an old record is brought up to date by
    // saving it.
    EXPECT_EQ(RecordVersion(saved, "UnlockHolder", "knight"), 3);
  }
  // A record cut short in a field it announces fails.
  auto cut = OneRecordTree("UnlockHolder", "knight", [](FieldWriter& w) { w.Byte(2).U32(1).U32(2); });
  // Version 2 promises a win count after the two numbers, but the record ends there. The load has
  // to fail as a whole and not return a holder with a default in that field.
  EXPECT_EQ(LoadTree(cut), nullptr);
}

}  // namespace
}  // namespace ContentTest
