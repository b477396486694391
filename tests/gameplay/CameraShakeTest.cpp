/*
 * Tests the camera shake by measuring the view matrix and by noting the reports it makes. In the
 * notes, s stands for a started shake, c for a shake's own callback and e for the event that all
 * shakes are completed. The fixture restricts the shake to one axis, so its size can be read as a
 * single number. Time is stepped by hand; where the speed is 0 the oscillation stands still and
 * just the amplitude is tested.
 */
#include "gameplay/shake/CameraShake.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Random.h"
#include "platform/scene/loop/Time.h"
#include "support/EngineTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

class CameraShakeTest : public EngineTest {
protected:
    CameraShakeTest() {
        EXPECT_THROW(CameraShake::isShaking(), NullReferenceError);
        shake = Place<CameraShake>();
        EXPECT_TRUE(CameraShake::isShaking()) << "Enabling it starts a shake of the main camera.";
        // Removes the shake that enabling has begun, before the listeners are added, so the notes
        // start empty.
        CameraShake::CancelShake();
        shake->cameraShakeStarted.Add([&] { notes += 's'; });
        shake->allCameraShakesCompleted.Add([&] { notes += 'e'; });
        shake->shakeAmount = {0, 1, 0};
        shake->rotationAmount = {};
        shake->distance = 1;
    }

    /// How far the view is shifted up or down.
    float Shift() const { return std::abs(camera->worldToCameraMatrix().MultiplyAffine({}).y); }
    /// How far the view is turned about the line of sight, in degrees.
    float Turn() const {
        const Vector3 right = camera->worldToCameraMatrix().MultiplyVector(Vector3::right());
        return std::abs(std::atan2(right.y, right.x)) * Maths::kRadToDeg;
    }
    void TurnOnly(float degrees) {
        shake->shakeAmount = {};
        shake->rotationAmount = {0, 0, degrees};
    }

    // Members are initialised before the constructor body, so the main camera exists by the time
    // placing the component starts a shake.
    Ref<Camera> camera = MakeCamera();
    Ref<CameraShake> shake;
    std::string notes;
};

TEST_F(CameraShakeTest, OscillatesDecaysAndGivesTheViewBack) {
    CameraShake::Shake([&] { notes += 'c'; });
    EXPECT_NEAR(Shift(), 1, 1e-3);
    // A frame of 0.02 seconds advances the oscillation by one radian. A period ends at 7, the
    // first whole number past a full turn of about 6.28, and the next starts at 0.8 of the size.
    engine.Frame(0.02);
    EXPECT_NEAR(Shift(), std::cos(1.0f), 1e-3);
    engine.Frames(7, 0.02);  // The period ended at 7 radians.
    EXPECT_NEAR(Shift(), 0.8f * std::cos(1.0f), 1e-3);
    engine.Frames(6, 0.02);
    EXPECT_EQ(notes, "s");
    // Two periods of seven frames are over after 14; the end is reported in the frame after that,
    // the general event before the shake's own callback.
    engine.Frame(0.02);
    EXPECT_EQ(notes, "sec");
    EXPECT_EQ(Shift(), 0);
    // The shake lives in the view matrix alone, so the camera's node has not moved.
    EXPECT_EQ(camera->node()->position(), (Vector3{0, 0, -10}));
}

TEST_F(CameraShakeTest, ShakesAreAveragedAndEndPerCamera) {
    shake->cameras.push_back(Place<Camera>());
    for (const auto [distance, periods] : {std::pair(1.0f, 1), std::pair(3.0f, 3)}) {
        // The same seed gives both shakes the same direction, so sizes 1 and 3 average to 2
        // instead of partly cancelling.
        Random::Seed(3);
        shake->distance = distance;
        shake->numberOfShakes = periods;
        CameraShake::Shake([&] { notes += 'c'; });
    }
    EXPECT_NEAR(Shift(), 2, 1e-3);
    engine.Run({.seconds = 1});
    // The short shake calls back once for each of the two cameras, without an e because the long
    // one is still running there. When that ends, both cameras report e and then c.
    EXPECT_EQ(notes, "sccecec");

    notes.clear();
    shake->numberOfShakes = 0;
    shake->cameras.pop_back();
    CameraShake::Shake([&] { notes += 'c'; });
    // With no periods to run, start and end are reported before Shake returns.
    EXPECT_EQ(notes, "sec");
}

TEST_F(CameraShakeTest, TurnsByTheMeanOfItsShakesTimesTheTimeScaleAtTheirStart) {
    shake->speed = 0;
    Time::set_timeScale(0.5f);
    for (const float degrees : {10.0f, 30.0f}) {
        Random::Seed(3);
        TurnOnly(degrees);
        CameraShake::Shake();
    }
    // The mean of 10 and 30 is 20, and half of that is 10. Raising the scale afterwards changes
    // nothing, as the factor was fixed at the start.
    EXPECT_NEAR(Turn(), 10, 1e-2);
    Time::set_timeScale(1);
    engine.Frame();
    EXPECT_NEAR(Turn(), 10, 1e-2);

    CameraShake::CancelShake();
    shake->multiplyByTimeScale = false;
    Time::set_timeScale(0.5f);
    CameraShake::Shake();
    EXPECT_NEAR(Turn(), 30, 1e-2);
}

TEST_F(CameraShakeTest, ADecayOfOneOrMoreEndsATurningShakeAfterItsFirstPeriod) {
    TurnOnly(10);
    shake->numberOfShakes = 3;
    // The first period takes away the whole size, so the other two do not follow; 2.5 must not
    // carry on with a negative size.
    for (const float decay : {1.0f, 2.5f}) {
        SCOPED_TRACE(decay);
        notes.clear();
        shake->decay = decay;
        CameraShake::Shake([&] { notes += 'c'; });
        engine.Frames(7, 0.02);  // The period ends at 7 radians.
        EXPECT_EQ(notes, "s");
        engine.Frame(0.02);
        EXPECT_EQ(notes, "sec");
        EXPECT_EQ(Turn(), 0);
    }
}

TEST_F(CameraShakeTest, ATimedCancelFadesTheViewAndTheGuiWithoutAnyReport) {
    shake->speed = 0;
    CameraShake::Shake([&] { notes += 'c'; });
    const float gui = shake->shakeRect().y;
    EXPECT_NEAR(std::abs(gui), 1 / std::hypot(0.01f, 10.0f / 1280), 0.1);
    engine.Frame(0.25);
    CameraShake::CancelShake(1);
    // A plain cancel does not cut short the fade in progress: half a second into it the view and
    // the GUI still stand at half.
    CameraShake::CancelShake();
    engine.Frames(2, 0.25);
    EXPECT_NEAR(Shift(), 0.5f, 1e-3);
    EXPECT_NEAR(shake->shakeRect().y, gui / 2, 1e-3);
    engine.Frames(2, 0.25);
    EXPECT_FALSE(CameraShake::isShaking() || CameraShake::isCancelling());
    EXPECT_EQ(Shift(), 0);
    EXPECT_EQ(notes, "s");
}

TEST_F(CameraShakeTest, LeavesNoViewFrozenWhenItOrACameraGoes) {
    CameraShake::Shake();
    shake->sceneObject()->SetActive(false);
    // Switching the component off gives the view back at once, without waiting for a frame.
    EXPECT_EQ(Shift(), 0);
    shake->sceneObject()->SetActive(true);
    // Switching it on has begun another shake, which must end by itself once its camera is gone.
    Object::DestroyImmediate(camera);
    engine.Frame();
    EXPECT_FALSE(CameraShake::isShaking());

    Place<CameraShake>();
    EXPECT_EQ(log.TakeErrors("Camera Shake: No cameras assigned in the inspector!"), 1);
}

}  // namespace
}  // namespace Zarn::Testing
