// Fillforge's entry: the application object, the main window Form1, the Disk Info dialog Form2
// (hidden), then the event loop.
#include <QApplication>

#include "app/program_windows.h"
#include "platform/process_signals.h"
#include "ui/stop_signal_watch.h"

int main(int argc, char** argv) {
    platform::reportFileSizeLimitAsError();
    QApplication application(argc, argv);
    setUpApplication();
    ProgramWindows windows;
    // Logout, shutdown, kill or a closed terminal stop a run cleanly and save the list; a
    // second signal ends the program at once.
    gui::StopSignalWatch stopSignals(windows.Form1);
    windows.Form1.show();
    return QApplication::exec();
}
