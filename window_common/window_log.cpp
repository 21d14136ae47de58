/*
 * Defines the window log's category, with only warnings and above on by default.
 */
#include "window_common/window_log.h"

Q_LOGGING_CATEGORY(lcWindow, "fillforge.window", QtWarningMsg)
