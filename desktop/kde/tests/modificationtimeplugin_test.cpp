// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Opens KIO's real Properties dialog (on Qt's offscreen platform) on real
// files with the plug-in of this build folder loaded (QT_PLUGIN_PATH), and
// the program on PATH: finds the "Modification time" page by its title,
// types into its edit boxes, presses OK and checks the file's time with
// stat(). A text the program cannot read leaves the file as it was, the
// reason on the page and the dialog open; a read-only file shows the
// program's reason alone; folders, several files and remote files get no
// page. The texts are checked in the language of LANG (English or German).
#include <KFileItem>
#include <KPageDialog>
#include <KPageWidgetModel>
#include <KPropertiesDialog>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace
{
// Every file starts at this stamp: 2021-03-05 14:22:37 UTC (the test runs with TZ=UTC).
constexpr time_t before = 1614954157;
// What the test writes: 2024-02-29 23:59:58 UTC.
constexpr time_t after = 1709251198;

struct Texts {
    QString title;
    QString changed;
    QString refused; // a word of the program's reason for a read-only file
    QString unread; // a word of its reason for a text it cannot read
};

Texts expectedTexts()
{
    if (qEnvironmentVariable("LANG").startsWith(QLatin1String("de")))
        return {QStringLiteral("Änderungszeit"), QStringLiteral("Änderungszeit geändert."),
                QStringLiteral("schreibgeschützt"), QStringLiteral("kann nicht gesetzt werden")};
    return {QStringLiteral("Modification time"), QStringLiteral("Modification time changed."),
            QStringLiteral("read-only"), QStringLiteral("cannot set the modification time of")};
}

time_t modificationTime(const QString &path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return status.st_mtim.tv_sec;
}

bool setModificationTime(const QString &path, time_t seconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The three lines of `quendrel --show` for path, as the page should show them.
QStringList programShows(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("quendrel"), {QStringLiteral("--show"), QStringLiteral("--"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The dialog's page titled title, or nullptr.
KPageWidgetItem *findPage(KPropertiesDialog &dialog, const QString &title)
{
    for (auto *view : dialog.findChildren<QAbstractItemView *>()) {
        auto *model = qobject_cast<KPageWidgetModel *>(view->model());
        if (!model)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (model->data(index, Qt::DisplayRole).toString() == title)
                return model->item(index);
        }
    }
    return nullptr;
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}
} // namespace

class ModificationTimePluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_texts = expectedTexts();
    }

    // A file's page shows what the program shows; OK writes the typed stamp
    // and closes the dialog.
    void writesTheTypedStampOnOk()
    {
        const QString path = newFile(QStringLiteral("written"));
        const QStringList shown = programShows(path);
        QCOMPARE(shown.size(), 3);
        // The texts of the new stamp, in the program's own format for this locale.
        const QString reference = newFile(QStringLiteral("reference"), after);
        const QStringList wanted = programShows(reference);
        QCOMPARE(wanted.size(), 3);

        auto dialog = std::make_unique<KPropertiesDialog>(KFileItem(QUrl::fromLocalFile(path)));
        dialog->show();
        KPageWidgetItem *page = findPage(*dialog, m_texts.title);
        QVERIFY2(page, "no Modification time page");
        dialog->setCurrentPage(page);
        auto *date = page->widget()->findChild<QLineEdit *>(QStringLiteral("quendrelDate"));
        auto *time = page->widget()->findChild<QLineEdit *>(QStringLiteral("quendrelTime"));
        auto *starDate = page->widget()->findChild<QLabel *>(QStringLiteral("quendrelStarDate"));
        QVERIFY(date && time && starDate);
        QTRY_COMPARE(date->text(), shown.at(0));
        QCOMPARE(time->text(), shown.at(1));
        QCOMPARE(starDate->text(), shown.at(2));
        QTRY_VERIFY(date->isEnabled());

        typeInto(date, wanted.at(0));
        typeInto(time, wanted.at(1));
        QPointer<KPropertiesDialog> open(dialog.release()); // it deletes itself once closed
        okButton(*open)->click();
        QCOMPARE(modificationTime(path), after);
        QTRY_VERIFY(!open || !open->isVisible());
        delete open.data();
    }

    // Nothing written: the reason shows on the page, the dialog stays open
    // with what was typed, and the file keeps its time.
    void keepsTheDialogOpenWhenNothingWasWritten()
    {
        const QString path = newFile(QStringLiteral("unread"));
        KPropertiesDialog dialog(KFileItem(QUrl::fromLocalFile(path)));
        dialog.show();
        KPageWidgetItem *page = findPage(dialog, m_texts.title);
        QVERIFY(page);
        auto *date = page->widget()->findChild<QLineEdit *>(QStringLiteral("quendrelDate"));
        auto *message = page->widget()->findChild<QLabel *>(QStringLiteral("quendrelMessage"));
        QVERIFY(date && message);
        QTRY_VERIFY(date->isEnabled());
        typeInto(date, QStringLiteral("no date"));
        okButton(dialog)->click();
        QVERIFY2(message->text().contains(m_texts.unread), qPrintable(message->text()));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.currentPage(), page);
        QCOMPARE(date->text(), QStringLiteral("no date"));
        QCOMPARE(modificationTime(path), before);
    }

    // A file the program will not stamp: its stamp shows all the same, since
    // reading is never refused; OK gives the reason on the page, keeps the
    // dialog open and writes nothing.
    void showsTheReasonForARefusedFile()
    {
        const QString path = newFile(QStringLiteral("read-only"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        KPropertiesDialog dialog(KFileItem(QUrl::fromLocalFile(path)));
        dialog.show();
        KPageWidgetItem *page = findPage(dialog, m_texts.title);
        QVERIFY(page);
        auto *message = page->widget()->findChild<QLabel *>(QStringLiteral("quendrelMessage"));
        auto *date = page->widget()->findChild<QLineEdit *>(QStringLiteral("quendrelDate"));
        QVERIFY(message && date);
        QTRY_VERIFY(date->isEnabled());
        QCOMPARE(date->text(), QStringLiteral("05.03.2021"));
        typeInto(date, QStringLiteral("06.03.2021"));
        okButton(dialog)->click();
        QVERIFY2(message->text().contains(m_texts.refused), qPrintable(message->text()));
        QVERIFY(dialog.isVisible());
        QCOMPARE(modificationTime(path), before);
    }

    // No page for a folder, for two files, or for a remote file.
    void noPageForOtherItems_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("folder") << 0;
        QTest::newRow("two files") << 1;
        QTest::newRow("remote file") << 2;
    }

    void noPageForOtherItems()
    {
        QFETCH(int, which);
        const QString file = newFile(QStringLiteral("one"));
        KFileItemList items;
        if (which == 0) {
            items << KFileItem(QUrl::fromLocalFile(m_folder.path()));
        } else if (which == 1) {
            items << KFileItem(QUrl::fromLocalFile(file)) << KFileItem(QUrl::fromLocalFile(newFile(QStringLiteral("two"))));
        } else {
            items << KFileItem(QUrl(QStringLiteral("sftp://example.invalid/home/user/file.txt")), QStringLiteral("text/plain"),
                               S_IFREG);
        }
        KPropertiesDialog dialog(items);
        dialog.show();
        QVERIFY(!findPage(dialog, m_texts.title));
    }

private:
    // A new file in the test's folder with its time set to seconds.
    QString newFile(const QString &name, time_t seconds = before)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        file.close();
        if (!setModificationTime(path, seconds))
            qFatal("cannot set the time of %s", qPrintable(path));
        return path;
    }

    static QPushButton *okButton(KPropertiesDialog &dialog)
    {
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    }

    QTemporaryDir m_folder;
    Texts m_texts;
};

int main(int argc, char **argv)
{
    // The dialog keeps its settings out of the user's home.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ModificationTimePluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "modificationtimeplugin_test.moc"
