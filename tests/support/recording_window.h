#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/user_messages.h"
#include "core/run/run_front_end.h"

namespace test_support {

// A creation window that records what the writer and the commands report. onPump runs at every
// event-processing call, so a test can act "from inside" a run (press STOP, edit the fill field).
class RecordingWindow : public core::RunFrontEnd {
public:
    char32_t fill = U'A';
    bool running = false;
    std::vector<bool> runningChanges;
    std::vector<std::int64_t> counters;
    std::int64_t maximum = -1;
    std::int64_t position = 0;
    int pumps = 0;
    std::function<void(int pump)> onPump;

    char32_t fillCharacter() override { return fill; }
    void setRunning(bool value) override {
        running = value;
        runningChanges.push_back(value);
    }
    void showCounter(std::int64_t bytes) override { counters.push_back(bytes); }
    void setProgressMaximum(std::int64_t blocks) override {
        maximum = blocks;
        if (position > maximum) position = maximum < 0 ? 0 : maximum;
    }
    void stepProgress() override { ++position; }
    void resetProgress() override { position = 0; }
    void keepResponsive() override {
        ++pumps;
        if (onPump) onPump(pumps);
    }
    // What a batch said is left as each file began: the file's bytes and the rows' after it.
    std::vector<std::pair<std::int64_t, std::int64_t>> runLeft;
    std::function<std::int64_t()> bytesAfter;  // the latest, until the batch ends it
    void followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> after) override {
        bytesAfter = std::move(after);
        if (bytesAfter) runLeft.emplace_back(fileBytes, bytesAfter());
    }
    // What STOP cut, as each run told it.
    std::vector<core::Notice> stopped;
    void showStopped(const core::Notice& notice) override { stopped.push_back(notice); }
};

// A message dialog that records every message and gives a chosen answer.
class RecordingDialogs : public core::UserMessages {
public:
    struct Shown {
        core::MessageType type;
        core::MessageButtons buttons;
        std::string text;
    };
    struct Asked {
        core::MessageType type;
        std::string text;
        std::string question;
    };
    struct Detailed {
        core::MessageType type;
        std::string text;
        std::string details;
    };
    std::vector<Shown> shown;
    std::vector<Asked> asked;
    std::vector<Detailed> detailed;
    core::MessageAnswer answer = core::MessageAnswer::Ok;
    // The answer to a repeated refusal; none: answered as a front end that does not ask.
    std::optional<core::RepeatAnswer> repeatAnswer;
    // Runs while a box is open, as the user looks at it.
    std::function<void()> whileOpen;

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override {
        shown.push_back({type, buttons, text});
        if (whileOpen) whileOpen();
        return answer;
    }
    core::RepeatAnswer askAboutRepeat(core::MessageType type, const std::string& text,
                                      const std::string& question) override {
        if (!repeatAnswer) return core::UserMessages::askAboutRepeat(type, text, question);
        asked.push_back({type, text, question});
        if (whileOpen) whileOpen();
        return *repeatAnswer;
    }
    void showWithDetails(core::MessageType type, const std::string& text,
                         const std::string& details) override {
        detailed.push_back({type, text, details});
        if (whileOpen) whileOpen();
    }
};

}  // namespace test_support
