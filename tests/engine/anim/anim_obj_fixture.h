#pragma once
// Animation objects built in code, and probe components that note what the instance asks of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/render_component.h"
#include "engine/anim/time_event_component.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/support/object_records.h"

namespace AnimTest {

// What the probes were asked to do, in order: "render <name> fade=<f> t=<time> w=<weight>" and
// "fire <name>".
inline std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

inline std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// A render component that draws nothing and notes each draw.
class ProbeRender : public Vyr::RenderComponent {
 public:
  explicit ProbeRender(std::string name) : RenderComponent(std::move(name)) {}
  void RescaleTime(float, float, std::set<Vyr::AnimComponent*>&) override {}
  void Render(Vyr::VyrTime, uint16_t, float time, float previousTime, float weight,
              Vyr::RenderComponentInstance* record, Vyr::Color) override {
    ProbeLog().push_back("render " + GetName() + " fade=" + Num(record->fade) + " t=" +
                         Num(record->TimeOf(time, previousTime)) + " w=" + Num(weight));
  }
  void ResetKeys() override {}
  void CopyKeys(float, float, float) override {}
};

// A time event that notes when it fires.
class ProbeEvent : public Vyr::TimeEventComponent {
 public:
  explicit ProbeEvent(std::string name, float at) : TimeEventComponent(std::move(name)) { event_time = at; }
  void Fire() override { ProbeLog().push_back("fire " + GetName()); }
};

// The names of the components of a record list, in list order.
inline std::vector<std::string> RecordNames(const Vyr::RenderComponentInstance* list) {
  std::vector<std::string> out;
  for (; list; list = list->next) out.push_back(list->component ? list->component->GetName() : "?");
  return out;
}

inline std::vector<float> RecordFades(const Vyr::RenderComponentInstance* list) {
  std::vector<float> out;
  for (; list; list = list->next) out.push_back(list->fade);
  return out;
}

inline const Vyr::RenderComponentInstance* FindRecord(const Vyr::RenderComponentInstance* list,
                                                      const std::string& name) {
  for (; list; list = list->next)
    if (list->component && list->component->GetName() == name) return list;
  return nullptr;
}

using VyrTest::SaveObjectTree;

// The tree read back from bytes, or null; with `into` the root record is read into that object.
template <class T>
Vyr::StrongRef<T> LoadTree(const std::vector<uint8_t>& bytes, Vyr::Object* into = nullptr) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  file->Bytes() = bytes;
  Vyr::BasicSerializator reader(file.Get());
  Vyr::Object* object = reader.LoadHierarchy(into, into == nullptr, false);
  Vyr::StrongRef<T> out(Vyr::Cast<T>(object));
  if (object && !into) object->Release();
  return out;
}

// An object "portrait.anim" with the layers "Character" (id 0), "eyes" (id 1), both enabled by
// default, and "shadow" (id 2), and two animations "idle" and "blink". "idle" holds render probes
// "body" (in "Character"), "eyes" (in "eyes") and "shadow" (in "shadow"), in that group order;
// "blink" holds "body" and "lid" (in "eyes"). The object carries one reference for the caller.
struct Portrait {
  Vyr::AnimObj* object = nullptr;
  Vyr::Animation* idle = nullptr;
  Vyr::Animation* blink = nullptr;
  Vyr::AnimObjLayer* character = nullptr;
  Vyr::AnimObjLayer* eyes = nullptr;
  Vyr::AnimObjLayer* shadow = nullptr;

  Portrait() {
    object = new Vyr::AnimObj("portrait.anim");
    object->AddRef();
    idle = new Vyr::Animation("idle");
    blink = new Vyr::Animation("blink");
    object->InsertObject(idle, Vyr::AnimObj::ANIMATIONS, 1);
    object->InsertObject(blink, Vyr::AnimObj::ANIMATIONS, 1);
    character = new Vyr::AnimObjLayer("Character");
    eyes = new Vyr::AnimObjLayer("eyes");
    shadow = new Vyr::AnimObjLayer("shadow");
    for (Vyr::AnimObjLayer* layer : {character, eyes, shadow}) object->InsertObject(layer, Vyr::AnimObj::LAYERS, 1);
    character->SetEnabledByDefault(true);
    eyes->SetEnabledByDefault(true);
    Add(idle, "body", character);
    Add(idle, "eyes", eyes);
    Add(idle, "shadow", shadow);
    Add(blink, "body", character);
    Add(blink, "lid", eyes);
  }
  ~Portrait() {
    if (object) object->Release();
  }
  static ProbeRender* Add(Vyr::Animation* animation, const std::string& name, Vyr::AnimObjLayer* layer) {
    auto* probe = new ProbeRender(name);
    animation->InsertObject(probe, Vyr::Animation::RENDER_COMPONENTS, 1);
    if (layer) layer->InsertObject(probe, Vyr::AnimObjLayer::COMPONENTS, 1);
    return probe;
  }
};

}  // namespace AnimTest
