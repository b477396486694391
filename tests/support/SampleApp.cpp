/*
 * Ties a copy of the sample to local servers and runs the player on it. The constructor writes the
 * servers' addresses into the source, Install packs it and fills the release folder that the
 * content server reads, and Publish replaces that release. Install has to come before Publish,
 * because its copy refuses files that already exist.
 */
#include "support/SampleApp.h"

#include <csignal>

#include <gtest/gtest.h>

#include "platform/base/text/Format.h"

namespace Zarn::Testing {

SampleApp::SampleApp(const std::string& notice)
    : servers({.content = package.order.source, .cipherKey = TestPackage::kCipherKey, .notice = notice}) {
    package.AddFromSample();
    package.Add({{"resources/VersionConfig.txt",
                  Format("Type\ttest\nNetLoginUrl\t{0}\nNetGetSeverListUrl\t{0}servers\nHotUpdateUrl\t{1}\n",
                         servers.loginUrl(), contentServer.url())},
                 {"bundles/gameserver/gameserver.json",
                  Format(R"({{"host": "127.0.0.1", "port": {0}}})", servers.gamePort())}});
}

void SampleApp::Install() {
    package.Build();
    std::filesystem::copy(package.order.out, package / "release", std::filesystem::copy_options::recursive);
}

void SampleApp::Publish(int advise, int force) {
    Pack::Order release = package.order;
    release.out = package / "release";
    // The installed app has version 100, so the first release is 101. Only the copied order
    // changes.
    release.version = ++m_version;
    release.advise = advise;
    release.force = force;
    Pack::Build(release);
}

std::unique_ptr<Process> SampleApp::Launch(std::vector<std::string> flags, std::vector<std::string> environment) const {
    if (std::ranges::none_of(environment, [](const std::string& each) { return each.starts_with("DISPLAY="); }))
        flags.emplace_back("--headless");
    // The program has to be the first element of the command, so this goes in front of the
    // caller's flags.
    flags.insert(flags.begin(), {ProgramPath("zarn"), "--package", package.order.out, "--data", package.storage()});
    environment.emplace_back("LC_ALL=C");
    return std::make_unique<Process>(std::move(flags), environment);
}

std::string SampleApp::PlayUntil(std::string_view text) const {
    const std::unique_ptr<Process> player = Launch();
    EXPECT_TRUE(player->WaitForOutput(text)) << player->output();
    player->Signal(SIGTERM);
    // An exit code of 0 shows that the player quit by itself; ended by the signal, it would give
    // 128 + 15 = 143.
    EXPECT_EQ(player->Wait(), 0) << player->output();
    return player->output();
}

}  // namespace Zarn::Testing
