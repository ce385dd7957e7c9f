#pragma once
// Opens a document with the desktop's program for its type.

#include <QString>

#include <functional>

namespace tk {

// Asks the desktop to open the file at absolutePath; does not wait for the
// program, and reports nothing when none is found.
void openDocument(const QString &absolutePath);

// Replaces what openDocument does (for tests); an empty function restores it.
void setDocumentOpener(std::function<void(const QString &)> opener);

} // namespace tk
