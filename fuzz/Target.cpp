#include "Target.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/scene/ObjectStore.h"
#include "support/CanvasTest.h"
#include "support/SteppedEngine.h"

namespace Zarn::Fuzz {
namespace {

void DropLog() {
    Log::SetSink([](LogKind, const std::string&) {});
}

std::int64_t LatestObjectId() {
    const std::vector<Object*> live = Engine::Current().objects().Matching([](Object*) { return true; });
    return live.empty() ? 0 : live.back()->id();
}

/// The objects made after the one with this id.
std::int64_t s_firstNew = 0;
Ref<Canvas> s_canvas;

void DestroyNewObjects() {
    // Scene objects take their nodes and components along; a destruction may make more objects, as at shutdown.
    constexpr int kMostRounds = 8;
    for (int round = 0; round < kMostRounds; ++round) {
        std::vector<Ref<Object>> made;
        for (Object* object :
             Engine::Current().objects().Matching([](Object* any) { return any->id() > s_firstNew; })) {
            made.emplace_back(object);
        }
        if (made.empty()) return;
        for (const bool sceneObjects : {true, false}) {
            for (const Ref<Object>& object : made) {
                if (static_cast<bool>(object.As<SceneObject>()) == sceneObjects) Object::DestroyImmediate(object);
            }
        }
    }
}

}  // namespace

std::map<std::string, Target>& Target::All() {
    static std::map<std::string, Target> targets;
    return targets;
}

void Target::Run(const Target& target, std::string_view input) {
    DropLog();
    {
        Testing::SteppedEngine engine;
        if (target.kept.make) target.kept.make();
        Tolerating([&] { target.function(input); });
        engine.Frames(2);
        if (target.kept.forget) target.kept.forget();
    }
    Log::SetSink({});
}

void Target::RunKept(const Target& target, std::string_view input) {
    static Testing::SteppedEngine* engine = nullptr;
    static const Kept* kept = nullptr;
    if (!engine) {
        DropLog();
        engine = new Testing::SteppedEngine;
        kept = &target.kept;
        if (kept->make) kept->make();
        engine->Frames(2);
        // Before the singletons that it would have freed go, at the process's end.
        std::atexit([] {
            if (kept->forget) kept->forget();
            delete std::exchange(engine, nullptr);
        });
    }
    s_firstNew = LatestObjectId();
    Tolerating([&] { target.function(input); });
    engine->Frames(2);
    DestroyNewObjects();
    engine->Frame();
}

Ref<Canvas> KeptCanvas() {
    if (!s_canvas) s_canvas = Testing::MakeCanvas();
    return s_canvas;
}

void MakeKeptCanvas() {
    // The default font and its atlas are made on first use, and would otherwise be made again for every input.
    const Ref<SceneObject> warming = SceneObject::Create("Text", KeptCanvas()->node());
    warming->AddComponent<RichCanvasText>()->set_text("<b>Aa</b> 0.9 英雄");
    static_cast<Testing::SteppedEngine&>(Engine::Current()).Frame();
    Object::DestroyImmediate(warming);
}

void ForgetKeptCanvas() {
    s_canvas = {};
}

void Tolerating(const Action& read) {
    try {
        read();
    } catch (const Error&) {
    }
}

}  // namespace Zarn::Fuzz
