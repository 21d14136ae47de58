#pragma once

#include <string>

#include "cli/arguments.h"
#include "cli/terminal_run.h"
#include "core/common/attribute_letters.h"

namespace cli {

// Each verb answers the program's exit status: 0 done, 1 refused or failed, 130 interrupted.

struct CreateRequest {
    std::string path;
    SizeArgument size;
    char32_t fill = U'A';
    core::AttributeChoice attributes;
    bool overwrite = true;
    ReportOptions report;
};
// One file, through the single-file command and its checks.
int runCreateVerb(const CreateRequest& request);

struct BatchRequest {
    std::string listPath;  // empty: the list the window uses
    char32_t fill = U'A';
    bool overwrite = true;
    ReportOptions report;
};
// The checked rows of a list file, through the batch command; one line per file made.
int runBatchVerb(const BatchRequest& request);

// The Disk Info figures of the drive holding path: the dialog's eight lines, or one JSON object.
int runInfoVerb(const std::string& path, bool json);

// The drives the Disk Info dialog lists: mount point, kind and file system.
int runDrivesVerb(bool json);

}  // namespace cli
