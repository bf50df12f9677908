// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StampCommand.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string_view>

#include <sys/resource.h>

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

    const std::string& date() const { return date_; }
    const std::string& time() const { return time_; }
    const std::string& starDate() const { return starDate_; }

private:
    std::string date_, time_, starDate_;
};

// A name as the line before its stamp shows it: as it stands where that is
// plain text, quoted as the error lines quote names where it holds blanks,
// quotes, line breaks, bytes that are not UTF-8 or anything else a shell
// would read otherwise.
std::string headerName(const std::string& name)
{
    const std::string quoted = quotedName(name);
    bool plain = !name.empty() && quoted == "'" + name + "'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && !std::isalnum(byte) && std::string_view("._-+,@%/:=").find(c) == std::string_view::npos)
            plain = false;
    }
    return plain ? name : quoted;
}

// Prints the stamps one file at a time: with a line naming each where
// several files are named, and a blank line between them.
class StampPrinter {
public:
    explicit StampPrinter(bool named) : named_(named) {}

    // False when standard output took the lines not.
    bool print(const std::string& path, const PrintedStamp& stamp)
    {
        std::string lines;
        if (named_) {
            if (printed_)
                lines += '\n';
            lines += headerName(path) + ":\n";
        }
        lines += stamp.date() + '\n' + stamp.time() + '\n' + stamp.starDate() + '\n';
        printed_ = true;
        return std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() && std::fflush(stdout) == 0;
    }

private:
    bool named_;
    bool printed_ = false;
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

QString unreadableSentence()
{
    return QCoreApplication::translate("MainWindow", "Not written: the date and time cannot be read.");
}

// --set has every file open for stamping at once, each with its guard open:
// the soft limit of open files (often 1024 on a desktop) would refuse the
// rest of a long list, and so stamp none. It is raised as far as the hard limit lets it, for this
// process alone.
void allowOpenFiles(std::size_t files)
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    // Room for the files and for what the program has open besides.
    const rlim_t wanted = static_cast<rlim_t>(files) + 64;
    if (limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int showStamps(const std::vector<std::string>& paths, bool inSentences)
{
    StampPrinter printer(paths.size() > 1);
    stamp::setDatePattern("dd.mm.yyyy");
    int status = 0;
    // One file at a time, each read only: the same file named twice shows twice.
    for (const std::string& path : paths) {
        stamp::CurrentFile file;
        PrintedStamp stamp;
        if (const int reason = file.load(path, stamp, stamp::LoadPurpose::Read); reason != 0) {
            if (inSentences)
                printSentence(FailureText::loadMessage(pathText(path), reason, file.handle() >= 0));
            else
                printErrorLine(file.handle() >= 0 ? FailureText::cannotReadTimeLine(path, reason)
                                                  : FailureText::cannotOpenLine(path, reason));
            status = 1;
            continue;
        }
        if (!printer.print(path, stamp))
            return 1;
    }
    return status;
}

int setStamps(const std::vector<std::string>& paths, const std::string& text, bool inSentences)
{
    // As the edit row holds it: the date up to the first blank, the time after it.
    const std::size_t blank = text.find(' ');
    const std::string dateText = text.substr(0, blank);
    const std::string timeText = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    stamp::setDatePattern("dd.mm.yyyy");

    // Every file is opened for stamping first, each once however often it is
    // named (a second open of it would be refused as another holder's). A
    // file whose time cannot be read takes a new one, as in the window: only
    // a file that did not open stops the write.
    struct Held {
        std::unique_ptr<stamp::CurrentFile> file;
        PrintedStamp stamp;
        std::optional<bool> written;
    };
    allowOpenFiles(paths.size());
    std::vector<Held> held;
    // The file that each path names, to know one named twice or through a link.
    std::map<stamp::FileIdentity, std::size_t> heldByIdentity;
    std::vector<std::size_t> heldFor(paths.size());
    bool refused = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        stamp::FileIdentity found;
        const std::optional<stamp::FileIdentity> identity =
            stamp::fileIdentityAt(paths[i], found) ? std::optional(found) : std::nullopt;
        if (identity) {
            if (const auto known = heldByIdentity.find(*identity); known != heldByIdentity.end()) {
                heldFor[i] = known->second;
                continue;
            }
        }
        auto file = std::make_unique<stamp::CurrentFile>();
        PrintedStamp loaded;
        if (const int reason = file->load(paths[i], loaded); reason != 0 && file->handle() < 0) {
            if (inSentences)
                printSentence(notWrittenSentence(reason));
            else
                printErrorLine(FailureText::cannotOpenLine(paths[i], reason));
            refused = true;
            continue;
        }
        heldFor[i] = held.size();
        if (identity)
            heldByIdentity.emplace(*identity, held.size());
        held.push_back({std::move(file), {}, std::nullopt});
    }

    // The text is the same for every file: read once, said once where
    // several files are named.
    const bool several = paths.size() > 1;
    bool readable = true;
    try {
        if (stamp::valueToPacked(stamp::parseStamp(stamp::joinStampText(dateText, timeText))) == 0) {
            if (inSentences)
                printSentence(notWrittenSentence(EINVAL));
            else
                printErrorLine(several ? FailureText::dateNotWritableLine(text)
                                       : FailureText::cannotWriteLine(paths.front(), EINVAL));
            readable = false;
        }
    } catch (const stamp::EConvertError&) {
        if (inSentences)
            printSentence(unreadableSentence());
        else
            printErrorLine(several ? FailureText::notADateAndTimeLine({}, text)
                                   : FailureText::notADateAndTimeLine(paths.front(), text));
        readable = false;
    }
    if (refused || !readable)
        return 1;

    // Now each is written, in the order named; a write that fails (a file
    // system that cannot keep the time, a file replaced meanwhile) is said
    // for its file, and the others are written all the same.
    StampPrinter printer(several);
    int status = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Held& file = held[heldFor[i]];
        if (!file.written) {
            switch (file.file->apply(dateText, timeText, file.stamp)) {
            case stamp::ApplyOutcome::ParseFailed:
                if (inSentences)
                    printSentence(unreadableSentence());
                else
                    printErrorLine(FailureText::notADateAndTimeLine(paths[i], text));
                file.written = false;
                break;
            case stamp::ApplyOutcome::WriteFailed:
                if (inSentences)
                    printSentence(notWrittenSentence(file.file->lastError()));
                else
                    printErrorLine(FailureText::cannotWriteLine(paths[i], file.file->lastError()));
                file.written = false;
                break;
            case stamp::ApplyOutcome::Written:
                file.written = true;
                break;
            }
        }
        if (!*file.written) {
            status = 1;
            continue;
        }
        if (!printer.print(paths[i], file.stamp))
            status = 1;
    }
    return status;
}

}  // namespace quendrel
