/*
 * Hands a file path to the installed opener function, or to the desktop as a local file URL when
 * none is set.
 */
#include "toolkit/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tk {

namespace {
std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> f;
    return f;
}
} // namespace

void openDocument(const QString &absolutePath)
{
    if (opener())
        opener()(absolutePath);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void setDocumentOpener(std::function<void(const QString &)> f)
{
    opener() = std::move(f);
}

} // namespace tk
