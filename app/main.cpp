// Fillforge's entry: the application object, the main window Form1, the Disk Info dialog Form2
// (hidden), then the event loop.
#include <QApplication>
#include <QSocketNotifier>
#include <memory>

#include "app/program_windows.h"
#include "platform/process_signals.h"
#include "platform/termination_request.h"

int main(int argc, char** argv) {
    platform::reportFileSizeLimitAsError();
    QApplication application(argc, argv);
    setUpApplication();
    ProgramWindows windows;
    // SIGTERM (a logout, kill, a shutdown) closes the window as its close box does, so that the
    // list is saved; a second one ends the program at once.
    std::unique_ptr<QSocketNotifier> termination;
    if (const int request = platform::watchTerminationRequest(); request >= 0) {
        termination = std::make_unique<QSocketNotifier>(request, QSocketNotifier::Read);
        QObject::connect(termination.get(), &QSocketNotifier::activated, &windows.Form1,
                         [&termination, &windows] {
                             termination->setEnabled(false);
                             windows.Form1.close();
                         });
    }
    windows.Form1.show();
    return QApplication::exec();
}
