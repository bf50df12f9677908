// The program's entry: reads the regional settings, builds the application and
// the main window, and runs the event loop until the main window has closed.
// The about box is built when "&Info" first opens it.
#include <QApplication>
#include <QSessionManager>

#include <clocale>
#include <memory>
#include <optional>
#include <string>

#include "Quendrel.h"
#include "StampText.h"
#include "TerminationSignals.h"
#include "about.h"

int main(int argc, char* argv[])
{
    std::setlocale(LC_ALL, "");

    // The first argument is the path of the file to open, byte for byte and
    // whatever its length; further arguments are ignored. It is taken before
    // Qt sees the command line, and Qt is shown none of it, so a file named
    // like one of Qt's options (-style, -platform, ...) is opened like any other.
    std::optional<std::string> firstArgument;
    if (argc > 1 && argv[1] != nullptr)
        firstArgument = std::string(argv[1]);

    stamp::readRegionalSettings();

    static char programName[] = "quendrel";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    quendrel::setUpApplication();

    TForm1 form(std::move(firstArgument));
    Form1 = &form;
    // Built on the first "&Info", not before the window is shown: the start
    // costs neither its time nor its memory. Kept from then on, so every
    // "&Info" shows the same dialog; destroyed before the window.
    std::unique_ptr<TAboutBox> aboutBox;
    form.setAboutBox([&aboutBox]() -> QDialog* {
        aboutBox = std::make_unique<TAboutBox>();
        return aboutBox.get();
    });

    // Every way of ending closes the window first, and with it the file:
    // "&Exit", the end of the desktop session, SIGTERM and SIGINT.
    quendrel::closeOnTerminationSignals(&form);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.close(); });
#endif

    form.show();
    const int result = QApplication::exec();
    Form1 = nullptr;
    return result;
}
