// Unit setup1: the installer window.
#include "installer/installer_window.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "installer/core/destination.h"
#include "installer/core/directories.h"
#include "installer/core/file_table.h"
#include "installer/core/installation.h"
#include "installer/core/progman_commands.h"
#include "installer/registry.h"
#include "installer/uninstall_entry.h"
#include "installer/browse_window.h"
#include "installer/copy_notice.h"
#include "installer/running_programs.h"
#include "installer/win_files.h"
#include "ui/folders.h"
#include "ui/dispatch.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

constexpr const wchar_t* ClassName = L"TForm1";
constexpr int PictureWidth = 98, PictureHeight = 89;  // designed, as the picture is

void setUpTitle(ui::TLabel3D& label, const wchar_t* caption, int top) {
    label.Caption = caption;
    label.Top = top;
    label.FontName = L"Times New Roman";
    label.FontHeight = 80;
    label.FontBold = true;
    label.FontColor = ui::clRed;
    label.ShadowColor = ui::clBlack;
    label.ShadowDepth = 5;
    label.Transparent = true;
    label.Size = ui::TLabel3D::Fit::Caption;
}

void setUpButton(ui::TGradBtn& button, const wchar_t* caption, int left, int top, std::function<void()> onClick) {
    button.Caption = caption;
    button.Left = left;
    button.Top = top;
    button.Width = 75;
    button.Height = 25;
    button.FontColor = ui::clBlack;
    button.FontName = L"MS Sans Serif";
    button.onClick = std::move(onClick);
}

int warning(HWND owner, const wchar_t* text) {
    return ui::messageBox(owner, text, L"Warning", MB_OKCANCEL | MB_ICONWARNING);
}

// The destination field stays disabled from OK on, for as long as the installation holds
// the text read from it.
class FieldLocked {
public:
    explicit FieldLocked(HWND field) : field_(field) { EnableWindow(field_, FALSE); }
    ~FieldLocked() { EnableWindow(field_, TRUE); }
    FieldLocked(const FieldLocked&) = delete;
    FieldLocked& operator=(const FieldLocked&) = delete;

private:
    HWND field_;
};

// A file error of the copy names the file: stopped half way, each file is the old one or
// the new, and the box says which one failed.
template <class Step>
auto namingTheFile(Step step) {
    try {
        return step();
    } catch (const AppError& error) {
        if (error.kind() != ErrorKind::InOut) throw;
        throw AppError(ErrorKind::FileCopy, error.subject(), error.code());
    }
}

SIZE sizeOf(const ui::Window& control) {
    RECT rect;
    GetWindowRect(control.hwnd, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void TForm1::Create() {
    ProgramManager1 = std::make_unique<TProgramManager>();
    createWindow(
        {ClassName, ui::Painting::BySystem, CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
        ui::applicationTitle(), WS_POPUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {}, nullptr);
    createControls();
    keepFocusOnActivation(GradBtn1.hwnd);
    FormCreate();
}

void TForm1::createControls() {
    Capture1.HideMyself = true;
    Capture1.AccessibleName = L"Screen";
    Capture1.Create(hwnd);
    setUpTitle(Label3D1, L"QuibCalculator", 5);
    setUpTitle(Label3D3, L"Setup", 93);
    for (auto* title : {&Label3D1, &Label3D3}) title->Create(hwnd);

    GIFImage1.FileName = ui::currentDirectory() + L"\\quib.gif";
    GIFImage1.Width = PictureWidth;
    GIFImage1.Height = PictureHeight;
    GIFImage1.Loop = ui::TGIFImage::LoopMode::PlayOnce;
    GIFImage1.Transparent = true;
    GIFImage1.AccessibleName = L"Quib";
    GIFImage1.Create(hwnd);

    GradientPanel1.Width = 420;
    GradientPanel1.Height = 113;
    GradientPanel1.AccessibleName = L"Destination";
    GradientPanel1.Create(hwnd);

    Label3D2.Caption = L"Destination Directory:";
    Label3D2.Left = 8;
    Label3D2.Top = 36;
    Label3D2.FontName = L"Terminal";
    Label3D2.FontHeight = 19;
    Label3D2.FontColor = ui::clRed;
    Label3D2.ShadowColor = ui::clBlack;
    Label3D2.ShadowDepth = 2;
    Label3D2.Transparent = true;
    // Ends where PathEdit1 begins, so the field's top border stays visible.
    Label3D2.Size = ui::TLabel3D::Fit::CaptionWidth;
    Label3D2.Height = 20;
    Label3D2.Create(GradientPanel1.hwnd);

    // Created in tab order: OK, Cancel, Browse, destination field.
    setUpButton(GradBtn1, L"OK", 11, 81, [this] { GradBtn1Click(); });
    setUpButton(GradBtn2, L"Cancel", 336, 80, [this] { GradBtn2Click(); });
    setUpButton(GradBtn3, L"Browse", 336, 32, [this] { GradBtn3Click(); });
    for (auto* button : {&GradBtn1, &GradBtn2, &GradBtn3}) button->Create(GradientPanel1.hwnd);
    PathLabel.Caption = Label3D2.Caption;
    PathLabel.Visible = false;
    PathLabel.Create(GradientPanel1.hwnd);
    PathEdit1.Left = 8;
    PathEdit1.Top = 56;
    PathEdit1.Width = 401;
    PathEdit1.Height = 21;
    PathEdit1.Create(GradientPanel1.hwnd);
}

// The controls' sizes at the window's scale, their places worked out from the screen's.
void TForm1::layOut() {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const auto moveTo = [](const ui::Window& control, int left, int top) {
        SetWindowPos(control.hwnd, nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Capture1.hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto* title : {&Label3D1, &Label3D3})
        moveTo(*title, static_cast<int>((width - sizeOf(*title).cx) * 0.5), scaled(title->Top));
    moveTo(GIFImage1, width - sizeOf(GIFImage1).cx, height - sizeOf(GIFImage1).cy);
    moveTo(GradientPanel1, static_cast<int>((width - sizeOf(GradientPanel1).cx) * 0.5),
           static_cast<int>((height - sizeOf(GradientPanel1).cy) * 0.5));
}

void TForm1::onDpiChanged() {
    if (GradientPanel1.hwnd) layOut();
}

void TForm1::FormCreate() {
    layOut();
    // Shows the window again afterwards, active.
    Capture1.CaptureScreen();

    StartDirectory = ui::narrow(ui::currentDirectory());
    DefaultDestination = defaultDestination(readProgramFilesPath());
    PathEdit1.setText(ui::widen(DefaultDestination));
    StartupGroupName = startupGroupName(readStartupFolder());
}

std::string TForm1::destination() const { return plainFolderPath(ui::narrow(PathEdit1.text())); }

void TForm1::FormActivate() {
    if (!takeBrowseFolder_) return;
    takeBrowseFolder_ = false;
    PathEdit1.setText(ui::widen(BrowseFolder));
}

void TForm1::GradBtn1Click() {
    // Read once: every step installs into this text, whatever the field says later.
    const std::string typed = destination();
    // Nothing, "C:" or "Quib" would install into the root or the current folder of a drive.
    if (!isFullFolderPath(typed)) {
        ui::messageBox(hwnd, L"Please enter the full path of the destination directory, such as C:\\Quib\\QuibCalc!",
                       L"Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string folder = fullPath(typed);
    // Outside texts go into the shell's commands: refuse what they cannot carry
    // before anything is created or copied.
    showGroupCommand(StartupGroupName, 1);
    addItemCommand(folder + "\\" + CalculatorName, ItemCaption);
    const FieldLocked locked(PathEdit1.hwnd);
    // The copy runs as administrator: a link a user put on the way would have it write
    // wherever the link points, and a folder a user can change would let them swap what
    // it installs.
    refuseLinksOnPath(folder + "\\images");
    HeldDestination destination(folder, {"images"});
    if (destination.directoryExists(folder)) {
        createDirectoryWithParents(destination, folder + "\\images");
    } else {
        if (warning(hwnd, L"Directory does not exist!  Would you like to create this directory?") != IDOK) return;
        createDirectoryWithParents(destination, folder);
        createDirectoryWithParents(destination, folder + "\\images");
    }
    installieren(destination, folder);
}

void TForm1::GradBtn2Click() {
    if (warning(hwnd, L"Do You realy want to quit SETUP?") == IDOK) DestroyWindow(hwnd);
}

void TForm1::GradBtn3Click() {
    BrowseFolder = browseFolderOf(destination());
    EnableWindow(hwnd, FALSE);
    Form2->show();
}

void TForm1::installieren(HeldDestination& destination, const std::string& folder) {
    // The programs running from the destination would keep their files: setup is closed by
    // the user, the calculator as its Exit does, to be started again at the end.
    const std::optional<ClosedCalculator> calculator = closeRunningPrograms(hwnd, folder);
    if (!calculator) return;
    const std::string setupPath = folder + "\\" + SetupName;
    // A group name that is not one plain folder name would put the item elsewhere, or nowhere.
    const bool startupItem = isPlainFolderName(StartupGroupName);
    Form3->show();
    EnableWindow(hwnd, FALSE);
    // setup runs as administrator: only the bytes copied from the medium, whose file is held
    // from before its copy until the copy has been compared with it.
    std::optional<HeldFile> shippedSetup;
    try {
        // Installing again keeps the settings the user made; everything else is replaced,
        // and only once each file that is replaced can be.
        std::vector<const FileTableRow*> rows;
        std::vector<std::string> targets;
        for (const auto& row : fileTable()) {
            if (keepsExistingFile(row) && destination.fileExists(TargetPath(folder, row))) continue;
            rows.push_back(&row);
            targets.push_back(TargetPath(folder, row));
        }
        for (const auto& target : targets) destination.checkReplaceable(target);
        namingTheFile([&] { destination.removeLeftovers(targets); });
        std::uint64_t copiedBytes = 0;
        for (const auto* row : rows) {
            const std::string source = SourcePath(StartDirectory, *row);
            if (row->targetName == std::string_view(SetupName)) shippedSetup.emplace(source);
            copiedBytes += namingTheFile([&] { return dateikopieren(destination, source, TargetPath(folder, *row)); });
        }
        const std::string calculatorPath = folder + "\\" + CalculatorName;
        if (startupItem) {
            ProgramManager1->ShowGroup(StartupGroupName);
            ProgramManager1->AddItem(ItemCaption, calculatorPath);
        }
        // Every user who logs on gets the item: the destination is one only administrators change.
        addItemForAllUsers(ItemCaption, calculatorPath);
        writeUninstallEntry(folder, copiedBytes);
    } catch (...) {
        // The user keeps a way out: Cancel works again.
        EnableWindow(hwnd, TRUE);
        Form3->hide();
        throw;
    }
    EnableWindow(hwnd, TRUE);
    Form3->hide();

    // Held so that no one can change or swap it until it has ended.
    const HeldFile setup = destination.holdFile(setupPath);
    if (!shippedSetup || !setup.sameBytesAs(*shippedSetup))
        throw AppError(ErrorKind::ProcessStart, setupPath + " is not the file just copied", ERROR_FILE_INVALID);
    shippedSetup.reset();
    AppExec1.CommandLine = ui::quotedPath(ui::widen(setupPath));
    AppExec1.Directory = ui::widen(folder);
    AppExec1.execute();
    calculator->startAgain(folder);

    // The last box comes with the keyboard: the installer takes it back from setup.
    SetForegroundWindow(hwnd);
    ui::messageBox(hwnd,
                   startupItem
                       ? L"QuibCalculator V1.0 has been successfully installed!"
                       : L"QuibCalculator V1.0 has been installed, but it could not be added to the start-up group.",
                   L"Information", MB_OKCANCEL | MB_ICONINFORMATION);
    DestroyWindow(hwnd);
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_ACTIVATE: {
        const LRESULT result = Window::onMessage(message, wParam, lParam);
        if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
        return result;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::installer
