// The help window.
#include "platform/Help.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

// The help pages are a resource of the static library. Nothing else refers to the resource's
// object file, so the linker would leave it out of the program unless this refers to it.
static void InitHelpPages()
{
    Q_INIT_RESOURCE(vectrix);
}

namespace platform {

bool ShowHelp(const QString &helpFile, const QString &topic)
{
    static const bool initialised = (InitHelpPages(), true);
    Q_UNUSED(initialised);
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
