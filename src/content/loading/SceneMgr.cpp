/*
 * Runs each scene load as a routine and refuses a second one while `m_loadingScene` is set.
 */
#include "content/loading/SceneMgr.h"

#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void SceneMgr::SyncLoadScene(const std::string& sceneName, Action call) {
    if (m_loadingScene) throw Error("正在加载:" + *m_loadingScene + " 请等加载完成后再执行新的加载");
    // The insert succeeds once per name, so loading a scene again does not open its bundle and
    // count its dependencies again.
    if (ResourceMgr::loadMode == LoadMode::ABLoadAsset && m_sceneNames.insert(sceneName).second)
        AssetBundleMgr::Inst().LoadAssetBundle(sceneName);
    StartRoutine(ISyncLoadScene(sceneName, std::move(call)));
}

Routine SceneMgr::ISyncLoadScene(std::string sceneName, Action call) {
    const std::shared_ptr<LoadRequest> request = Resources::LoadSceneAsync(sceneName);
    m_loadingScene = sceneName;
    co_await request;
    // Cleared before `call` runs, so that `call` may start the next scene.
    m_loadingScene.reset();
    if (request->Finish() && call) call();
}

void SceneMgr::Describe(TypeBuilder<SceneMgr>& type) {
    DescribeSingleton(type).Method("SyncLoadScene", &SceneMgr::SyncLoadScene).Defaults(nullptr);
}

}  // namespace Zarn
