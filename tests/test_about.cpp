/*
 * Clicks the logo of a real main window while the current directory is a temporary one, and checks
 * which message boxes come up and which path reaches the document opener. init() enters that
 * directory and installs an opener that only records; cleanup() takes both back and empties the
 * directory, so that a page made by one test is not found by the next. The page tests prepare the
 * directory, call click() and then compare boxes_ and opened_.
 */
#include "generation/file_test.h"
#include "toolkit/shell.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QTemporaryDir>

#include <unistd.h>

namespace {
const QString kAbout = QStringLiteral("\nAutor: \n\nEquipo Sortelia\n\n_22. . . . . . . .20_\n\nSpain.\n\n"
                                      "Cierra para información de Versión y Contacto.\n");
const QString kMissing = QStringLiteral("\n\n\nFalta el archivo 'htm' de información.\n\n\n");
} // namespace

// The click on the logo: the about message, then the help page.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aboutTextIsExact();
    void pagePresentIsOpenedOnceByAbsolutePath();
    void pageMissing_data();
    void pageMissing();
    void unreadablePageCountsAsMissing();
    void looksInTheCurrentDirectoryOnly();

private:
    void click();
    // One directory serves the whole class, which is why cleanup() has to empty it.
    QTemporaryDir dir_;
    QString previousDir_;
    QStringList opened_;
    QStringList boxes_;
};

void TestAbout::init()
{
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    opened_.clear();
    boxes_.clear();
    tk::setDocumentOpener([this](const QString &path) { opened_ << path; });
}

void TestAbout::cleanup()
{
    // The recording opener captures this, so it must not stay installed once the test object is
    // gone.
    tk::setDocumentOpener({});
    QDir::setCurrent(previousDir_);
    QDir(dir_.path()).removeRecursively();
    // removeRecursively() deletes the directory itself too, so it is made again for the next
    // init().
    QDir().mkpath(dir_.path());
}

void TestAbout::click()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    QTest::mouseClick(w->AdvPicture1, Qt::LeftButton);
    // Replaced at each click, whereas opened_ grows until the next init().
    boxes_ = watcher.texts();
}

void TestAbout::aboutTextIsExact()
{
    QCOMPARE(aboutText(), kAbout);
}

void TestAbout::pagePresentIsOpenedOnceByAbsolutePath()
{
    QFile page(QStringLiteral("sortelia.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    click();
    QCOMPARE(boxes_, QStringList {kAbout});
    QCOMPARE(opened_, QStringList {QDir(dir_.path()).absoluteFilePath(QStringLiteral("sortelia.htm"))});
    QVERIFY(QFileInfo(opened_.first()).isAbsolute());
}

void TestAbout::pageMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder of that name") << "folder";
    QTest::newRow("a link to nothing") << "dangling";
}

void TestAbout::pageMissing()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(QStringLiteral("sortelia.htm")));
    // The link exists but its target does not, so a bare look at the directory entry would find a
    // page.
    if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(QStringLiteral("nowhere.htm"), QStringLiteral("sortelia.htm")));
    click();
    QCOMPARE(boxes_, (QStringList {kAbout, kMissing}));
    QVERIFY(opened_.isEmpty());
    QCOMPARE(existe_archivo("sortelia.htm"), 0);
}

void TestAbout::unreadablePageCountsAsMissing()
{
    if (geteuid() == 0)
        QSKIP("root reads every file: no unreadable file can be made");
    QFile page(QStringLiteral("sortelia.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    // An empty permission set takes the read bits away: the file is there but cannot be opened.
    QVERIFY(page.setPermissions(QFileDevice::Permissions()));
    QCOMPARE(existe_archivo("sortelia.htm"), 0);
    click();
    QCOMPARE(boxes_, (QStringList {kAbout, kMissing}));
}

void TestAbout::looksInTheCurrentDirectoryOnly()
{
    // A page beside the program (the test's own folder) is not looked at.
    QDir(dir_.path()).mkdir(QStringLiteral("elsewhere"));
    QFile page(QDir(dir_.path()).filePath(QStringLiteral("elsewhere/sortelia.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    click();
    QCOMPARE(boxes_, (QStringList {kAbout, kMissing}));
    QVERIFY(QDir::setCurrent(QDir(dir_.path()).filePath(QStringLiteral("elsewhere"))));
    click();
    QCOMPARE(boxes_, QStringList {kAbout});
    // One entry after two clicks: the first, made from the parent directory, opened nothing.
    QCOMPARE(opened_, QStringList {QFileInfo(page).absoluteFilePath()});
}

SORTELIA_TEST_MAIN(TestAbout)
#include "test_about.moc"
