#pragma once
// Fetches the file of reference rates over the system's HTTP stack (WinHTTP): one GET and
// nothing more, with the system's certificate checks and the proxy of the user's Internet
// settings, read up to MaxRatesFileBytes. Blocks: it runs off the window's thread.
#include <windows.h>

#include <string>

#include "setup/core/reference_rates.h"

namespace quib::setup {

// The answer's body. Throws RatesError for everything that goes wrong on the way.
std::string downloadRatesFile(const RatesSource& source);

// What a WinHTTP error code means to the user; `throughProxy` when the request went to a
// proxy of the system's settings.
RatesError connectionFailure(DWORD error, bool throughProxy);

}  // namespace quib::setup
