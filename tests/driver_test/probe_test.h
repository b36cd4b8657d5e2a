#pragma once
// The driver's self-test starts the probe program in a fresh folder and reads
// back, from the probe's log box, what the probe received.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {

class ProbeTest : public ::testing::Test {
protected:
    ProbeTest();

    // The probe's log without its first line (its current directory).
    std::vector<std::wstring> events() const;
    // Only the events that start with `kind`, such as L"key " or L"char ".
    std::vector<std::wstring> events(const std::wstring& kind) const;
    // The log's first line.
    std::wstring startLine() const;

    ProgramFolder folder;
    const std::vector<HWND> iconsBefore = trayIcons();
    std::optional<Process> probe;
    HWND window = nullptr;
    HWND log = nullptr;
};

}  // namespace quib::test
