// The host's frame loop drives the web client: a request made by the scene
// reaches a server on 127.0.0.1 and its reply comes back into the scene
// within the loop, with no other poll. Nothing here contacts any other
// address.

#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"
#include "testing/TestHost.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace Plat {
namespace {

TEST(HostWeb, FrameLoopSendsTheSceneRequestAndDeliversTheReply)
{
    Testing::TestHost host;
    if (!Testing::CanMakeOffscreenContext())
        GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    std::atomic<int> asked{0};
    httplib::Server server;
    server.Get("/place", [&](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        res.set_content("reply to " + req.get_param_value("who"), "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    // The real backend, as the program has it (the test host fakes one).
    WebClient::SetBackend(std::make_shared<CurlBackend>());

    SceneObject* holder = nullptr;
    std::shared_ptr<WebRequest> request;
    int frames = 0;
    HostOptions o;
    o.width = 16;
    o.height = 16;
    o.mode = HostMode::Offscreen;
    o.frameCount = 5000;  // about 10 s at most; the reply ends the run
    o.scene = &host.scene();
    o.onStart = [&](Scene&) {
        holder = SceneObject::Create("waiting");
        request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/place?who=loop");
        request->SetOnDone([&](WebRequest& r) {
            if (holder) holder->name = r.succeeded() ? r.text() : "failed: " + r.error();
        });
    };
    o.onFrame = [&](Scene&, int) {
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return holder && holder->name == "waiting";
    };
    const int rc = Host::Run(o);
    WebClient::SetBackend(nullptr);
    server.stop();
    serving.join();

    ASSERT_EQ(rc, 0);
    EXPECT_EQ(asked.load(), 1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "reply to loop");
    EXPECT_LT(frames, 5000);
}

}  // namespace
}  // namespace Plat
