// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StampFile.h"
#include "StampText.h"

// Every 10 ms it checks the active modal widget, and when that is a visible message box it records
// the box's text, look, parents and placement before closing it, so code waiting on the box
// carries on.
ErrorBoxWatch::ErrorBoxWatch()
{
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        QString text = box->text();
        // Zero-width spaces are dropped so that the recorded text compares with plain expected
        // strings.
        text.remove(QChar(0x200B));
        boxes.push_back({box->windowTitle(), text, box->icon(), box->standardButtons(), box->textFormat(),
                         box->parentWidget(), box->windowHandle()->transientParent(), box->frameGeometry(),
                         box->screen()->availableGeometry()});
        // Ending the box with Ok returns its modal loop, so a test never blocks on it.
        box->done(QMessageBox::Ok);
    });
    poll_.start();
}

// The queued call runs only after the events posted before it, so waiting up to 10 s for it and
// for no modal widget means earlier work, boxes included, is done; one more pass handles what that
// work posted.
void ErrorBoxWatch::settle()
{
    bool reached = false;
    QMetaObject::invokeMethod(qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    const bool settled =
        QTest::qWaitFor([&] { return reached && QApplication::activeModalWidget() == nullptr; }, 10000);
    ASSERT_TRUE(settled);
    QCoreApplication::processEvents();
}

QLabel* pathToolTip(QLabel* pathLabel)
{
    return shownToolTip(pathLabel);
}

// Sends a tool-tip help event at the widget's centre, then returns Qt's visible tool-tip label, or
// null when the widget showed none.
QLabel* shownToolTip(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            return qobject_cast<QLabel*>(top);
    }
    return nullptr;
}

QString shownText(const QLabel* label)
{
    // The label's rich text is turned to plain text and its line breaks removed, so a wrapped tip
    // compares as one line.
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText().remove(QLatin1Char('\n'));
}

// Fixed regional settings make each test format dates and times the same whatever the host's.
void WindowFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    stamp::RegionalSettings settings;
    settings.dateSeparator = '.';
    settings.timeSeparator = ':';
    settings.clock = 1;
    settings.hourLeadingZero = 1;
    settings.datePattern = "d/m/yyyy";
    stamp::setCurrentSettings(settings);
    // A runtime folder of the test's own, so that its guards are the window's alone.
    runtime_ = pathIn("runtime");
    // mkdir fails if the folder already exists, so every test starts with an empty runtime folder.
    ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
    // The caller's value is kept so that TearDown can restore it, or unset the variable if there
    // was none.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_));
}

void WindowFixture::TearDown()
{
    // Settling first lets a box still pending be handled while the window lives, before it is
    // destroyed.
    watch_.settle();
    window_.reset();
    if (savedRuntime_)
        qputenv("XDG_RUNTIME_DIR", *savedRuntime_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

MainWindow& WindowFixture::make(std::optional<std::string> firstArgument)
{
    window_ = std::make_unique<MainWindow>(std::move(firstArgument));
    // The spies exist only from here on, so signals sent while the window is being built are not
    // recorded.
    beepSpy_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::beepRequested);
    lineSpy_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::failureReported);
    return *window_;
}

// Gives the first argument of each failureReported signal as text, and is empty before make has
// run.
std::vector<std::string> WindowFixture::failureLines() const
{
    std::vector<std::string> lines;
    if (lineSpy_)
        for (const QList<QVariant>& arguments : *lineSpy_)
            lines.push_back(arguments.at(0).toString().toStdString());
    return lines;
}

MainWindow& WindowFixture::start(std::optional<std::string> firstArgument)
{
    make(std::move(firstArgument));
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Boxes that opening the first file raises are handled before the test goes on.
    watch_.settle();
    return *window_;
}

std::string WindowFixture::pathIn(const std::string& name) const
{
    return dir_.path().toStdString() + "/" + name;
}

// mktime reads the fields as local time; {2026, 12, 16, ...} becomes year 126 and month 11, and an
// isdst of -1 lets it decide daylight saving itself.
std::time_t WindowFixture::localSeconds(LocalTime stamp)
{
    std::tm fields{};
    fields.tm_year = stamp.year - 1900;
    fields.tm_mon = stamp.month - 1;
    fields.tm_mday = stamp.day;
    fields.tm_hour = stamp.hour;
    fields.tm_min = stamp.minute;
    fields.tm_sec = stamp.second;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

std::string WindowFixture::makeFile(const std::string& name, LocalTime stamp, const std::string& contents)
{
    const std::string path = pathIn(name);
    {
        std::ofstream out(path, std::ios::binary);
        out << contents;
    }
    // The stream has been closed by its scope, so no later write can move the times set here,
    // which are whole seconds for both access and change.
    const timespec times[2] = {{localSeconds(stamp), 0}, {localSeconds(stamp), 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    return path;
}

std::time_t WindowFixture::mtimeOf(const std::string& path)
{
    struct stat st {};
    // -1 marks a path that cannot be stat'ed; otherwise only whole seconds are returned.
    if (stat(path.c_str(), &st) != 0)
        return -1;
    return st.st_mtim.tv_sec;
}

std::string WindowFixture::contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WindowFixture::isHeld(const std::string& path)
{
    int reason = 0;
    const stamp::FileHandle probe = stamp::openStampFile(path, &reason);
    stamp::closeStampFile(probe);
    // Held means the open failed with kHeldByAnother; any other failure, or a successful open,
    // counts as not held.
    return probe == stamp::kNoFile && reason == stamp::kHeldByAnother;
}

// A missing guard folder leaves the loop empty; names without a dash are skipped.
ino_t WindowFixture::guardedInode() const
{
    ino_t inode = 0;
    int guards = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_ + "/quendrel", error)) {
        // DEVICE-INODE.lock, both in hexadecimal.
        const std::string name = entry.path().filename().string();
        const std::size_t dash = name.find('-');
        if (dash == std::string::npos)
            continue;
        // stoull stops at the first non-hex character, so "fd01-1a2b.lock" gives 0x1a2b, which is
        // 6699.
        inode = static_cast<ino_t>(std::stoull(name.substr(dash + 1), nullptr, 16));
        ++guards;
    }
    // 0 stands for no guard or more than one, since then no single inode is guarded.
    return guards == 1 ? inode : 0;
}

int WindowFixture::heldDescriptor() const
{
    const std::filesystem::path folder = dir_.path().toStdString();
    // Returns the first open descriptor that points to a regular file directly in the test folder,
    // or -1 when there is none.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (error || target.parent_path() != folder)
            continue;
        const int fd = std::stoi(entry.path().filename().string());
        struct stat held {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode))
            return fd;
    }
    return -1;
}

void WindowFixture::click(QWidget* widget, Qt::MouseButton button)
{
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
}

bool WindowFixture::drop(const QList<QUrl>& urls, Qt::DropActions actions)
{
    auto* data = new QMimeData;  // owned by the test for the whole drag
    data->setUrls(urls);
    const QPoint where(200, 150);
    QDragEnterEvent enter(where, actions, data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out accepted, so it is ignored first and isAccepted then shows the window's
    // own choice.
    enter.ignore();
    QApplication::sendEvent(window_.get(), &enter);
    const bool taken = enter.isAccepted();
    if (taken) {
        QDropEvent dropped(QPointF(where), actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        // A move action would let the source delete the dropped file.
        EXPECT_NE(dropped.dropAction(), Qt::MoveAction);
    }
    // The events only point at the data, so it is freed after both have been handled.
    delete data;
    return taken;
}

QUrl WindowFixture::fileUrl(const std::string& pathBytes)
{
    // The encoded form carries any byte of the name, valid text or not.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(pathBytes).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

// Adds the day number of the date to the day fraction of the time and formats the sum; a failed
// conversion is a non-fatal failure and leaves that part 0.
std::string WindowFixture::expectedStarDate(LocalTime stamp) const
{
    stamp::DateTimeValue days = 0, fraction = 0;
    EXPECT_TRUE(stamp::daysFromDate(stamp.year, stamp.month, stamp.day, days));
    EXPECT_TRUE(stamp::fractionFromTime(stamp.hour, stamp.minute, stamp.second, 0, fraction));
    return stamp::starDateText(days + fraction);
}
