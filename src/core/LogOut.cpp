#include "core/LogOut.h"

#include <array>
#include <mutex>

#include "content/AppPath.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/base/time/DateTime.h"
#include "platform/device/Preferences.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn {
namespace {

namespace fs = std::filesystem;

/// In the order of `LogKind`.
constexpr std::array<bool*, 5> kSwitches{&LogOut::useError, &LogOut::useAssert, &LogOut::useWarning, &LogOut::useLog,
                                         &LogOut::useException};

/// The main thread alone changes it, under the lock that `Log` holds.
struct {
    std::string useLogFolderPath;
    std::string useLogFilePath;
    bool isEnabled = false;
} s_target;
std::mutex s_targetMutex;
std::string s_switchFileText;

template <class T>
void SetLocked(T& member, T value) {
    const std::lock_guard lock(s_targetMutex);
    member = std::move(value);
}

std::string StoredName(const char* key, const char* fallback) {
    std::string name = Preferences::GetString(key);
    if (!Strings::IsBlank(name)) return name;
    Preferences::DeleteKey(key);
    return fallback;
}

void StoreName(const char* key, const char* fallback, const std::string& name) {
    if (name == fallback || Strings::IsBlank(name)) return Preferences::DeleteKey(key);
    Preferences::SetString(key, name);
    Preferences::Save();
}

void RefreshPaths() {
    SetLocked(s_target.useLogFolderPath, AppPath::CLogPath() + LogOut::LogFolderName());
    SetLocked(s_target.useLogFilePath, LogOut::LogFileName());
}

bool IsSwitchedOn(LogKind kind) {
    return *kSwitches[static_cast<int>(kind)] || Strings::Contains(s_switchFileText, Format("_use{0}", NameOf(kind)));
}

}  // namespace

std::string LogOut::LogFolderName() {
    return StoredName(logFolderkey, logFolder);
}

void LogOut::set_LogFolderName(const std::string& name) {
    StoreName(logFolderkey, logFolder, name);
    SetLocked(s_target.useLogFolderPath, AppPath::CLogPath() + LogFolderName());
}

std::string LogOut::LogFileName() {
    return StoredName(logNamekey, logName);
}

void LogOut::set_LogFileName(const std::string& name) {
    StoreName(logNamekey, logName, name);
    SetLocked(s_target.useLogFilePath, LogFileName());
}

void LogOut::Reset() {
    set_LogFolderName("");
    set_LogFileName("");
}

bool LogOut::IsEnableLog() {
    return s_target.isEnabled;
}

void LogOut::EnableLog(bool init) {
    RefreshPaths();
    Files::CreateFolder(s_target.useLogFolderPath);
    if (init) StartLog();
}

void LogOut::StartLog() {
    RefreshPaths();
    if (!Files::FolderExists(s_target.useLogFolderPath) || IsEnableLog()) return;
    SetLocked(s_target.isEnabled, true);
    try {
        s_switchFileText = Files::Read(fs::path(s_target.useLogFolderPath) / logSetting);
    } catch (const IoError&) {
        // The file is optional.
    }
    Platform::Log::messageReceived.Add(&ProcessException);
}

void LogOut::StopLog() {
    SetLocked(s_target.isEnabled, false);
    Platform::Log::messageReceived.Remove(&ProcessException);
}

void LogOut::DestroyLog() {
    if (!Files::FolderExists(s_target.useLogFolderPath)) return;
    StopLog();
    Files::Delete(s_target.useLogFolderPath);
}

void LogOut::Log(const std::string& szLog) {
    const std::lock_guard lock(s_targetMutex);
    if (!s_target.isEnabled) return;
    const DateTime now = DateTime::Now();
    const fs::path day =
        fs::path(s_target.useLogFolderPath) / Format("{0}-{1}-{2}", now.year(), now.month(), now.day());
    Files::CreateFolder(day);

    const fs::path path = day / s_target.useLogFilePath;
    FileStream file(path, FileStream::Mode::Append);
    if (std::error_code ignored; fs::file_size(path, ignored) == 0) file.Write("\xEF\xBB\xBF");
    file.Write(szLog + " --" + now.ToString() + "\r\n");
    file.Flush();
}

void LogOut::ProcessException(const std::string& condition, const std::string& stackTrace, LogKind kind) {
    if (!IsEnableLog() || !IsSwitchedOn(kind)) return;
    if (customMsgReceived) return customMsgReceived(condition, stackTrace, kind);
    Log(Format("[{0}]:{1}", NameOf(kind), condition));
    Log(stackTrace);
}

void LogOut::Describe(TypeBuilder<LogOut>& type) {
    ResetAtShutdown(useError, useAssert, useWarning, useLog, useException, customMsgReceived, s_target,
                    s_switchFileText);
    type.StaticField("logFolderkey", &logFolderkey)
        .StaticField("logFolder", &logFolder)
        .StaticField("logNamekey", &logNamekey)
        .StaticField("logName", &logName)
        .StaticField("logSetting", &logSetting)
        .StaticField("useError", &useError)
        .StaticField("useAssert", &useAssert)
        .StaticField("useWarning", &useWarning)
        .StaticField("useLog", &useLog)
        .StaticField("useException", &useException)
        .StaticField("customMsgReceived", &customMsgReceived)
        .StaticProperty("LogFolderName", &LogFolderName, &set_LogFolderName)
        .StaticProperty("LogFileName", &LogFileName, &set_LogFileName)
        .StaticProperty("IsEnableLog", &IsEnableLog)
        .StaticMethod("StartLog", &StartLog)
        .StaticMethod("StopLog", &StopLog)
        .StaticMethod("DestroyLog", &DestroyLog)
        .StaticMethod("Reset", &Reset);
    type.StaticMethod("EnableLog", &EnableLog).Defaults(false);
    type.StaticMethod("Log", &Log).AnyThread();
}

}  // namespace Zarn
