#include "ui/win32/CommandLine.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Win32DialogHost.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    vorlith::win32::Win32DialogHost host;
    vorlith::win32::MainWindow mainF(instance, host);
    host.SetOwner(mainF.Handle());
    mainF.Show(showCommand);
    // A file named on the command line, as Explorer passes one dropped on the program's icon.
    if (const std::optional<std::string> file = vorlith::win32::FileFromCommandLine(GetCommandLineW())) {
        mainF.Flow().OpenFile(*file);
    }
    return mainF.RunMessageLoop();
}
