#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServers.h"
#include "support/FaultyServer.h"
#include "support/Process.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {

/// The sample as an installed app, with servers of its own on free ports, and the real player to run it.
///
///     SampleApp app;
///     app.Install();
///     const auto player = app.Launch();
///     ASSERT_TRUE(player->WaitForOutput("UILogin opened"));
class SampleApp {
public:
    /// Its source is a copy of the sample, which a test may change before it installs or publishes.
    TestPackage package;
    FaultyServer contentServer{package / "release/content"};
    DevServer::DevServers servers;

    /// `notice` is the maintenance notice, if there is to be one.
    explicit SampleApp(const std::string& notice = {});

    /// Packs the source as the app, and publishes the same content.
    void Install();
    /// Packs the source as the next release, for the content server.
    void Publish(int advise = 1, int force = 0);

    /// Starts the player on this device: headless, unless `environment` names a display.
    std::unique_ptr<Process> Launch(std::vector<std::string> flags = {},
                                    std::vector<std::string> environment = {}) const;
    /// Launches, waits for the log to say `text`, and quits. Gives the log; a bad ending fails the test.
    std::string PlayUntil(std::string_view text) const;

private:
    std::int64_t m_version = 100;
};

}  // namespace Zarn::Testing
