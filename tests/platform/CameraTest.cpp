// The camera's point conversions for the screen the device reports, its planes and per-layer
// cull distances, and how the main camera is found.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "tests/platform/EngineProbe.h"

namespace {

using platform::Camera;
using platform::Quaternion;
using platform::Vector3;

// Compares each axis on its own, so the tolerance bounds x, y and z separately and not the
// distance between the points. It is an absolute tolerance, which is why callers with distant
// points scale it by the depth.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // Makes a new object on each call and puts the camera on it. The object is called "Main
    // Camera" whatever its tag, so tests that vary the tag show that the tag decides and not the
    // name. The engine owns the object, and the returned reference is valid only until that object
    // is destroyed.
    Camera& MakeCamera(Vector3 position, Vector3 eulerDegrees, const char* tag = "MainCamera") {
        platform::GameObject& object = m_engine.CreateObject("Main Camera");
        object.SetTag(tag);
        object.GetTransform().SetPositionAndRotation(position, Quaternion::Euler(eulerDegrees));
        return object.AddComponent<Camera>();
    }
    void SetScreen(int width, int height) { m_engine.GetDevice().SetResolution(width, height, true); }

    // GoogleTest builds the fixture anew for each test, so a camera made in one test cannot be
    // found in another.
    platform::Engine m_engine{engine_test::TestSetup()};
};

TEST_F(CameraTest, WorldPointsGoToTheScreenAndBackForEveryPoseAndScreen) {
    const struct {
        int width, height;
        Vector3 position, euler;
        float fieldOfView;
    } views[] = {
        {1920, 1080, {0, 0, 0}, {0, 0, 0}, 60},
        {1280, 720, {5, 1.75f, -3}, {10, 45, 0}, 65},
        {800, 450, {-20, 4, 12}, {-30, 200, 15}, 32},
        {720, 1280, {0, 10, 0}, {89, 0, 0}, 90},
    };
    // Offsets in the camera's own space. Each z is positive and is also the depth the screen point
    // must report, from 0.5 close to the lens up to 40 far away.
    const Vector3 offsets[] = {{0, 0, 5}, {1, -0.5f, 10}, {-3, 2, 40}, {0.2f, 0.1f, 0.5f}};
    for (const auto& view : views) {
        SetScreen(view.width, view.height);
        Camera& camera = MakeCamera(view.position, view.euler);
        camera.SetFieldOfView(view.fieldOfView);
        const platform::Transform& pose = camera.GetTransform();
        for (const Vector3 offset : offsets) {
            const Vector3 world = pose.TransformPoint(offset);  // in front of the camera
            const std::string what = std::to_string(view.width) + "x" + std::to_string(view.height) + " fov " +
                                     std::to_string(view.fieldOfView) + " offset z " + std::to_string(offset.z);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, offset.z, 1e-3f) << what << ": z is the depth along the view";
            // The tolerance grows with depth, 0.0005 at depth 0.5 and 0.04 at depth 40, because
            // the same small error on the screen covers a wider stretch of world farther away.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f * offset.z, what + " by the screen");
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f * offset.z, what + " by the viewport");
            // Here the tolerance is in pixels: the route through the viewport must land within a
            // hundredth of a pixel of the direct one.
            ExpectNear(camera.ViewportToScreenPoint(camera.WorldToViewportPoint(world)), screen, 1e-2f, what);
        }
        // The camera reference must not be used after this. The next view makes its own camera
        // once a frame has run.
        m_engine.Destroy(camera.GetGameObject());
        engine_test::RunFrames(m_engine, 1);
    }
}

TEST_F(CameraTest, TheViewportCornersAreTheScreenCornersAndTheEdgesOfTheFieldOfView) {
    SetScreen(200, 100);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(90);  // at depth 10 the view is 20 high and, at aspect 2, 40 wide
    // The viewport runs from 0 to 1 with its origin at the lower left, and z passes through each
    // conversion as the depth. For viewport (1, 0, 10), half the height is 10 * tan(45) = 10 and
    // half the width 10 * 2 = 20, which gives world (20, -10, 10) and screen (200, 0, 10).
    const struct {
        Vector3 viewport;
        Vector3 world;
        Vector3 screen;
    } corners[] = {
        {{0, 0, 10}, {-20, -10, 10}, {0, 0, 10}},
        {{1, 0, 10}, {20, -10, 10}, {200, 0, 10}},
        {{0, 1, 10}, {-20, 10, 10}, {0, 100, 10}},
        {{1, 1, 10}, {20, 10, 10}, {200, 100, 10}},
        {{0.5f, 0.5f, 10}, {0, 0, 10}, {100, 50, 10}},
    };
    for (const auto& corner : corners) {
        const std::string what = std::to_string(corner.viewport.x) + "," + std::to_string(corner.viewport.y);
        ExpectNear(camera.ViewportToWorldPoint(corner.viewport), corner.world, 1e-4f, what);
        ExpectNear(camera.ViewportToScreenPoint(corner.viewport), corner.screen, 1e-4f, what);
        ExpectNear(camera.WorldToScreenPoint(corner.world), corner.screen, 1e-3f, what);
        ExpectNear(camera.ScreenToViewportPoint(corner.screen), corner.viewport, 1e-6f, what);
    }
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0) << "behind the camera";
    // This point has depth 0, where a plain perspective division would divide by zero. Only x and
    // y are checked for being finite; their values are left open.
    const Vector3 onPlane = camera.WorldToViewportPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y)) << "a point on the camera's plane stays finite";
}

TEST_F(CameraTest, EachLayerIsCulledAtItsOwnDistanceOrTheFarPlane) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFarClipPlane(100);
    // The braces set each distance to zero, and layer 0 is still visible at 99 below, so zero
    // means "use the far plane" just as a negative value does.
    Camera::LayerDistances distances{};
    distances[3] = 20;
    distances[4] = 500;  // beyond the far plane: the far plane wins
    distances[5] = -1;   // counts as unset
    camera.SetLayerCullDistances(distances);

    // Layer 3 stops between 15 and 21 because of its limit of 20, while layers 0 and 4 stop
    // between 99 and 101 at the far plane. The last two cases lie in front of the near plane,
    // which is left at its default, and behind the camera.
    const struct {
        int layer;
        float depth;
        bool visible;
    } cases[] = {
        {0, 15, true}, {0, 99, true}, {0, 101, false}, {3, 15, true}, {3, 21, false},
        {4, 99, true}, {4, 101, false}, {5, 99, true}, {0, 0.1f, false}, {0, -10, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(camera.IsVisible({0, 0, c.depth}, c.layer), c.visible) << "layer " << c.layer << " at " << c.depth;
    }
    EXPECT_FALSE(camera.IsVisible({1000, 0, 50}, 0)) << "outside the view";
    EXPECT_FLOAT_EQ(camera.CullDistanceOf(3), 20);
    EXPECT_FLOAT_EQ(camera.CullDistanceOf(40), 100) << "a layer out of range culls at the far plane";

    // Depth 80 lies before the far plane at 100 but beyond 72, so a layer whose distance was not
    // taken over would still show the point.
    distances.fill(72);
    camera.SetLayerCullDistances(distances);
    for (int layer = 0; layer < Camera::kLayerCount; ++layer) EXPECT_FALSE(camera.IsVisible({0, 0, 80}, layer)) << layer;
}

TEST_F(CameraTest, PlanesAndFieldOfViewStayUsable) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(400);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 179);
    // NaN passes through ordinary comparisons as false, so a plain clamp may let it in. The value
    // set before must survive instead.
    camera.SetFieldOfView(NAN);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 179);
    camera.SetNearClipPlane(-1);
    EXPECT_FLOAT_EQ(camera.GetNearClipPlane(), 0.01f);
    // A far plane at 0 would leave no depth range. Only the order of the planes is checked, not
    // the value chosen.
    camera.SetFarClipPlane(0);
    EXPECT_GT(camera.GetFarClipPlane(), camera.GetNearClipPlane());
}

// Each camera made before the expected one fails a single condition: its tag, its own enabled
// flag, or its object's active flag. Two cameras then qualify, and the one created first must win.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(m_engine), nullptr);
    MakeCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::Main(m_engine), nullptr) << "an untagged camera is not the main one";
    Camera& disabled = MakeCamera({}, {});
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera({}, {});
    inactive.GetGameObject().SetActive(false);
    Camera& main = MakeCamera({}, {});
    MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(m_engine), &main);
}

}  // namespace
