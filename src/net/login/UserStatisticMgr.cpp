/*
 * Reports the app's start and the length of its loading phases to the login server. Each public
 * call builds a JSON record and starts a `SendMsg` routine, which posts it and logs a failure.
 * `LoadingBegin` keeps a salt and a running watch by type in `m_phases`, and `LoadingEnd` takes
 * them out again to write the matching end record.
 */
#include "net/login/UserStatisticMgr.h"

#include <random>

#include "core/SeverData.h"
#include "core/tools/Tools.h"
#include "net/login/LoginRequest.h"
#include "platform/base/Log.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/text/Format.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/Json.h"

namespace Zarn {
namespace {

// The member names are what goes over the wire, so renaming one changes the record the server
// gets. The device type is sent as its number.
std::string AppStartParam() {
    const DeviceFacts& device = Device::facts;
    return Json::Object({
                            {"devId", device.uniqueIdentifier},
                            {"devModel", device.model},
                            {"devName", device.name},
                            {"devType", static_cast<int>(device.type)},
                            {"cv", Package::settings.version},
                            {"sys", device.operatingSystem},
                            {"sysSize", device.memoryMegabytes},
                            {"proType", device.processorType},
                            {"proCount", device.processorCount},
                            {"graphicsName", device.graphicsName},
                            {"graphicsTypeint", device.graphicsType},
                            {"graphicsSize", device.graphicsMegabytes},
                        })
        .Dump();
}

// Serves both records of a phase: the start record passes 0 milliseconds, the end record the
// measured time.
std::string LoadingParam(const std::string& salt, int type, int milliseconds) {
    return Json::Object({{"devId", Device::facts.uniqueIdentifier},
                         {"salt", salt},
                         {"loadType", type},
                         {"loadTime", milliseconds}})
        .Dump();
}

/// Not from the game's random source, which a game may seed and replay.
std::string NewSalt() {
    // The random number keeps apart two phases that one device begins at the same moment.
    return Tools::GetMD5HashFromString(Format("{0}{1}{2}", Device::facts.uniqueIdentifier,
                                              Tools::GetUnixTime(DateTime::Now()), std::random_device()()));
}

}  // namespace

// Joined at each call, so a changed base address counts from the next record on. Nothing is put
// between the parts, so the base must bring its own closing slash; the same holds for the two
// below.
std::string UserStatisticMgr::AppStartUrl() const {
    return SeverData::NetBaseUrl + "appStartUp";
}

std::string UserStatisticMgr::LoadingStartUrl() const {
    return SeverData::NetBaseUrl + "loadingStart";
}

std::string UserStatisticMgr::LoadingEndUrl() const {
    return SeverData::NetBaseUrl + "loadingEnd";
}

void UserStatisticMgr::AppStartBegin() {
    // The guard covers building the address and the record, which happens before `SendMsg` has its
    // own handling in place.
    Guarded([&] { StartRoutine(SendMsg(AppStartUrl(), AppStartParam())); });
}

void UserStatisticMgr::LoadingBegin(int type) {
    Guarded([&] {
        // Assigning over an unfinished phase discards its salt and watch, so that phase never gets
        // an end record.
        const Phase& phase = m_phases[type] = {NewSalt(), Stopwatch::StartNew()};
        StartRoutine(SendMsg(LoadingStartUrl(), LoadingParam(phase.salt, type, 0)));
    });
}

void UserStatisticMgr::LoadingEnd(int type) {
    // Taking the entry out, rather than reading it, makes a second `LoadingEnd` for the same type
    // find nothing and post nothing.
    const auto ended = m_phases.extract(type);
    if (!ended) return;
    // Read before the record is built, so that work does not count as loading time.
    const int milliseconds = Maths::ToInt(ended.mapped().watch.ElapsedMilliseconds());
    Guarded([&] { StartRoutine(SendMsg(LoadingEndUrl(), LoadingParam(ended.mapped().salt, type, milliseconds))); });
}

// Takes its texts by value because the routine outlives the call that starts it; references to the
// caller's temporaries would dangle once it is suspended.
Routine UserStatisticMgr::SendMsg(std::string url, std::string json) {
    std::shared_ptr<WebRequest> request;
    try {
        // Encryption throws here when the package's key is missing or malformed. The routine then
        // ends, as there is no request to wait for.
        request = PostEncrypted(url, json);
    } catch (const std::exception& error) {
        Log::Error("请求失败 : " + ErrorText(error));
        co_return;
    }
    co_await request;
    // A transport failure shows up here, after the wait, and not as an exception from the post.
    // The record is not sent again.
    if (!request->error().empty()) Log::Error("网络异常 : " + request->error());
}

void UserStatisticMgr::Describe(TypeBuilder<UserStatisticMgr>& type) {
    using T = UserStatisticMgr;
    DescribeSingleton(type)
        .Method("AppStartBegin", &T::AppStartBegin)
        .Method("LoadingBegin", &T::LoadingBegin)
        .Method("LoadingEnd", &T::LoadingEnd)
        .Property("AppStartUrl", &T::AppStartUrl)
        .Property("LoadingStartUrl", &T::LoadingStartUrl)
        .Property("LoadingEndUrl", &T::LoadingEndUrl);
}

}  // namespace Zarn
