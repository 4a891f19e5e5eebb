#include "dungeon/town/town.h"

#include <cstring>

#include "engine/app/app.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"

namespace {

void RegisterTownProperties(Vyr::CppClass* cls) {
  using T = EmwTown;
  cls->AddGroupProperty(new Vyr::GroupProperty("Billboards", T::BILLBOARDS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Camera Frames", T::CAMERA_FRAMES, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects", T::EFFECTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects Screenspace", T::EFFECTS_SCREENSPACE, Vyr::AppObject::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint32_t>(
      "Town Seed", 0, [](T& t) { return t.GetTownSeed(); }, [](T& t, const uint32_t& v) { t.SetTownSeed(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, bool>(
      "Enable town", 0, [](T& t) { return t.IsEnabled(); }, [](T& t, const bool& v) { t.SetEnabled(v); }));
  Vyr::AddMemberField(cls, "Camera pos", &T::cameraTarget);
  Vyr::AddMemberField(cls, "Clipping", &T::clipping);
  Vyr::AddMemberField(cls, "Atmospheric\\Normal Wind Time", &T::normalWindTime);
  Vyr::AddMemberField(cls, "Atmospheric\\Hurricane Time", &T::hurricaneTime);
  Vyr::AddMemberField(cls, "Atmospheric\\Wind Speed", &T::windSpeed);
  Vyr::AddMemberField(cls, "Atmospheric\\Hurricane Speed", &T::hurricaneSpeed);
  Vyr::AddMemberField(cls, "Atmospheric\\Tree Skew Angle Min", &T::treeSkewMin);
  Vyr::AddMemberField(cls, "Atmospheric\\Tree Skew Angle Max", &T::treeSkewMax);
  Vyr::AddMemberField(cls, "Wind Noise Scale", &T::windNoiseScale);
  Vyr::AddMemberField(cls, "Atmospheric\\Fog Color", &T::fogColor);
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwTown, "EmwTown", nullptr, nullptr, nullptr, &RegisterTownProperties,
                    VYR_BASE(EmwTown, Vyr::AppObject))

EmwTown::EmwTown(std::string name) : Vyr::AppObject(std::move(name)) {
  SetGroupCount(4);
  SetGroup(BILLBOARDS, &billboards_);
  SetGroup(CAMERA_FRAMES, &cameraFrames_);
  SetGroup(EFFECTS, &effects_);
  SetGroup(EFFECTS_SCREENSPACE, &screenEffects_);
  random_.seed(5489);
  SetTownSeed(Vyr::SharedRandomEngine().Next() % 10000);
  missingCrow = static_cast<uint8_t>(random_.Next() % 6);
  windPhaseTimer = 15.0f + 15.0f * NextUniform();
}

EmwTown::~EmwTown() {
  Vyr::Root::Log(Vyr::LOG_INFO, "Destroying EmwTown ...");
  RemoveAllGroups(true);
}

void EmwTown::SetTownSeed(uint32_t seed) {
  random_.seed(seed);
  townSeed_ = seed;
}

float EmwTown::NextUniform() { return static_cast<float>(static_cast<double>(random_.Next()) * 0x1p-32); }

int EmwTown::Update(Vyr::VyrTime dt) {
  if (!enabled_) return 1;
  billboards_.Update(dt);
  effects_.Update(dt);
  screenEffects_.Update(dt);
  return 1;
}

int EmwTown::Render(Vyr::VyrTime dt) {
  if (!enabled_) return 1;
  screenEffects_.Render(dt);
  return 1;
}

bool EmwTown::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!Vyr::DynGroupHelper<Vyr::Object>::Serialize(s)) return false;
  uint32_t values[5];
  float* fields[5] = {&windSpeed, &hurricaneSpeed, &windNoiseScale, &treeSkewMin, &treeSkewMax};
  for (int i = 0; i < 5; ++i) std::memcpy(&values[i], fields[i], 4);
  if (!s->Serialize32(values, 5) || !s->Serialize32(&fogColor, 1)) return false;
  for (int i = 0; i < 5; ++i) std::memcpy(fields[i], &values[i], 4);
  return true;
}

VYR_IMPLEMENT_CLASS(DskTown, "DskTown", &Vyr::NamedFactoryOf<DskTown>, &Vyr::DefaultFactoryOf<DskTown>, nullptr,
                    nullptr, VYR_BASE(DskTown, EmwTown))

DskTown::DskTown(std::string name) : EmwTown(std::move(name)) { seasonal = true; }

DskTown* DskTown::Load(const std::string& fileName) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(fileName));
  if (!file) {
    auto* empty = new DskTown("town");
    empty->AddRef();
    return empty;
  }
  Vyr::BasicSerializator serializator(file.Get());
  // The file's root is read into the town: anything but a town would be misread.
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  if (!rootClass || !rootClass->IsKindOf(EmwTown::StaticClass())) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskTown::Load -> %s does not hold a town (%s)", fileName.c_str(),
                   rootClass ? rootClass->GetName().c_str() : "unknown class");
    return nullptr;
  }
  Vyr::StrongRef<DskTown> town(new DskTown("town"));
  Vyr::Object* loaded = serializator.LoadHierarchy(town.Get(), true);
  if (loaded != town.Get()) {
    if (loaded) loaded->Release();
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskTown::Load -> could not read the town from %s", fileName.c_str());
    return nullptr;
  }
  return town.Get();  // the reference LoadHierarchy added is the caller's
}

void DskTown::ShowBehindScreens(Vyr::App* app) {
  Vyr::StrongRef<DskTown> town(Instance());
  if (app && town && app->RemoveObject(town.Get(), Vyr::App::IDLE_LAYERS))
    app->InsertObject(town.Get(), Vyr::App::ACTIVE_LAYERS);
}
