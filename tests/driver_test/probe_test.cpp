#include "tests/driver_test/probe_test.h"

namespace quib::test {

namespace {

constexpr int kLogId = 2;

std::vector<std::wstring> lines(const std::wstring& text) {
    std::vector<std::wstring> result;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find(L"\r\n", start);
        result.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    return result;
}

}  // namespace

ProbeTest::ProbeTest() {
    probe.emplace(folder.path(L"probe.exe"), folder.path());
    probe->waitForInputIdle();
    window = waitForTopLevel(*probe, WindowMatch{L"QuibDriverProbe", L"Driver Probe", true});
    log = GetDlgItem(window, kLogId);
    bringToForeground(window);
}

std::vector<std::wstring> ProbeTest::events() const {
    std::vector<std::wstring> all = lines(windowText(log));
    if (!all.empty()) all.erase(all.begin());
    return all;
}

std::vector<std::wstring> ProbeTest::events(const std::wstring& kind) const {
    std::vector<std::wstring> chosen;
    for (const std::wstring& event : events())
        if (event.compare(0, kind.size(), kind) == 0) chosen.push_back(event);
    return chosen;
}

std::wstring ProbeTest::startLine() const {
    const std::vector<std::wstring> all = lines(windowText(log));
    return all.empty() ? std::wstring() : all.front();
}

}  // namespace quib::test
