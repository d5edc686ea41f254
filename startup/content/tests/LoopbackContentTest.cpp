// A content package downloaded from a server on 127.0.0.1 through the real
// web backend, saved under the writable data folder and found there later.
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/storage/DataFolder.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/ContentLoaders.h"
#include "startup/content/tests/ContentTestKit.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Caelix::CaelixBundles;

// Loads packages from a loopback server through the asset cache and its source, one sent whole and
// one cut short. There is no host stepping frames here, so the test itself polls the web client
// and updates the source until an item stops loading. The whole package must end up as a file in
// the data folder, the short one must leave none. At the end the server is stopped and the first
// package is loaded again, with the server's hit count showing that the file was used.
TEST(LoopbackContent, ADownloadedPackageIsSavedAndLaterFoundWithoutTheServer)
{
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    ContentTestKit::TempRoot data(ContentTestKit::TempRoot::Kind::DataFolder);
    ContentTestKit::PackedRoot packed;
    const std::string body = ContentTestKit::AsText(ContentTestKit::Package({"dif_128_0", "cld_128"}));
    auto server = std::make_unique<httplib::Server>();
    // Raised on the server's thread and read by the test only after that thread has been joined.
    int hits = 0;
    server->Get("/Resources/Assets/Android/Bodies/linux_io_128.bundle",
                [&](const httplib::Request&, httplib::Response& res) {
                    ++hits;
                    res.set_content(body, "application/octet-stream");
                });
    server->Get("/Resources/Assets/Android/Bodies/cut.bundle", [&](const httplib::Request&, httplib::Response& res) {
        // Announces more than it sends: the transfer ends short.
        res.set_content_provider(body.size() * 2, "application/octet-stream",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // The first call, at offset 0, sends the whole body. The next
                                     // one comes at an offset equal to the body's size and gives
                                     // up, with half of the announced length still missing.
                                     if (offset >= body.size()) return false;
                                     sink.write(body.data(), body.size());
                                     return true;
                                 });
    });
    const int port = server->bind_to_any_port("127.0.0.1");
    std::thread t([&] { server->listen_after_bind(); });
    for (int i = 0; i < 500 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    // CloudURL builds on this base, so it is set before the addresses below are made. The routes
    // above spell out the path that CloudURL adds.
    CaelixBundles::SetURLBases("http://127.0.0.1:" + std::to_string(port), {});

    Brisko::CacheAssetsBundle cache;
    Brisko::AssetBundlesSource source;
    cache.SetSource(&source);
    // Only its address matters: it names the user for whom an item is held.
    int caller = 0;
    // Polling moves the transfer on and Update lets the source take up the result; both are needed
    // before loading can clear.
    auto run = [&](const std::shared_ptr<Brisko::CacheItem<Brisko::PackagePtr>>& item) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (item->loading && std::chrono::steady_clock::now() < end) {
            Plat::WebClient::Poll();
            source.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    const std::string url = CaelixBundles::CloudURL() + "/Bodies/linux_io_128.bundle";
    auto item = cache.LoadItem(url, &caller);
    run(item);
    EXPECT_TRUE(item->ready) << item->error;
    ASSERT_NE(item->item, nullptr);
    EXPECT_EQ(item->item->assets().size(), 2u);
    // The file keeps the path it has below the cloud address, which is how a later load finds it.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Bodies/linux_io_128.bundle"));

    const std::string cut = CaelixBundles::CloudURL() + "/Bodies/cut.bundle";
    auto partial = cache.LoadItem(cut, &caller);
    run(partial);
    EXPECT_TRUE(partial->isError);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Bodies/cut.bundle"));

    server->stop();
    t.join();
    // Gives up the held item under the same caller, so that the next LoadItem has to load it
    // afresh instead of returning the one in memory.
    cache.UnloadItem(url, &caller);
    auto again = cache.LoadItem(url, &caller);
    run(again);
    EXPECT_TRUE(again->ready) << again->error;
    // One request in all, so the second load came from the saved file.
    EXPECT_EQ(hits, 1);

    CaelixBundles::SetURLBases({}, {});
    Plat::WebClient::SetBackend(nullptr);
}

}  // namespace
