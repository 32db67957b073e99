// The help window.
#include "platform/Help.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

bool ShowHelp(const QString &helpFile, const QString &topic)
{
    const QString resource = QStringLiteral(":/help/") + helpFile;
    if (!QFile::exists(resource))
        return false;

    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(false);
        window->resize(560, 620);
    }
    window->setSource(QUrl(QStringLiteral("qrc") + resource), QTextDocument::HtmlResource);
    window->setWindowTitle(window->documentTitle());
    window->scrollToAnchor(topic);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace platform
