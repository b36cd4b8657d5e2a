// Measures the running QuibCalculator under Wine and prints one figure per line as
// key=value, the unit in the key; per-file figures carry the file name in brackets.
//   start    time to the tray icon, to the first wait for input (the start done) and to
//            the first message taken after it (what the program does at its first idle
//            moment done too), alternated with the floor program QuibFloor.exe
//   execute  time from the first Execute of a started calculator to its painted strip
//   idle     processor time and files opened while nothing happens, hidden and shown
//   repaint  processor time and files opened per forced repaint; GDI objects, windows
//            and kernel handles over many repaints
//   memory   committed private memory (the "private bytes") and what Wine's counters say
// Files opened come from Wine's trace of the calculator (WINEDEBUG, channel "file"),
// which Wine writes to the Unix stderr the calculator inherits from this program. The
// caller sends that stderr to a file and names it in QUIB_BENCH_TRACE. Processor times
// are taken in runs without the trace, which has its own cost.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/calculator/calculator.h"
#include "tests/calculator/handle_counts.h"
#include "tests/driver/driver.h"

// ntdll's plain wait: under Wine a select() of exactly the time asked, where Sleep
// counts in whole milliseconds.
extern "C" NTSTATUS NTAPI NtDelayExecution(BOOLEAN alertable, PLARGE_INTEGER interval);

namespace quib::test {
namespace {

constexpr int kStartRuns = 25;  // of each program, after one discarded warm-up of each
constexpr Millis kStartTimeout{20000};
constexpr LONGLONG kStartPollPause = 5000;  // 100 ns units: 0.5 ms between looks
constexpr Millis kIdleTime{10000};
constexpr int kTimedRepaints = 1000;
constexpr int kStressRepaints = 20000;
constexpr int kTracedRepaints = 200;
// The file channel's traces, each line led by the process id.
constexpr wchar_t kFileTrace[] = L"-all,+pid,trace+file";

void figure(const std::string& key, double value, int decimals = 1) {
    std::printf("%s=%.*f\n", key.c_str(), decimals, value);
    std::fflush(stdout);
}

void figure(const std::string& key, const std::string& text) {
    std::printf("%s=%s\n", key.c_str(), text.c_str());
    std::fflush(stdout);
}

std::string joined(const std::vector<double>& samples) {
    std::string text;
    char number[32];
    for (double sample : samples) {
        std::snprintf(number, sizeof number, "%.1f", sample);
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    return text;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double ms() const {
        LARGE_INTEGER now;
        LARGE_INTEGER frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_{};
};

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return folderOf(path);
}

// Wine's stand-alone tray: its own window under Wine 8, explorer's visible taskbar window
// under Wine 10 (Wine 8 has a hidden one as well, which holds no icons).
HWND standaloneTray() {
    if (HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr)) return tray;
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    return tray && IsWindowVisible(tray) ? tray : nullptr;
}

// The tray's icon windows, its visible children under either Wine, found with a few calls:
// polled more than once a millisecond, the search takes little of the wine server from the
// program that starts.
std::vector<HWND> trayIconWindows() {
    std::vector<HWND> icons;
    const HWND tray = standaloneTray();
    if (!tray) return icons;
    for (HWND icon = FindWindowExW(tray, nullptr, nullptr, nullptr); icon;
         icon = FindWindowExW(tray, icon, nullptr, nullptr))
        if (IsWindowVisible(icon)) icons.push_back(icon);
    return icons;
}

// An error box means the figures would count it too: the bench stops instead. A box stays
// until it is answered, so a look at the end of a measurement finds one shown during it.
void stopOnErrorBox(const Process& process, const std::string& during) {
    if (const auto box = findMessageBox(process))
        throw DriverError("the calculator showed an error box during " + during + ": \"" + narrow(box->text) +
                          "\"; no figures of it are given");
}

// ---- start

// Ends the program as Process::terminate does. Wine's shell is then busy for about two
// seconds, within the terminate call or just after it; the wait covers both, so that no
// start meets a busy shell.
void endProgram(Process& process) {
    constexpr double kShellBusy = 2500;  // ms
    const Stopwatch clock;
    process.terminate();
    const double rest = kShellBusy - clock.ms();
    if (rest > 0) Sleep(static_cast<DWORD>(rest));
    if (HWND tray = standaloneTray()) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    }
}

struct StartSample {
    double window = -1;    // ms until the program's main window exists
    double trayIcon = -1;  // ms until its tray icon window exists
    double ready = -1;     // ms until it first waits for input, its tray icon there
    double complete = -1;  // ms until it has taken a message sent once it was ready
    int polls = 0;
};

// The clock starts as the driver sets the program up (a job object, then CreateProcessW).
// The tray icon's time is the first look that finds a tray icon that was not there before;
// the ready time is the first look at which the program has waited for input (its start,
// the first paints included, is done: WaitForInputIdle) and its icon is there.
StartSample timeStart(const std::wstring& program, const std::wstring& folder, const wchar_t* windowClass) {
    const std::vector<HWND> before = trayIconWindows();
    const Stopwatch clock;
    Process process(program, folder);
    StartSample sample;
    while (sample.ready < 0) {
        ++sample.polls;
        if (sample.window < 0 && FindWindowW(windowClass, nullptr)) sample.window = clock.ms();
        if (sample.trayIcon < 0) {
            for (HWND icon : trayIconWindows())
                if (std::find(before.begin(), before.end(), icon) == before.end()) sample.trayIcon = clock.ms();
        }
        if (sample.trayIcon >= 0 && WaitForInputIdle(process.handle(), 0) == 0) sample.ready = clock.ms();
        if (sample.ready >= 0) break;
        if (clock.ms() > static_cast<double>(kStartTimeout.count()))
            throw DriverError(narrow(program) + " is not ready with its tray icon within " +
                              std::to_string(kStartTimeout.count()) + " ms");
        LARGE_INTEGER pause{};
        pause.QuadPart = -kStartPollPause;  // relative
        NtDelayExecution(FALSE, &pause);
    }
    if (sample.window < 0) sample.window = sample.trayIcon;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(FindWindowW(windowClass, nullptr), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result))
        throw DriverError(narrow(program) + " does not answer once it is ready");
    sample.complete = clock.ms();
    endProgram(process);
    return sample;
}

// The spread of one measure's samples, beside the medians.
void reportSpread(const std::string& name, const std::vector<double>& samples) {
    figure(name + "_min_ms", *std::min_element(samples.begin(), samples.end()));
    figure(name + "_max_ms", *std::max_element(samples.begin(), samples.end()));
}

void measureStart() {
    const ProgramFolder folder;
    const std::wstring calculator = folder.path(L"QuibCalculator.exe");
    const std::wstring floor = ownFolder() + L"\\QuibFloor.exe";
    if (GetFileAttributesW(floor.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw DriverError("no floor program " + narrow(floor));
    timeStart(calculator, folder.path(), kFormClass);
    timeStart(floor, ownFolder(), L"QuibFloor");

    std::vector<double> calculatorIcon, floorIcon, calculatorReady, floorReady, calculatorWindow, floorWindow,
        calculatorComplete, floorComplete;
    double pollTime = 0;
    int polls = 0;
    for (int run = 0; run < kStartRuns; ++run) {
        const StartSample a = timeStart(calculator, folder.path(), kFormClass);
        const StartSample b = timeStart(floor, ownFolder(), L"QuibFloor");
        calculatorIcon.push_back(a.trayIcon);
        calculatorReady.push_back(a.ready);
        calculatorWindow.push_back(a.window);
        floorIcon.push_back(b.trayIcon);
        floorReady.push_back(b.ready);
        floorWindow.push_back(b.window);
        calculatorComplete.push_back(a.complete);
        floorComplete.push_back(b.complete);
        pollTime += a.ready + b.ready;
        polls += a.polls + b.polls;
    }
    figure("start_runs", kStartRuns, 0);
    figure("start_poll_interval_ms", pollTime / polls, 2);
    figure("start_calculator_median_ms", median(calculatorIcon));
    figure("start_floor_median_ms", median(floorIcon));
    figure("start_ratio", median(calculatorIcon) / median(floorIcon), 2);
    reportSpread("start_calculator", calculatorIcon);
    reportSpread("start_floor", floorIcon);
    figure("start_calculator_samples_ms", joined(calculatorIcon));
    figure("start_floor_samples_ms", joined(floorIcon));
    figure("start_calculator_ready_median_ms", median(calculatorReady));
    figure("start_floor_ready_median_ms", median(floorReady));
    figure("start_ready_ratio", median(calculatorReady) / median(floorReady), 2);
    reportSpread("start_calculator_ready", calculatorReady);
    reportSpread("start_floor_ready", floorReady);
    figure("start_calculator_complete_median_ms", median(calculatorComplete));
    figure("start_floor_complete_median_ms", median(floorComplete));
    figure("start_complete_ratio", median(calculatorComplete) / median(floorComplete), 2);
    reportSpread("start_calculator_complete", calculatorComplete);
    figure("start_calculator_window_median_ms", median(calculatorWindow));
    figure("start_floor_window_median_ms", median(floorWindow));
    figure("start_calculator_window_samples_ms", joined(calculatorWindow));
    figure("start_floor_window_samples_ms", joined(floorWindow));
}

// ---- the first Execute

constexpr int kExecuteRuns = 15;
// What the tray icon sends for a press of its left button, in the notification area's
// version 4: sent straight to the window, the shell's part is left out of the measure.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;

BOOL CALLBACK findUnpaintedChild(HWND child, LPARAM found) {
    if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool stripUnpainted(HWND form) {
    bool found = GetUpdateRect(form, nullptr, FALSE) != FALSE;
    if (!found) EnumChildWindows(form, findUnpaintedChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

// From the Execute of a freshly started calculator, a second after its start, until its
// strip is on screen with nothing left to paint in it and it answers again.
void measureFirstExecute() {
    const ProgramFolder folder;
    std::vector<double> samples;
    for (int run = 0; run < kExecuteRuns; ++run) {
        Calculator calculator(folder);
        Sleep(1000);
        const Stopwatch clock;
        PostMessageW(calculator.form, kTrayMessage, 0, MAKELPARAM(WM_LBUTTONDOWN, kTrayIconId));
        while (windowRect(calculator.form).left >= GetSystemMetrics(SM_CXSCREEN) || stripUnpainted(calculator.form)) {
            if (clock.ms() > static_cast<double>(kStartTimeout.count()))
                throw DriverError("the calculator's strip is not painted on screen after Execute");
            LARGE_INTEGER pause{};
            pause.QuadPart = -kStartPollPause;
            NtDelayExecution(FALSE, &pause);
        }
        DWORD_PTR result = 0;
        SendMessageTimeoutW(calculator.form, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        samples.push_back(clock.ms());
        stopOnErrorBox(calculator.process, "the first Execute");
        endProgram(calculator.process);
    }
    figure("first_execute_painted_median_ms", median(samples));
    reportSpread("first_execute_painted", samples);
    figure("first_execute_painted_samples_ms", joined(samples));
}

// ---- memory and handles

// Committed private memory: what Windows reports as a process's private bytes.
SIZE_T privateBytes(HANDLE process) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr;
         VirtualQueryEx(process, at, &region, sizeof region) == sizeof region && region.RegionSize != 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;  // wrapped around
    }
    return total;
}

void reportMemory(const Process& process, const std::string& when) {
    figure("memory_private_" + when + "_kb", static_cast<double>(privateBytes(process.handle())) / 1024, 0);
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process.handle(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
        throw DriverError("GetProcessMemoryInfo failed: " + std::to_string(GetLastError()));
    figure("memory_private_usage_" + when + "_kb", static_cast<double>(counters.PrivateUsage) / 1024, 0);
    figure("memory_pagefile_usage_" + when + "_kb", static_cast<double>(counters.PagefileUsage) / 1024, 0);
    figure("memory_working_set_" + when + "_kb", static_cast<double>(counters.WorkingSetSize) / 1024, 0);
}

// Kernel handles from the system's handle list. GetProcessHandleCount answers 0 for
// every process under Wine, and the count in the system's process list is the size of
// the handle table, not the handles in it.
int kernelHandleCount(const Process& process) {
    for (ULONG size = 1 << 20;; size *= 2) {
        auto buffer = std::make_unique<unsigned char[]>(size);
        ULONG needed = 0;
        const NTSTATUS status = NtQuerySystemInformation(SystemHandleInformation, buffer.get(), size, &needed);
        if (status == static_cast<NTSTATUS>(0xC0000004L)) continue;  // STATUS_INFO_LENGTH_MISMATCH
        if (status != 0) throw DriverError("the system's handle list is not readable");
        const auto* list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.get());
        int count = 0;
        for (ULONG i = 0; i < list->Count; ++i) count += list->Handle[i].OwnerPid == process.id();
        return count;
    }
}

int processHandleCount(const Process& process) {
    DWORD count = 0;
    if (!GetProcessHandleCount(process.handle(), &count))
        throw DriverError("GetProcessHandleCount failed: " + std::to_string(GetLastError()));
    return static_cast<int>(count);
}

void reportHandles(const Process& process, const std::string& when) {
    figure("repaint_gdi_objects_" + when, gdiObjectCount(process), 0);
    figure("repaint_windows_" + when, windowCount(process), 0);
    figure("repaint_kernel_handles_" + when, kernelHandleCount(process), 0);
    figure("repaint_get_process_handle_count_" + when, processHandleCount(process), 0);
}

// ---- files opened

// The files a traced program opens (NtCreateFile, through which NtOpenFile goes too),
// read from the trace file as it grows. A line reads
//   <pid>:<tid>:trace:file:NtCreateFile handle=... name=L"\\??\\C:\\..." ...
class OpenedFiles {
public:
    OpenedFiles(std::wstring tracePath, DWORD processId, const std::wstring& programFolder)
        : tracePath_(std::move(tracePath)),
          processId_(processId),
          folderPrefix_(lower("\\??\\" + narrow(programFolder) + "\\")) {}

    // The opens the trace gained since the last call, by name; names in the program
    // folder relative to it.
    std::map<std::string, int> takeNew() {
        std::map<std::string, int> opens;
        const std::string text = readFrom(offset_);
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            if (const auto name = openedName(text.substr(start, end - start))) ++opens[*name];
            start = end + 1;
        }
        offset_ += start;  // a line not yet complete is read again next time
        return opens;
    }

private:
    static std::string lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    std::string readFrom(unsigned long long offset) const {
        HANDLE file =
            CreateFileW(tracePath_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) throw DriverError("cannot read the trace " + narrow(tracePath_));
        std::string text;
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
            char buffer[1 << 16];
            DWORD read = 0;
            while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
        }
        CloseHandle(file);
        return text;
    }

    std::optional<std::string> openedName(const std::string& line) const {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        if (std::strtoul(line.substr(0, colon).c_str(), nullptr, 16) != processId_) return std::nullopt;
        if (line.find(":trace:file:NtCreateFile ") == std::string::npos) return std::nullopt;
        const size_t quote = line.find("name=L\"");
        if (quote == std::string::npos) return std::nullopt;
        // Wine writes the name with C escapes: a backslash doubled, a quote after one.
        std::string name;
        for (size_t i = quote + 7; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            name += line[i];
        }
        if (lower(name).compare(0, folderPrefix_.size(), folderPrefix_) == 0) return name.substr(folderPrefix_.size());
        return name;
    }

    std::wstring tracePath_;
    DWORD processId_;
    std::string folderPrefix_;
    unsigned long long offset_ = 0;
};

int total(const std::map<std::string, int>& opens) {
    int sum = 0;
    for (const auto& entry : opens) sum += entry.second;
    return sum;
}

void reportOpens(const std::string& key, const std::map<std::string, int>& opens, int per = 1) {
    figure(key, static_cast<double>(total(opens)) / per, per == 1 ? 0 : 2);
    for (const auto& [name, count] : opens) {
        std::string perFile = key;
        perFile.append("[").append(name).append("]");
        figure(perFile, static_cast<double>(count) / per, per == 1 ? 0 : 2);
    }
}

std::wstring tracePath() {
    const wchar_t* path = _wgetenv(L"QUIB_BENCH_TRACE");
    if (!path || !*path) throw DriverError("QUIB_BENCH_TRACE does not name the file that receives stderr");
    return path;
}

// Sets an environment variable while it lives, for the programs started meanwhile.
class EnvironmentSetting {
public:
    EnvironmentSetting(const wchar_t* name, const wchar_t* value) : name_(name) {
        if (const DWORD size = GetEnvironmentVariableW(name, nullptr, 0)) {
            std::wstring old(size, L'\0');
            old.resize(GetEnvironmentVariableW(name, old.data(), size));
            old_ = std::move(old);
        }
        SetEnvironmentVariableW(name, value);
    }
    ~EnvironmentSetting() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

// ---- the running calculator

struct RunningCalculator {
    ProgramFolder folder;
    std::unique_ptr<Calculator> calculator;
    std::unique_ptr<OpenedFiles> opened;  // traced runs only
};

std::unique_ptr<RunningCalculator> startCalculator(bool traced) {
    auto running = std::make_unique<RunningCalculator>();
    if (traced) {
        const EnvironmentSetting trace(L"WINEDEBUG", kFileTrace);
        running->calculator = std::make_unique<Calculator>(running->folder);
    } else {
        running->calculator = std::make_unique<Calculator>(running->folder);
    }
    running->calculator->process.waitForInputIdle();
    waitUntilPainted(running->calculator->form);
    stopOnErrorBox(running->calculator->process, "its start");
    if (traced) {
        running->opened =
            std::make_unique<OpenedFiles>(tracePath(), running->calculator->process.id(), running->folder.path());
        const std::map<std::string, int> atStart = running->opened->takeNew();
        if (atStart.empty())
            throw DriverError("the trace " + narrow(tracePath()) + " shows no file the calculator opened at its start");
        reportOpens("start_opens", atStart);
    }
    return running;
}

// Processor time and files opened over the idle time, nothing sent to the calculator.
void idle(RunningCalculator& running, const std::string& key) {
    const Process& process = running.calculator->process;
    if (running.opened) running.opened->takeNew();
    const Millis before = process.cpuTime();
    Sleep(static_cast<DWORD>(kIdleTime.count()));
    stopOnErrorBox(process, key);
    figure(key + "_cpu_ms", static_cast<double>((process.cpuTime() - before).count()), 0);
    if (running.opened) reportOpens(key + "_opens", running.opened->takeNew());
}

void showCalculator(const RunningCalculator& running) {
    running.calculator->execute();
    waitUntilPainted(running.calculator->form);
}

// Two settings files with another country and colour: a repaint that follows a change
// from one to the other makes the flags, the hint and the button faces anew.
struct ChangingSettings {
    explicit ChangingSettings(const ProgramFolder& folder) : folder(folder) {
        const std::string shipped = folder.readFile(L"quibcalc.ini");
        texts[0] = settingsWith(shipped, {{2, "2"}, {5, "NumButt1=16777215"}});
        texts[1] = settingsWith(shipped, {{2, "13"}, {5, "NumButt1=65280"}});
    }
    // Replaced in one step, as setup saves it: a read that a late activation brings about
    // while the bench writes finds a whole file.
    void write(int repaint) const { folder.replaceFile(L"quibcalc.ini", texts[repaint % 2]); }

    const ProgramFolder& folder;
    std::string texts[2];
};

// Processor and wall time per repaint, and the files opened per repaint in a traced run.
// With `changing`, the other settings file is written before each repaint; the time
// that takes is reported apart and left out of the wall time.
void timeRepaints(RunningCalculator& running, int repaints, const std::string& key,
                  const ChangingSettings* changing = nullptr) {
    const Calculator& calculator = *running.calculator;
    if (running.opened) running.opened->takeNew();
    const Millis before = calculator.process.cpuTime();
    const Stopwatch clock;
    double writing = 0;
    for (int i = 0; i < repaints; ++i) {
        if (changing) {
            const Stopwatch write;
            changing->write(i);
            writing += write.ms();
        }
        // Changed settings repaint the controls after the window: each change is awaited
        // whole, so that no paint of one merges into the next. Unchanged settings change no
        // control, and the window's own paint is all there is to await (looking at each
        // control would cost the measure more than the paint).
        calculator.repaint(changing ? Paints::WindowAndControls : Paints::Window);
    }
    calculator.awaitPaints();
    const double wall = clock.ms() - writing;
    stopOnErrorBox(calculator.process, key);
    figure(key + "_count", repaints, 0);
    figure(key + "_cpu_us", static_cast<double>((calculator.process.cpuTime() - before).count()) * 1000 / repaints, 0);
    figure(key + "_wall_us", wall * 1000 / repaints, 0);
    if (changing) figure(key + "_settings_write_us", writing * 1000 / repaints, 0);
    if (running.opened) reportOpens(key + "_opens", running.opened->takeNew(), repaints);
}

void measureIdleAndRepaints() {
    const auto running = startCalculator(false);
    const Process& process = running->calculator->process;
    reportMemory(process, "start");
    idle(*running, "idle_hidden");
    showCalculator(*running);
    idle(*running, "idle_shown");
    timeRepaints(*running, kTimedRepaints, "repaint");

    // Both settings once, so that what the system makes at first use is there before counting.
    const ChangingSettings changing(running->folder);
    for (int i = 0; i < 2; ++i) {
        changing.write(i);
        running->calculator->repaint();
    }
    stopOnErrorBox(process, "the first changes of settings");
    reportHandles(process, "before");
    timeRepaints(*running, kStressRepaints, "repaint_changing", &changing);
    reportHandles(process, "after");
    reportMemory(process, "after_repaints");
}

void measureOpens() {
    const auto running = startCalculator(true);
    idle(*running, "traced_idle_hidden");
    showCalculator(*running);
    idle(*running, "traced_idle_shown");
    timeRepaints(*running, kTracedRepaints, "traced_repaint");
    const ChangingSettings changing(running->folder);
    timeRepaints(*running, kTracedRepaints, "traced_repaint_changing", &changing);
}

void measureFloorMemory() {
    const std::wstring floor = ownFolder() + L"\\QuibFloor.exe";
    const std::vector<HWND> before = trayIconWindows();
    Process process(floor, ownFolder());
    waitFor(
        [&] {
            for (HWND icon : trayIconWindows())
                if (std::find(before.begin(), before.end(), icon) == before.end()) return true;
            return false;
        },
        "the floor program's tray icon");
    process.waitForInputIdle();
    figure("memory_floor_private_kb", static_cast<double>(privateBytes(process.handle())) / 1024, 0);
}

}  // namespace
}  // namespace quib::test

int main() {
    try {
        quib::test::measureStart();
        quib::test::measureFirstExecute();
        quib::test::measureIdleAndRepaints();
        quib::test::measureOpens();
        quib::test::measureFloorMemory();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "desktop_bench: %s\n", error.what());
        return 1;
    }
}
