#pragma once
// The DLLs a program loads after its start come from the system folder only, never from
// the program's folder or the current one, where anyone who can write there could plant one.
#include <windows.h>

namespace quib::ui {

// Called first in every wWinMain: from then on what any DLL loads by name is searched
// in the system folder alone. A Windows 7 without update KB2533623 cannot do that; there the
// current folder leaves the search order.
void restrictDllSearch();

// A DLL needed only on some paths, loaded there from the system folder (on that Windows 7 by
// its full path there, its own imports looked for beside it first); null when missing.
HMODULE loadSystemLibrary(const wchar_t* name);

}  // namespace quib::ui
