// Artifact classes, their manager and their instances: the torment range, tags, colours, resources
// and the description an instance shows.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// A behaviour that words the description of its artifact, possibly empty.
class WordingBehaviour : public DskArtifactBehaviour, public IArtifactBehaviourOverrideDescription {
  VYR_DECLARE_CLASS(WordingBehaviour)
 public:
  explicit WordingBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}
  std::string GetOverrideDescription(DskArtifactInstance& instance) override {
    // The call is counted before the text is looked at, so an empty answer counts as asked too.
    // Empty text goes out without the id, because " #3" alone would no longer be empty to the
    // caller; "Burns" on instance 3 becomes "Burns #3".
    ++asked;
    return text.empty() ? text : text + " #" + std::to_string(instance.GetId());
  }
  std::string text;
  int asked = 0;
};
// Both behaviour classes are registered and made buildable from streams because a test below saves
// an artifact with one child of each and reads them back. This one also names the interface it
// implements, which PlainBehaviour does not have.
VYR_CLASS(WordingBehaviour, DskArtifactBehaviour, IArtifactBehaviourOverrideDescription)
VYR_BUILDABLE_FROM_STREAMS(WordingBehaviour)

class PlainBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(PlainBehaviour)
 public:
  explicit PlainBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}
};
VYR_CLASS(PlainBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(PlainBehaviour)

class ArtifactTest : public ContentFixture {};

TEST_F(ArtifactTest, NewClassHasItsDefaults) {
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  // Defaults are compared as property text, so the format counts as well: pairs are joined by a
  // comma and a space, and the weight has three decimals. The UTF prefix starts out as the name
  // given to the constructor.
  const std::pair<const char*, const char*> expected[] = {
      {"Sprite ID", "1"},        {"Texture Override", ""},  {"UTF Prefix", "lantern"}, {"Unlock Exp", "0"},
      {"Starting Cost", "1"},    {"Define torment range", "0"}, {"Min/Max Torment", "0, 99"},
      {"Min/Max Floor", "1, 12"}, {"Weight", "1.000"},      {"Tags", ""},             {"Type", "0"},
      {"Temporary", "0"},        {"Class", ""},            {"Is visible", "0"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(PropertyOf(artifact.Get(), name)->GetText(artifact.Get()), text) << name;
  EXPECT_TRUE(artifact->reservedFlag);
  EXPECT_EQ(artifact->Behaviours().Size(), 0u);
}

TEST_F(ArtifactTest, AnUndefinedTormentRangeShowsZeroToNinetyNineIsReadOnlyAndKeepsWhatIsStored) {
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  // The range is stored although defineTormentRange is still off. From here on the stored pair (5,
  // 7) and the shown pair (0, 99) differ.
  artifact->SetTormentRange({5, 7});
  Vyr::ValueProperty* range = PropertyOf(artifact.Get(), "Min/Max Torment");
  Vyr::ValueProperty* floor = PropertyOf(artifact.Get(), "Min/Max Floor");
  EXPECT_EQ(range->GetText(artifact.Get()), "0, 99");
  // The answer depends on the object's state as well as on the property: only the torment range
  // gains the read-only flag while it is undefined. The floor range returns the flags it was
  // given, 0 as 0 and 4 as 4.
  EXPECT_EQ(artifact->AdjustPropertyFlags(0, range), Vyr::ValueProperty::FLAG_READ_ONLY);
  EXPECT_EQ(artifact->AdjustPropertyFlags(0, floor), 0u);
  EXPECT_EQ(artifact->AdjustPropertyFlags(4, floor), 4u);

  // Written with the stored (5, 7), and shown once the range is defined.
  auto copy = Adopt<DskArtifactClass>(LoadTree(SaveTree(artifact.Get())));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStoredTormentRange(), (Vyr::Point2D<uint16_t>{5, 7}));
  EXPECT_EQ(copy->GetTormentRange(), (Vyr::Point2D<uint16_t>{0, 99}));
  copy->defineTormentRange = true;
  // The property was looked up through the first artifact but reads whichever object it is given,
  // so it works on the copy too. Switching the flag on is enough to bring back the stored pair.
  EXPECT_EQ(range->GetText(copy.Get()), "5, 7");
  EXPECT_EQ(copy->AdjustPropertyFlags(0, range), 0u);
}

TEST_F(ArtifactTest, TagsJoinSortedAndSplitAtCommasWithoutTrimming) {
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  Vyr::ValueProperty* tags = PropertyOf(artifact.Get(), "Tags");
  // The tags are a set, so "b,a,b" leaves two entries. "a, b" keeps the space as part of the
  // second tag, "x," adds an empty tag after the comma, and empty text gives no tags at all.
  const std::pair<const char*, std::set<std::string>> cases[] = {
      {"b,a,b", {"a", "b"}}, {"a, b", {"a", " b"}}, {"", {}}, {"x,", {"x", ""}}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // The same artifact goes through all the cases, so each text has to replace the earlier tags
    // and not add to them.
    EXPECT_TRUE(tags->SetText(artifact.Get(), text));
    EXPECT_EQ(artifact->tags, expected);
  }
  tags->SetText(artifact.Get(), "b,a,b");
  EXPECT_EQ(tags->GetText(artifact.Get()), "a,b");
  // Text set on an object of another class changes nothing.
  StrongRef<DskArtifactInstance> other(new DskArtifactInstance("x"));
  EXPECT_FALSE(tags->SetText(other.Get(), "z"));
  EXPECT_TRUE(log->Contains("GetSetMemberProp -> SetValue failed"));
}

// An empty tag is a tag like any other: it shows as a leading comma and survives a save.
TEST_F(ArtifactTest, TagTextWithAnEmptyTagRoundTripsThroughThePropertyAndTheRecord) {
  struct Case {
    const char* text;
    std::set<std::string> tags;
    const char* shown;
  };
  // The empty string sorts before every other tag, so both ",a" and "a," are shown as ",a", and
  // "b,,a" comes out as ",a,b". The text may change on the way, the set may not.
  const Case cases[] = {{",a", {"", "a"}, ",a"}, {"a,", {"", "a"}, ",a"}, {"b,,a", {"", "a", "b"}, ",a,b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
    Vyr::ValueProperty* tags = PropertyOf(artifact.Get(), "Tags");
    ASSERT_TRUE(tags->SetText(artifact.Get(), c.text));
    EXPECT_EQ(artifact->tags, c.tags);
    EXPECT_EQ(tags->GetText(artifact.Get()), c.shown);
    auto copy = Adopt<DskArtifactClass>(LoadTree(SaveTree(artifact.Get())));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->tags, c.tags);
  }
}

TEST_F(ArtifactTest, TypeColoursResourcesAndTheManager) {
  // Types 1 to 4 have colours of their own. Every other value tried, including 0, 5 and the
  // negative -1, gets the same grey.
  const std::pair<int32_t, uint32_t> colours[] = {{1, 0xffe17728u}, {2, 0xff8ecbccu}, {3, 0xffffd700u},
                                                  {4, 0xff3aa73eu}, {0, 0xffbdbdbdu}, {5, 0xffbdbdbdu},
                                                  {6, 0xffbdbdbdu}, {-1, 0xffbdbdbdu}};
  for (const auto& [type, argb] : colours) EXPECT_EQ(DskArtifactManager::GetTypeColor(type), argb) << type;

  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  DskResourceList list;
  // An artifact without a texture override adds nothing to the list, not even an empty entry. With
  // one, it adds the path behind the "Texture: " prefix.
  artifact->CollectResources(list);
  EXPECT_TRUE(list.empty());
  artifact->textureOverride = "textures\\lamp.tex";
  artifact->CollectResources(list);
  EXPECT_EQ(list, DskResourceList{"Texture: textures\\lamp.tex"});

  EXPECT_EQ(DskArtifactManager::FindArtifactClass("lantern"), nullptr);  // no manager
  {
    // Constructing a manager is enough to publish it as the instance that FindArtifactClass
    // searches. The inner scope decides when it ends.
    StrongRef<DskArtifactManager> manager(new DskArtifactManager("Artifacts"));
    EXPECT_EQ(DskArtifactManager::Instance(), manager.Get());
    manager->InsertObject(new DskArtifactClass("first"), 0, 1);
    manager->InsertObject(artifact.Get(), 0, 0);
    EXPECT_EQ(manager->Artifacts().Members().front(), artifact.Get());  // flags 0 put it in front
    EXPECT_EQ(DskArtifactManager::FindArtifactClass("lantern"), artifact.Get());
    EXPECT_EQ(DskArtifactManager::FindArtifactClass("none"), nullptr);
    // A second manager is published; the first one's end leaves it so.
    StrongRef<DskArtifactManager> second(new DskArtifactManager("Artifacts"));
    // This drops the last reference to the first manager. Its end may clear the published instance
    // only while that is still itself, otherwise the second manager would be lost here. The
    // artifact lives on through the test's own reference.
    manager = nullptr;
    EXPECT_EQ(DskArtifactManager::Instance(), second.Get());
  }
  EXPECT_EQ(DskArtifactManager::Instance(), nullptr);
}

TEST_F(ArtifactTest, BehavioursAreSavedAsChildrenInOrderAndValidateTheirNames) {
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  artifact->InsertObject(new PlainBehaviour("first_one"), 0, 1);
  artifact->InsertObject(new WordingBehaviour("Second2"), 0, 1);
  auto copy = Adopt<DskArtifactClass>(LoadTree(SaveTree(artifact.Get())));
  ASSERT_TRUE(copy);
  std::vector<std::string> names;
  for (DskArtifactBehaviour* b : copy->Behaviours().Members()) names.push_back(b->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"first_one", "Second2"}));
  // Only artifact behaviours go into the group.
  StrongRef<DskArtifactInstance> stray(new DskArtifactInstance("stray"));
  artifact->InsertObject(stray.Get(), 0, 1);
  EXPECT_EQ(artifact->Behaviours().Size(), 2u);

  const std::pair<const char*, bool> names_[] = {{"_", true}, {"Ab_9", true}, {"", false}, {"a-b", false}, {"a b", false}};
  for (const auto& [name, valid] : names_) {
    StrongRef<PlainBehaviour> behaviour(new PlainBehaviour(name));
    // Cleared for each name, since the log would otherwise still hold the messages of earlier
    // rounds. The message is expected exactly when the name is invalid, so a valid name must also
    // stay silent.
    log->Clear();
    EXPECT_EQ(behaviour->Validate(), valid) << name;
    EXPECT_EQ(log->Contains("Object '" + std::string(name) +
                            "': Name can only consist of alphanumeric characters or '_' and cannot be empty!"),
              !valid)
        << name;
  }
}

TEST_F(ArtifactTest, AnInstanceTakesItsDescriptionFromTheLastOverridingBehaviourAsked) {
  // The key is the class's utfPrefix followed by "_desc". With the prefix set to "lamp", this
  // string is the text used when no behaviour overrides it.
  LoadStrings(root, "lamp_desc = \"A lamp.\"\n");
  StrongRef<DskArtifactClass> artifact(new DskArtifactClass("lantern"));
  artifact->utfPrefix = "lamp";
  StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(artifact.Get(), 3));
  EXPECT_EQ(instance->GetName(), "lantern");
  EXPECT_EQ(instance->GetId(), 3);
  EXPECT_EQ(instance->GetState(), DskArtifactInstance::STATE_ACTIVE);
  EXPECT_EQ(instance->GetDescription(), "A lamp.");  // no behaviours

  auto* plain = new PlainBehaviour("plain");
  auto* first = new WordingBehaviour("first");
  auto* second = new WordingBehaviour("second");
  // The first wording behaviour still has no text at this point, so it answers empty and the later
  // "Burns" stands. The plain one has no override to ask for.
  second->text = "Burns";
  for (DskArtifactBehaviour* b : std::initializer_list<DskArtifactBehaviour*>{plain, first, second})
    artifact->InsertObject(b, 0, 1);
  // Every overriding behaviour is asked, in order, and the last one's text stands.
  EXPECT_EQ(instance->GetDescription(), "Burns #3");
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 1);
  first->text = "Glows";
  EXPECT_EQ(instance->GetDescription(), "Burns #3");
  // The last one answering empty leaves the class's text, whatever the earlier ones said.
  second->text = "";
  EXPECT_EQ(instance->GetDescription(), "A lamp.");
  // Three descriptions were requested since the behaviours were inserted, and each request asks
  // both once. The request made before that had no behaviour to ask.
  EXPECT_EQ(first->asked, 3);
  EXPECT_EQ(second->asked, 3);

  // The read-only properties; the class shows in pointer form and holds a reference.
  Vyr::ValueProperty* cls = PropertyOf(instance.Get(), "Artifact class");
  EXPECT_TRUE(cls->IsReadOnly());
  EXPECT_TRUE(PropertyOf(instance.Get(), "Id")->IsReadOnly());
  EXPECT_TRUE(PropertyOf(instance.Get(), "State")->IsReadOnly());
  EXPECT_EQ(PropertyOf(instance.Get(), "Id")->GetText(instance.Get()), "3");
  EXPECT_NE(cls->GetText(instance.Get()).find("lantern"), std::string::npos);
  // The weak reference watches the class without keeping it alive. After the test gives up its own
  // reference, the instance is what still holds it.
  Vyr::WeakRef watch(artifact.Get());
  artifact = nullptr;
  EXPECT_TRUE(watch.IsAlive());
  // Built from a name alone, an instance has no class: its description is empty and the class
  // property shows the null text.
  StrongRef<DskArtifactInstance> unbound(new DskArtifactInstance("x"));
  EXPECT_EQ(unbound->GetDescription(), "");
  EXPECT_EQ(cls->GetText(unbound.Get()), "NULL Pointer");
}

}  // namespace
}  // namespace ContentTest
