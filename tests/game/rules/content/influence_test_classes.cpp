/*
 * Registers the test classes with the engine's class system and implements their larger methods.
 * The influence and the effect extend the base behaviour, while the recorder ends an event's path
 * by storing it and returning a preset answer.
 */
#include "tests/game/rules/content/influence_test_classes.h"

#include "engine/render/texture.h"
#include "game/rules/content/param_objects.h"

namespace ContentTest {

VYR_CLASS(TestInfluence, DskInfluenceInstanceBase)
VYR_CLASS(TestEffect, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(TestEffect)
VYR_CLASS(TestHero, Vyr::Object, IDskInfluenceCharacter)
VYR_CLASS(EventRecorder, Vyr::Object)

bool TestEffect::Serialize(Vyr::ObjectSerializator* s) {
  // The base part comes first in the stream; if it fails, the texture name is not touched.
  return DskActionFXBase::Serialize(s) && s->SerializeString(texture);
}

void TestEffect::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Texture::StaticClass(), texture, list);
}

void TestInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  auto* damage = new ParamObjectInt("Damage");
  damage->value = 3;
  DeclareParam(influenceClass, damage);
  DeclareParam(influenceClass, new ParamObjectBool("Is global"));
  auto* label = new ParamObjectString("Label");
  label->value = "spark";
  DeclareParam(influenceClass, label);
}

int TestInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  received.push_back(event->kind);
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

EventRecorder::EventRecorder(std::string name) : DynGroupHelper(std::move(name)) {
  SetGroupCount(1);
  SetGroup(0, &children_);
}

// Members are destroyed before the base class, so the groups are emptied here while children_
// still exists.
EventRecorder::~EventRecorder() { RemoveAllGroups(true); }

int EventRecorder::ProcessEvent(Vyr::VyrEvent* event) {
  // The cast is unchecked: only events that really are Vyr::Event may be sent here.
  auto* record = static_cast<Vyr::Event*>(event);
  entries.push_back({event->kind, record->param, record->sender});
  return answer;
}

}  // namespace ContentTest
