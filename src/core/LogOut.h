#pragma once

#include <string>

#include "core/Shell.h"
#include "platform/base/Log.h"

namespace Zarn {

/// Copies the engine log into a file per day. It runs only where its folder exists, which a test build, a tester or
/// script code has to make. Main thread only, except `Log`.
class LogOut {
public:
    static constexpr const char* logFolderkey = "CsLogFoldeROuTKeY";
    static constexpr const char* logFolder = "Log";
    static constexpr const char* logNamekey = "CsLogOuTKeY";
    static constexpr const char* logName = "Log.txt";
    /// A file in the log folder that switches further kinds on by containing "_useWarning", "_useLog" and so on.
    static constexpr const char* logSetting = "Setting.txt";

    static inline bool useError = true;
    static inline bool useAssert = false;
    static inline bool useWarning = false;
    static inline bool useLog = false;
    static inline bool useException = true;
    /// When set, it receives the entries instead of the file: (message, stack trace, kind).
    static inline Callback<void(const std::string&, const std::string&, LogKind)> customMsgReceived;

    /// Both names are kept in the preferences. A blank one means the default.
    static std::string LogFolderName();
    static void set_LogFolderName(const std::string& name);
    static std::string LogFileName();
    static void set_LogFileName(const std::string& name);
    static void Reset();

    static bool IsEnableLog();
    /// Makes the log folder, and with `init` starts the log.
    static void EnableLog(bool init = false);
    /// Does nothing without the log folder.
    static void StartLog();
    static void StopLog();
    /// Stops the log and deletes its folder. Raises `IoError` unless that is empty.
    static void DestroyLog();
    /// Appends one record while the log is on. Raises `IoError`.
    static void Log(const std::string& szLog);

    static void Describe(TypeBuilder<LogOut>& type);

private:
    static void ProcessException(const std::string& condition, const std::string& stackTrace, LogKind kind);
};

}  // namespace Zarn
