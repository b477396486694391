/*
 * Copies the component's flags into statics, loads the endpoint addresses, starts the managers and
 * opens the first panels, at once or after the health advice. `OnFirstFrame` drives all of it.
 * `InitUrl` comes before the managers, so an exception there leaves them unstarted and no panel
 * opened. `Begin` is reached by a direct call or, when delayed, by its name.
 */
#include "startup/Main.h"

#include "content/AudioMgr.h"
#include "content/LanguageMgr.h"
#include "content/loading/ResourceMgr.h"
#include "core/LogOut.h"
#include "core/SeverData.h"
#include "core/tools/Tools.h"
#include "net/login/UserStatisticMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "script/HotScriptMgr.h"
#include "startup/MainUIType.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kHealthAdviceSeconds = 3;
constexpr const char* kOpeningMusic = "audio_bgm_01";

}  // namespace

void Main::OnFirstFrame() {
    s_skipGuide = m_skipGuide;
    s_healthAdvice = m_healthAdvice;
    ResourceMgr::loadMode = LoadMode::ABLoadAsset;
    HotScriptMgr::appQuit = false;
    App::targetFrameRate = kFramesPerSecond;
    InitUrl();

    UserStatisticMgr::Inst().Init();
    LanguageMgr::Inst().Init();
    UIMgr::Inst().Init();

    if (!m_healthAdvice) return Begin();
    UIMgr::Inst().OpenUIByName(MainUIType::UIScreen);
    // The string has to match the name that `Describe` registers for the method.
    Invoke("Begin", kHealthAdviceSeconds);
}

// The login and maintenance addresses are made by plain appending, so the `NetLoginUrl` setting
// must bring its own separator: "game/" gives "game/login" and "game/maintenance".
void Main::InitUrl() {
    const Ref<TextAsset> file = Resources::Load<TextAsset>("VersionConfig");
    if (!file) throw NullReferenceError("The built-in resource VersionConfig is missing.");
    const std::map<std::string, std::string> settings = Tools::SegmentationConfigList(file->text());
    // Throws with the name of the absent key. Endpoints assigned before that point keep their new
    // values.
    const auto setting = [&](const std::string& key) {
        if (!settings.contains(key)) throw KeyNotFoundError("VersionConfig lacks the key " + key + ".");
        return settings.at(key);
    };

    Log::Info("渠道版本:" + setting("Type"));
    SeverData::NetBaseUrl = setting("NetLoginUrl");
    SeverData::NetLoginUrl = SeverData::NetBaseUrl + "login";
    SeverData::NetGetSeverListUrl = setting("NetGetSeverListUrl");
    SeverData::HotUpdateUrl = setting("HotUpdateUrl");
    SeverData::MaintenanceUrl = SeverData::NetBaseUrl + "maintenance";
    Log::Info("登陆地址:" + SeverData::NetLoginUrl);
    Log::Info("服务器地址:" + SeverData::NetGetSeverListUrl);
    Log::Info("热更地址:" + SeverData::HotUpdateUrl);
}

void Main::Begin() {
    UIMgr& ui = UIMgr::Inst();
    // Also runs when the advice was switched off and `OnFirstFrame` came here without opening this
    // panel.
    ui.CloseUIByName(MainUIType::UIScreen);
    if (Strings::Contains(Package::settings.identifier, ".test") || App::isEditor) {
        LogOut::EnableLog(false);
        ui.OpenUIByName(MainUIType::UIGMTools);
        s_isTest = true;
    }
    LogOut::StartLog();

    ui.OpenUIByName(MainUIType::UIForward);
    ui.OpenUIByName(MainUIType::UIInital);
    AudioMgr::Inst().PlayBGMAudio(ResourceMgr::Inst().LoadAsset<AudioClip>(kOpeningMusic));
}

void Main::Describe(TypeBuilder<Main>& type) {
    // The statics outlive the component, so they are reset separately.
    ResetAtShutdown(s_isTest, s_skipGuide, s_healthAdvice);
    type.Base<Component>()
        .Field("m_skipGuide", &Main::m_skipGuide)
        .Field("m_healthAdvice", &Main::m_healthAdvice)
        .StaticProperty("isTest", &isTest)
        .StaticProperty("skipGuide", &skipGuide)
        .StaticProperty("healthAdvice", &healthAdvice)
        .Method("Begin", &Main::Begin);
}

}  // namespace Zarn
