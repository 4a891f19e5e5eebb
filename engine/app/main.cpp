// The program: everything happens behind the entry point.
#include "engine/app/program_entry.h"

// The arguments are read again through the window layer where they are needed.
int main() { return WinMain(nullptr, nullptr, "", 0); }
