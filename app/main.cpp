// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: reads the regional settings, builds the application and
// the main window, and runs the event loop until the main window has closed.
// The about box is built when "&Info" first opens it.
#include <QApplication>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "FailureText.h"
#include "MainWindow.h"
#include "PlatformStart.h"
#include "StampCommand.h"
#include "StampText.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "AboutBox.h"

namespace {

// Writes a text to standard output; false when it could not be written (a
// closed pipe, a full disk), which ends the program with status 1.
bool printOut(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    std::setlocale(LC_ALL, "");

    // The messages language is chosen first, so that every text the program
    // gives speaks it: --help, the lines on standard error (the first
    // included) and the error boxes. With a translation the system's reasons
    // are read in its language now, before any other thread runs; in English
    // they are the C library's own, whatever LANGUAGE and the locale would
    // have it choose.
    quendrel::Translations translations;
    translations.load(quendrel::messagesLanguages());

    // The command line is read before Qt sees it, and Qt is shown none of it:
    // --help, --version and an unknown option need no display and start no
    // window, and a file named like one of Qt's options (-style, -platform,
    // ...) is opened after "--" like any other. The file's path is taken byte
    // for byte, whatever its length.
    quendrel::CommandLine commandLine = quendrel::parseCommandLine(argc, argv);
    switch (commandLine.action) {
    case quendrel::CommandLine::Action::Help:
        return printOut(quendrel::usageText(translations)) ? 0 : 1;
    case quendrel::CommandLine::Action::Version:
        return printOut(quendrel::versionText()) ? 0 : 1;
    case quendrel::CommandLine::Action::Misuse:
        std::fputs(quendrel::misuseText(commandLine, translations).c_str(), stderr);
        return 2;
    case quendrel::CommandLine::Action::Show:
    case quendrel::CommandLine::Action::Set: {
        // The window's rules on the file, with no window and no display: the
        // application object only holds the translations.
        stamp::readRegionalSettings();
        static char name[] = "quendrel";
        int coreArgc = 1;
        char* coreArgv[] = {name, nullptr};
        QCoreApplication application(coreArgc, coreArgv);
        translations.install();
        return commandLine.action == quendrel::CommandLine::Action::Show
                   ? quendrel::showStamp(*commandLine.file, commandLine.inSentences)
                   : quendrel::setStamp(*commandLine.file, commandLine.stampText, commandLine.inSentences);
    }
    case quendrel::CommandLine::Action::Open:
        break;
    }
    std::optional<std::string> firstArgument = std::move(commandLine.file);

    stamp::readRegionalSettings();

    static char programName[] = "quendrel";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programName, nullptr};
    std::optional<quendrel::PlatformStart> platformStart(std::in_place,
        quendrel::FailureText::lineOf(translations.translate("FailureText", quendrel::FailureText::kNoDisplay)));
    QApplication application(qtArgc, qtArgv);
    platformStart.reset();
    quendrel::setUpApplication();
    translations.install();

    int result = 0;
    {
        MainWindow window(std::move(firstArgument));
        // A write that failed beeps the desktop's beep, and every failure
        // says why in one line on standard error.
        QObject::connect(&window, &MainWindow::beepRequested, &QApplication::beep);
        QObject::connect(&window, &MainWindow::failureReported,
                         [](const QString& line) { quendrel::printErrorLine(line.toStdString()); });
        // Built on the first "&Info", not before the window is shown: the
        // start costs neither its time nor its memory. Kept from then on, so
        // every "&Info" shows the same dialog; destroyed before the window.
        std::unique_ptr<AboutBox> aboutBox;
        window.setAboutBox([&aboutBox, &window]() -> QDialog* {
            // A dialog of the window: it stays over the window, and the
            // desktop treats it as the window's (transient for it).
            aboutBox = std::make_unique<AboutBox>(&window);
            return aboutBox.get();
        });

        // Every way of ending closes the window first, and with it the file:
        // "&Exit", SIGTERM and SIGINT. The end of the desktop session asks
        // first whether the program has anything to save (it has not, and a
        // log-out that the user cancels leaves it running); a log-out that
        // goes ahead quits the event loop, and the window goes with the
        // scope below before anything else is torn down.
        quendrel::closeOnTerminationSignals(&window);

        window.show();
        result = QApplication::exec();
    }

    // The window, the about box and the file are gone; what is left is the
    // application object's own teardown, which has nothing of the user's to
    // finish. On Wayland it is skipped: Qt's Wayland client can deadlock
    // there (its event thread waits in wl_display_read_events for a read that
    // the main thread, joining that thread in the display's destructor, never
    // makes), seen on a busy machine several times in ten ends. The
    // compositor lets go of a client's windows when its connection closes.
    std::fflush(stdout);
    std::fflush(stderr);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        std::_Exit(result);
    // Elsewhere the teardown runs, within a few seconds at most.
    quendrel::endWithin(std::chrono::seconds(3), result);
    return result;
}
