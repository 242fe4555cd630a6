/*
 * Checks what RenderExtractor copies from the engine's objects into a RenderFrame: shapes, line
 * segments, particles, the main camera and the UI list's reuse. Tests set up components, call
 * Extract and read the frame's lists. The frame is a fixture member, and extracting into it again
 * replaces the former content, which several tests use to compare before and after a change.
 * Unless a test asks for an engine frame, Extract reads the components just as the test left them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"

namespace engine {
namespace {

// With w = 1 the matrix's translation takes part, so this gives the world position of the local
// origin; a direction would need w = 0.
Vec3 Origin(const Mat4& m) {
    return Vec3(m * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// Rotated positions carry rounding errors from sine and cosine, so they are compared within a
// tolerance, component by component.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class RenderExtractorTest : public ::testing::Test {
protected:
    RenderExtractorTest() { engine.GetLog().SetEcho(false); }

    ShapeRenderer* AddShape(const char* name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent)->AddComponent<ShapeRenderer>();
    }

    Engine engine;
    RenderFrame frame;
};

TEST_F(RenderExtractorTest, ShapesCarryTheirWorldTransformSizeAndColour) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    parent->GetTransform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    parent->GetTransform().SetLocalScale(Vec3(2.0f));
    ShapeRenderer* body = AddShape("Body", &parent->GetTransform());
    body->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 1.0f));
    body->center = Vec3(0.0f, 0.5f, 0.0f);
    body->shape = ShapeKind::Capsule;
    body->size = Vec3(0.6f, 1.8f, 0.6f);
    body->SetMaterialColor(Color::kRed);

    RenderExtractor::Extract(engine, frame);

    ASSERT_EQ(frame.shapes.size(), 1u);
    const RenderShape& s = frame.shapes[0];
    EXPECT_EQ(s.kind, ShapeKind::Capsule);
    // The size is passed on unscaled; the parent's factor of 2 sits in the world matrix alone, and
    // applying it to both would enlarge the shape twice.
    EXPECT_EQ(s.size, body->size);
    EXPECT_EQ(s.color, Color::kRed);
    // Local +z turns to world +x under the parent's quarter turn; the scale doubles offsets.
    ExpectNear(Origin(s.world), Vec3(3.0f, 3.0f, 3.0f));
    ExpectNear(Vec3(s.world * Vec4(0.0f, 0.0f, 1.0f, 0.0f)), Vec3(2.0f, 0.0f, 0.0f));
}

// Six shapes are added and one may remain. The other five each drop out for a reason of their own:
// the visible flag, an inactive object, a disabled component, destruction and an inactive parent.
TEST_F(RenderExtractorTest, HiddenInactiveDisabledAndDestroyedShapesAreLeftOut) {
    AddShape("Shown");
    AddShape("Hidden")->visible = false;
    AddShape("Inactive")->GetGameObject().SetActive(false);
    AddShape("Disabled")->SetEnabled(false);
    engine.Destroy(&AddShape("Destroyed")->GetGameObject());
    GameObject* parent = engine.CreateObject("InactiveParent");
    AddShape("UnderInactive", &parent->GetTransform());
    parent->SetActive(false);
    engine.Frame(1.0f / 60.0f);

    RenderExtractor::Extract(engine, frame);
    ASSERT_EQ(frame.shapes.size(), 1u);
}

TEST_F(RenderExtractorTest, MaterialColourRoundTripsThroughAHitFlash) {
    ShapeRenderer* body = AddShape("Enemy");
    const Color base(0.2f, 0.4f, 0.6f, 1.0f);
    body->SetMaterialColor(base);
    // Holds a copy, so that the flash to white set next cannot change the colour to be restored.
    // The exact comparison at the end allows no rounding on the way through.
    const Color recorded = body->GetMaterialColor();
    body->SetMaterialColor(Color::kWhite);
    RenderExtractor::Extract(engine, frame);
    EXPECT_EQ(frame.shapes[0].color, Color::kWhite);
    body->SetMaterialColor(recorded);
    RenderExtractor::Extract(engine, frame);
    EXPECT_EQ(frame.shapes[0].color, base);
}

TEST_F(RenderExtractorTest, LinesBecomeSegmentsWithBlendedColours) {
    auto* line = engine.CreateObject("Laser")->AddComponent<LineRenderer>();
    // Must come before the third point: a line starts with two positions, and index 2 would be
    // refused with a log message.
    line->positionCount = 3;
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f, 0.0f, 2.0f));
    line->SetPosition(2, Vec3(2.0f, 0.0f, 2.0f));
    line->startColor = Color::kRed;
    line->endColor = Color::kBlue;
    line->width = 0.3f;

    RenderExtractor::Extract(engine, frame);

    // Three points give two segments, each ending where the next one starts.
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_EQ(frame.lines[0].a, Vec3(0.0f));
    EXPECT_EQ(frame.lines[1].b, Vec3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(frame.lines[0].colorA, Color::kRed);
    EXPECT_EQ(frame.lines[1].colorB, Color::kBlue);
    // The shared point must have one colour on both sides, or a seam would show. Halfway from red
    // to blue its red part is 0.5.
    EXPECT_EQ(frame.lines[0].colorB, frame.lines[1].colorA);
    EXPECT_FLOAT_EQ(frame.lines[0].colorB.r, 0.5f);
    EXPECT_EQ(frame.lines[0].width, 0.3f);
}

TEST_F(RenderExtractorTest, LocalSpaceLinesFollowTheirObject) {
    GameObject* go = engine.CreateObject("Warning");
    go->GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    go->GetTransform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    // Only the second point is set, as the first one starts at the local origin. The quarter turn
    // sends local +z to world +x, so the ends land at x = 5 and x = 6.
    line->SetPosition(1, Vec3(0.0f, 0.0f, 1.0f));
    RenderExtractor::Extract(engine, frame);
    ASSERT_EQ(frame.lines.size(), 1u);
    ExpectNear(frame.lines[0].a, Vec3(5.0f, 0.0f, 0.0f));
    ExpectNear(frame.lines[0].b, Vec3(6.0f, 0.0f, 0.0f));

    line->SetEnabled(false);
    RenderExtractor::Extract(engine, frame);
    // The line from the extraction before must be gone too: a frame keeps no entries of components
    // that have since been switched off.
    EXPECT_TRUE(frame.lines.empty());
}

TEST_F(RenderExtractorTest, OutOfRangeLinePointsAreLoggedAndIgnored) {
    engine.GetLog().StartCapture();
    auto* line = engine.CreateObject("Line")->AddComponent<LineRenderer>();
    line->SetPosition(2, Vec3(9.0f));
    EXPECT_EQ(line->GetPosition(-1), Vec3(0.0f));
    // One message comes from the write to index 2 and one from the read of index -1, which falls
    // back to the zero vector.
    EXPECT_EQ(engine.GetLog().Captured().size(), 2u);
    EXPECT_TRUE(engine.GetLog().Contains("index 2 is outside the 2 positions of Line"));
}

TEST_F(RenderExtractorTest, ParticlesAndTheMainCameraAreListed) {
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->GetTransform().SetPosition(Vec3(0.0f, 10.0f, -5.0f));
    cam->orthographicSize = 8.0f;
    auto* ps = engine.CreateObject("Puff")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 5;
    ps->startColor = Color::kYellow;
    // No engine frame runs between this call and Extract, so the whole burst of five must exist as
    // soon as Play returns.
    ps->Play();

    RenderExtractor::Extract(engine, frame);

    EXPECT_TRUE(frame.camera.present);
    EXPECT_EQ(frame.camera.orthographicSize, 8.0f);
    EXPECT_EQ(frame.camera.view, cam->ViewMatrix());
    EXPECT_EQ(frame.camera.projection, cam->ProjectionMatrix());
    EXPECT_EQ(frame.screenWidth, 1080);
    ASSERT_EQ(frame.particles.size(), 5u);
    EXPECT_EQ(frame.particles[0].color, Color::kYellow);
    EXPECT_EQ(frame.particles[0].size, ps->startSize);

    cam->GetGameObject().SetActive(false);
    // The frame still holds the camera from the first extraction, so the flag has to be cleared
    // actively when no active camera is found.
    RenderExtractor::Extract(engine, frame);
    EXPECT_FALSE(frame.camera.present);
}

// Compares buffer addresses to show that a second extraction of the same scene allocates nothing
// new for the shape list or the UI text.
TEST_F(RenderExtractorTest, AWarmFrameReusesItsMemory) {
    for (int i = 0; i < 20; ++i) {
        AddShape("Crate");
    }
    RenderExtractor::Extract(engine, frame);
    // Long enough to go beyond a string's built-in buffer, so its characters live on the heap and
    // their address tells whether that block is kept.
    frame.AddUi().text = "a long label that does not fit in a small string buffer";
    const RenderShape* shapes = frame.shapes.data();
    const char* text = frame.Ui()[0].text.data();

    RenderExtractor::Extract(engine, frame);
    EXPECT_TRUE(frame.Ui().empty());
    RenderUiItem& item = frame.AddUi();
    EXPECT_TRUE(item.text.empty());
    // Must not be longer than the first text: its 48 characters fit the room made for 55, while a
    // longer one would have to move to a new block and fail the address check.
    item.text = "another label, just as long as the one before it";
    EXPECT_EQ(frame.shapes.data(), shapes);
    EXPECT_EQ(frame.Ui()[0].text.data(), text);
    EXPECT_EQ(frame.shapes.size(), 20u);
}

}  // namespace
}  // namespace engine
