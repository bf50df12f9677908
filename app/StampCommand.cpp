// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StampCommand.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include "CurrentFile.h"
#include "FailureText.h"
#include "StampFile.h"
#include "StampText.h"
#include "Translations.h"

namespace quendrel {
namespace {

// Keeps the last texts the current file shows: the stamp as loaded, or as
// written.
class PrintedStamp : public stamp::StampView {
public:
    void showPath(const std::string&) override {}
    void showStamp(const std::string& dateText, const std::string& timeText) override
    {
        showEditable(dateText, timeText);
    }
    void showEditable(const std::string& dateText, const std::string& timeText) override
    {
        date_ = dateText;
        time_ = timeText;
    }
    void showStarDate(const std::string& starDateText) override
    {
        // The star date's word in the language of the other lines.
        starDate_ = translatedStarDate(QString::fromLocal8Bit(starDateText)).toLocal8Bit().toStdString();
    }
    void showNoStamp() override { date_ = time_ = starDate_ = {}; }

    // Prints the three lines; false when standard output took them not.
    bool print() const
    {
        const std::string lines = date_ + '\n' + time_ + '\n' + starDate_ + '\n';
        return std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() && std::fflush(stdout) == 0;
    }

private:
    std::string date_, time_, starDate_;
};

// A sentence on standard error, as the window words it (--in-sentences).
void printSentence(const QString& sentence)
{
    printErrorLine(sentence.toStdString());
}

// The path as the window shows it.
QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Why --set wrote nothing, in the words of the window's "Get it!" (its
// tooltip after a failure; the texts are the window's own translations). The
// current file answers a date it cannot pack with EINVAL.
QString notWrittenSentence(int code)
{
    return QCoreApplication::translate("MainWindow", "Not written: the file's time cannot be set: %1.")
        .arg(FailureText::reason(code == EINVAL ? stamp::kDateNotWritable : code));
}

// Loads the file to read its time, as the window shows it; 0, or why not
// after the window's reason on standard error.
int load(stamp::CurrentFile& file, const std::string& path, PrintedStamp& stamp, bool inSentences)
{
    stamp::setDatePattern("dd.mm.yyyy");
    const int reason = file.load(path, stamp, stamp::LoadPurpose::Read);
    if (reason != 0 && inSentences)
        printSentence(FailureText::loadMessage(pathText(path), reason, file.handle() >= 0));
    else if (reason != 0)
        printErrorLine(file.handle() >= 0 ? FailureText::cannotReadTimeLine(path, reason)
                                          : FailureText::cannotOpenLine(path, reason));
    return reason;
}

}  // namespace

int showStamp(const std::string& path, bool inSentences)
{
    stamp::CurrentFile file;
    PrintedStamp stamp;
    if (load(file, path, stamp, inSentences) != 0)
        return 1;
    return stamp.print() ? 0 : 1;
}

int setStamp(const std::string& path, const std::string& text, bool inSentences)
{
    stamp::CurrentFile file;
    PrintedStamp stamp;
    // As the edit row holds it: the date up to the first blank, the time after it.
    const std::size_t blank = text.find(' ');
    const std::string dateText = text.substr(0, blank);
    const std::string timeText = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    // A file whose time cannot be read takes a new one, as in the window:
    // only a file that is not held stops here.
    stamp::setDatePattern("dd.mm.yyyy");
    if (const int reason = file.load(path, stamp); reason != 0 && file.handle() < 0) {
        if (inSentences)
            printSentence(notWrittenSentence(reason));
        else
            printErrorLine(FailureText::cannotOpenLine(path, reason));
        return 1;
    }
    switch (file.apply(dateText, timeText, stamp)) {
    case stamp::ApplyOutcome::ParseFailed:
        if (inSentences)
            printSentence(QCoreApplication::translate("MainWindow", "Not written: the date and time cannot be read."));
        else
            printErrorLine(FailureText::notADateAndTimeLine(path, stamp::joinStampText(dateText, timeText)));
        return 1;
    case stamp::ApplyOutcome::WriteFailed:
        if (inSentences)
            printSentence(notWrittenSentence(file.lastError()));
        else
            printErrorLine(FailureText::cannotWriteLine(path, file.lastError()));
        return 1;
    case stamp::ApplyOutcome::Written:
        break;
    }
    return stamp.print() ? 0 : 1;
}

}  // namespace quendrel
