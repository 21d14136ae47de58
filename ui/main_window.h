#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app_state.h"
#include "core/attribute_letters.h"
#include "core/command_context.h"
#include "core/creation_window.h"
#include "core/drive_space.h"
#include "core/list_location.h"
#include "core/list_session.h"
#include "core/message_dialog.h"
#include "core/run_control.h"
#include "core/size_unit.h"
#include "platform/file_system.h"
#include "ui/progress_display.h"
#include "ui/url_opener.h"

class QCloseEvent;
class QLabel;
class QMenu;
class QRect;

namespace Ui {
class TForm1;
}

namespace diskinfo {
class TForm2;
}

namespace gui {

class FieldControls;
class FolderPicker;
class ListViewRows;
class ManualWindow;
class UnattendedDialogs;

// What the main window works with besides the drives. Every empty member gets the program's own:
// the system file layer, QMessageBox, the folder dialog, the desktop's URL opener and the running
// executable's path (as the system names it, byte for byte).
struct MainWindowServices {
    platform::FileSystem* files = nullptr;
    core::MessageDialog* dialogs = nullptr;
    FolderPicker* folderPicker = nullptr;
    UrlOpener openUrl;
    std::string programPath;  // absolute
    // The folder the list moves to when the program's own folder cannot take it; empty for the
    // user's configuration folder.
    QString configFolder;
};

// The main window Form1: the input panel, the file list, the status bar with the progress bar,
// and the window side of the creation commands. It is the CreationWindow those commands report
// to. driveSpace and every service passed in must outlive it.
class TForm1 : public QWidget, public core::CreationWindow {
    Q_OBJECT

public:
    explicit TForm1(core::DriveSpace& driveSpace, MainWindowServices services = {},
                    QWidget* parent = nullptr);
    ~TForm1() override;

    core::AppState& state() { return m_state; }
    const core::AppState& state() const { return m_state; }

    // The Disk Info dialog that "Disk Free Size" shows; it is made after this window and must
    // outlive it.
    void setDiskInfoDialog(diskinfo::TForm2* dialog) { m_diskInfoDialog = dialog; }

    // The file list's rows, which live in ListView1.
    ListViewRows& rows() { return *m_rows; }

    // The counter, the bar and the run's figures on it.
    const ProgressDisplay& progress() const { return *m_progress; }

    // True while a creation command's handler is running (its own event pumping included).
    bool commandRunning() const { return m_run.commandRunning(); }

    // For a signal that ends the program: dismisses open dialogs as Cancel would (they would
    // hold the run), presses STOP when a run is under way, then closes the window, which saves
    // the list and ends the program once the run has returned.
    void stopAndClose();

    // The program's exit status once the window has closed: non-zero when, after a stop signal,
    // a warning or an error (the list not saved) went to standard error instead of a box.
    int exitStatus() const;

    // core::CreationWindow
    char32_t fillCharacter() override;
    void setRunning(bool running) override;
    void followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter) override;
    void showCounter(std::int64_t bytesWritten) override;
    void setProgressMaximum(std::int64_t blocks) override;
    void stepProgress() override;
    void resetProgress() override;
    void processPendingMessages() override;
    // In the status bar, and on standard error after a stop signal.
    void showStopped(const core::Notice& stopped) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up: title with the version, IniPath, the list, RequestedAmount, the status bar.
    void FormCreate();
    // Saves the file list when the window closes (core::saveListAtClose says where, and whether
    // at all). False, after a warning, when it could not be saved.
    bool FormClose();
    // A run may fill the drive the list lives on (a program of one's own on the stick it
    // fills), and a full drive would refuse the list at close: a changed list is saved before
    // the run. A failure is left for the close to tell.
    void saveChangedListBeforeRun();
    // Reads the file list at start-up from location and tells what the user should know.
    void loadFileList(const core::ListLocation& location);
    // Places ProgressBar1 over status panel 1's rectangle, 15 pixels short of its right edge.
    void StatusBar1DrawPanel(int panel, const QRect& rect);

    // Every control's signal to its handler, in one table.
    void connectControls();

    // The handlers keep their controls' names; the comment is the control's caption or hint.
    void FlatSpinEditInteger1Change(qint64 value);  // "File Size"
    void JvXPButton5Click();                        // "Create File"
    void JvXPButton3Click();                        // "STOP"
    void JvXPButton1Click();                        // "Close"
    void FlatSpeedButton1Click();                   // "Directory To Make File"
    void FlatSpeedButton3Click();                   // "Disk Free Size"
    void JvXPButton6Click();                        // "Help", F1
    // The desktop could not open help: the manual in the program's own window, or why not.
    void helpNotOpened(const QUrl& help, const QString& reason);
    void ListView1ContextPopup(const QPoint& position);  // right button on the file list

    // The file list's commands.
    void FlatSpeedButton2Click();  // "Add File Top List"
    void ListView1Click();         // a click on a row of the file list, or a row made current
    void XBy5Click(int tag);       // "X By 5" ... "X By 50" (tag: the number of copies)
    void DeleteFile1Click();       // "Delete File"
    void JvXPButton4Click();       // "Clear All Files"
    void RepainList1Click();       // "Repaint List"
    void JvXPButton2Click();       // "Create File(s)"
    // A plain click on one of several selected rows selects it alone and loads it, without the
    // rename a click on a selected row starts. True when event was such a click (or its
    // release), which the list then does not see.
    bool clickOnOneOfSelectedRows(QEvent* event);
    // Builds PopupMenu1 and sets up ListView1's drawing and in-place caption editing.
    void setUpFileList();
    // Ends an in-place rename that is still open, keeping what was typed.
    void commitOpenRename();
    // Runs a creation command that writes up to runBytes in all, showing its speed meanwhile.
    void runCommand(std::int64_t runBytes,
                    const std::function<void(core::CommandContext&)>& command);

    core::SizeUnit selectedUnit() const;
    core::AttributeChoice checkedAttributes() const;
    // The status bar's note: that a Close waits for the run while one does, otherwise what the
    // last STOP cut; hidden when there is nothing to say.
    void showStatusNote();

    std::unique_ptr<Ui::TForm1> m_ui;
    std::unique_ptr<FieldControls> m_fields;  // the unit radios and attribute check boxes
    core::DriveSpace& m_driveSpace;
    std::unique_ptr<core::MessageDialog> m_ownDialogs;
    std::unique_ptr<core::MessageDialog> m_clockPausingDialogs;  // over the dialogs in use
    std::unique_ptr<UnattendedDialogs> m_unattendedDialogs;      // over those, after a signal
    std::unique_ptr<FolderPicker> m_ownFolderPicker;
    platform::FileSystem* m_files;
    core::MessageDialog* m_dialogs;
    FolderPicker* m_folderPicker;
    UrlOpener m_openUrl;
    ManualWindow* m_manualWindow = nullptr;  // made when a browser first fails to show help
    std::string m_programPath;         // empty when the system could not say where the program is
    std::string m_programPathProblem;  // why, then
    QString m_configFolder;
    core::AppState m_state;
    QWidget* m_statusPanel1 = nullptr;
    QLabel* m_statusNote = nullptr;  // at the status bar's right, beside ProgressBar1
    // The control that had the focus when a run began; it gets it back when the run ends.
    QPointer<QWidget> m_focusBeforeRun;
    std::unique_ptr<ProgressDisplay> m_progress;
    EventPump m_pump;
    diskinfo::TForm2* m_diskInfoDialog = nullptr;
    std::unique_ptr<ListViewRows> m_rows;
    QMenu* m_popupMenu = nullptr;
    // The list read at start and where it goes; none when there is no place for it.
    std::optional<core::ListSession> m_listSession;
    core::RunControl m_run;  // the running commands, a held Close, a stop signal
    bool m_listSavedForClose = false;
    std::string m_listNoteForClose;     // where a save before a run put the rows, told at close
    bool m_swallowListRelease = false;  // the press of clickOnOneOfSelectedRows was taken
};

}  // namespace gui
