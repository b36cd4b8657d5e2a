#include "setup/rates_fetch.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "setup/rates_download.h"
#include "setup/rates_xml.h"
#include "ui/text.h"

namespace quib::setup {

namespace {

constexpr UINT fetchedMessage = WM_APP + 1;
constexpr UINT_PTR timeoutTimer = 1;

// What a fetch brought, handed from its thread to the window's.
struct Outcome {
    ReferenceRates rates;
    std::exception_ptr failure;
};

// An administrator's choice for a company mirror, in the 32-bit view of the machine's
// settings; the programs never write it.
std::string configuredSource() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Quib\\QuibCalculator", 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                      &key) != ERROR_SUCCESS)
        return std::string(EcbRatesUrl);
    wchar_t value[2048] = {};
    DWORD size = sizeof value;
    const LSTATUS status = RegGetValueW(key, nullptr, L"RatesSource", RRF_RT_REG_SZ, nullptr, value, &size);
    RegCloseKey(key);
    if (status == ERROR_FILE_NOT_FOUND) return std::string(EcbRatesUrl);
    if (status != ERROR_SUCCESS) throw RatesError(RatesFault::BadSource, "(not a text of at most 2047 characters)");
    return ui::narrow(value);
}

// The fetch's own thread: it touches nothing of the window but its handle, so a window
// already gone costs it nothing.
void fetch(HWND window, WPARAM serial, const RatesSource& source) {
    auto outcome = std::make_unique<Outcome>();
    try {
        outcome->rates = referenceRates(readRatesFile(downloadRatesFile(source)));
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    if (PostMessageW(window, fetchedMessage, serial, reinterpret_cast<LPARAM>(outcome.get()))) outcome.release();
}

}  // namespace

void RatesFetch::Create() { createWindow({L"QuibRatesFetch"}, L"", 0, 0, {0, 0, 0, 0}, HWND_MESSAGE); }

void RatesFetch::start() {
    if (busy_) return;
    const RatesSource source = parseRatesSource(configuredSource());
    const HWND window = hwnd;
    const WPARAM serial = ++serial_;
    std::thread([window, serial, source] { fetch(window, serial, source); }).detach();
    busy_ = true;
    SetTimer(hwnd, timeoutTimer, FetchTimeoutSeconds * 1000, nullptr);
}

void RatesFetch::abandon() {
    if (busy_) end();
}

void RatesFetch::end() {
    KillTimer(hwnd, timeoutTimer);
    busy_ = false;
    if (onEnd) onEnd();
}

LRESULT RatesFetch::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case fetchedMessage: {
        const std::unique_ptr<Outcome> outcome(reinterpret_cast<Outcome*>(lParam));
        if (!busy_ || wParam != serial_) return 0;
        end();
        if (outcome->failure) std::rethrow_exception(outcome->failure);
        if (onFetched) onFetched(outcome->rates);
        return 0;
    }
    case WM_TIMER:
        if (wParam != timeoutTimer || !busy_) break;
        end();
        throw RatesError(RatesFault::Timeout);
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::setup
