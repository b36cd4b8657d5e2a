#pragma once
// RatesFetch: fetches today's reference rates off the window's thread and hands them to the
// window's thread; gives up after FetchTimeoutSeconds. A message-only window of its own
// hears the fetch's end and its timer, so every failure reaches the error box through the
// window's dispatch, as an error of any other handler does.
#include <windows.h>

#include <functional>
#include <memory>

#include "setup/core/reference_rates.h"
#include "ui/window.h"

namespace quib::setup {

class RatesFetch : public ui::Window {
public:
    // The file's rates, on the window's thread.
    std::function<void(const ReferenceRates&)> onFetched;
    // The fetch has ended: fetched, failed or given up; before onFetched or the error box.
    std::function<void()> onEnd;

    void Create();

    // Starts a fetch from the RatesSource setting or the ECB, unless one is under way.
    // Throws RatesError(BadSource) for a setting setup does not fetch from.
    void start();
    // Gives the fetch under way up: whatever it brings changes nothing.
    void abandon();

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Delivery;
    static void fetch(HWND window, const std::shared_ptr<Delivery>& delivery, const RatesSource& source);
    void end();

    // Where the fetch under way leaves what it brought; none while none is under way. A
    // fetch given up keeps its own, which nothing reads.
    std::shared_ptr<Delivery> delivery_;
};

}  // namespace quib::setup
