/*
 * Registers the gameplay types by name in one pass, grouped into flights, moves, effects and maps,
 * with the attribute record last. RegisterGameplayTypes is the entry point; the group functions
 * are local to this file. The names are string literals, so renaming a C++ class does not change
 * the name it is registered under.
 */
#include "gameplay/Registration.h"

#include "gameplay/MainAttributeData.h"
#include "gameplay/Markers.h"
#include "gameplay/effects/AutoResetSkeleton.h"
#include "gameplay/effects/CameraPause.h"
#include "gameplay/effects/Delay.h"
#include "gameplay/effects/RealTimeParticle.h"
#include "gameplay/effects/RenderOrder.h"
#include "gameplay/effects/Shot.h"
#include "gameplay/effects/SkeletonEnable.h"
#include "gameplay/effects/SyncActive.h"
#include "gameplay/flight/Boomerang.h"
#include "gameplay/flight/Bullet.h"
#include "gameplay/flight/Interlink.h"
#include "gameplay/flight/Semicircle.h"
#include "gameplay/flight/SuperBullet.h"
#include "gameplay/map/EMapGrid.h"
#include "gameplay/map/MapConfig.h"
#include "gameplay/map/MapEffectType.h"
#include "gameplay/moves/MoveMgr.h"
#include "gameplay/numbers/AnimText.h"
#include "gameplay/shake/CameraShake.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

void RegisterFlights() {
    Register<Projectile>("Projectile");
    Register<Bullet>("Bullet");
    Register<SuperBullet>("SuperBullet");
    Register<Boomerang>("Boomerang");
    Register<Semicircle>("Semicircle");
    Register<Interlink>("Interlink");
}

void RegisterMoves() {
    // Update is added here, on the builder that Register returns; the tweeners below are
    // registered by name alone.
    Register<ITweener>("ITweener").Method("Update", &ITweener::Update);
    Register<Tweener>("Tweener");
    Register<MoveTweener>("MoveTweener");
    // Two enums are registered under the plain name "Type", this one and that of AnimText. The
    // second template argument gives the owning class and so tells them apart. Each is registered
    // just before its owner.
    RegisterEnum<FollowTweener::Type, FollowTweener>(
        "Type", {{"V2", FollowTweener::Type::V2}, {"V3", FollowTweener::Type::V3}});
    Register<FollowTweener>("FollowTweener");
    Register<MoveMgr>("MoveMgr");
}

void RegisterEffects() {
    Register<CameraShake>("CameraShake");
    RegisterEnum<AnimText::Type, AnimText>("Type",
                                           {{"Separate", AnimText::Type::Separate}, {"Merge", AnimText::Type::Merge}});
    Register<AnimText>("AnimText");
    Register<AutoResetSkeleton>("AutoResetSkeleton");
    Register<SkeletonEnable>("SkeletonEnable");
    Register<RealTimeParticle>("RealTimeParticle");
    Register<CameraPause>("CameraPause");
    Register<RenderOrder>("RenderOrder");
    Register<SyncActive>("SyncActive");
    Register<Delay>("Delay");
    Register<Shot>("Shot");
    // A marker type: its description names Component as the base and adds no members.
    // EMapDecorate, EMapEffect and MapEditor among the maps are of the same kind.
    Register<NewBehaviourScript>("NewBehaviourScript");
}

void RegisterMaps() {
    Register<MapConfig>("MapConfig");
    Register<EMapBuilding>("EMapBuilding");
    Register<EMapGround>("EMapGround");
    Register<EMapGrid>("EMapGrid");
    Register<EMapDecorate>("EMapDecorate");
    Register<EMapEffect>("EMapEffect");
    Register<MapEditor>("MapEditor");
    Register<MapEffectType>("MapEffectType");
    // This class is empty and has no Describe of its own, so its default constructor is declared
    // here.
    Register<MakeTools>("MakeTools").Constructor<>();
}

}  // namespace

// A new gameplay type needs a call in one of these groups or, if it fits none, directly here like
// the attribute record.
void RegisterGameplayTypes() {
    RegisterFlights();
    RegisterMoves();
    RegisterEffects();
    RegisterMaps();
    Register<MainAttributeData>("MainAttributeData");
}

}  // namespace Zarn
