#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/net/FakeWebResponder.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A component whose routine downloads a text and waits for it with co_await.
class Downloader : public Plat::Behaviour {
public:
    std::string result;
    std::int64_t resumedInFrame = -1;

    void Start() override { StartRoutine(Download()); }

private:
    Plat::Routine Download()
    {
        std::shared_ptr<Plat::WebRequest> request = Plat::WebRequest::Get("https://example.test/tle.txt");
        co_await request;
        resumedInFrame = Plat::Time::frameCount();
        result = request->succeeded() ? request->text() : "error: " + request->error();
    }
};

TEST(WebRequestRoutine, AwaitingRoutineResumesInTheFrameAfterTheReply)
{
    auto fake = std::make_shared<Plat::FakeWebResponder>();
    fake->Add("https://example.test/tle.txt", Plat::FakeReply::Body(200, "ISS (ZARYA)", 2));
    Plat::WebClient::SetBackend(fake);
    Plat::Time::Reset();
    {
        Plat::Scene scene;
        Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
        auto* downloader = scene.CreateObject("Downloader")->AddComponent<Downloader>();
        // The frame loop: web poll, then the frame (whose routine pass resumes waiters).
        for (int frame = 0; frame < 6; ++frame) {
            Plat::WebClient::Poll();
            scene.Step(1.0 / 60.0);
        }
        EXPECT_EQ(downloader->result, "ISS (ZARYA)");
        // Sent in frame 1; with a delay of 2 the reply comes in the third
        // poll after that, which runs before frame 4.
        EXPECT_EQ(downloader->resumedInFrame, 4);
        Plat::Scene::SetCurrent(previous);
    }
    Plat::WebClient::SetBackend(nullptr);
    Plat::Time::Reset();
}

}  // namespace
