#include "setup/rates_fetch.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "setup/rates_download.h"
#include "setup/rates_xml.h"
#include "ui/text.h"

namespace quib::setup {

namespace {

constexpr UINT fetchedMessage = WM_APP + 1;
constexpr UINT_PTR timeoutTimer = 1;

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

}  // namespace

// What a fetch brought: its thread leaves it here and then tells the window, which takes it
// when it hears of it.
struct RatesFetch::Delivery {
    std::mutex lock;
    bool done = false;
    ReferenceRates rates;
    std::exception_ptr failure;
};

// The fetch's own thread: it touches nothing of the window but its handle, so a window
// already gone costs it nothing, and no exception leaves it.
void RatesFetch::fetch(HWND window, const std::shared_ptr<Delivery>& delivery, const RatesSource& source) {
    ReferenceRates rates;
    std::exception_ptr failure;
    try {
        rates = referenceRates(readRatesFile(downloadRatesFile(source)));
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        const std::lock_guard<std::mutex> hold(delivery->lock);
        delivery->rates = rates;
        delivery->failure = failure;
        delivery->done = true;
    } catch (...) {
        return;  // unheard: the window gives the fetch up when its time is out
    }
    PostMessageW(window, fetchedMessage, 0, 0);
}

void RatesFetch::Create() { createWindow({L"QuibRatesFetch"}, L"", 0, 0, {0, 0, 0, 0}, HWND_MESSAGE); }

void RatesFetch::start() {
    if (delivery_) return;
    const RatesSource source = parseRatesSource(configuredSource());
    auto delivery = std::make_shared<Delivery>();
    const HWND window = hwnd;
    std::thread([window, delivery, source] { fetch(window, delivery, source); }).detach();
    delivery_ = std::move(delivery);
    SetTimer(hwnd, timeoutTimer, FetchTimeoutSeconds * 1000, nullptr);
}

void RatesFetch::abandon() {
    if (delivery_) end();
}

void RatesFetch::end() {
    KillTimer(hwnd, timeoutTimer);
    delivery_.reset();
    if (onEnd) onEnd();
}

LRESULT RatesFetch::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case fetchedMessage: {
        // Also the news of a fetch given up, which has not filled this one.
        if (!delivery_) return 0;
        const std::shared_ptr<Delivery> delivered = delivery_;
        {
            const std::lock_guard<std::mutex> hold(delivered->lock);
            if (!delivered->done) return 0;
        }
        end();
        if (delivered->failure) std::rethrow_exception(delivered->failure);
        if (onFetched) onFetched(delivered->rates);
        return 0;
    }
    case WM_TIMER:
        if (wParam != timeoutTimer || !delivery_) break;
        end();
        throw RatesError(RatesFault::Timeout);
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::setup
