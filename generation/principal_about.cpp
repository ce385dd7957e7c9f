/*
 * Shows the about text, then opens the help page from the current directory, or reports it missing
 * when it cannot be opened for reading.
 */
#include "generation/principal.h"

#include "generation/file_test.h"
#include "toolkit/messagebox.h"
#include "toolkit/shell.h"

#include <QDir>

namespace {

const char kHelpPage[] = "sortelia.htm";
const QString kAuthor = QStringLiteral("Equipo Sortelia");

} // namespace

QString aboutText()
{
    return QStringLiteral("\nAutor: \n\n") + kAuthor
        + QStringLiteral("\n\n_22. . . . . . . .20_\n\nSpain.\n\nCierra para información de Versión y Contacto.\n");
}

void TForm_principal::AdvPicture1Click()
{
    tk::showMessage(aboutText());
    // The test and the opening both resolve the bare name against the current directory, so they
    // mean the same file.
    if (existe_archivo(kHelpPage))
        tk::openDocument(QDir::current().absoluteFilePath(QString::fromLatin1(kHelpPage)));
    else
        tk::showMessage(QStringLiteral("\n\n\nFalta el archivo 'htm' de información.\n\n\n"));
}
