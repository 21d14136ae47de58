#pragma once

#include <QLoggingCategory>

// The windows' own log, "fillforge.window": where they fall back quietly (a style sheet that
// would not load, a mount watch that would not start). Its info lines are off unless switched on,
// e.g. QT_LOGGING_RULES="fillforge.window.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcWindow)
