// Each registered class's name, bases, factories, manager and properties, compared with a listing
// kept beside the test: a change to how classes register may not change what they register.
// VYR_UPDATE_GOLDEN=1 rewrites the listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"

namespace {

std::string DescribeClass(Vyr::Class* cls) {
  std::ostringstream line;
  line << cls->GetName();
  if (auto* cpp = dynamic_cast<Vyr::CppClass*>(cls)) {
    line << " : ";
    for (const Vyr::CppClass::BaseEntry& base : cpp->Bases()) line << base.base->GetName() << '@' << base.offset << ' ';
    line << "; factories " << (cpp->HasNamedFactory() ? "named" : "-") << '/'
         << (cpp->HasDefaultFactory() ? "default" : "-") << (cpp->HasResourceManager() ? "; manager" : "");
  } else {
    line << " (external)";
  }
  line << "; values";
  for (Vyr::ValueProperty* p : cls->ValueProperties()) line << " [" << p->GetCategory() << '\\' << p->GetName() << ']';
  line << "; groups";
  for (Vyr::GroupProperty* p : cls->GroupProperties())
    line << " [" << p->GetName() << ' ' << p->GetGroupIndex() << ' '
         << (p->GetMemberClass() ? p->GetMemberClass()->GetName() : std::string("-")) << ']';
  line << "; functions";
  for (Vyr::FunctionPropertyBase* p : cls->FunctionProperties()) line << " [" << p->GetName() << ']';
  return line.str();
}

TEST(ClassListing, EveryClassRegistersAsListed) {
  std::string listing;
  for (const std::string& name : Vyr::Class::RegisteredClassNames())
    listing += DescribeClass(Vyr::Class::FindClass(name)) + "\n";
  const std::string path = std::string(VYR_REGISTRY_GOLDEN_DIR) + "/registered_classes.txt";
  if (std::getenv("VYR_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << listing;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream stored;
  stored << in.rdbuf();
  // Line by line, so a failure names the classes that changed.
  std::istringstream want(stored.str()), got(listing);
  for (;;) {
    std::string wantLine, gotLine;
    const bool more = static_cast<bool>(std::getline(want, wantLine));
    if (!std::getline(got, gotLine) && !more) break;
    EXPECT_EQ(gotLine, wantLine);
  }
}

}  // namespace
