/*
 * Runs the browse window in which the user picks a destination folder by drive and folder list.
 * listFolder_ is the open folder and rows_ its rows in the list; setListFolder renews both
 * together with the list box, and a real change of folder then writes the path with the product's
 * subfolder into Edit1. OK hands the text of Edit1 to the installer form as BrowseFolder, while
 * Cancel leaves that form's values alone. Create has to run once before show, and the window is
 * hidden rather than destroyed, so show can bring it back.
 */
#include "installer/unit2.h"

#include <algorithm>

#include "installer/destination.h"
#include "installer/setup1.h"
#include "installer/unit3.h"
#include "installer/win_files.h"
#include "ui/dispatch.h"
#include "ui/text.h"

namespace quib {

namespace {

constexpr const wchar_t* ClassName = L"TForm2";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int ListRowHeight = 16;

// field is a pointer to member, through which the loop in Create stores each new handle in the
// form. A control added to the table therefore needs a member of its own but no further code. The
// height of the combo box includes its dropped-down list.
struct ControlRow {
    HWND TForm2::*field;
    const wchar_t* windowClass;
    const wchar_t* caption;
    int id;
    int left, top, width, height;
    DWORD style;
};

// The browse window's controls, in tab order.
const ControlRow Controls[] = {
    {&TForm2::Edit1, L"EDIT", L"", 0, 8, 8, 409, 21, WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP},
    {&TForm2::DriveComboBox1, L"COMBOBOX", L"", 0, 8, 32, 145, 200, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {&TForm2::DirectoryListBox1, L"LISTBOX", L"", 0, 8, 56, 409, 177,
     WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP},
    // BS_NOTIFY: the default frame follows their focus, see handleMessage.
    {&TForm2::BitBtn1, L"BUTTON", L"OK", IDOK, 264, 240, 75, 25, BS_DEFPUSHBUTTON | BS_NOTIFY | WS_TABSTOP},
    {&TForm2::BitBtn2, L"BUTTON", L"Cancel", IDCANCEL, 344, 240, 75, 25, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP},
};

bool directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ui::widen(path).c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// folder must not be empty, because its last character is read: "C:\" gives the pattern "C:\*",
// "C:\Quib" gives "C:\Quib\*". A folder that cannot be read gives an empty list, the same as one
// without subfolders. Sorting ignores case, as the system compares names.
std::vector<std::string> subfoldersOf(const std::string& folder) {
    std::vector<std::string> names;
    const std::wstring pattern = ui::widen(folder.back() == '\\' ? folder + "*" : folder + "\\*");
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(ui::narrow(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiW(ui::widen(a).c_str(), ui::widen(b).c_str()) < 0;
    });
    return names;
}

char upper(char drive) { return drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive; }

}  // namespace

void TForm2::Create(TForm1& installer) {
    installer_ = &installer;
    setFont(L"MS Sans Serif", 11, false);
    createWindow({ClassName, ui::Painting::BySystem, CS_HREDRAW | CS_VREDRAW,
                  static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
                 L"Browse Destination Folder", DialogStyle, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, {},
                 installer.hwnd);
    ui::centreOnScreen(hwnd, 427, 273);
    for (const auto& row : Controls) {
        this->*row.field =
            CreateWindowExW(0, row.windowClass, row.caption, WS_CHILD | WS_VISIBLE | row.style, row.left, row.top,
                            row.width, row.height, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(this->*row.field, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    }
    SendMessageW(DirectoryListBox1, LB_SETITEMHEIGHT, 0, ListRowHeight);

    const DWORD drives = GetLogicalDrives();
    // Bit 0 stands for A:, so a mask of 12 (binary 1100) adds C: and D:.
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (drives & (1u << (drive - 'A'))) {
            const std::wstring item = {static_cast<wchar_t>(drive), L':'};
            SendMessageW(DriveComboBox1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }
    // Both start on the current folder, as at the program's start.
    listFolder_ = listFolder(fullPath("."));
    // listFolder_ already holds this folder, so setListFolder sees no change: it fills the list
    // but leaves Edit1 empty until FormActivate sets it.
    setListFolder(listFolder_);
    const std::wstring drive = {static_cast<wchar_t>(upper(listFolder_[0])), L':'};
    // Selecting by message sends no CBN_SELCHANGE, so DriveComboBox1Change does not run here.
    SendMessageW(DriveComboBox1, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drive.c_str()));
}

void TForm2::show() {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Here and not at every activation: coming back from another program, or from a
    // message box, is no new start of the window and must keep what the user chose.
    FormActivate();
}

void TForm2::FormActivate() {
    const std::string& browseFolder = installer_->BrowseFolder;
    if (directoryExists(browseFolder)) {
        // The order matters: setListFolder replaces this text when the list moves to another
        // folder, and the default destination stays only when the list was there already.
        setEdit1(installer_->DefaultDestination);
        setListFolder(browseFolder);
    } else {
        setEdit1("C:");
        // When the selector moves to C:, it takes the list along and rewrites Edit1, and the next
        // call finds nothing to do. That call is needed when the selector stands on C: but the
        // list is on another drive.
        setSelectorDrive('C');
        setListDrive('C');
    }
}

void TForm2::DirectoryListBox1Change() { setEdit1(withProductSubfolder(listFolder_)); }

void TForm2::DriveComboBox1Change() {
    setListDrive(selectorDrive());
    setEdit1(withProductSubfolder(listFolder_));
}

void TForm2::BitBtn1Click() {
    installer_->BrowseFolder = ui::narrow(ui::windowText(Edit1));
    installer_->browseAccepted();
    // The installer's window is enabled before this one is hidden; a disabled owner could not be
    // activated, and the system would bring another program's window to the front.
    EnableWindow(installer_->hwnd, TRUE);
    ShowWindow(hwnd, SW_HIDE);
}

void TForm2::BitBtn2Click() {
    EnableWindow(installer_->hwnd, TRUE);
    ShowWindow(hwnd, SW_HIDE);
}

// Opens a folder in the list. A bare drive such as "C:" becomes that drive's current folder
// through fullPath. The comparison with the old folder ignores case and has to come before
// listFolder_ is overwritten.
void TForm2::setListFolder(const std::string& folder) {
    const std::string target = listFolder(fullPath(folder));
    const bool changed = lstrcmpiW(ui::widen(target).c_str(), ui::widen(listFolder_).c_str()) != 0;
    listFolder_ = target;
    rows_ = folderListRows(listFolder_, subfoldersOf(listFolder_));
    SendMessageW(DirectoryListBox1, WM_SETREDRAW, FALSE, 0);
    SendMessageW(DirectoryListBox1, LB_RESETCONTENT, 0, 0);
    // The list box has no sorting style, so its row numbers equal the indexes in rows_, on which
    // the double-click in onMessage relies.
    for (const auto& row : rows_)
        SendMessageW(DirectoryListBox1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ui::widen(row.text).c_str()));
    SendMessageW(DirectoryListBox1, LB_SETCURSEL, openFolderRow(listFolder_), 0);
    SendMessageW(DirectoryListBox1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(DirectoryListBox1, nullptr, TRUE);
    if (changed) DirectoryListBox1Change();
}

void TForm2::setListDrive(char drive) {
    // On the same drive the open folder is kept; going on would throw the list back to the drive's
    // current folder.
    if (upper(listFolder_[0]) == upper(drive)) return;
    setListFolder(std::string{drive, ':'});
}

void TForm2::setSelectorDrive(char drive) {
    if (selectorDrive() == upper(drive)) return;
    const std::wstring item = {static_cast<wchar_t>(upper(drive)), L':'};
    SendMessageW(DriveComboBox1, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
    // Called by hand, because CB_SELECTSTRING does not notify the window of the new selection.
    DriveComboBox1Change();
}

// Returns '\0' when nothing is selected, which equals no drive letter, so setSelectorDrive then
// goes on to select one.
char TForm2::selectorDrive() const {
    const std::string drive = ui::narrow(ui::windowText(DriveComboBox1));
    return drive.empty() ? '\0' : upper(drive[0]);
}

void TForm2::setEdit1(const std::string& text) { SetWindowTextW(Edit1, ui::widen(text).c_str()); }

// Takes the frame from the other button first, so that only one of the two looks like the default.
void TForm2::showEnterButton(HWND button) {
    SendMessageW(button == BitBtn2 ? BitBtn1 : BitBtn2, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT TForm2::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // The focus goes back to the control that had it (Edit1 at first), not to the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // Remembers only controls of this window; otherwise the last one remembered is kept.
            if (IsChild(hwnd, focus)) focused_ = focus;
            break;
        }
        SetFocus(focused_ ? focused_ : Edit1);
        return 0;
    case DM_GETDEFID:
        // The button Enter presses: the focused one, OK when the focus is on no button.
        return MAKELRESULT(GetFocus() == BitBtn2 ? IDCANCEL : IDOK, DC_HASDEFID);
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        const WORD code = HIWORD(wParam);
        if ((from == BitBtn1 || from == BitBtn2) && (code == BN_SETFOCUS || code == BN_KILLFOCUS)) {
            // The default frame goes with the focus onto a button, and back to OK when it leaves.
            showEnterButton(code == BN_SETFOCUS ? from : BitBtn1);
        } else if (LOWORD(wParam) == IDOK && (from == nullptr || code == BN_CLICKED)) {
            BitBtn1Click();
        } else if (LOWORD(wParam) == IDCANCEL && (from == nullptr || code == BN_CLICKED)) {
            BitBtn2Click();
        } else if (from == DriveComboBox1 && code == CBN_SELCHANGE) {
            DriveComboBox1Change();
        } else if (from == DirectoryListBox1 && code == LBN_DBLCLK) {
            // Without a selection the message returns -1, which becomes the largest std::size_t
            // and fails the range check below.
            const auto row = static_cast<std::size_t>(SendMessageW(DirectoryListBox1, LB_GETCURSEL, 0, 0));
            if (row < rows_.size()) {
                // A copy, because setListFolder replaces rows_ and a reference into it would be
                // left dangling.
                const std::string folder = rows_[row].path;
                setListFolder(folder);
            }
        }
        return 0;
    }
    case WM_CLOSE:  // the close box acts as Cancel
        // Returning without the default handling keeps the window from being destroyed, so it can
        // be shown again.
        BitBtn2Click();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib
