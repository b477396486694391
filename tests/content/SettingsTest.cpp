/*
 * Checks what the app keeps between runs and what it puts out: preferences, language, volumes,
 * sound and the file log. A restart is imitated by destroying the engine and creating another over
 * the same storage folder, so a test can set a value, restart and read back what was saved. Clips
 * come from a bundle in a package that the fixture builds and installs. Logged errors are
 * collected by a watcher that outlives each engine, and the tests take out those they expect.
 */
#include <cstdlib>

#include "content/AudioMgr.h"
#include "content/LanguageMgr.h"
#include "content/loading/ResourceMgr.h"
#include "core/LogOut.h"
#include "core/scheduling/FrameCounterMgr.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"
#include "platform/base/time/DateTime.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "support/EngineTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

/// A device on which the app can be started again.
class SettingsTest : public testing::Test {
protected:
    // Building happens with an engine running, and the restart after it gives the tests one that
    // the build has not used. The clips last 1 and 0.25 seconds, which the playback test relies
    // on.
    SettingsTest() {
        package.Add({{"bundles/sounds/tune.wav", WavFile(1)}, {"bundles/sounds/ping.wav", WavFile(0.25)}});
        Restart();
        package.Build();
        Restart();
        package.Install();
    }
    void Restart() {
        engine.reset();
        engine.emplace();
        // Every new engine is pointed at the same folder; this is what lets saved values survive.
        // The package is not installed again, so a test that loads clips after a restart must do
        // that itself.
        Device::UseStorage(package.storage());
    }
    static Ref<AudioClip> Clip(const char* name) { return ResourceMgr::Inst().LoadAsset<AudioClip>(name); }

    LogWatch log;
    TestPackage package;
    // Declared last so that it is destroyed first, while the package's storage and the log watcher
    // still exist.
    std::optional<SteppedEngine> engine;
};

TEST_F(SettingsTest, PreferencesOutlastTheRunAndADamagedFileIsSetAside) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("scale", 2);
    Preferences::SetString("name", "雪\n");
    // One frame is enough for the changes to reach the file.
    engine->Frame();
    EXPECT_TRUE(Files::Exists(Device::preferencesFile));
    // No frame follows this deletion, so it survives only because shutting the engine down saves
    // as well.
    Preferences::DeleteKey("count");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("count"));
    EXPECT_EQ(Preferences::GetFloat("scale"), 2);
    // A value stored as a float is not converted: reading it as an integer gives the default.
    EXPECT_EQ(Preferences::GetInt("scale", -1), -1);
    EXPECT_EQ(Preferences::GetString("name"), "雪\n");

    Restart();
    // The file is replaced after the restart but before the first access, which is when it is
    // read. The unreadable text is then kept under another name and the preferences start out
    // empty.
    Files::Write(Device::preferencesFile, "{\"name\": ");
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_EQ(log.TakeErrors("damaged"), 1);
    EXPECT_EQ(Files::Read(Device::preferencesFile + ".damaged"), "{\"name\": ");
}

TEST_F(SettingsTest, TheLanguageIsTheDevicesUntilOneIsChosen) {
    // A bare "zh" is treated like "zh_CN", and a language without a case of its own, such as
    // German, gets the English table.
    for (const auto& [locale, table] :
         {std::pair{"zh_TW.UTF-8", "text_ft"}, {"zh_CN", "text_ch"}, {"zh", "text_ch"}, {"de_DE", "text_en"}}) {
        Device::facts.language = DeviceFacts::LanguageOf(locale);
        LanguageMgr::Inst().Init();
        EXPECT_EQ(LanguageMgr::Inst().GetCurLanguageConfigName(), table);
    }
    int changes = 0;
    const Action listener = [&] { ++changes; };
    LanguageMgr::Inst().onLanguageChanged.Add(listener);
    LanguageMgr::Inst().onLanguageChanged.Add(listener);
    LanguageMgr::Inst().SetLanguage(GameLanguage::English);
    LanguageMgr::Inst().onLanguageChanged.Remove(listener);
    LanguageMgr::Inst().SetLanguage(GameLanguage{7});
    EXPECT_EQ(changes, 1);

    Restart();
    LanguageMgr::Inst().Init();
    // The stored number comes back unchanged after a restart, and its ending is "en".
    EXPECT_EQ(LanguageMgr::Inst().language(), GameLanguage{7});
    EXPECT_EQ(LanguageMgr::Inst().GetCurLanguageEndCode(), "en");
}

TEST_F(SettingsTest, VolumesComeBackFullOrSilent) {
    // Only whether a volume was audible outlasts the run, not its level: 0.3 comes back as 1,
    // while 0.0005 comes back as 0.
    AudioMgr::Inst().set_BgVolume(0.3f);
    AudioMgr::Inst().set_EffectVolmue(0.0005f);
    AudioMgr::Inst().set_BGM_ON_OFF(false);
    Restart();
    EXPECT_EQ(AudioMgr::Inst().BgVolume(), 1);
    EXPECT_EQ(AudioMgr::Inst().EffectVolmue(), 0);
    // The switch is kept apart from the volume: music that is off has a silent source although its
    // volume reads 1, and effects stay switched on although theirs is 0.
    EXPECT_EQ(AudioMgr::Inst().BGMAudioSource()->volume(), 0);
    EXPECT_TRUE(AudioMgr::Inst().EFF_ON_OFF());
}

TEST_F(SettingsTest, MusicRepeatsAndEffectSourcesAreReused) {
    AudioMgr& audio = AudioMgr::Inst();
    audio.PlayBGMAudio(Clip("tune"));
    const AudioMgr::Effect slow = audio.PlayEffAudio(Clip("tune"));
    const AudioMgr::Effect quick = audio.PlayEffAudio(Clip("ping"));
    // Switching effects off mutes them without stopping them, so the long one goes on playing at
    // volume 0. After half a second the short one has ended and its source has let go of the clip.
    audio.set_EFF_ON_OFF(false);
    engine->Run({.seconds = 0.5});
    EXPECT_TRUE(slow->audioSource()->isPlaying());
    EXPECT_EQ(slow->audioSource()->volume(), 0);
    EXPECT_FALSE(quick->audioSource()->clip());

    // At 1.5 seconds the one-second tune has run out once, so music that still plays must have
    // started over. The long effect has ended too, and both sources are free.
    engine->Run({.seconds = 1});
    EXPECT_TRUE(audio.BGMAudioSource()->isPlaying());
    // Stopping an effect that has already ended must not free it twice. Sources are reused in the
    // order they ended, quick then slow; a second entry for quick would turn up as the third
    // result below.
    audio.StopAudio(quick);
    EXPECT_EQ(audio.PlayEffAudio(Clip("ping")), quick);
    EXPECT_EQ(audio.PlayEffAudio(Clip("ping")), slow);
    EXPECT_NE(audio.PlayEffAudio(Clip("ping")), quick);
    audio.StopEffAudio();
    EXPECT_FALSE(slow->audioSource()->isPlaying());
}

TEST_F(SettingsTest, SoundReachesTheCardAndTheGameRunsWithoutOne) {
    const std::filesystem::path recording = package / "card.raw";
    // SDL's disk driver writes the samples to this file instead of playing them.
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    for (const char* driver : {"disk", "no such driver"}) {
        Restart();
        package.Install();
        // Set before the audio manager is first used in this run, so that the driver is chosen
        // from it.
        setenv("SDL_AUDIODRIVER", driver, 1);
        AudioMgr::Inst().PlayBGMAudio(Clip("tune"));
        EXPECT_TRUE(AudioMgr::Inst().BGMAudioSource()->isPlaying());
        // Silence is written as zero bytes, so any other byte shows that the tune itself got
        // through.
        EXPECT_TRUE(
            engine->RunUntil([&] { return Files::Read(recording).find_first_not_of('\0') != std::string::npos; }));
        engine.reset();
    }
    // The environment belongs to the whole process, so later tests are put on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SettingsTest, TheFileLogRunsOnlyWhereItsFolderIsAndWritesTheKindsSwitchedOn) {
    LogOut::StartLog();
    // Without its folder the log does not start, and the folder is not created for it.
    EXPECT_FALSE(LogOut::IsEnableLog());
    const std::filesystem::path folder = package.storage() / "cache/Log";
    // The settings file lists the kinds to write; here only warnings are named.
    Files::Write(folder / "Setting.txt", "_useWarning");
    LogOut::StartLog();
    Log::Info("not written");
    Log::Warning("written");

    std::vector<std::string> sunk;
    LogOut::customMsgReceived = [&](const std::string& message, const std::string&, LogKind) {
        sunk.push_back(message);
    };
    Log::Error("to the sink");
    EXPECT_THAT(sunk, ElementsAre("to the sink"));
    EXPECT_EQ(log.TakeErrors("to the sink"), 1);

    const DateTime now = DateTime::Now();
    // Month and day carry no leading zeros, and the folder is found only if the name is formed the
    // same way.
    const std::string day = Format("{0}-{1}-{2}", now.year(), now.month(), now.day());
    const std::string text = Files::Read(folder / day / "Log.txt");
    // The file opens with a UTF-8 byte order mark. The warning follows it directly, so the
    // information message before it was left out.
    EXPECT_THAT(text, testing::StartsWith("\xEF\xBB\xBF[Warning]:written --"));
    EXPECT_EQ(std::ranges::count(text, '\r'), 2);

    LogOut::set_LogFolderName("Other");
    LogOut::Log("moved");
    EXPECT_TRUE(Files::Exists(package.storage() / "cache/Other" / day / "Log.txt"));
    // Even when this throws, logging must be off afterwards.
    EXPECT_THAT(&LogOut::DestroyLog, Raises<IoError>());
    EXPECT_FALSE(LogOut::IsEnableLog());
    LogOut::Reset();
    EXPECT_FALSE(Preferences::HasKey(LogOut::logFolderkey));
}

TEST_F(SettingsTest, TheStackRecordNamesTheShellsFunctionsWithoutPaths) {
    // The log starts only if this folder exists.
    Files::CreateFolder(package.storage() / "cache/Log");
    LogOut::StartLog();
    std::vector<std::string> stacks;
    LogOut::customMsgReceived = [&](const std::string&, const std::string& stackTrace, LogKind) {
        stacks.push_back(stackTrace);
    };
    // The exception is thrown from a callback run by the engine during the frame below, so the
    // record has real calls to name.
    FrameCounterMgr::Inst().PushOnceFarmeCounter(0, [] { throw Error("broken"); });
    engine->Frame();
    EXPECT_EQ(log.TakeErrors("broken"), 1);
    ASSERT_THAT(stacks, testing::SizeIs(1));
    EXPECT_THAT(stacks[0], testing::StartsWith("at Zarn::"));
    EXPECT_THAT(stacks[0], HasSubstr("\nat Zarn::FrameCounterMgr::OnLateStep\n"));
    // Leaves no room for file paths, parameter lists, template arguments or address offsets, nor
    // for the logger's own functions at the top of the stack.
    for (const char* noise : {"/", "(", "<", "+0x", "Zarn::Platform::Log::"})
        EXPECT_THAT(stacks[0], Not(HasSubstr(noise)));
}

}  // namespace
}  // namespace Zarn::Testing
