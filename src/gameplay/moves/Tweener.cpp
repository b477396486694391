/*
 * Hands killing over to `MoveMgr`, which owns the list, and registers the shared controls; script
 * code reads `isPlay` but changes it through `Play` and `Pause`.
 */
#include "gameplay/moves/Tweener.h"

#include "gameplay/moves/MoveMgr.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void Tweener::Kill() {
    MoveMgr::Inst().KillTweener(*this);
}

void Tweener::Describe(TypeBuilder<Tweener>& type) {
    type.Base<ITweener>()
        .Field("speed", &Tweener::speed)
        .Property("isPlay", &Tweener::isPlay)
        .Method("Play", &Tweener::Play)
        .Method("Pause", &Tweener::Pause)
        .Method("Kill", &Tweener::Kill);
}

}  // namespace Zarn
