#pragma once
// A font file that only names another font. The font manager resolves it and never hands one out.
#include <string>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/text/font.h"

namespace Vyr {

class FontAlias : public Font {
  VYR_DECLARE_CLASS(FontAlias)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit FontAlias(std::string name) : Font(std::move(name)) {}
  bool Serialize(ObjectSerializator* serializator) override;
  const std::string& GetLinkedFont() const { return linkedFont_; }
  void SetLinkedFont(const std::string& name) { linkedFont_ = name; }

 private:
  std::string linkedFont_;
};

}  // namespace Vyr
