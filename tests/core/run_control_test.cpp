// The run's control as a window drives it: commands running inside one another's event
// processing, a Close held until the last returns, STOP then Close on a stop signal, and the
// status bar's note meanwhile.
#include "core/run_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/creation_texts.h"

namespace {

enum class Act {
    Begin,     // a creation command's handler starts
    Return,    // the innermost running handler returns
    Close,     // Close: the answer is "close now"
    DueClose,  // after a handler returned: the answer is "a held close is due now"
    Signal,    // a stop signal: the answer is "press STOP first"
    Stop,      // STOP cut the run ("cut" in "/t/a.bin")
};

// What the note says after the step.
enum class Note { None, CloseHeld, Stopped };

struct Step {
    Act act;
    bool answer;  // for Close, DueClose and Signal
    Note note;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(RunControl, HoldsACloseUntilTheLastRunReturnsAndStopsFirstOnASignal) {
    const Case cases[] = {
        {"a close while idle closes at once",
         {{Act::Close, true, Note::None}, {Act::DueClose, false, Note::None}}},
        {"a close during a run waits for it and says so",
         {{Act::Begin, false, Note::None},
          {Act::Close, false, Note::CloseHeld},
          {Act::DueClose, false, Note::CloseHeld},
          {Act::Return, false, Note::CloseHeld},
          {Act::DueClose, true, Note::None},
          {Act::DueClose, false, Note::None}}},
        {"a run started inside another keeps the close until both returned",
         {{Act::Begin, false, Note::None},
          {Act::Begin, false, Note::None},
          {Act::Close, false, Note::CloseHeld},
          {Act::Return, false, Note::CloseHeld},
          {Act::DueClose, false, Note::CloseHeld},
          {Act::Return, false, Note::CloseHeld},
          {Act::DueClose, true, Note::None}}},
        {"a run that returns with no close asked closes nothing",
         {{Act::Begin, false, Note::None},
          {Act::Return, false, Note::None},
          {Act::DueClose, false, Note::None}}},
        {"a stop signal during a run presses STOP, then the close waits",
         {{Act::Begin, false, Note::None},
          {Act::Signal, true, Note::None},
          {Act::Stop, false, Note::Stopped},
          {Act::Close, false, Note::CloseHeld},
          {Act::Return, false, Note::CloseHeld},
          {Act::DueClose, true, Note::Stopped}}},
        {"a stop signal while idle presses no STOP and closes at once",
         {{Act::Signal, false, Note::None}, {Act::Close, true, Note::None}}},
        {"only the first stop signal presses STOP",
         {{Act::Begin, false, Note::None},
          {Act::Signal, true, Note::None},
          {Act::Signal, false, Note::None}}},
        {"what STOP cut is told until the next command",
         {{Act::Begin, false, Note::None},
          {Act::Stop, false, Note::Stopped},
          {Act::Return, false, Note::Stopped},
          {Act::DueClose, false, Note::Stopped},
          {Act::Begin, false, Note::None},
          {Act::Return, false, Note::None}}},
    };
    const std::string stopped = "cut";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::RunControl control;
        std::vector<std::unique_ptr<core::RunControl::Running>> running;
        int index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++index));
            switch (step.act) {
                case Act::Begin:
                    running.push_back(std::make_unique<core::RunControl::Running>(control));
                    break;
                case Act::Return:
                    running.pop_back();
                    break;
                case Act::Close:
                    EXPECT_EQ(control.closeAsked(), step.answer);
                    break;
                case Act::DueClose:
                    EXPECT_EQ(control.takeDueClose(), step.answer);
                    break;
                case Act::Signal:
                    EXPECT_EQ(control.stopSignalArrived(), step.answer);
                    break;
                case Act::Stop:
                    control.runStopped(stopped, "/t/a.bin");
                    break;
            }
            EXPECT_EQ(control.commandRunning(), !running.empty());
            const core::RunNote note = control.note();
            switch (step.note) {
                case Note::None:
                    EXPECT_EQ(note.text, "");
                    break;
                case Note::CloseHeld:
                    EXPECT_EQ(note.text, core::closeWaitsForRunText());
                    EXPECT_EQ(note.path, "");
                    break;
                case Note::Stopped:
                    EXPECT_EQ(note.text, stopped);
                    EXPECT_EQ(note.path, "/t/a.bin");
                    break;
            }
        }
    }
}

}  // namespace
