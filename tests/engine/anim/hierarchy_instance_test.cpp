// Hierarchy instances: draw records by direction and turned body types, states and shown parts,
// movers, and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hier_mover_walk.h"
#include "engine/storage/stream_serializator.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

using AnimTest::MakeFigure;
using AnimTest::Names;
using Vyr::HierHierarchy;
using Vyr::HierHierarchyInstance;
using Vyr::StrongRef;

using Strings = std::vector<std::string>;

// Each test gets the sixteen-direction figure from MakeFigure and one instance of it. Tests change
// the hierarchy's fields directly while the instance lives, and the instance picks the changes up
// at its next update.
class HierarchyInstanceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    hierarchy = StrongRef<HierHierarchy>(MakeFigure());
    // The StrongRef already holds its own reference; this gives back the one MakeFigure took for
    // its caller.
    hierarchy->Release();
    instance.reset(hierarchy->CreateInstance());
    ASSERT_TRUE(instance);
  }
  void TearDown() override {
    // The instance goes before the hierarchy it was made from, and both go before the base class
    // tears down its fixture.
    instance.reset();
    hierarchy = nullptr;
    FreshRootTest::TearDown();
  }
  // The records of every part after an update at (x, y).
  Strings Drawn(float x = 0, float y = 0) {
    // A step of zero seconds brings in a newly set direction without moving fades or clocks on.
    instance->Update(0.0f, x, y);
    Vyr::HierDrawList records;
    instance->BuildRecords(records, x, y, Vyr::Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    return Names(records);
  }
  // Turns the arm's body type by a signed offset.
  void TurnArm(int offset) { instance->body_type_dirs[0] = static_cast<uint8_t>(offset & 0x0F); }
  // Finds a part by its exact name and returns null if there is none. The tests use the result
  // unchecked, so they may ask only for names the figure has.
  Vyr::HierIBodyPartInstance* Part(const char* name) {
    for (uint32_t k = 0; k < instance->GetPartCount(); ++k)
      if (instance->GetPart(k)->m_pBodyPart->GetName() == name) return instance->GetPart(k);
    return nullptr;
  }

  StrongRef<HierHierarchy> hierarchy;
  std::unique_ptr<HierHierarchyInstance> instance;
};

TEST_F(HierarchyInstanceTest, RecordsFollowTheDirectionOrderUnlessABodyTypeIsTurned) {
  instance->SetCurrentDir(2);
  EXPECT_EQ(instance->GetCurrentDir(), 2);
  // SetCurrentDir only records the wish; the applied direction stays at 0 until an update.
  EXPECT_EQ(instance->GetAppliedDir(), 0);
  // With nothing turned, the records keep the order in which the elements were added to the
  // direction, whatever their depths.
  EXPECT_EQ(Drawn(), (Strings{"shadow.2", "body.2", "arm.2", "legs.2"}));
  // Turned, every record is sorted by depth and the arm comes from its own direction.
  TurnArm(1);
  // Sorted by depth: shadow -10, legs -5, body 0, arm 5. The arm's element comes from direction 2
  // + 1 = 3.
  EXPECT_EQ(Drawn(), (Strings{"shadow.2", "legs.2", "body.2", "arm.3"}));
  // The low four bits hold the wanted offset. After the draw the same value also stands in the
  // high four bits, so code that compares the wish must mask the byte.
  EXPECT_EQ(instance->body_type_dirs[0], 0x11);
}

TEST_F(HierarchyInstanceTest, TurnedBodyTypesWrapAroundTheDirections) {
  struct Case {
    uint8_t direction;
    int offset;
    const char* arm;
  };
  // Offsets are kept in four bits and added modulo 16. For example, -3 is stored as 13 and 1 + 13
  // = 14; 12 + 7 = 19 gives 3; and -8 is stored as 8, giving 8 from direction 0.
  const Case cases[] = {{1, -3, "arm.14"}, {12, 7, "arm.3"}, {15, 1, "arm.0"}, {0, -8, "arm.8"}, {6, 0, "arm.6"}};
  for (const Case& c : cases) {
    instance->SetCurrentDir(c.direction);
    TurnArm(c.offset);
    Strings drawn = Drawn();
    // Only presence is checked, because a turned body type changes the order of the records.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.arm), drawn.end()) << int(c.direction) << " " << c.offset;
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "body." + std::to_string(c.direction)), drawn.end());
  }
}

TEST_F(HierarchyInstanceTest, OutOfRangeDirectionsAndBodyTypesStayInsideTheTables) {
  // Eight facings in the count, sixteen in the table: direction 11 draws 3.
  hierarchy->direction_count = 8;
  instance->SetCurrentDir(11);
  EXPECT_EQ(Drawn(), (Strings{"shadow.3", "body.3", "arm.3", "legs.3"}));
  // A body type above 3 has no offset byte: the arm follows the figure.
  hierarchy->direction_count = 16;
  // Type 9 has to be ignored and not held to 3: the byte for type 3 is set to 2 next, and an arm
  // that used it would draw as "arm.6".
  hierarchy->BodyParts()[2]->m_BodyType = 9;
  instance->body_type_dirs[3] = 0x02;
  instance->SetCurrentDir(4);
  Strings drawn = Drawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "arm.4"), drawn.end());
  // Body has type 3, so it does turn: 4 + 2 = 6.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "body.6"), drawn.end());
}

TEST_F(HierarchyInstanceTest, PartsFromIndex128OnAreNotDrawn) {
  StrongRef<HierHierarchy> big(new HierHierarchy("big"));
  auto* direction = new Vyr::HierDirection("dir0");
  big->InsertObject(direction, HierHierarchy::DIRECTIONS, 1);
  for (int k = 0; k < 130; ++k) {
    auto* part = new Vyr::HierBodyPart("part" + std::to_string(k));
    big->InsertObject(part, HierHierarchy::BODY_PARTS, 1);
    // One part on each side of the limit gets an element, so the drawn list shows which of them
    // was left out.
    if (k == 5 || k == 129) {
      auto* element = new Vyr::HierElementSprite("e" + std::to_string(k));
      part->AddElement(element);
      direction->AddElement(element);
    }
  }
  big->BuildDirectionTable();
  std::unique_ptr<HierHierarchyInstance> many(big->CreateInstance());
  // The limit concerns drawing only; the instance still holds all 130 parts.
  EXPECT_EQ(many->GetPartCount(), 130);
  many->Update(0.0f, 0, 0);
  // DrawList belongs to the class, not to an instance. The update alone has put the records there,
  // with no call to BuildRecords.
  EXPECT_EQ(Names(HierHierarchy::DrawList()), (Strings{"e5"}));
}

TEST_F(HierarchyInstanceTest, StatesShowHideOrLeaveEachPart) {
  struct Case {
    float blend;
    float armAfterHalf;  // the arm's alpha 0.15 s after "default" is set again
  };
  // Blends of 0 and 0.001 take effect at once. A blend of 0.3 s has covered half its way after
  // 0.15 s, so alpha is 0.5.
  const Case cases[] = {{0.0f, 1.0f}, {0.001f, 1.0f}, {0.3f, 0.5f}};
  for (const Case& c : cases) {
    // Legs store 2 for "death", which means leave unchanged. Hiding them first makes that visible,
    // as a state that showed them would bring them back.
    instance->SetBodyPartShow("legs", false, 0.0f);
    ASSERT_TRUE(instance->SetState("death", c.blend));
    // The flag changes as soon as the state is set, even while the alpha still has to fade out.
    EXPECT_FALSE(Part("arm")->m_Visible);
    EXPECT_FALSE(Part("legs")->m_Visible) << "legs are left as they were";
    EXPECT_TRUE(Part("body")->m_Visible);
    if (c.blend > 0.001f) {
      EXPECT_FLOAT_EQ(Part("arm")->m_Alpha, 1.0f);
      // Lets the whole 0.3 s blend run, so the arm is at zero before "default" brings it back.
      instance->Update(0.3f, 0, 0);
    }
    EXPECT_FLOAT_EQ(Part("arm")->m_Alpha, 0.0f);
    ASSERT_TRUE(instance->SetState("default", c.blend));
    instance->Update(0.15f, 0, 0);
    EXPECT_NEAR(Part("arm")->m_Alpha, c.armAfterHalf, 1e-5) << c.blend;
    instance->Update(0.15f, 0, 0);
    EXPECT_NEAR(Part("arm")->m_Alpha, 1.0f, 1e-5) << c.blend;
  }
  EXPECT_FALSE(instance->SetState("dancing"));
  // A state the parts store no byte for leaves them alone.
  hierarchy->InsertObject(new Vyr::HierState("added later"), HierHierarchy::STATES, 1);
  // The new state has index 2 and the parts store two bytes. With the arm hidden and the body
  // shown, a default of either kind would change one of them.
  instance->SetBodyPartShow("arm", false, 0.0f);
  EXPECT_TRUE(instance->SetState("added later", 0.0f));
  EXPECT_FALSE(Part("arm")->m_Visible);
  EXPECT_TRUE(Part("body")->m_Visible);
}

TEST_F(HierarchyInstanceTest, ShownPartsAreChosenByNamePatterns) {
  StrongRef<HierHierarchy> h(new HierHierarchy("arms"));
  for (const char* name : {"arm", "arm_left", "leg", "forearm"})
    h->InsertObject(new Vyr::HierBodyPart(name), HierHierarchy::BODY_PARTS, 1);
  struct Case {
    const char* pattern;
    Strings hidden;
  };
  // An empty pattern and "*" match every part. A plain name must match exactly, "arm*" matches
  // names containing "arm", so "forearm" too, and a closing "!" turns the choice around: "arm*!"
  // leaves only "leg".
  const Case cases[] = {{"*", {"arm", "arm_left", "leg", "forearm"}},
                        {"", {"arm", "arm_left", "leg", "forearm"}},
                        {"arm!", {"arm_left", "leg", "forearm"}},
                        {"arm*!", {"leg"}},
                        {"arm*", {"arm", "arm_left", "forearm"}},
                        {"arm", {"arm"}},
                        {"wing", {}}};
  for (const Case& c : cases) {
    // Each pattern gets a new instance, since parts hidden by one case would stay hidden in the
    // next.
    std::unique_ptr<HierHierarchyInstance> figure(h->CreateInstance());
    // The return value tells whether the pattern matched a part, so "wing" gives false.
    EXPECT_EQ(figure->SetBodyPartShow(c.pattern, false, 0.0f), !c.hidden.empty()) << c.pattern;
    Strings hidden;
    for (uint32_t k = 0; k < figure->GetPartCount(); ++k)
      if (!figure->GetPart(k)->m_Visible) {
        hidden.push_back(figure->GetPart(k)->m_pBodyPart->GetName());
        EXPECT_FLOAT_EQ(figure->GetPart(k)->m_Alpha, 0.0f);
      }
    EXPECT_EQ(hidden, c.hidden) << c.pattern;
    EXPECT_EQ(figure->GetBodyPartEnabled("leg"), std::find(c.hidden.begin(), c.hidden.end(), "leg") == c.hidden.end());
  }
  // A name the figure does not have counts as not enabled.
  EXPECT_FALSE(instance->GetBodyPartEnabled("wing"));
}

TEST_F(HierarchyInstanceTest, AHierarchyWithoutBodyPartsMakesNoInstance) {
  StrongRef<HierHierarchy> empty(new HierHierarchy("empty"));
  // Callers must be ready for null here; one body part is enough to get an instance, even without
  // directions.
  EXPECT_EQ(empty->CreateInstance(), nullptr);
  // Without directions there is nothing to draw, and no table to build.
  StrongRef<HierHierarchy> flat(new HierHierarchy("flat"));
  flat->InsertObject(new Vyr::HierBodyPart("body"), HierHierarchy::BODY_PARTS, 1);
  std::unique_ptr<HierHierarchyInstance> figure(flat->CreateInstance());
  ASSERT_TRUE(figure);
  figure->Update(0.1f, 0, 0);
  figure->Render(0.1f, 1, Vyr::Color(0xFFFFFFFFu), false, 0, 0);
  EXPECT_FALSE(flat->HasDirectionTable());
  // The hierarchy was never given a reference speed, so the instance reports the default of 50.
  EXPECT_FLOAT_EQ(figure->GetReferenceSpeed(), 50.0f);
}

// ---- the saved record ----

class InstanceRecordTest : public HierarchyInstanceTest {
 protected:
  // The version is not written into the bytes. Whoever loads them must pass the same number, or
  // the fields are read at the wrong places.
  std::vector<uint8_t> SaveInstance(HierHierarchyInstance& from, int32_t version) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    Vyr::StreamSerializator writer(file.Get(), false);
    EXPECT_TRUE(from.Serialize(&writer, version));
    return file->Bytes();
  }
  bool LoadInstance(HierHierarchyInstance& into, const std::vector<uint8_t>& bytes, int32_t version,
                    std::vector<uint32_t>* ids = nullptr) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes() = bytes;
    Vyr::StreamSerializator reader(file.Get(), true);
    // The lambda captures nothing; the list travels through the `user` pointer. Without a list it
    // is null and the ids are passed over.
    auto note = [](uint32_t& id, Vyr::HierMover*, void* user) {
      if (user) static_cast<std::vector<uint32_t>*>(user)->push_back(id);
    };
    return into.Serialize(&reader, version, note, ids);
  }
};

TEST_F(InstanceRecordTest, MoversComeBackInReverseOrderWithTheirState) {
  auto* colorizer = new Vyr::HierMoverColorizer(3.0f);
  colorizer->flash_color = Vyr::Color(0xFF3366CCu);
  auto* walk = new Vyr::HierMoverWalk();
  instance->InsertMover(colorizer);
  // The second argument appends, so the list runs colorizer, walk, and then the plain mover that
  // is not saved.
  instance->InsertMover(walk, true);
  instance->InsertMover(new Vyr::HierMover(), true);  // not saved
  // Moves the clocks to 1.25 s, so the times compared after the load differ from those of a new
  // instance and new movers.
  instance->Update(1.25f, 0, 0);
  instance->SetCurrentDir(7);
  TurnArm(-2);
  instance->SetWobbleEnabled(true);
  instance->SetWobbleSpeed(3.5f);
  instance->SetBodyPartShow("arm", false, 0.5f);
  const std::vector<uint32_t> savedIds = {colorizer->saved_id, walk->saved_id};
  const std::vector<uint8_t> bytes = SaveInstance(*instance, 6);

  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  copy->InsertMover(new Vyr::HierMoverWalk());  // replaced by the loaded movers
  std::vector<uint32_t> ids;
  ASSERT_TRUE(LoadInstance(*copy, bytes, 6, &ids));
  // The callback sees the movers in saved order, colorizer before walk. Each one read is put at
  // the front of the list, so walk ends up first.
  EXPECT_EQ(ids, savedIds);
  auto* first = Vyr::Cast<Vyr::HierMoverWalk>(copy->GetFirstMover());
  ASSERT_NE(first, nullptr);
  auto* second = Vyr::Cast<Vyr::HierMoverColorizer>(first->GetNext());
  ASSERT_NE(second, nullptr);
  // Neither the plain mover nor the walk that `copy` had before the load is left in the list.
  EXPECT_EQ(second->GetNext(), nullptr);
  EXPECT_FLOAT_EQ(second->progress, 1.0f);
  EXPECT_FLOAT_EQ(second->elapsed, 1.25f);
  EXPECT_FLOAT_EQ(second->lifetime, 3.0f);
  EXPECT_EQ(second->flash_color, Vyr::Color(0xFF3366CCu));
  EXPECT_FLOAT_EQ(first->time, 1.25f);
  EXPECT_EQ(copy->GetCurrentDir(), 7);
  // An offset of -2 is stored as 14, or 0x0E; the mask leaves the high bits out of the comparison.
  EXPECT_EQ(copy->body_type_dirs[0] & 0x0F, 0x0E);
  EXPECT_TRUE(copy->GetWobbleEnabled());
  EXPECT_FLOAT_EQ(copy->GetWobbleSpeed(), 3.5f);
  EXPECT_FLOAT_EQ(copy->time, 1.25f);
  EXPECT_FALSE(copy->GetBodyPartEnabled("arm"));
  // Hiding over 0.5 s gives a fade speed of 1 / 0.5 = 2 per second. It is saved with the part, so
  // a fade in progress can go on after loading.
  EXPECT_FLOAT_EQ(copy->GetPart(2)->m_FadeSpeed, 2.0f);
}

TEST_F(InstanceRecordTest, TheRevisionGuardsTheRecordFromVersionSixOn) {
  const std::vector<uint8_t> old = SaveInstance(*instance, 5);
  const std::vector<uint8_t> current = SaveInstance(*instance, 6);
  // Version 6 differs from version 5 by one byte, the hierarchy's revision, at the very front.
  EXPECT_EQ(current.size(), old.size() + 1);
  EXPECT_EQ(current[0], hierarchy->revision);
  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  EXPECT_TRUE(LoadInstance(*copy, old, 5));
  // The hierarchy has been saved since: its revision moved on.
  ++hierarchy->revision;
  // A version 5 record carries no revision, so there is nothing to compare and it still loads.
  EXPECT_TRUE(LoadInstance(*copy, old, 5));
  EXPECT_FALSE(LoadInstance(*copy, current, 6));
  EXPECT_TRUE(log->Contains("HierHierarchyInstance version mismatch (1, 2)"));
  std::unique_ptr<HierHierarchyInstance> none(new HierHierarchyInstance());
  // An instance that was not made by a hierarchy has no parts to read into and refuses the record.
  EXPECT_FALSE(LoadInstance(*none, old, 5));
}

TEST_F(InstanceRecordTest, ARecordThatCannotBeReadOnFailsTheLoad) {
  instance->InsertMover(new Vyr::HierMoverWalk());
  // Version 5 has no revision byte in front, so the bytes open with the mover count, which one of
  // the cases below overwrites.
  const std::vector<uint8_t> bytes = SaveInstance(*instance, 5);
  const std::string walk = "HierMoverWalk";
  const auto name = std::search(bytes.begin(), bytes.end(), walk.begin(), walk.end()) - bytes.begin();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* logged;
  };
  // Each case spoils one thing. "HierDirection" has 13 letters like "HierMoverWalk", so the length
  // before it stays right and only the class is wrong. Setting byte 3 to 0x40 turns a count of 1
  // into 0x40000001, over a billion movers.
  const Case cases[] = {
      {"unknown class", [&](std::vector<uint8_t>& b) { b[name + 9] = 'X'; },
       "HierMoverXalk class not found during instance serialization, critical error"},
      {"a class that is no mover", [&](std::vector<uint8_t>& b) { std::memcpy(&b[name], "HierDirection", 13); },
       "HierDirection class not found during instance serialization, critical error"},
      {"the abstract base",
       [&](std::vector<uint8_t>& b) {
         // The length goes from 13 to 9 and the four letters of "Walk" are cut out, which leaves a
         // well-formed string naming the base class.
         b[name - 4] = 9;
         b.erase(b.begin() + name + 9, b.begin() + name + 13);
       },
       "HierMover class not found during instance serialization, critical error"},
      {"a mover count beyond the bytes", [](std::vector<uint8_t>& b) { b[3] = 0x40; }, nullptr},
      {"another part count", [](std::vector<uint8_t>& b) { b[b.size() - 8 * 4 - 2 - 2 - 1] = 3; }, nullptr},
      {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = bytes;
    c.damage(damaged);
    // Cleared for each case, or a message from an earlier one could satisfy the check.
    log->Clear();
    std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
    EXPECT_FALSE(LoadInstance(*copy, damaged, 5)) << c.what;
    if (c.logged) { EXPECT_TRUE(log->Contains(c.logged)) << c.what; }
  }
  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  // The undamaged bytes load, so the refusals above come from the damage and not from the record
  // itself.
  EXPECT_TRUE(LoadInstance(*copy, bytes, 5));
}

TEST_F(InstanceRecordTest, SavedFiguresOutOfRangeAreHeldAndNonFiniteOnesRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float alpha, fadeSpeed, progress, elapsed, lifetime, weight;
    bool loads;
  };
  // Finite values outside their range are accepted and held to it, while a NaN or an infinity in
  // any of these fields fails the whole load.
  const Case cases[] = {
      {"in range", 0.5f, 2.0f, 0.5f, 1.0f, 3.0f, 1.0f, true},
      {"below range", -3.0f, -1.0f, -5.0f, -2.0f, 3.0f, 1.0f, true},
      {"above range", 7.0f, 2.0f, 9.0f, 1.0f, 3.0f, 1.0f, true},
      {"a NaN alpha", nan, 2.0f, 0.5f, 1.0f, 3.0f, 1.0f, false},
      {"an infinite fade", 0.5f, inf, 0.5f, 1.0f, 3.0f, 1.0f, false},
      {"a NaN progress", 0.5f, 2.0f, nan, 1.0f, 3.0f, 1.0f, false},
      {"an infinite lifetime", 0.5f, 2.0f, 0.5f, 1.0f, -inf, 1.0f, false},
      {"a NaN weight", 0.5f, 2.0f, 0.5f, 1.0f, 3.0f, nan, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<HierHierarchyInstance> from(hierarchy->CreateInstance());
    auto* colorizer = new Vyr::HierMoverColorizer(3.0f);
    from->InsertMover(colorizer);
    // The fields are set directly, after the mover is inserted and with no update before the save,
    // so the odd values reach the bytes unchanged.
    colorizer->progress = c.progress;
    colorizer->elapsed = c.elapsed;
    colorizer->lifetime = c.lifetime;
    colorizer->weight = c.weight;
    from->GetPart(0)->m_Alpha = c.alpha;
    from->GetPart(0)->m_FadeSpeed = c.fadeSpeed;
    const std::vector<uint8_t> bytes = SaveInstance(*from, 6);
    std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
    ASSERT_EQ(LoadInstance(*copy, bytes, 6), c.loads);
    if (!c.loads) continue;
    // Alpha is held between 0 and 1: -3 becomes 0 and 7 becomes 1.
    EXPECT_FLOAT_EQ(copy->GetPart(0)->m_Alpha, std::clamp(c.alpha, 0.0f, 1.0f));
    // Only a lower bound is expected here: a fade speed of -1 comes back as 0, and 2 stays 2.
    EXPECT_FLOAT_EQ(copy->GetPart(0)->m_FadeSpeed, std::max(c.fadeSpeed, 0.0f));
    auto* loaded = Vyr::Cast<Vyr::HierMoverColorizer>(copy->GetFirstMover());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->progress, std::clamp(c.progress, 0.0f, 1.0f));
    // Elapsed time is likewise held at zero from below, so -2 gives 0, while progress above has
    // both bounds and 9 gives 1.
    EXPECT_FLOAT_EQ(loaded->elapsed, std::max(c.elapsed, 0.0f));
  }
}

}  // namespace
