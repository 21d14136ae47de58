// Fillforge's entry: the application object, the main window Form1, the Disk Info dialog Form2
// (hidden), then the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_windows.h"
#include "platform/environment.h"
#include "platform/process_signals.h"
#include "ui/stop_signal_watch.h"

namespace {

// Qt's messages while the application object is made, held back: a display that was named but
// cannot be opened gives a warning with the reason and then a fatal message, which would abort
// with a core dump and advise reinstalling. Instead the program ends with the reason and a word
// on what to do.
std::vector<QByteArray>& heldMessages() {
    static std::vector<QByteArray> held;
    return held;
}

void holdStartMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages().push_back(message.toLocal8Bit());
        return;
    }
    const std::vector<QByteArray>& held = heldMessages();
    const QByteArray reason = held.empty() ? message.toLocal8Bit() : held.front();
    std::fputs(displayNotOpenedText(reason.toStdString()).c_str(), stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto answer = answerOnTerminal(arguments, platform::environmentValue("DISPLAY"),
                                             platform::environmentValue("WAYLAND_DISPLAY"),
                                             platform::environmentValue("QT_QPA_PLATFORM"))) {
        std::fputs(answer->output.c_str(), stdout);
        std::fputs(answer->errors.c_str(), stderr);
        return answer->exitStatus;
    }
    platform::reportFileSizeLimitAsError();
    const QtMessageHandler previous = qInstallMessageHandler(holdStartMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QByteArray& message : heldMessages())
        std::fprintf(stderr, "%s\n", message.constData());
    setUpApplication();
    ProgramWindows windows;
    // Logout, shutdown, kill or a closed terminal stop a run cleanly and save the list; a
    // second signal ends the program at once.
    gui::StopSignalWatch stopSignals(windows.Form1);
    windows.Form1.show();
    const int status = QApplication::exec();
    return status != 0 ? status : windows.Form1.exitStatus();
}
