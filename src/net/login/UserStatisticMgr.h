#pragma once

#include <map>
#include <string>

#include "core/singleton/SingletonMono.h"
#include "platform/base/time/Stopwatch.h"

namespace Zarn {

/// Posts the usage statistics. It never raises: a record that fails is logged and lost. Main thread only.
class UserStatisticMgr : public SingletonMono<UserStatisticMgr> {
public:
    void Init() override { AppStartBegin(); }

    /// Posts the facts of the device.
    void AppStartBegin();
    /// Starts a loading phase, in the place of an unfinished one of that type. Type 1 is the hot update.
    void LoadingBegin(int type);
    /// Posts how long the phase took. Without a phase of that type it does nothing.
    void LoadingEnd(int type);

    std::string AppStartUrl() const;
    std::string LoadingStartUrl() const;
    std::string LoadingEndUrl() const;

    static void Describe(TypeBuilder<UserStatisticMgr>& type);

private:
    struct Phase {
        std::string salt;  ///< Lets the server pair the end record with the start record.
        Stopwatch watch;
    };

    static Routine SendMsg(std::string url, std::string json);

    std::map<int, Phase> m_phases;
};

}  // namespace Zarn
