#pragma once
// TForm2 of unit unit2: the browse window. The drive selector and the folder list are
// not linked to each other; the handlers connect them.
#include <windows.h>

#include <string>
#include <vector>

#include "installer/core/folder_list.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace quib::installer {

class TForm1;

class TForm2 : public ui::Window {
public:
    // The labels are not shown: each names the control after it for screen readers.
    ui::TLabel Edit1Label;
    ui::TEdit Edit1;
    ui::TLabel DriveLabel;
    ui::TComboBox DriveComboBox1;
    ui::TLabel FolderLabel;
    ui::TListBox DirectoryListBox1;
    ui::TButton BitBtn1;  // OK
    ui::TButton BitBtn2;  // Cancel

    // Created hidden, above the installer window.
    void Create(TForm1& installer);
    // Shown by the installer's Browse; FormActivate runs then.
    void show();

    void FormActivate();
    void DirectoryListBox1Change();
    void DriveComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The folder list: goes to a folder and raises its change handler when that changed it.
    void setListFolder(const std::string& folder);
    // The folder list to a drive's current folder.
    void setListDrive(char drive);
    // The drive selector to a drive, raising its change handler when that changed it.
    void setSelectorDrive(char drive);
    char selectorDrive() const;
    void setEdit1(const std::string& text);
    void openRow();
    void showHighlightedRow();
    // The default frame on button, the button Enter presses, and off the other.
    void showEnterButton(ui::TButton& button);

    TForm1* installer_ = nullptr;
    std::string listFolder_;
    std::vector<FolderRow> rows_;
};

}  // namespace quib::installer
