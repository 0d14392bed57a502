#pragma once

#include "engine/math/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameLights.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace rendertest {

// One offscreen window (and GL context) for every render test of the program.
class RenderFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

protected:
    // The shared window, once SetUp has checked it exists.
    static engine::Window& sharedWindow() { return *testsupport::OffscreenWindow::Get(); }

    void SetUp() override {
        ASSERT_NE(testsupport::OffscreenWindow::Get(), nullptr)
            << "no GL context: " << testsupport::OffscreenWindow::Error();
        engine::RenderSettings::Reset();
        engine::PostProcess::settings = {};
        lights = {};
        lights.hasDirectional = true;
        lights.direction = engine::Vector3(0.3f, -1.0f, 0.5f).normalized();
        lights.color = engine::Color::white();
        lights.intensity = 1.0f;
    }

    // Camera at `position` looking at `target`, 60 degrees vertical field of view.
    static engine::CameraView LookAt(engine::Vector3 position, engine::Vector3 target,
                                     float aspect = 1.0f) {
        const engine::Quaternion rotation = engine::Quaternion::LookRotation(target - position);
        engine::CameraView view =
            engine::CameraView::Perspective(position, rotation, 60.0f, aspect, 0.3f, 1000.0f);
        view.background = engine::Color(0, 0, 0, 1);
        return view;
    }

    // Draws `list` once into a width x height target, reads it back and ends the frame as the
    // game does.
    engine::Image Draw(const engine::CameraView& camera, const engine::DrawList& list,
                       int width = 128, int height = 128) {
        if (!target.Ensure(width, height)) return {};
        pipeline.BeginFrame(width, height, &target);
        pipeline.Render(camera, list, lights);
        pipeline.EndFrame();
        engine::Image image = target.ReadPixels();
        sharedWindow().Present();
        return image;
    }

    // Keeps a picture for a person to look at (build/render-test-output/<name>.png).
    static void Keep(const engine::Image& image, const std::string& name) {
        const std::filesystem::path dir =
            std::filesystem::path(WOODCURL_BIN_DIR) / ".." / "render-test-output";
        std::filesystem::create_directories(dir);
        engine::PngWriter::Write((dir / (name + ".png")).string(), image);
    }

    static int Diff(engine::Image::Pixel p, int r, int g, int b) {
        return std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
    }

    engine::RenderPipeline pipeline;
    engine::RenderTarget target;
    engine::FrameLights lights;
};

} // namespace rendertest
