/*
 * Forwards an app object's Update and Render to a previewable target, each behind its own switch.
 * The target and both switches are exposed as properties, and the two factory functions let the
 * class registration create helpers. With the default switches the target is rendered but not
 * updated.
 */
#include "engine/fx/previewable_helper.h"

#include "engine/core/property.h"

namespace Vyr {

namespace {

// Building a std::string from a null pointer is undefined, so a null name becomes an empty one.
Object* NamedHelper(const char* name) { return new PreviewableHelper(name ? name : ""); }
RefObj* DefaultHelper() { return new PreviewableHelper("unnamed"); }

// The target shows as the object it is part of.
class PreviewTargetProp : public GetSetPointerProp<PreviewableHelper, IPreviewable> {
 public:
  PreviewTargetProp()
      : GetSetPointerProp("IPreviewable Target", 0, IPreviewable::StaticClass(),
                          [](PreviewableHelper& h) { return h.target; },
                          [](PreviewableHelper& h, IPreviewable* t) { h.target = t; }) {}
  // The text describes the object behind the interface; when the cast yields none, the base
  // property's text is used.
  std::string GetText(Object* object) override {
    Object* shown = Cast<Object>(static_cast<IPreviewable*>(GetValue(object)));
    return shown ? PointerPropertyText(shown, true, GetValueClass()) : GetSetPointerProp::GetText(object);
  }
};

}  // namespace

void PreviewableHelper::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new PreviewTargetProp());
  AddMemberField(cls, "Do Update", &PreviewableHelper::doUpdate);
  AddMemberField(cls, "Do Render", &PreviewableHelper::doRender);
}

VYR_IMPLEMENT_CLASS(PreviewableHelper, "PreviewableHelper", &NamedHelper, &DefaultHelper, nullptr,
                    &PreviewableHelper::RegisterProperties, VYR_BASE(PreviewableHelper, AppObject))

int PreviewableHelper::Update(VyrTime elapsed) {
  // A missing target or a cleared switch just skips the forwarding, and the result is 1 either
  // way.
  if (target && doUpdate) target->PreviewUpdate(elapsed, 0);
  return 1;
}

int PreviewableHelper::Render(VyrTime elapsed) {
  if (target && doRender) target->PreviewRender(elapsed, 0);
  return 1;
}

}  // namespace Vyr
