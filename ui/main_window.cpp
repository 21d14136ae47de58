// The main window's frame: construction, start-up, the status bar and closing.
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "core/list_location.h"
#include "core/list_session.h"
#include "core/window_captions.h"
#include "platform/program_path.h"
#include "platform/user_folders.h"
#include "ui/clock_pausing_dialogs.h"
#include "ui/field_controls.h"
#include "ui/folder_picker.h"
#include "ui/list_view_rows.h"
#include "ui/message_box_dialog.h"
#include "ui/name_input_filter.h"
#include "ui/unattended_dialogs.h"
#include "ui_main_window.h"
#include "window_common/accessible_names.h"
#include "window_common/style_sheet.h"

#ifndef FILLFORGE_VERSION
#define FILLFORGE_VERSION ""
#endif

// The window's pictures live in this library's resources; a static library needs them named
// once so that the linker keeps them.
static void initUiResources() { Q_INIT_RESOURCE(fillforge); }

namespace gui {

namespace {

constexpr int kClientWidth = 747;
constexpr int kClientHeight = 484;

// ListView1's columns and their widths.
constexpr int kColumnWidths[] = {458, 131, 26, 98};

}  // namespace

TForm1::TForm1(core::DriveSpace& driveSpace, MainWindowServices services, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TForm1>()),
      m_driveSpace(driveSpace),
      m_files(services.files),
      m_dialogs(services.dialogs),
      m_folderPicker(services.folderPicker),
      m_openUrl(std::move(services.openUrl)),
      m_programPath(services.programPath),
      m_configFolder(services.configFolder) {
    initUiResources();
    m_ui->setupUi(this);
    m_fields = std::make_unique<FieldControls>(*this);

    if (m_files == nullptr) {
        m_files = &platform::systemFileSystem();
    }
    if (m_dialogs == nullptr) {
        m_ownDialogs = std::make_unique<MessageBoxDialog>(this);
        m_dialogs = m_ownDialogs.get();
    }
    if (!m_openUrl) {
        m_openUrl = [this](const QUrl& url, const UrlOpenFailed& failed) {
            openWithDesktop(url, this, failed);
        };
    }
    if (m_programPath.empty()) {
        // Not through Qt: a folder name that is not UTF-8 would not survive a QString.
        const platform::Result<std::string> running = platform::runningProgramPath();
        if (running.ok()) {
            m_programPath = running.value();
        } else {
            m_programPathProblem = running.error().describe();
        }
    }
    if (m_configFolder.isEmpty()) {
        // The same folder fillforge-cli asks for, so that both find the same list.
        m_configFolder = QString::fromStdString(platform::userConfigFolder("fillforge"));
    }

    // The window's font is "MS Shell Dlg 2" at 14 pixels, which resolves to Tahoma here; the
    // controls with a font of their own get it from the style sheet.
    QFont windowFont(QStringLiteral("MS Shell Dlg 2"));
    windowFont.setPixelSize(14);
    setFont(windowFont);
    setStyleSheet(window_common::loadStyleSheet(QStringLiteral(":/styles/flat.qss")));
    setWindowIcon(QIcon(QStringLiteral(":/icons/fillforge.svg")));

    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }

    m_ui->ListView1->header()->setStretchLastSection(false);
    for (int column = 0; column < 4; ++column) {
        m_ui->ListView1->setColumnWidth(column, kColumnWidths[column]);
    }

    m_progress = std::make_unique<ProgressDisplay>(*m_ui->Label5, *m_ui->ProgressBar1);
    // Every box the window shows holds a running command's clock still while it is open.
    m_clockPausingDialogs = std::make_unique<ClockPausingDialogs>(*m_dialogs, *m_progress);
    m_dialogs = m_clockPausingDialogs.get();
    m_unattendedDialogs = std::make_unique<UnattendedDialogs>(*m_dialogs);
    m_dialogs = m_unattendedDialogs.get();
    if (m_folderPicker == nullptr) {
        m_ownFolderPicker = std::make_unique<FileDialogFolderPicker>(*m_dialogs, *m_files);
        m_folderPicker = m_ownFolderPicker.get();
    }
    NameInputFilter::install(*m_ui->FlatEdit2);
    setUpFileList();
    window_common::nameControlsForScreenReaders(*this);

    connectControls();

    FormCreate();
}

void TForm1::connectControls() {
    const std::pair<QAbstractButton*, void (TForm1::*)()> clicks[] = {
        {m_ui->JvXPButton5, &TForm1::JvXPButton5Click},            // "Create File"
        {m_ui->JvXPButton2, &TForm1::JvXPButton2Click},            // "Create File(s)"
        {m_ui->JvXPButton3, &TForm1::JvXPButton3Click},            // "STOP"
        {m_ui->JvXPButton1, &TForm1::JvXPButton1Click},            // "Close"
        {m_ui->JvXPButton6, &TForm1::JvXPButton6Click},            // "Help"
        {m_ui->JvXPButton4, &TForm1::JvXPButton4Click},            // "Clear All Files"
        {m_ui->FlatSpeedButton1, &TForm1::FlatSpeedButton1Click},  // "Directory To Make File"
        {m_ui->FlatSpeedButton2, &TForm1::FlatSpeedButton2Click},  // "Add File Top List"
        {m_ui->FlatSpeedButton3, &TForm1::FlatSpeedButton3Click},  // "Disk Free Size"
    };
    for (const auto& [button, handler] : clicks) {
        connect(button, &QAbstractButton::clicked, this, handler);
    }

    connect(m_ui->FlatSpinEditInteger1, &Int64SpinBox::valueChanged, this,
            &TForm1::FlatSpinEditInteger1Change);

    // The file list and its menu, PopupMenu1.
    connect(m_ui->ListView1, &QTreeWidget::itemClicked, this, &TForm1::ListView1Click);
    // The fields follow the row the keyboard moves to (arrows, End, typing its first letters).
    // A row only made current, as the list does when it gets the focus or loses the current row,
    // is not selected and leaves the fields alone.
    connect(m_ui->ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) {
                if (current != nullptr && current->isSelected()) ListView1Click();
            });
    connect(m_ui->ListView1, &QTreeWidget::customContextMenuRequested, this,
            &TForm1::ListView1ContextPopup);
    const auto menuItem = [this](const char* name) {
        return m_popupMenu->findChild<QAction*>(QString::fromLatin1(name));
    };
    connect(menuItem("DeleteFile1"), &QAction::triggered, this, &TForm1::DeleteFile1Click);
    connect(menuItem("RepainList1"), &QAction::triggered, this, &TForm1::RepainList1Click);
    for (const char* name : core::kDuplicateItems) {  // "X By 5" ... "X By 50", by their tags
        QAction* item = menuItem(name);
        connect(item, &QAction::triggered, this, [this, item] { XBy5Click(item->data().toInt()); });
    }

    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &TForm1::JvXPButton6Click);
    // Enter in File Name is "Create File", which does nothing while it is off during a run.
    connect(m_ui->FlatEdit2, &QLineEdit::returnPressed, m_ui->JvXPButton5, &QAbstractButton::click);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    m_state.HighlightIndex = -1;

    setWindowTitle(windowTitle() + QStringLiteral("     Ver ") + QStringLiteral(FILLFORGE_VERSION));

    if (m_programPath.empty()) {
        // The list lives beside the program; it is never looked for in the current folder.
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok,
                        core::programFolderUnknownText(m_programPathProblem));
    } else {
        loadFileList(
            core::chooseListLocation(*m_files, m_programPath, m_configFolder.toStdString()));
    }

    m_state.RequestedAmount = 1;

    // Status panel 0 says "Progress" in 50 pixels; panel 1 takes the rest, and ProgressBar1
    // follows its rectangle.
    QStatusBar* bar = m_ui->StatusBar1;
    auto* panel0 = new QLabel(
        QString::fromUtf8(core::captionOf(core::CaptionForm::Main, "StatusBar1Panel0").caption),
        bar);
    panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    panel0->setFixedWidth(50);
    m_statusPanel1 = new QWidget(bar);
    m_statusPanel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    m_statusPanel1->setMinimumWidth(50);
    bar->addWidget(panel0);
    bar->addWidget(m_statusPanel1, 1);
    m_statusNote = new QLabel(bar);
    m_statusNote->setObjectName(QStringLiteral("StatusBar1Note"));
    m_statusNote->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(m_statusNote);
    m_statusNote->hide();
    m_statusPanel1->installEventFilter(this);
    m_ui->ProgressBar1->setParent(bar);
    m_ui->ProgressBar1->show();
    m_ui->JvXPButton3->setEnabled(false);

    // The bar has no sunken edge inside the status bar: the style sheet gives it no border.
    bar->layout()->activate();
    StatusBar1DrawPanel(1, m_statusPanel1->geometry());

    // File Name is the one field every task needs: the keyboard starts there.
    m_ui->FlatEdit2->setFocus();
}

void TForm1::loadFileList(const core::ListLocation& location) {
    core::StartList start = core::openListSession(location);
    m_state.IniPath = location.savePath;
    m_rows->setRows(start.rows);
    m_listSession = std::move(start.session);
    if (!start.notice.empty()) {
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok,
                        start.notice + "\n\r" + start.noticePath);
    }
}

bool TForm1::FormClose() {
    // A caption still being renamed in place counts: the window manager's close box does not
    // end the edit first.
    commitOpenRename();
    if (!m_listSession) {
        return true;  // no list place: the user was told at start
    }
    const core::CloseOutcome outcome =
        core::saveListAtClose(*m_files, *m_listSession, m_rows->rows());
    if (outcome.error) {
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok,
                        core::listNotSavedText(outcome.error->describe()));
        return false;
    }
    const std::string note = outcome.note.empty() ? m_listNoteForClose : outcome.note;
    m_listNoteForClose.clear();
    if (!note.empty()) {
        m_dialogs->show(core::MessageType::Information, core::MessageButtons::Ok, note);
    }
    return true;
}

void TForm1::saveChangedListBeforeRun() {
    if (!m_listSession) return;
    const std::vector<core::FileEntry> rows = m_rows->rows();
    if (rows == m_listSession->rowsAsKnown) return;  // a list nobody changed is not written
    const core::CloseOutcome outcome = core::saveListAtClose(*m_files, *m_listSession, rows);
    if (!outcome.note.empty()) m_listNoteForClose = outcome.note;
}

void TForm1::StatusBar1DrawPanel(int panel, const QRect& rect) {
    if (panel != 1) {
        return;
    }
    m_ui->ProgressBar1->setGeometry(rect.left(), rect.top(), rect.width() - 15, rect.height());
    m_ui->ProgressBar1->raise();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->ListView1->viewport() && clickOnOneOfSelectedRows(event)) return true;
    if (watched == m_statusPanel1 &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        StatusBar1DrawPanel(1, m_statusPanel1->geometry());
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A close during a run saves the list at once; the close that follows the run saves it only
    // when that save failed.
    if (!m_listSavedForClose) {
        m_listSavedForClose = FormClose();
    }
    if (!m_run.closeAsked()) {
        // The running handler still uses this window: it goes on to its end (or to STOP), and
        // the window closes when it returns. The status bar says so at once.
        showStatusNote();
        event->ignore();
        return;
    }
    m_listSavedForClose = false;
    event->accept();
}

void TForm1::stopAndClose() {
    // Whoever could answer a box is gone: the boxes still to come, the list's at close among
    // them, go to standard error.
    m_unattendedDialogs->becomeUnattended();
    // Each close ends one modal loop; a dialog that refuses to close is left to the user.
    for (int dialogs = 0; dialogs < 10; ++dialogs) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == this || !modal->close()) break;
    }
    if (m_run.stopSignalArrived()) JvXPButton3Click();
    close();
}

void TForm1::showStopped(const core::Notice& stopped) {
    m_run.runStopped(stopped.text, stopped.path);
    showStatusNote();
    // Nobody is left to read the status bar: the line goes where the boxes go.
    if (m_unattendedDialogs->unattended())
        m_unattendedDialogs->show(stopped.type, core::MessageButtons::Ok, stopped.text);
}

void TForm1::showStatusNote() {
    const core::RunNote note = m_run.note();
    const QString text = QString::fromStdString(note.text);
    m_statusNote->setToolTip(text);
    if (text.isEmpty()) {
        m_statusNote->hide();
        return;
    }
    // The bar keeps some room beside the note. A text too long for the rest has its file's path
    // cut in the middle, so that the figures and the file's name stay; the tool tip holds it all.
    const int room = m_ui->StatusBar1->width() - 50 - 80;
    const QFontMetrics metrics = m_statusNote->fontMetrics();
    QString shown = text;
    const QString path = QString::fromStdString(note.path);
    const qsizetype at = path.isEmpty() ? -1 : shown.indexOf(path);
    if (metrics.horizontalAdvance(shown) > room && at >= 0) {
        const int others = metrics.horizontalAdvance(QString(shown).remove(at, path.size()));
        shown.replace(at, path.size(),
                      metrics.elidedText(path, Qt::ElideMiddle, std::max(room - others, 0)));
    }
    m_statusNote->setText(metrics.elidedText(shown, Qt::ElideMiddle, room));
    m_statusNote->show();
}

int TForm1::exitStatus() const { return m_unattendedDialogs->toldTrouble() ? 1 : 0; }

}  // namespace gui
