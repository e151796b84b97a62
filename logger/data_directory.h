// The data directory of the logger: the screen that asks for it, the
// dialogs of a directory that cannot be used or is full, which also answer
// a failed write while logging, and the data-disc screens of A: and B:.
#pragma once

#include <string>
#include <string_view>

#include "common/contest_settings.h"
#include "platform/core/file_lock.h"
#include "platform/core/files.h"
#include "platform/core/platform.h"

namespace dorva {

// "SELECT THE DIRECTORY" until the contact log file opens in `data_dir`,
// under `log_lock`.
void DirectoryScreen(Platform& platform, std::string& data_dir, FileLock& log_lock);
// Answers a failed open of the contact log or a failed write: the "SORRY"
// dialog for a missing directory (Y creates it), the dialog of a full disk
// (try again once space is freed, or choose another directory), else the
// directory screen. Returns when the contact log file opens again, possibly
// in another directory, and the header of `settings` has been written
// beside it.
void AnswerFileError(Platform& platform, std::string& data_dir, FileLock& log_lock, const ContestSettings& settings,
                     FileOutcome outcome);

// Opens (creating when missing, with its drive's folder) the contact log of
// the data directory and takes its lock, so that no second program logs into
// the same file.
FileOutcome OpenContactLog(Platform& platform, const std::string& data_dir, FileLock& log_lock);
// Why the data directory cannot be used, in the manner of the "SORRY"
// dialog; any key goes back to the directory screen.
void CannotUse(Platform& platform, const std::string& data_dir, std::string_view why);
// "FORMATTED DISC" and "FILES ON DISK" with the erase of the drive's files.
void DataDiscScreens(Platform& platform, const std::string& data_dir, char drive);

}  // namespace dorva
