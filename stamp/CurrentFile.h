// The one file whose stamp the window shows and changes.
#pragma once

#include "StampFile.h"

#include <string>

namespace stamp {

// What a load hands to the window, in this order: the path (before the file is
// opened, so a failed load still shows it), the stamp's date and time, the
// editable copies, the star date.
class StampView {
public:
    virtual ~StampView() = default;
    virtual void showPath(const std::string& path) = 0;
    virtual void showStamp(const std::string& dateText, const std::string& timeText) = 0;
    virtual void showEditable(const std::string& dateText, const std::string& timeText) = 0;
    virtual void showStarDate(const std::string& starDateText) = 0;
};

enum class ApplyOutcome { ParseFailed, WriteFailed, Written };

class CurrentFile {
public:
    CurrentFile() = default;
    ~CurrentFile();  // closes the file
    CurrentFile(const CurrentFile&) = delete;
    CurrentFile& operator=(const CurrentFile&) = delete;

    // Throws EConvertError (the date-decoding error) when the file cannot be
    // opened or its stamp cannot be read; the path has been shown by then, and
    // loadError() tells why.
    void load(const std::string& path, bool closePrevious, StampView& view);
    ApplyOutcome apply(const std::string& dateText, const std::string& timeText);
    void close();

    FileHandle handle() const { return handle_; }
    void setHandle(FileHandle handle) { handle_ = handle; }

    // Why the last load failed (an errno value or a reason code of
    // StampFile.h, see reasonText); 0 after a load that succeeded.
    int loadError() const { return loadError_; }

private:
    FileHandle handle_ = kNoFile;
    int loadError_ = 0;
};

}  // namespace stamp
