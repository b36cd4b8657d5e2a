// The calculator computes in 64-bit precision even when code loaded into it has set the
// x87 unit to 53 bits: a DLL hooked into its thread does so each time it takes a message,
// that is before every key.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

constexpr wchar_t kHookLibrary[] = L"precision_hook.dll";

// The hook library lies beside this test program.
std::wstring hookLibraryPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + kHookLibrary;
}

// The library's message hook, set on one thread for as long as this lives; the system
// loads the library into that thread's program.
class PrecisionHook {
public:
    explicit PrecisionHook(DWORD thread) : library_(LoadLibraryW(hookLibraryPath().c_str())) {
        if (!library_) throw DriverError("cannot load " + narrow(hookLibraryPath()));
        const auto procedure =
            reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library_, "doublePrecisionHook")));
        hook_ = procedure ? SetWindowsHookExW(WH_GETMESSAGE, procedure, library_, thread) : nullptr;
        if (!hook_) {
            FreeLibrary(library_);
            throw DriverError("cannot set the precision hook");
        }
    }
    ~PrecisionHook() {
        UnhookWindowsHookEx(hook_);
        FreeLibrary(library_);
    }
    PrecisionHook(const PrecisionHook&) = delete;
    PrecisionHook& operator=(const PrecisionHook&) = delete;

private:
    HMODULE library_;
    HHOOK hook_ = nullptr;
};

TEST(PrecisionTest, KeysComputeInExtendedPrecisionAfterADllSetDoublePrecision) {
    // Each result differs when the steps run in 53-bit precision: there, 10^16 + 1 is
    // read as 10^16, the squares lose their last digit, and the conversion's tie of
    // 2363620,555 rounds the other way.
    const struct {
        const char* keys;  // the notation of Calculator::typeKeys
        const wchar_t* shows;
    } cases[] = {
        {"10000000000000001-10000000000000000=", L"1"},
        {"1.1^^^^^", L"21,1137767453526"},
        {"1208500D", L"2363620,56"},
    };
    ProgramFolder folder;
    Calculator calculator(folder);
    calculator.activate();
    const PrecisionHook hook(GetWindowThreadProcessId(calculator.form, nullptr));
    calculator.typeKeys("A");
    ASSERT_TRUE(hasLoaded(calculator.process, kHookLibrary));
    for (const auto& c : cases) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.keys);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.keys;
    }
}

}  // namespace
}  // namespace quib::test
