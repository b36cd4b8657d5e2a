// Unit unit2: the browse window.
#include "installer/browse_window.h"

#include <algorithm>

#include "installer/core/destination.h"
#include "installer/installer_window.h"
#include "installer/win_files.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

constexpr const wchar_t* ClassName = L"TForm2";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

bool directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ui::widen(path).c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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
    createWindow(
        {ClassName, ui::Painting::BySystem, CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
        L"Browse Destination Folder", DialogStyle, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, {0, 0, 427, 273},
        installer.hwnd);
    centreOnScreen();

    // In tab order, each system control after its label.
    const auto createLabel = [this](ui::TLabel& label, const wchar_t* caption) {
        label.Caption = caption;
        label.Visible = false;
        label.Create(hwnd);
    };
    createLabel(Edit1Label, L"Destination Directory:");
    Edit1.Left = 8;
    Edit1.Top = 8;
    Edit1.Width = 409;
    Edit1.ReadOnly = true;
    Edit1.Create(hwnd);

    const DWORD drives = GetLogicalDrives();
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (drives & (1u << (drive - 'A'))) DriveComboBox1.Items.push_back({static_cast<wchar_t>(drive), L':'});
    }
    DriveComboBox1.Left = 8;
    DriveComboBox1.Top = 32;
    DriveComboBox1.onChange = [this] { DriveComboBox1Change(); };
    createLabel(DriveLabel, L"Drive:");
    DriveComboBox1.Create(hwnd);

    DirectoryListBox1.Left = 8;
    DirectoryListBox1.Top = 56;
    DirectoryListBox1.Width = 409;
    DirectoryListBox1.Height = 177;
    DirectoryListBox1.RowHeight = 16;
    // Enter opens the highlighted folder as a double click does; the path field follows
    // the highlight, so that OK takes the folder the user sees chosen.
    DirectoryListBox1.onDoubleClick = [this] { openRow(); };
    DirectoryListBox1.onEnter = [this] { openRow(); };
    DirectoryListBox1.onSelectionChange = [this] { showHighlightedRow(); };
    createLabel(FolderLabel, L"Folders:");
    DirectoryListBox1.Create(hwnd);

    // The default frame follows their focus, see showEnterButton.
    BitBtn1.Caption = L"OK";
    BitBtn1.Id = IDOK;
    BitBtn1.Default = true;
    BitBtn1.Left = 264;
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    BitBtn1.onFocusChange = [this](bool) { showEnterButton(BitBtn1); };
    BitBtn2.Caption = L"Cancel";
    BitBtn2.Id = IDCANCEL;
    BitBtn2.Left = 344;
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn2.onFocusChange = [this](bool focused) { showEnterButton(focused ? BitBtn2 : BitBtn1); };
    for (ui::TButton* button : {&BitBtn1, &BitBtn2}) {
        button->Top = 240;
        button->Create(hwnd);
    }
    keepFocusOnActivation(Edit1.hwnd);

    // Both start on the current folder, as at the program's start.
    listFolder_ = listFolder(fullPath("."));
    setListFolder(listFolder_);
    DriveComboBox1.selectText({static_cast<wchar_t>(upper(listFolder_[0])), L':'});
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
        setEdit1(installer_->DefaultDestination);
        setListFolder(browseFolder);
    } else {
        setEdit1("C:");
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
    installer_->BrowseFolder = ui::narrow(Edit1.text());
    installer_->browseAccepted();
    EnableWindow(installer_->hwnd, TRUE);
    ShowWindow(hwnd, SW_HIDE);
}

void TForm2::BitBtn2Click() {
    EnableWindow(installer_->hwnd, TRUE);
    ShowWindow(hwnd, SW_HIDE);
}

void TForm2::setListFolder(const std::string& folder) {
    const std::string target = listFolder(fullPath(folder));
    const bool changed = lstrcmpiW(ui::widen(target).c_str(), ui::widen(listFolder_).c_str()) != 0;
    listFolder_ = target;
    rows_ = folderListRows(listFolder_, subfoldersOf(listFolder_));
    std::vector<std::wstring> texts;
    for (const auto& row : rows_) texts.push_back(ui::widen(row.text));
    DirectoryListBox1.setRows(texts, static_cast<int>(openFolderRow(listFolder_)));
    if (changed) DirectoryListBox1Change();
}

void TForm2::setListDrive(char drive) {
    if (upper(listFolder_[0]) == upper(drive)) return;
    setListFolder(std::string{drive, ':'});
}

void TForm2::setSelectorDrive(char drive) {
    if (selectorDrive() == upper(drive)) return;
    DriveComboBox1.selectText({static_cast<wchar_t>(upper(drive)), L':'});
    DriveComboBox1Change();
}

char TForm2::selectorDrive() const {
    const std::string drive = ui::narrow(DriveComboBox1.text());
    return drive.empty() ? '\0' : upper(drive[0]);
}

void TForm2::setEdit1(const std::string& text) { Edit1.setText(ui::widen(text)); }

void TForm2::openRow() {
    const auto row = static_cast<std::size_t>(DirectoryListBox1.itemIndex());
    if (row < rows_.size()) setListFolder(rows_[row].path);
}

void TForm2::showHighlightedRow() {
    const auto row = static_cast<std::size_t>(DirectoryListBox1.itemIndex());
    if (row < rows_.size()) setEdit1(withProductSubfolder(rows_[row].path));
}

void TForm2::showEnterButton(ui::TButton& button) {
    (&button == &BitBtn2 ? BitBtn1 : BitBtn2).setDefault(false);
    button.setDefault(true);
}

LRESULT TForm2::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case DM_GETDEFID:
        // The button Enter presses: the focused one, OK when the focus is on no button.
        return MAKELRESULT(GetFocus() == BitBtn2.hwnd ? IDCANCEL : IDOK, DC_HASDEFID);
    case WM_COMMAND:
        // The dialog manager's Enter and Escape, when they come without a button.
        if (lParam == 0 && LOWORD(wParam) == IDOK) {
            BitBtn1Click();
            return 0;
        }
        if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
            BitBtn2Click();
            return 0;
        }
        break;
    case WM_CLOSE:  // the close box acts as Cancel
        BitBtn2Click();
        return 0;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::installer
