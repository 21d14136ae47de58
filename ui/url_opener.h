#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace gui {

// Told, perhaps later, why a URL could not be opened.
using UrlOpenFailed = std::function<void(const QString& reason)>;
// Opens a URL with the desktop's viewer, calling failed when it cannot.
using UrlOpener = std::function<void(const QUrl& url, const UrlOpenFailed& failed)>;

// The desktop's own opener. On Linux it runs xdg-open and waits for it without blocking: when
// xdg-open cannot be started or ends with a failure (no browser, no file), failed gets its last
// line of error output. The process lives under owner and is reaped, so no defunct child stays.
// As root nothing is started: failed is called at once.
void openWithDesktop(const QUrl& url, QObject* owner, const UrlOpenFailed& failed);

}  // namespace gui
