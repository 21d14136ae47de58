// The main window as the creation commands' progress display and running state.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "ui/main_window.h"
#include "ui_main_window.h"

namespace gui {

char32_t TForm1::fillCharacter() {
    // Asked twice for every file of a batch: the first character alone, not the whole text.
    const QString text = m_ui->FlatEdit1->text();
    if (text.isEmpty()) return U'\0';
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    // A surrogate on its own is no character: as QString::toUcs4 reads it.
    return text[0].isSurrogate() ? char32_t{QChar::ReplacementCharacter} : text[0].unicode();
}

void TForm1::setRunning(bool running) {
    const bool wasRunning = m_ui->JvXPButton3->isEnabled();
    if (running && wasRunning) return;  // every file of a batch starts so
    if (running && !wasRunning) {
        // Disabling the focused create button hands the focus to the next control, Close, where
        // the next Space or Enter would end the program: remember where it was.
        m_focusBeforeRun = QApplication::focusWidget();
    }
    if (!running) {
        m_progress->flush();
    }
    m_ui->JvXPButton2->setEnabled(!running);
    m_ui->JvXPButton5->setEnabled(!running);
    m_ui->JvXPButton3->setEnabled(running);
    if (!running && wasRunning) {
        QWidget* back = m_focusBeforeRun.data();
        if (back == nullptr || !back->isEnabled() || !isAncestorOf(back) ||
            back == m_ui->JvXPButton1 || back == m_ui->JvXPButton3) {
            back = m_ui->FlatSpinEditInteger1;
        }
        back->setFocus(Qt::OtherFocusReason);
        m_focusBeforeRun.clear();
    }
}

void TForm1::followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter) {
    m_progress->followRunLeft(fileBytes, std::move(bytesAfter));
}

void TForm1::showCounter(std::int64_t bytesWritten) { m_progress->showCounter(bytesWritten); }

void TForm1::setProgressMaximum(std::int64_t blocks) { m_progress->setMaximum(blocks); }

void TForm1::stepProgress() { m_progress->step(); }

void TForm1::resetProgress() { m_progress->reset(); }

void TForm1::keepResponsive() { m_pump.pump(); }

}  // namespace gui
