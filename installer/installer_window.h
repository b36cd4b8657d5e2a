#pragma once
// TForm1 of unit setup1: the installer window. It proposes the destination, lets the
// user change it, and runs the installation from its OK button.
#include <windows.h>

#include <memory>
#include <string>

#include "installer/program_manager.h"
#include "ui/gif_image.h"
#include "ui/app_exec.h"
#include "ui/capture.h"
#include "ui/grad_btn.h"
#include "ui/gradient_panel.h"
#include "ui/label.h"
#include "ui/label3d.h"
#include "ui/path_edit.h"
#include "ui/window.h"

namespace quib::installer {

class TForm2;
class TForm3;
class HeldDestination;

class TForm1 : public ui::Window {
public:
    ui::TCapture Capture1;
    ui::TLabel3D Label3D1, Label3D3;
    ui::TGIFImage GIFImage1;
    ui::TGradientPanel GradientPanel1;
    ui::TLabel3D Label3D2;
    ui::TLabel PathLabel;  // not shown: Label3D2's text for screen readers, right before the field
    ui::TPathEdit PathEdit1;
    ui::TGradBtn GradBtn1, GradBtn2, GradBtn3;  // OK, Cancel, Browse
    std::unique_ptr<TProgramManager> ProgramManager1;
    ui::TAppExec AppExec1;

    std::string StartDirectory;
    std::string DefaultDestination;
    std::string BrowseFolder;
    std::string StartupGroupName;

    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;

    // Opens the Program Manager conversation, creates the window and runs
    // FormCreate. Throws EProgManError when no conversation can be had.
    void Create();

    void FormCreate();
    void FormActivate();
    void GradBtn1Click();
    void GradBtn2Click();
    void GradBtn3Click();
    // The installation into the full folder path, which destination holds.
    void installieren(HeldDestination& destination, const std::string& folder);

    // The browse window closed by its OK: the next activation takes BrowseFolder.
    void browseAccepted() { takeBrowseFolder_ = true; }

    std::string destination() const;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDpiChanged() override;

private:
    void createControls();
    void layOut();

    bool takeBrowseFolder_ = false;
};

}  // namespace quib::installer
