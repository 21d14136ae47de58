#pragma once

#include "core/common/notice.h"

namespace core {

struct FileReport;

// What a creation command tells of its files besides its messages, for a front end that reports
// them itself (the command line prints each file made, and takes its exit status and what it
// says after a stop signal from these). A window needs none of it.
class RunEvents {
public:
    virtual ~RunEvents() = default;
    // A file's run ended (core/run/file_report.h): told for every file the run handles, cut and
    // refused ones included, after the message about that end, if any (a batch's end tells of
    // attributes not set later, in one warning for all its files).
    virtual void fileEnded(const FileReport& report) = 0;
};

}  // namespace core
