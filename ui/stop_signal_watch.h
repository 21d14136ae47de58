#pragma once

#include <QObject>
#include <QTimer>

namespace gui {

class TForm1;

// Ends the program cleanly on SIGTERM, SIGHUP or SIGINT (shutdown, logout, a closed terminal):
// a run is stopped as STOP does (the file keeps its whole blocks and gets its attributes), the
// list is saved and the window closes once the run has returned. Catches the signals when made;
// window must outlive it.
class StopSignalWatch : public QObject {
public:
    explicit StopSignalWatch(TForm1& window);

private:
    void check();

    TForm1& m_window;
    QTimer m_timer;
};

}  // namespace gui
