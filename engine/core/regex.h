#pragma once

// <regex>, for the code that uses it. g++ 12 at -O1 under AddressSanitizer reports the std::function
// of a regex automaton's state as maybe used uninitialized when the state is moved (GCC bug 105616, a
// false positive in the library's own code); the warning stays on for everything outside <regex>.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
