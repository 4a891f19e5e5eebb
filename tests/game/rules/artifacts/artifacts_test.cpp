/*
 * Checks artifact and location rules without a battle: parsing the forced card id, finding
 * locations by name, the binary records of reward behaviours, and where extra gems land in a
 * reward list. The record tests write an object to a memory file, rewind it, and read it back into
 * a fresh object, then overwrite the version byte to see which versions are accepted. A serializer
 * built with false writes and one built with true reads. The tests share only the fixture's fresh
 * root and its log.
 */
#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

class ArtifactsTest : public VyrTest::FreshRootTest {};

TEST_F(ArtifactsTest, TheForcedCardIdIsParsedFromTheInstanceParameter) {
  StrongRef<DskArtifactClass> cls(new DskArtifactClass("ring"));
  struct Case {
    const char* parameter;
    int16_t id;
  };
  // The leading number is taken and trailing text ignored, so "5x" gives 5. Text without digits
  // gives -1, as does a number outside the 16-bit range: 32767 is kept and 32768 is not. An empty
  // parameter gives 0.
  for (const Case& c : {Case{"12", 12}, Case{"-7", -7}, Case{"5x", 5}, Case{"-", -1}, Case{"abc", -1},
                        Case{"32767", 32767}, Case{"32768", -1}, Case{"-32768", -32768}, Case{"99999999999", -1},
                        Case{"", 0}}) {
    SCOPED_TRACE(c.parameter);
    StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(cls.Get(), 1));
    instance->SetParameter(c.parameter);
    // Each case has to be judged on its own log lines, since the check below also demands that the
    // line is absent.
    log->Clear();
    EXPECT_EQ(DskForceStartingCardBehaviour::GetCardId(*instance), c.id);
    // Only an empty parameter is reported as missing. Unreadable text such as "abc" gives -1
    // without this line.
    EXPECT_EQ(log->Contains("DskForceStartingCardBehaviour::GetCardId (ring) -> missing instance param"),
              std::string(c.parameter).empty());
  }
}

TEST_F(ArtifactsTest, LocationsAreFoundByExactNameAndTheirRecordsNeedVersionOne) {
  StrongRef<DskLocationManager> manager(new DskLocationManager("Locations"));
  auto* camp = new DskLocationClass("camp");
  manager->InsertObject(camp, 0, 1);
  // The lookup is static and reaches the manager built above. Names are case-sensitive, so "Camp"
  // finds nothing.
  EXPECT_EQ(DskLocationManager::FindByName("camp"), camp);
  EXPECT_EQ(DskLocationManager::FindByName("Camp"), nullptr);
  EXPECT_EQ(camp->GetTextId(), "adventure_location_camp");

  camp->className = "knight";
  camp->utfPrefix = "c";
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(camp->Serialize(&out));
  }
  StrongRef<DskLocationClass> read(new DskLocationClass("read"));
  // Writing left the position at the end of the file, so it is rewound before reading.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  ASSERT_TRUE(read->Serialize(&in));
  EXPECT_EQ(read->className, "knight");
  EXPECT_EQ(read->utfPrefix, "c");
  // This record begins with its version byte, so changing the first byte turns it into version 2,
  // which must be refused.
  file->Bytes()[0] = 2;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(read->Serialize(&in));
}

// The card-choice record is version 2; version 1 lacks the rarity bumps, and later ones are refused.
// The extra-gems record takes version 1 only.
TEST_F(ArtifactsTest, RewardBehaviourRecordsRoundTripAndRefuseOtherVersions) {
  StrongRef<DskChangeCardRewardChoiceBehaviour> choice(new DskChangeCardRewardChoiceBehaviour("lens"));
  EXPECT_EQ(choice->rarity, 5);
  choice->rarity = 2;
  choice->change = -3;
  choice->rarityBumps = 7;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(choice->Serialize(&out));
  }
  // The offset is counted back from the end, 1 + 1 + 2 + 4 = 8 bytes, so it holds whatever is
  // written ahead of these fields.
  const size_t version = file->Bytes().size() - 8;  // version, rarity, change (16), bumps (32)
  ASSERT_EQ(file->Bytes()[version], 2);
  struct Case {
    uint8_t version;
    bool ok;
    int32_t bumps;
  } cases[] = {{2, true, 7}, {1, true, 0}, {3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    file->Bytes()[version] = c.version;
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    StrongRef<DskChangeCardRewardChoiceBehaviour> read(new DskChangeCardRewardChoiceBehaviour("read"));
    // A value that no case expects tells a field that was read or reset from one that was left
    // untouched. Version 1 has to turn the 99 into 0.
    read->rarityBumps = 99;
    Vyr::StreamSerializator in(file.Get(), true);
    ASSERT_EQ(read->Serialize(&in), c.ok);
    // After a refused read the fields aren't checked, so nothing is promised about their contents.
    if (!c.ok) continue;
    EXPECT_EQ(read->rarity, 2);
    EXPECT_EQ(read->change, -3);
    EXPECT_EQ(read->rarityBumps, c.bumps);
  }

  StrongRef<DskExtraGemsRewardBehaviour> gems(new DskExtraGemsRewardBehaviour("pouch"));
  gems->count = 4;
  gems->tooltip = "pouch_tip";
  file = new Vyr::VectorFile;
  {
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(gems->Serialize(&out));
  }
  // The version byte, a 4-byte count, a 4-byte text length and the nine characters of "pouch_tip"
  // make 18 bytes. A tooltip of another length would move this offset.
  const size_t gemsVersion = file->Bytes().size() - (1 + 4 + 4 + 9);
  ASSERT_EQ(file->Bytes()[gemsVersion], 1);
  for (uint8_t v : {uint8_t(1), uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(v));
    file->Bytes()[gemsVersion] = v;
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    StrongRef<DskExtraGemsRewardBehaviour> read(new DskExtraGemsRewardBehaviour("read"));
    Vyr::StreamSerializator in(file.Get(), true);
    ASSERT_EQ(read->Serialize(&in), v == 1);
    if (v != 1) continue;
    EXPECT_EQ(read->count, 4);
    EXPECT_EQ(read->tooltip, "pouch_tip");
  }
}

// The can't-skip record is a version byte and the kind; the two parameter-change records a version
// byte, the kind, the parameter and a 16-bit change. Only version 1 reads.
TEST_F(ArtifactsTest, SkipAndParameterChangeRecordsTakeVersionOneOnly) {
  // Returns the bytes by value, so they outlive the file, which is released when the lambda ends.
  auto write = [](DskArtifactBehaviour* b) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::StreamSerializator out(file.Get(), false);
    EXPECT_TRUE(b->Serialize(&out));
    return file->Bytes();
  };
  auto read = [](DskArtifactBehaviour* b, const std::vector<uint8_t>& bytes) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    Vyr::StreamSerializator in(file.Get(), true);
    return b->Serialize(&in);
  };
  StrongRef<DskCantSkipRewardBehaviour> demand(new DskCantSkipRewardBehaviour("demand"));
  EXPECT_EQ(demand->type, RewardCardChoice);
  demand->type = RewardCompanionChoice;
  StrongRef<DskChangeCharParamOnSkippingRewardBehaviour> skip(new DskChangeCharParamOnSkippingRewardBehaviour("s"));
  // The defaults matter because a behaviour that sets nothing acts on them: kind 0, parameter 1
  // and no change.
  EXPECT_EQ((std::vector<int>{skip->rewardKind, skip->param, skip->change}), (std::vector<int>{0, 1, 0}));
  skip->rewardKind = RewardCardChoice;
  skip->param = CP_MAX_HP;
  // The value is negative and too large for one byte, so losing the sign or the high byte would
  // show.
  skip->change = -300;
  StrongRef<DskChangeCharParamOnChoosingRewardBehaviour> choose(new DskChangeCharParamOnChoosingRewardBehaviour("c"));
  choose->rewardKind = RewardArtifact;
  choose->param = CP_GEMSTONES;
  choose->change = 12;

  EXPECT_EQ(write(demand.Get()), (std::vector<uint8_t>{1, 4}));
  // As 16 bits, -300 is 65536 - 300 = 65236 = 0xfed4, and the low byte comes first: d4, then fe.
  EXPECT_EQ(write(skip.Get()), (std::vector<uint8_t>{1, 1, 2, 0xd4, 0xfe}));
  EXPECT_EQ(write(choose.Get()), (std::vector<uint8_t>{1, 3, 0, 12, 0}));
  // The other bytes are the valid ones from above, so the version is the only reason for a read to
  // fail.
  for (uint8_t version : {0, 1, 2}) {
    SCOPED_TRACE(int(version));
    StrongRef<DskCantSkipRewardBehaviour> demandBack(new DskCantSkipRewardBehaviour("d"));
    EXPECT_EQ(read(demandBack.Get(), {version, 4}), version == 1);
    StrongRef<DskChangeCharParamOnSkippingRewardBehaviour> skipBack(
        new DskChangeCharParamOnSkippingRewardBehaviour("s"));
    EXPECT_EQ(read(skipBack.Get(), {version, 1, 2, 0xd4, 0xfe}), version == 1);
    StrongRef<DskChangeCharParamOnChoosingRewardBehaviour> chooseBack(
        new DskChangeCharParamOnChoosingRewardBehaviour("c"));
    EXPECT_EQ(read(chooseBack.Get(), {version, 3, 0, 12, 0}), version == 1);
    if (version != 1) continue;
    EXPECT_EQ(demandBack->type, RewardCompanionChoice);
    EXPECT_EQ((std::vector<int>{skipBack->rewardKind, skipBack->param, skipBack->change}),
              (std::vector<int>{1, 2, -300}));
    EXPECT_EQ((std::vector<int>{chooseBack->rewardKind, chooseBack->param, chooseBack->change}),
              (std::vector<int>{3, 0, 12}));
  }
}

TEST_F(ArtifactsTest, ExtraGemsGoAfterTheFirstGemsOptionOrLast) {
  StrongRef<DskExtraGemsRewardBehaviour> gems(new DskExtraGemsRewardBehaviour("pouch"));
  // A zero count still adds an option, and its amount sets it apart from the gem options already
  // in the lists.
  gems->count = 0;
  auto kinds = [](const std::vector<DskRewardOption>& rewards) {
    std::vector<std::pair<int, int32_t>> out;
    for (const DskRewardOption& r : rewards) out.emplace_back(r.kind, r.amount);
    return out;
  };
  auto option = [](uint8_t kind, int32_t amount) {
    DskRewardOption o;
    o.kind = kind;
    o.amount = amount;
    return o;
  };
  std::vector<DskRewardOption> noGems = {option(RewardCardChoice, 3)};
  gems->AlterRewards(nullptr, noGems);
  // With no gems option to follow, the extra one goes to the end. Kind 1 is the card choice and
  // kind 0 the gemstones.
  EXPECT_EQ(kinds(noGems), (std::vector<std::pair<int, int32_t>>{{1, 3}, {0, 0}}));
  // The option carries a tooltip even when the text is empty, which differs from having none.
  ASSERT_TRUE(noGems[1].tooltip.has_value());
  EXPECT_EQ(*noGems[1].tooltip, "");

  std::vector<DskRewardOption> twoGems = {option(RewardCardChoice, 3), option(RewardGemstones, 1),
                                          option(RewardGemstones, 2)};
  gems->AlterRewards(nullptr, twoGems);
  // The new {0, 0} goes straight after the first gems option {0, 1} and before the second {0, 2}.
  // The options already there keep their order and amounts, so the extra gems are never merged
  // into one of them.
  EXPECT_EQ(kinds(twoGems), (std::vector<std::pair<int, int32_t>>{{1, 3}, {0, 1}, {0, 0}, {0, 2}}));
}

}  // namespace
