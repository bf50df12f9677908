// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformStart.h"

#include <QtGlobal>

#include <unistd.h>

#include <utility>
#include <vector>

#include "FailureText.h"

namespace quendrel {
namespace {

// A message and where it came from (the context's texts are Qt's own
// constants, kept for the program's life).
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;

    void passOn(QtMessageHandler handler) const
    {
        const QMessageLogContext context(file, line, function, category);
        handler(type, context, text);
    }
};

// One PlatformStart at a time: the message handler is a plain function.
QtMessageHandler previousHandler = nullptr;
std::string failureLine;
std::vector<HeldMessage> heldMessages;

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        // Qt's notes on each platform it tried ("could not connect to
        // display") wait: a start that fails says it in one line of ours.
        heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt's own account of the plugins, when the user asked for it.
    if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS")) {
        for (const HeldMessage& held : heldMessages)
            held.passOn(previousHandler);
    }
    printErrorLine(failureLine);
    _exit(1);
}

}  // namespace

PlatformStart::PlatformStart(std::string line)
{
    failureLine = std::move(line);
    previousHandler = qInstallMessageHandler(handleMessage);
}

PlatformStart::~PlatformStart()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : std::exchange(heldMessages, {}))
        held.passOn(previousHandler);
}

}  // namespace quendrel
