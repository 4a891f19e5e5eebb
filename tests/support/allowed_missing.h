#pragma once
// What a run of the program may ask for and not find, with the reason: everything else the program
// asks for by name the sample content holds (tests/tools/content_builder checks the names the code
// writes; every child-process run checks what it asked for at its end).
#include <string>

namespace VyrTest {

struct AllowedMissing {
  const char* entry;   // "<kind> <name>", as Vyr::MissingResources lists it
  const char* reason;
};

inline constexpr AllowedMissing kAllowedMissing[] = {
    // The launcher's achievements hold the icon sheets of both products and open the other one only
    // for a game id this launcher never hosts.
    {"file achiev\\achiev_emw.tex", "the icon sheet of the other product, never set here"},
};

inline bool IsAllowedMissing(const std::string& entry) {
  for (const AllowedMissing& allowed : kAllowedMissing)
    if (entry == allowed.entry) return true;
  return false;
}

}  // namespace VyrTest
