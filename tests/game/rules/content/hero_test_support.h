#pragma once
// Small helpers of the hero content tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"

namespace ContentTest {

// Reads string-file statements ("name = \"text\"") into the root's string table.
inline void LoadStrings(Vyr::Root* root, const std::string& text) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(text.begin(), text.end());
  root->GetStringTable().Load(file.Get());
}

// The value property of that name of the object's class (a failure when there is none).
inline Vyr::ValueProperty* PropertyOf(Vyr::Object* object, const char* name) {
  Vyr::ValueProperty* property = object->GetClass()->FindValueProperty(name);
  EXPECT_NE(property, nullptr) << name;
  return property;
}

}  // namespace ContentTest
